#pragma once
// The security-information popup shown after a login ("安全信息", "不再提示", "关闭") and
// its setting page ("securityInformationSetting"), both on the setting
// "trade_login_show_security_info".
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"

namespace ax {

class AxSecurityInformationView : public axp::View, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    // Shows the popup with `text`; while one is on screen, returns it unchanged.
    static AxSecurityInformationView* show(const QString& text);
    static AxSecurityInformationView* current();
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void close();
    AxCheckBoxWidgets* checkBox() const { return box_; }
    QString text() const { return text_; }

private:
    explicit AxSecurityInformationView(const QString& text);
    AxCheckBoxWidgets* box_ = nullptr;
    QString text_;
};

class AxSecurityInformationSettingPage : public AxViewPage, public AxCheckBoxWidgetsDelegate {
public:
    static QObject* createSecurityInformationSettingPage(const QVariant& param);
    explicit AxSecurityInformationSettingPage(const axp::Rect& frame);
    void componentWillDisplay() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxSecurityInformationSettingPage>(sel) || AxViewPage::respondsTo(sel); }
    void onSwitchChange(bool on);
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    AxCheckBoxWidgets* switchView() const { return switch_; }

private:
    AxCheckBoxWidgets* switch_ = nullptr;
};

} // namespace ax
