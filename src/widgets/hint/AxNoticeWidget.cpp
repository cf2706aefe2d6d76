#include "widgets/hint/AxNoticeWidget.h"
#include "MainFrame/AxNavigationBar.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace ax {

namespace {
QPointer<AxNoticeWidget>& shownNotice() {
    static QPointer<AxNoticeWidget> w;
    return w;
}
} // namespace

axp::AlertView* AxNoticeWidget::toastWithTitle(const QString& title, const QString& message,
                                               axp::AlertViewDelegate* delegate) {
    auto* alert = new axp::AlertView(title, message, delegate);
    alert->show();
    QPointer<axp::AlertView> carried(alert);
    axp::after(kToastTime, alert, [carried] { onToastTimer(carried); });
    return alert;
}

void AxNoticeWidget::onToastTimer(axp::AlertView* alert) {
    if (alert) alert->dismissWithClickedButtonIndex(0, true);
}

AxNoticeWidget* AxNoticeWidget::showNotice() {
    if (shownNotice()) return shownNotice();
    axp::View* root = AxViewController::sharedManager().view();
    auto* w = new AxNoticeWidget(axp::Rect(0, 20, axp::Screen::main().pageSize().width(), 180));
    root->addSubview(w);
    root->bringSubviewToFront(w);
    shownNotice() = w;
    return w;
}

AxNoticeWidget::AxNoticeWidget(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    auto* bg = new axp::ImageView(frame, this);
    bg->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("message_bgd.png")));
    const qreal screenW = axp::Screen::main().width();
    auto* bar = new AxNavigationBar(axp::Rect(0, 0, screenW, 44), this);
    navItem_ = new axp::NavigationItem(QStringLiteral("通知"), bar);
    auto* titleLabel = new axp::Label(axp::Rect(0, 0, screenW * 160 / 320, 44));
    titleLabel->setFont(axp::Font::systemFont(20));
    titleLabel->setTextAlignment(axp::TextAlignment::Center);
    titleLabel->setTextColor(Qt::white);
    titleLabel->setBackgroundColor(Qt::transparent);
    titleLabel->setText(QStringLiteral("通知"));
    navItem_->setTitleView(titleLabel);
    auto* close = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    close->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("home_title_close.png")), axp::ControlStateNormal);
    close->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("home_title_close_selected.png")),
                              axp::ControlStateHighlighted);
    close->setTitle(QStringLiteral("关闭"));
    close->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onCloseWidget(); }, this);
    navItem_->setRightBarButtonItem(axp::BarButtonItem::withCustomView(close));
    bar->pushNavigationItem(navItem_);
    label_ = new axp::Label(axp::Rect(0, 44, axp::Screen::main().pageSize().width(), 136), this);
    label_->setTextColor(Qt::white);
    label_->setBackgroundColor(Qt::transparent);
    label_->setNumberOfLines(0);
    label_->setLineBreakMode(axp::LineBreakMode::WordWrap);
}

AxNoticeWidget::~AxNoticeWidget() = default;

QString AxNoticeWidget::title() const { return navItem_->title(); }

void AxNoticeWidget::setTitle(const QString& title) {
    navItem_->setTitle(title);
    if (auto* l = dynamic_cast<axp::Label*>(navItem_->titleView())) l->setText(title);
}

void AxNoticeWidget::onCloseWidget() {
    if (shownNotice() == this) shownNotice() = nullptr;
    removeFromSuperview();
    deleteLater();
}

} // namespace ax
