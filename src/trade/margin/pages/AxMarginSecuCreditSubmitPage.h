#pragma once
// The collateral transfer-in page ("AxMarginSecuCreditSubmitPage"): securities move from
// the customer's normal account into the credit account (712, gh_type "1"). The mode of
// `margin_guarantee_submit` says where the normal side comes from: modes 0 and 4 log in
// on the normal counter through the pop-up, narrow its accounts to the security's market,
// check the collateral eligibility (714) over the credit accounts and the holding on the
// normal counter (103/403); mode 0 freezes (711) before the transfer and unfreezes (718)
// after a definite refusal, mode 4 transfers at once. Modes 1 and 3 read the normal
// system's accounts (28035), mode 3 also its holding (28036, also its positions list);
// mode 2 takes the normal account as typed; they send the cross-system transfer. "确定"
// is offered only once the checks of the current code passed. The transfer (with its
// freeze and unfreeze) is the one request lifecycle's: built up front from what the form
// shows, confirmed as it will be sent, finished or undone also after the page left, and
// each part reported. The checks' answers count only for the code they were asked for.
// Its code is in three files: the form (AxMarginSecuCreditSubmitPage.cpp), the checks of
// a code (AxMarginSecuCreditChecks.cpp), the confirmation and transfer
// (AxMarginSecuCreditTransfer.cpp).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "quote/selfstock/AxSearchCodeInfo.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/margin/pages/AxMarginLoginAlertView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxPickerView;
class AxStockAccountModel;
class AxUserTradeInfoModels;

class AxMarginSecuCreditSubmitPage : public AxViewPage,
                                     public AxMarginLoginAlertViewDelegate,
                                     public AxTradeSearchDelegate,
                                     public AxStockPositionDelegate,
                                     public axp::AlertViewDelegate,
                                     public AxPickerViewSheetDelegate,
                                     public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kAssureSender = 1, kHoldSender = 2, kFreezeSender = 3, kSubmitSender = 4, kUnfreezeSender = 5,
                  kCrossSender = 6, kSeatInfoSender = 7, kCrossHoldSender = 100 };
    static constexpr int kConfirmTag = 2012;
    static constexpr int kNoticeTag = 2001;
    static QObject* createPage(const QVariant& params);

    explicit AxMarginSecuCreditSubmitPage(const axp::Rect& frame) : AxMarginSecuCreditSubmitPage(frame, false) {}
    ~AxMarginSecuCreditSubmitPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginSecuCreditSubmitPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    int mode() const { return mode_; }
    // The transfer back (credit to normal account, gh_type "2").
    bool isBack() const { return back_; }
    // The transfer back's largest quantity, from the credit positions list.
    axp::Label* maxLabel() const { return maxLabel_; }
    bool ready() const { return ready_; }
    bool busy() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }
    // The serial of the freeze that still holds the securities (empty when none).
    QString freezeSerialNo() const { return freezeSerialNO_; }
    QString confirmMessage() const { return confirmMessage_; }
    const std::optional<AxSearchCodeInfo>& stockInfo() const { return stockInfo_; }
    AxMarginLoginAlertView* loginAlertView() const { return loginAlertView_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* seatField() const { return seatField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxStockPositionView* positionView() const { return positionView_; }

    void resetButtonPressed();
    void confirmButtonPressed();
    void showAccountPicker();

    // The pop-up's outcome.
    void loginSuccess() override;
    void loginFailed() override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool onSheetDidDone() override;
    bool onSheetDidCancel() override { return true; }
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyPartDidFinish(const AxMoneyOutcome& outcome) override;
    // What the customer is told of a transfer's parts.
    static QString reportOf(const AxMoneyOutcome& outcome);

protected:
    AxMarginSecuCreditSubmitPage(const axp::Rect& frame, bool back);

private:
    bool bindsNormalSession() const { return mode_ == 0 || mode_ == 4; }
    void layoutForm();
    void codeChanged();
    void lookUpCode();
    void updateStockInfo(const AxSearchCodeInfo& info);
    void resetCreditContent(bool prefill);
    void selectNormalAccount();
    void showNormalAccount(int index);
    void requestStockStatus();
    void requestStockHoldStatus();
    void requestStockHoldPosition();
    // Modes 1 and 3: the normal system's stockholders (28035) and, mode 3 in, its holding (28036).
    void requestStockAccountAndSeatInfo();
    void responseForSeatInfo(AxNetEvent& event);
    void requestStockPositionForOrVix();
    bool readsNormalSystem() const { return mode_ == 1 || mode_ == 3; }
    // The transfer of the mode as it will be sent: the 712 packet, and in mode 0 the freeze
    // before it and the unfreeze after a refusal; null with the reason told.
    std::unique_ptr<AxMoneyRequest> buildTransfer(std::shared_ptr<class AxTablePacket>* transfer);
    std::shared_ptr<class AxTablePacket> freezePacket() const;
    std::shared_ptr<class AxTablePacket> directPacket() const;
    std::shared_ptr<class AxTablePacket> crossPacket() const;
    // The last columns of either transfer: its way (in or back), the security and the amount.
    void writeTransferred(AxTablePacket& p) const;
    std::shared_ptr<class AxTablePacket> unfreezePacket(const QString& amount) const;
    // A check of the current code (its answer counts only for that code).
    void send(std::shared_ptr<class AxTablePacket> packet, int sender);
    void writeNormalSession(AxTablePacket& p, bool withSession) const;
    // A check's answer for the security in the form: false when the form holds none (it was
    // reset) or when the counter refused the check, the refusal told by `refused`.
    bool answered(AxNetEvent& event, const std::function<void(const QString&)>& refused);
    void responseForAssure(AxNetEvent& event);
    // Every holding check's answer (the counters' 403 and the normal system's 28036): the
    // holding found opens "确定", else the next account of the market is asked.
    void responseForHold(AxNetEvent& event);
    void checksPassed();
    void alert(const QString& message, int tag = 0);
    void setReady(bool ready);
    QString normalStockAccount() const;
    AxStockAccountModel* creditAccount() const;

    bool back_ = false;
    int mode_ = 0;
    bool showAccountAndSeatNo_ = true;
    bool needHideSeat_ = false; // mode 3: no stockholder of the normal system carries a seat
    bool ready_ = false;
    QString freezeSerialNO_;
    AxAnswerGate checks_;
    QString confirmMessage_;
    std::optional<AxSearchCodeInfo> stockInfo_;
    std::shared_ptr<AxUserTradeInfoModels> normal_;
    std::vector<AxStockAccountModel*> creditAccounts_;   // the margin session's, narrowed to the market
    std::vector<AxStockAccountModel*> normalAccounts_;   // the bound normal session's, narrowed
    std::vector<std::unique_ptr<AxStockAccountModel>> crossAccounts_; // 28035's rows (modes 1 and 3)
    int selectedNormal_ = 0;
    int selectedCredit_ = 0; // the transfer back names the credit account holding the security
    int creditCursor_ = 0;
    int normalCursor_ = 0, normalTried_ = 0;
    QPointer<AxMarginLoginAlertView> loginAlertView_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<AxPickerView> picker_;
    QList<axp::View*> accountRow_, seatRow_;
    axp::Label* note_ = nullptr;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::Label* maxLabel_ = nullptr;
    axp::TextField* amountField_;
    axp::TextField* accountField_;
    axp::Button* accountButton_;
    axp::TextField* seatField_;
    axp::Button* confirmButton_;
    axp::Button* resetButton_;
    AxTradeSearchView* searchView_;
    AxStockPositionView* positionView_ = nullptr;
};

} // namespace ax
