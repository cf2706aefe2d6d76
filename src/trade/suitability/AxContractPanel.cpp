#include "trade/suitability/AxContractPanel.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ax {

namespace {
axp::Button* panelButton(const QString& title, int tag, const axp::Rect& frame, axp::View* parent)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitle(title);
    b->setTag(tag);
    b->setTitleColor(QColor(0x1e, 0x6e, 0xd8));
    b->setTitleColor(Qt::gray, axp::ControlStateDisabled);
    b->setBackgroundColor(Qt::white);
    return b;
}
} // namespace

AxContractPanel::AxContractPanel(const axp::Rect& backdrop, const axp::Rect& panel) : axp::View(backdrop), contentFrame_(panel)
{
    setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 0.7));
    const qreal x = panel.x(), y = panel.y() + 20, w = panel.width(), h = panel.height();
    auto* top = new axp::ImageView(axp::Rect(x, y, w, 44), this);
    top->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_top.png")));
    // The content runs from under the title down to the bottom image: the rows' white
    // ground reaches the buttons, since a view here clips what it holds.
    contentView_ = new axp::View(axp::Rect(x, y, w, h - 48), this);
    titleLabel_ = new axp::Label(axp::Rect(x, y, w, 44), this);
    titleLabel_->setTextAlignment(axp::TextAlignment::Center);
    titleLabel_->setBackgroundColor(Qt::transparent);
    auto* bottom = new axp::ImageView(axp::Rect(x, y + h - 48, w, 48), this);
    bottom->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_bottom.png")));
}

void AxContractPanel::addButtonOKCancel(bool onlyOne)
{
    delete buttonOK_;
    delete buttonCancel_;
    buttonCancel_ = nullptr;
    const qreal x = contentFrame_.x(), y = contentFrame_.y() + 20, w = contentFrame_.width(), h = contentFrame_.height();
    buttonOK_ = panelButton(QStringLiteral("同意"), kAgree,
                            onlyOne ? axp::Rect(x + (w - 100) / 2, y + h - 43, 100, 37) : axp::Rect(x + 10, y + h - 43, 100, 37), this);
    buttonOK_->setObjectName(QStringLiteral("contractAgree"));
    if (!onlyOne) {
        buttonCancel_ = panelButton(QStringLiteral("取消"), kCancel, axp::Rect(x + w - 110, y + h - 43, 100, 37), this);
        buttonCancel_->setObjectName(QStringLiteral("contractCancel"));
    }
    for (axp::Button* b : {buttonOK_, buttonCancel_})
        if (b)
            b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { onPanelButtonClicked(int(c->tag())); }, this);
}

void AxContractPanel::showInFront()
{
    axp::Window* w = axp::Window::keyWindow();
    if (!w)
        return;
    w->addSubview(this);
    didShowInFront();
}

void AxContractPanel::dispose()
{
    removeFromSuperview();
    deleteLater();
}

// --- the consents ----------------------------------------------------------------------------

QList<axp::Button*> AxContractConsents::build(axp::ScrollView* scroll, const QStringList& documents,
                                              AxCheckBoxWidgetsDelegate* boxDelegate,
                                              const std::function<RowPlace(int, qreal, qreal)>& row,
                                              const std::function<void(int)>& tapped)
{
    boxes_.clear();
    const qreal W = scroll->width();
    const int n = documents.size() < 2 ? 0 : int(documents.size() / 2);
    reads_.reset(n);
    QList<axp::Button*> consents;
    for (int i = 0; i < n; ++i) {
        const RowPlace place = row(i, 10 + 50 * i, W);
        auto* box = new AxCheckBoxWidgets(axp::Rect(10, place.top, 20, 20), true, place.parent);
        box->setDeletegate(boxDelegate);
        boxes_ << box;
        auto* consent = new axp::Button(axp::Rect(35, place.top, W - 55, 20), place.parent);
        consent->setTag(2 * i + 1);
        auto* consentText = new axp::Label(axp::Rect(0, 0, W - 55, 20), consent);
        consentText->setFont(axp::Font::systemFont(14));
        consentText->setText(QStringLiteral("已阅读同意上述内容"));
        consentText->setUserInteractionEnabled(false);
        for (axp::Button* b : {place.opener, consent})
            b->addTarget(axp::ControlEventTouchUpInside, [tapped](axp::Control* c) { tapped(int(c->tag())); }, scroll);
        consents << consent;
    }
    scroll->setContentSize(axp::Size(W, 10 + 50 * n));
    readsChanged();
    return consents;
}

bool AxContractConsents::takeTap(int tag)
{
    if (tag % 2 != 1)
        return false;
    // "已阅读同意上述内容" of a document not read says nothing of it.
    const int document = tag / 2;
    AxCheckBoxWidgets* box = boxes_.value(document);
    if (box && reads_.isRead(document)) {
        box->setIsChecked(!box->isChecked());
        update();
    }
    return true;
}

AxAgreementReader* AxContractConsents::open(int document, const QString& title, const QString& address, QObject* owner)
{
    return reads_.open(document, title, address, owner, [this] { readsChanged(); });
}

void AxContractConsents::readsChanged()
{
    for (int i = 0; i < boxes_.size(); ++i) {
        const bool read = reads_.isRead(i);
        if (!read)
            boxes_[i]->setIsChecked(false);
        boxes_[i]->setUserInteractionEnabled(read);
    }
    update();
}

void AxContractConsents::update()
{
    const bool all = !boxes_.isEmpty() && reads_.allRead() &&
                     std::all_of(boxes_.begin(), boxes_.end(), [](AxCheckBoxWidgets* b) { return b->isChecked(); });
    if (agree_)
        agree_->setEnabled(all);
}

} // namespace ax
