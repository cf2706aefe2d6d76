#pragma once
// The account management page ("tradeaccountmgrpage"): the current account (masked),
// which opens a picker of the remembered and logged-in accounts as they are at that
// moment, and "注销", which asks first and then logs every account out and says so.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <optional>

namespace axp {
class Button;
class Label;
}

namespace ax {

class AxTradeAccountMgrPage : public AxViewPage, public AxPickerViewSheetDelegate, public axp::AlertViewDelegate {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeAccountMgrPage(const axp::Rect& frame);
    ~AxTradeAccountMgrPage() override;

    void componentWillDisplay() override;
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeAccountMgrPage>(sel) || AxViewPage::respondsTo(sel); }

    void accountSwitchPress();
    void showPickViewForTag(int tag);
    // Remembered keys per trade type (with "*" when logged in), then logged-in keys not
    // remembered, then "添加新账号".
    static QStringList readTradeAccountArray();
    void refrushCurrentAccount();
    void executeSwitchAccount(const QString& entry);
    void OnMultiSheetDidDone(axp::View* contentView) override;
    // "注销": the question "确认注销?"; its "确定" logs every account out.
    void logoutBtnPress();
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    // What the page tells once every account has logged out.
    static QString loggedOutText() { return QStringLiteral("已注销全部交易账号"); }

    axp::Label* currAccountLabel() const { return currAccountLabel_; }
    axp::Button* logoutBtn() const { return logoutBtn_; }
    QStringList entries() const { return arrayForTradeAccount_.value_or(QStringList()); }

private:
    axp::Label* currAccountLabel_ = nullptr;
    axp::Button* logoutBtn_ = nullptr;
    QPointer<AxPickerViewSheet> pickerViewSheet_;
    std::optional<QStringList> arrayForTradeAccount_;
    QPointer<axp::AlertView> logoutAlert_;
};

} // namespace ax
