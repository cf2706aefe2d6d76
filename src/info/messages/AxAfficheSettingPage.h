#pragma once
// The home announcement setting ("公告设置", component "afficheSetting"): one row
// "显示首页公告" with an on/off switch that is the setting "sys-showAffiche".
#include "info/messages/AxSwitchRow.h"

namespace ax {

class AxAfficheSettingPage : public AxSwitchRowPage {
    Q_OBJECT
public:
    static QObject* createAfficheSettingPage(const QVariant& param);
    explicit AxAfficheSettingPage(const axp::Rect& frame);

    // A change of the switch: written to "sys-showAffiche" and saved.
    void onSwitchChange(bool on);

protected:
    bool switchOn() const override;
    QString rowText() const override { return QStringLiteral("显示首页公告"); }
    void switchChanged(bool on) override { onSwitchChange(on); }
};

} // namespace ax
