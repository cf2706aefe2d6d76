#pragma once
// The account switch page ("账号切换"): a skeleton whose three rows show placeholders;
// "清除" shows a "确定" bar along the bottom, "确定" takes it away.
#include "MainFrame/framework/AxViewPage.h"

namespace axp {
class Button;
}

namespace ax {

class AxTradeAccountSwitchPage : public AxViewPage {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeAccountSwitchPage(const axp::Rect& frame);
    void navRightBtnPress();
    void confirmClearBtnPress();
    bool isEditing() const { return editing_; }

private:
    axp::View* list_ = nullptr;
    axp::Button* confirm_ = nullptr;
    bool editing_ = false;
};

} // namespace ax
