#include "widgets/button/AxRadioButton.h"
#include "config/AxConfigrationHelpers.h"

#include <QHash>
#include <QPointer>

namespace ax {

namespace {
// Group id -> its buttons. Weak: a destroyed button reads as null and is dropped.
using Registry = QHash<QString, QList<QPointer<AxRadioButton>>>;
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

AxRadioButton::AxRadioButton(AxRadioButtonDelegate* delegate, const QString& groupId, axp::View* superview)
    : axp::Button(axp::Rect(), superview), groupId_(groupId), delegate_(delegate) {
    registry()[groupId_].append(this);
    setExclusiveTouch(true);
    setImage(axp::Image::named(QStringLiteral("radio_unchecked.png")), axp::ControlStateNormal);
    setImage(axp::Image::named(QStringLiteral("radio_checked.png")), axp::ControlStateSelected);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { radioBtnChecked(); }, this);
}

AxRadioButton::~AxRadioButton() {
    auto it = registry().find(groupId_);
    if (it == registry().end()) return;
    it->removeAll(QPointer<AxRadioButton>(this));
    it->removeAll(QPointer<AxRadioButton>());
    if (it->isEmpty()) registry().erase(it);
}

void AxRadioButton::removeFormRaidoDic() { registry().clear(); }

QList<AxRadioButton*> AxRadioButton::groupMembers(const QString& groupId) {
    QList<AxRadioButton*> out;
    for (const auto& b : registry().value(groupId))
        if (b) out.append(b.data());
    return out;
}

void AxRadioButton::radioBtnChecked() {
    if (checked_) return;
    checked_ = true;
    setSelected(true);
    becameChoice();
}

void AxRadioButton::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    setSelected(checked);
    if (checked) becameChoice();
}

void AxRadioButton::becameChoice() {
    const QList<AxRadioButton*> group = groupMembers(groupId_);
    for (AxRadioButton* other : group)
        if (other != this && other->checked_) {
            other->setChecked(false);
            other->setBorderColor(Qt::transparent);
        }
    // The border shows only where the page gives the buttons a border width.
    for (AxRadioButton* b : group) b->setBorderColor(b->checked_ ? QColor(Qt::red) : QColor(Qt::transparent));
    if (auto* d = delegate()) d->didSelectedRadioButtonGroupId(this, groupId_);
}

axp::Rect AxRadioButton::imageRectForContentRect(const axp::Rect&) const {
    return axp::Rect((width() - 41) * 0.5, 8, 41, 41);
}

axp::Rect AxRadioButton::titleRectForContentRect(const axp::Rect&) const {
    return axp::Rect((width() - 41) * 0.5, 54, 41, height() - 41 - 5 - 8);
}

} // namespace ax
