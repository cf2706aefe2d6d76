#pragma once
// The account management page ("tradeaccountmgrpage"): the current account (masked),
// which opens a picker of the remembered and logged-in accounts, and "注销", which logs
// every account out.
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <optional>

namespace axp {
class Button;
class Label;
}

namespace ax {

class AxTradeAccountMgrPage : public AxViewPage, public AxPickerViewSheetDelegate {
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
    void logoutBtnPress();

    axp::Label* currAccountLabel() const { return currAccountLabel_; }
    axp::Button* logoutBtn() const { return logoutBtn_; }
    QStringList entries() const { return arrayForTradeAccount_.value_or(QStringList()); }

private:
    axp::Label* currAccountLabel_ = nullptr;
    axp::Button* logoutBtn_ = nullptr;
    QPointer<AxPickerViewSheet> pickerViewSheet_;
    std::optional<QStringList> arrayForTradeAccount_;
};

} // namespace ax
