#include "trade/login/AxTradeAccountSwitchPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeAccountSwitchPage, "createPage:", &AxTradeAccountSwitchPage::createPage);

QObject* AxTradeAccountSwitchPage::createPage(const QVariant&)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeAccountSwitchPage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("账号切换"));
    return page;
}

AxTradeAccountSwitchPage::AxTradeAccountSwitchPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    const QColor back = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4"));
    setBackgroundColor(back);
    const qreal w = frame.width();
    list_ = new axp::View(axp::Rect(0, 0, w, frame.height()), this);
    list_->setBackgroundColor(Qt::transparent);
    for (int section = 0; section < 3; ++section) {
        auto* row = new axp::View(axp::Rect(0, section * (44 + 14), w, 44), list_);
        row->setBackgroundColor(Qt::white);
        auto* left = new axp::Label(axp::Rect(10, 11.5, 80, 21), row);
        left->setText(QStringLiteral("--"));
        left->setFont(axp::Font::systemFont(16));
        auto* right = new axp::Label(axp::Rect(100, 11.5, w - 133, 21), row);
        right->setText(QStringLiteral("--"));
        right->setFont(axp::Font::systemFont(16));
        right->setTextAlignment(axp::TextAlignment::Right);
        right->setTextColor(Qt::gray);
        const axp::Image arrow = AxConfigrationHelpers::getImgFile(QStringLiteral("ax_arrow_right"));
        if (!arrow.isNull()) {
            auto* iv = new axp::ImageView(arrow, row);
            iv->setFrame(axp::Rect(w - 23, 12, 13, 20));
        }
    }
    confirm_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, frame.height() - 44, w, 44), this);
    confirm_->setBackgroundColor(Qt::white);
    confirm_->setTitle(QStringLiteral("确定"));
    confirm_->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#4393fe")));
    confirm_->setHidden(true);
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmClearBtnPress(); }, this);
    auto clear = axp::BarButtonItem::withTitle(QStringLiteral("清除"), [this](axp::Control*) { navRightBtnPress(); }, this);
    clear->setWidth(40);
    navigationItem()->setRightBarButtonItem(std::move(clear));
}

void AxTradeAccountSwitchPage::navRightBtnPress()
{
    if (editing_)
        return;
    editing_ = true;
    list_->setHeight(height() - 44);
    confirm_->setHidden(false);
}

void AxTradeAccountSwitchPage::confirmClearBtnPress()
{
    editing_ = false;
    list_->setHeight(height());
    confirm_->setHidden(true);
}

} // namespace ax
