#pragma once
// The exercise page ("optionexercise", "期权行权"): the customer types an underlying, picks
// one of the option positions on it, sees the available funds and the exercisable amount
// (9110) and sends the exercise, an option order of price "0", "X" and "OTE" (9111),
// only for a position the account holds, through the one request lifecycle (confirmed
// from the exercise that is sent, once); the positions are loaded again after it. The
// form itself is the option form page's.
#include "trade/derivatives/options_pages/AxOptionFormPage.h"

namespace ax {

class AxOptionExercisePage : public AxOptionFormPage {
    Q_OBJECT
public:
    enum Sender { kAssetsSender = 1000, kHoldSender = 1001, kCodeSender = 1002, kAmountSender = 1003 };
    struct Position {
        QString code, name, stockCode, holdType, exchangeType;
    };

    static QObject* createPage(const QVariant& params);
    explicit AxOptionExercisePage(const axp::Rect& frame);

    // "代码     权利方" (holder), "义务方" (writer), or the code and the blanks alone.
    static QString entryOf(const Position& p);
    static QString codeOfEntry(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0); }

    QString check() const override;
    // The exercise as it would be sent now (null when the checks fail).
    std::unique_ptr<AxMoneyRequest> exerciseRequest() const;
    void resetAction();
    // Chooses the picker's row `row`, as Done of the sheet would.
    void chooseEntry(int row);

    const QStringList& entries() const { return choices_; }
    const QList<Position>& positions() const { return optionHold_; }
    bool positionsLoaded() const { return holdLoaded_; }
    const QString& exchangeType() const { return exchangeType_; }
    axp::TextField* optionCodeField() const { return choiceField_; }
    axp::Label* nameView() const { return optionNameView_; }
    axp::Label* moneyView() const { return moneyView_; }
    axp::Label* avaiAmountView() const { return avaiBuyAmountView_; }

    bool onNetResponse(AxNetEvent& event) override;
    // After an unknown outcome, once its list has answered: the funds are asked again.
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;

private:
    void codeChanged() override;
    void choose(int row) override { chooseEntry(row); }
    std::unique_ptr<AxMoneyRequest> formRequest() const override { return exerciseRequest(); }
    QString confirmationText(AxMoneyRequest& exercise) const override;
    void outcomeArrived(const AxMoneyOutcome& outcome) override;
    void requestPositions();
    void requestAssets();
    void clearTextField();
    void rebuildEntries(const QString& stockCode);
    const Position* chosen() const;

    QList<Position> optionHold_;
    bool holdLoaded_ = false;
    int chosenPosition_ = -1;
    QString exchangeType_;
    axp::Label* optionNameView_;
    axp::Label* moneyView_;
    axp::Label* avaiBuyAmountView_;
};

} // namespace ax
