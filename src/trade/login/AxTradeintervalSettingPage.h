#pragma once
// The lock-time page ("tradetimeintervalSetting"): "锁定时间（秒）", a field and "确定";
// a whole number of seconds from 1 to 86400 is written to "trade_timeinterval". A help
// line under it says that the lock counts the time away from the app.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"

namespace axp {
class TextField;
}

namespace ax {

class AxTradeintervalSettingPage : public AxViewPage, public axp::AlertViewDelegate {
public:
    static QObject* createTradeintervalSettingPage(const QVariant& param);
    explicit AxTradeintervalSettingPage(const axp::Rect& frame);

    void confirmAction();
    static QString helpText();
    axp::TextField* field() const { return field_; }
    void alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int index) override;

private:
    axp::TextField* field_ = nullptr;
};

} // namespace ax
