#pragma once
// Recommend-a-friend ("RecommendToFriendPage", "推荐好友"): the friend's mobile number
// and the user's own ("user_telephone") go to the customer-management server as a
// recommendation (101/20453). The security assistant ("securityAssistant",
// "安全助手") and its signature update ("identUpdate", "特征码升级") list functions
// that have no behaviour behind them.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"

namespace ax {

class AxRecommendToFriendPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxRecommendToFriendPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override { return sel == AxSel::ComponentWillDisappear; }
    void componentWillDisappear() override { mobile_->resignFirstResponder(); }
    // false (with the alert) when the number is not 11 characters long.
    bool recommend();
    bool onNetResponse(AxNetEvent& event) override;
    axp::TextField* mobileField() const { return mobile_; }

private:
    axp::TextField* mobile_;
};

class AxSecurityAssistantPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createSecurityAssistantPage(const QVariant& param);
    static QObject* createIdenUpdate(const QVariant& param);
    explicit AxSecurityAssistantPage(const axp::Rect& frame, bool signatureUpdate = false);
    void setFrame(const axp::Rect& frame) override;
    // The assistant's rows ("实时保护", "特征码升级") or the update's.
    QStringList rowTexts() const;
    void openSignatureUpdate();
    // The real-time protection switch of the first row (none on the update page).
    axp::Button* protectSwitch() const { return protectSwitch_; }
    bool isProtectionOn() const { return protectSwitch_ && protectSwitch_->isSelected(); }
    // A change of the switch: no protection service stands behind it.
    void OnSwitchValueChanged() {}

private:
    void showProtectSwitch(bool on);
    bool update_;
    axp::View* rows_ = nullptr;
    axp::Button* protectSwitch_ = nullptr;
};

} // namespace ax
