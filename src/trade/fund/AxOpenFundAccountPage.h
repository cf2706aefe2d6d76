#pragma once
// The peripheral fund account application ("沪市TA开户", openFundAccount, 7421): the
// Shanghai transfer agent (company "99"). The identity document and telephone come from
// the client information (415) and are shown read-only; the client picks the Shanghai
// stockholder account and the kind of application, confirms, and the application goes
// out once (the button stays off after an accepted one).
#include "MainFrame/framework/AxViewPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include <QPointer>

namespace axp {
class Button;
class ScrollView;
} // namespace axp

namespace ax {

class AxPickerView;

class AxOpenFundAccountPage : public AxViewPage,
                              public AxMoneyObserver,
                              public axp::TextFieldDelegate,
                              public AxPickerViewSheetDelegate,
                              public axp::AlertViewDelegate {
    Q_OBJECT
public:
    enum Sender { kStockAccountSender = 100, kFundAccountSender = 200, kClientInfoSender = 300, kOpenSender = 400 };
    enum Row { kCompany = 0, kHolder = 1, kApply = 2, kIdKind = 3, kIdNo = 4, kPhone = 5 };
    static constexpr int kConfirmTag = 500;
    static QObject* createPage(const QVariant& params);
    explicit AxOpenFundAccountPage(const axp::Rect& frame);
    ~AxOpenFundAccountPage() override;

    static const QStringList& certificateKinds();
    // The telephone field's rule for a typed or pasted text.
    static bool checkInputTextIsNumber(const QString& text);
    void confirmPressed();
    // The application (7421) as it will be sent, with the texts its confirmation shows.
    std::unique_ptr<AxMoneyRequest> openRequest() const;
    // Opens the picker of a picker row (company, holder, kind of application, id kind).
    void showPicker(int row);
    void pick(int row, int index);

    axp::TextField* field(int row) const { return fields_.value(row); }
    axp::Button* confirmButton() const { return confirm_; }
    const QStringList& list(int row) const { return lists_[row]; }

    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOpenFundAccountPage>(sel) || AxViewPage::respondsTo(sel);
    }
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    bool textFieldShouldReturn(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void fillHolder();
    QVariantMap params_; // kept, not read
    QString clientName_, idKind_, idNo_, phoneCode_, mobiletelephone_, clientType_;
    axp::ScrollView* scroll_;
    QList<axp::TextField*> fields_;
    QStringList lists_[4];
    int selected_[4] = {0, 0, 0, 0};
    int openRow_ = -1;
    axp::Button* confirm_;
    bool accepted_ = false;
    QPointer<AxPickerView> picker_;
    QList<QPointer<axp::AlertView>> alerts_;
    AxFormAnswers answers_; // the account's lists, the latest of each for the account that asked
};

} // namespace ax
