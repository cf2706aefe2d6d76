#pragma once
// The daily cash product's two agreements for a Shenzhen stockholder account:
// - page type 0 ("nelkBjhgProtolSignPage"): the quote-repo agreement "702", signed with
//   "签署协议";
// - page type 1 ("nelkBalanceAutoSwitchPage"): the automatic switch of the cash balance
//   into the product "701", opened ("开通", after a check that "702" is signed) or
//   cancelled ("注销"), with its trigger amount.
// The agreement texts are the setting "nelk_agreement_url" ("title|address;…"); "阅读"
// opens an https address in the in-app web page and nothing else. The buttons work only
// while "已阅读同意上述内容" is ticked. Signings go through the request lifecycle; the
// counter's "op_remark" is shown only after an answer whose dataset says success, and a
// refusal shows the counter's text. Under the form, the account's agreements of the
// page's type (28524): asked again after every outcome, and after an unknown one once
// more when the lifecycle has asked that very list, so that the status the words send
// the customer to ("请查询报价回购协议", the list this page is) is the one shown.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"

#include <optional>

namespace ax {

class AxNelkProtocolSignPage : public AxViewPage,
                               public AxMoneyObserver,
                               public AxStockPositionDelegate,
                               public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kStatusSender = 216;
    static constexpr int kUnsignedTag = 102;
    static QObject* createBjhgProtolSignPage(const QVariant& params);
    static QObject* createBalanceAutoSwitchPage(const QVariant& params);
    AxNelkProtocolSignPage(const axp::Rect& frame, int pageType, std::optional<AxStockAccountModel> account);
    ~AxNelkProtocolSignPage() override;

    // The agreements of a "nelk_agreement_url" text: title and address pairs; an entry
    // that is not exactly two parts is skipped.
    static QList<QPair<QString, QString>> agreementsOf(const QString& setting);
    // Opens agreement n in the client's reader (web addresses only); false for no such
    // agreement. The consent waits until every agreement's text has loaded.
    bool readAgreement(int index);
    bool agreementsRead() const { return reads_.allRead(); }
    const QList<axp::Button*>& readButtons() const { return readButtons_; }

    int pageType() const { return pageType_; }
    axp::TextField* accountField() const { return accountField_; }
    AxCheckBoxWidgets* consentBox() const { return consent_; }
    axp::Button* signButton() const { return sign_; }
    axp::Button* cancelButton() const { return cancel_; }
    const AxStockAccountModel* chosenAccount() const { return accounts_->chosen(); }
    AxStockPositionView* listView() const { return list_; }
    void confirmPressed(axp::Button* button);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNelkProtocolSignPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;
    void getReturnPacket(AxTablePacket& answer) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    void layoutForm();
    void accountChosen();
    void submit(bool cancel);
    void statusAnswered(AxTablePacket& answer);
    void openQuoteRepoPage();
    void resetForm();

    int pageType_;
    std::optional<AxStockAccountModel> given_;
    QList<QPair<QString, QString>> agreements_;
    AxAgreementReads reads_;
    QList<axp::Button*> readButtons_;
    AxFormAnswers answers_;
    AxNumberFilter filter_;
    axp::TextField* accountField_;
    AxFormPicker<AxStockAccountModel>* accounts_;
    QList<axp::View*> agreementRows_;
    AxCheckBoxWidgets* consent_;
    axp::Label* consentLabel_;
    axp::Label* oldLabel_ = nullptr;
    axp::TextField* oldAmount_ = nullptr;
    AxCheckBoxWidgets* change_ = nullptr;
    axp::Label* changeLabel_ = nullptr;
    axp::Label* newLabel_ = nullptr;
    axp::TextField* newAmount_ = nullptr;
    axp::Button* sign_;
    axp::Button* cancel_ = nullptr;
    AxStockPositionView* list_;
    struct AlertRelay : axp::AlertViewDelegate {
        AxNelkProtocolSignPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    };
    AlertRelay alertRelay_;
};

} // namespace ax
