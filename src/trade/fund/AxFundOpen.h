#pragma once
// The TA account opening page ("基金开户", fundaccountopen): the registered fund
// companies (7417) less those where the client already holds a TA account (7414) are
// offered in a picker; "开户" confirms and sends the opening (7418) for the chosen one,
// after which the list is read again.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include <QPointer>

namespace axp {
class Button;
class ScrollView;
} // namespace axp

namespace ax {

class AxPickerView;

struct AxFundCompanyItem {
    QString fundCompanyKey;
    QString fundCompanyValue;
};

class AxFundOpen : public AxViewPage,
                   public AxMoneyObserver,
                   public axp::TextFieldDelegate,
                   public AxPickerViewSheetDelegate,
                   public axp::AlertViewDelegate {
    Q_OBJECT
public:
    enum Sender { kAccountSender = 208, kCompanySender = 209, kOpenSender = 210 };
    enum Tag { kEmptyTag = 1, kConfirmTag = 2 };
    static QObject* createPage(const QVariant& params);
    explicit AxFundOpen(const axp::Rect& frame);
    ~AxFundOpen() override;

    // The companies still to open: `all` in order less the keys of `open`.
    static QList<AxFundCompanyItem> unopened(const QList<AxFundCompanyItem>& all, const QList<AxFundCompanyItem>& open);
    void confirmPressed();
    void showFundCompanyPickerView();
    void sendCompanyQuery();
    void sendAccountQuery();

    axp::TextField* fundCompanyField() const { return field_; }
    axp::Button* confirmButton() const { return confirm_; }
    const QStringList& captionData() const { return captionData_; }
    const QString& curfundCompanyKey() const { return curKey_; }

    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxFundOpen>(sel) || AxViewPage::respondsTo(sel); }
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    bool onSheetDidDone() override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool onNetResponse(AxNetEvent& event) override;
    // The opening (7418) goes through the request lifecycle, confirmed as "%1是否开户".
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void buildChoice();
    axp::ScrollView* content_;
    axp::TextField* field_;
    axp::Button* confirm_;
    QPointer<AxPickerView> picker_;
    QList<AxFundCompanyItem> all_, open_, unopen_;
    QString curKey_;
    QStringList captionData_;
    QList<QPointer<axp::AlertView>> alerts_;
    AxFormAnswers answers_; // the latest company and account lists of the account logged in
};

} // namespace ax
