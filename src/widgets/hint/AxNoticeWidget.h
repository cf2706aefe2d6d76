#pragma once
// Notices: a button-less system alert that goes by itself after 0.6 s
// (toastWithTitle), and a notice panel with a "通知" title bar and a close button
// over the root controller's view (one at a time).
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"

#include <QPointer>

namespace axp {
class NavigationItem;
}

namespace ax {

class AxNoticeWidget : public axp::View {
    Q_OBJECT
public:
    // Shows the alert and answers it; the window keeps it until it goes.
    static axp::AlertView* toastWithTitle(const QString& title, const QString& message, axp::AlertViewDelegate* delegate);
    static void onToastTimer(axp::AlertView* alert);
    static constexpr axp::Millis kToastTime = 600;
    // The panel shown, else a new one over the root controller's view.
    static AxNoticeWidget* showNotice();

    explicit AxNoticeWidget(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxNoticeWidget() override;
    QString title() const;
    void setTitle(const QString& title);
    QString noticeText() const { return label_->text(); }
    void setNoticeText(const QString& text) { label_->setText(text); }
    axp::Label* label() const { return label_; }
    axp::NavigationItem* navItem() const { return navItem_; }
    // Removes and deletes the panel.
    void onCloseWidget();

private:
    axp::Label* label_;
    axp::NavigationItem* navItem_;
};

} // namespace ax
