#pragma once
// The exercise page ("optionexercise", "期权行权"): the customer types an underlying, picks
// one of the option positions on it, sees the available funds and the exercisable amount
// (9110) and sends the exercise, an option order of price "0", "X" and "OTE" (9111),
// only for a position the account holds, through the one request lifecycle (confirmed
// from the exercise that is sent, once); the positions are loaded again after it.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class AxOptionExercisePage : public AxViewPage,
                             public axp::TextFieldDelegate,
                             public AxPickerViewSheetDelegate,
                             public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kAssetsSender = 1000, kHoldSender = 1001, kCodeSender = 1002, kAmountSender = 1003 };
    struct Position {
        QString code, name, stockCode, holdType, exchangeType;
    };

    static QObject* createPage(const QVariant& params);
    explicit AxOptionExercisePage(const axp::Rect& frame);
    ~AxOptionExercisePage() override;

    // "代码     权利方" (holder), "义务方" (writer), or the code and the blanks alone.
    static QString entryOf(const Position& p);
    static QString codeOfEntry(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0); }

    QString check() const;
    void submitButtonPressed();
    // The exercise as it would be sent now (null when the checks fail).
    std::unique_ptr<AxMoneyRequest> exerciseRequest() const;
    void resetAction();
    // Chooses the picker's row `row`, as Done of the sheet would.
    void chooseEntry(int row);

    const QStringList& entries() const { return optionCodeArray_; }
    const QList<Position>& positions() const { return optionHold_; }
    bool positionsLoaded() const { return holdLoaded_; }
    const QString& exchangeType() const { return exchangeType_; }
    bool orderPending() const { return pending_ || AxMoneyLifecycle::sharedManager().isBusy(this); }
    axp::TextField* stockCodeField() const { return stockCodeField_; }
    axp::TextField* optionCodeField() const { return optionCodeField_; }
    axp::Label* nameView() const { return optionNameView_; }
    axp::Label* moneyView() const { return moneyView_; }
    axp::Label* avaiAmountView() const { return avaiBuyAmountView_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* submitButton() const { return submitButton_; }
    AxPickerViewSheet* sheet() const { return sheet_; }

    bool onNetResponse(AxNetEvent& event) override;
    bool onSheetDidDone() override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // After an unknown outcome, once its list has answered: the funds are asked again.
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;

    // The form follows the keyboard within whatever area the page is given.
    AxOptionKeyboardForm* form() const { return form_; }
    void layoutSubviews() override;

private:
    AxOptionKeyboardForm* form_ = nullptr;
    void requestPositions();
    void requestAssets();
    void stockCodeChanged();
    void clearTextField();
    void rebuildEntries(const QString& stockCode);
    void setPending(bool on);
    void endEditing();
    const Position* chosen() const;

    QList<Position> optionHold_;
    bool holdLoaded_ = false;
    QStringList optionCodeArray_;
    int entryRow_ = 0;
    int chosenPosition_ = -1;
    QString exchangeType_;
    bool pending_ = false;
    // One cycle per underlying and contract: a late answer is not the current one's.
    AxAnswerGate gate_;
    axp::TextField* stockCodeField_ = nullptr;
    axp::TextField* optionCodeField_;
    axp::Label* optionNameView_;
    axp::Label* moneyView_;
    axp::Label* avaiBuyAmountView_;
    axp::TextField* amountField_;
    axp::Button* submitButton_;
    axp::Button* resetButton_;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
