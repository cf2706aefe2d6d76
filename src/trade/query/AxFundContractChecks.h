#pragma once
// The fund e-contract flows of the query lists: signing (list 653) leads through the
// contract documents, a confirmation, the product-risk match (7423) and, where the
// settings ask for it, the investor commitment, then sends the signing request (7437);
// cancelling (list 7439) asks the cancel warning of "econtract_cancel_prompt" when one is
// set and sends the same request. The client's risk level, when known, is shown in the
// confirmation; an invalid risk assessment is reported or offered to be kept or reset.
//
// A risk match that fails (no answer, a refusal) stops the flow with its error: signing
// goes on only after a definite answer.
//
// The signing request is money-moving and goes through the one request lifecycle
// (AxMoneyLifecycle): it is made of the row when the row's button is tapped, the
// confirmation is drawn from it (the risk match, the excess-risk question and the
// commitment run as the confirmation's gate, between "确定" and the sending), and that
// very request is sent. Placed, refused and unknown outcomes are told, and the list is
// asked again after each (for a placed one, when its report is dismissed).
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Geometry.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace ax {

class AxAlertViewManager;

class AxFundContractChecks : public AxNetworkListener, public axp::AlertViewDelegate, public AxMoneyObserver {
public:
    static constexpr int kRiskMatchSender = 1006;
    static constexpr int kSignSender = 101;

    // The contract pop-up of the agreements business: frame, fund code, fund type (48, or
    // 109 for money funds); it answers signContractOnConfirmed (index 1: every document
    // accepted).
    struct ContractPopUp {
        axp::Rect frame;
        QString fundCode;
        int fundType = 48;
    };
    using PopUpOpener = std::function<void(const ContractPopUp&)>;
    // The fund business service's risk-level query and setting (they answer
    // setClientRiskLevelName and systemDefalutFundRiskAlert / showFundRiskAlert).
    struct FundService {
        std::function<void()> sendFundRiskLevelQuery;
        std::function<void()> sendFundRiskSetting;
    };

    static AxFundContractChecks& sharedManager();
    AxFundContractChecks();
    ~AxFundContractChecks() override;

    void setPopUpOpener(PopUpOpener opener) { opener_ = std::move(opener); }
    void setFundService(FundService s) { fundService_ = std::move(s); }
    void setDelegate(AxQueryRowActionsDelegate* d);
    // The function id of the last list query: 653 signs, 7439 cancels.
    void setCurrFundId(int id) { currFundId_ = id; }
    int currFundId() const { return currFundId_; }
    void setClientRiskLevelName(const std::optional<QString>& name) { riskLevelName_ = name; }

    void signElectronContract(const QVariantMap& row);
    void signContractOnConfirmed(int index);
    void fundTradeRiskQuery(const QString& fundCode, const QString& businessFlag);
    // The signing request of the fund (with the row's ofcash_status), stamped; null
    // without a session.
    std::unique_ptr<AxMoneyRequest> agreeRequest(const QString& fundCode, const QString& fundCompany) const;
    // Sends the signing request at once (what asked the customer came before).
    void sendAgree(const QString& fundCode, const QString& fundCompany);
    void sendFundRiskLevelQuery();
    void systemDefalutFundRiskAlert() { showFunRiskTest(true); }
    void showFundRiskAlert() { showFunRiskTest(false); }
    void showFunRiskTest(bool systemDefault);
    void displayFundRisk();

    // The confirmation text of step 2.
    QString confirmationMessage() const;

    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void customAlertProceeded(std::int64_t tag);
    // The commitment's "不同意" (the custom alert's cancel).
    void customAlertDeclined(std::int64_t tag);

    const QString& fundCode() const { return fundCode_; }
    const QString& ofcashStatus() const { return ofcashStatus_; }
    bool isPending() const { return pending_ != 0 || AxMoneyLifecycle::sharedManager().isBusy(this); }
    AxAlertViewManager* customAlert() const { return custom_.get(); }
    void resetForTesting();

private:
    enum Tag { kRiskAssessment = 1, kExcessRisk = 2, kConfirm = 3, kCommitment = 4, kCancelWarning = 8, kResult = 100 };
    void systemAlert(const QString& title, const QString& message, const QStringList& buttons, int tag);
    void customAlert(const QString& title, const QString& message, const QString& cancel, const QString& proceed, int tag);
    bool send(std::shared_ptr<class AxTradePacket> packet, int sender);
    // The gate's end: the confirmed signing goes, or is dropped.
    void gateDone(bool proceed);

    PopUpOpener opener_;
    FundService fundService_;
    AxWeakRef<AxQueryRowActionsDelegate> delegate_;
    int currFundId_ = 0;
    QString fundCode_, fundCompany_, fundName_, ofcashStatus_;
    bool moneyFund_ = false;
    std::optional<QString> riskLevelName_;
    int pending_ = 0;
    // The signing request made of the row, until it is confirmed (or sent).
    std::unique_ptr<AxMoneyRequest> signing_;
    // The confirmed signing's go-ahead, while the risk steps run.
    std::function<void()> proceed_, abandon_;
    QList<QPointer<axp::AlertView>> alerts_;
    class ManagerLink;
    std::unique_ptr<ManagerLink> link_;
    std::unique_ptr<AxAlertViewManager> custom_;
    AxFormAnswers answers_; // each check asked, counted for the account logged in
};

} // namespace ax
