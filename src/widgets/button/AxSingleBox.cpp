#include "widgets/button/AxSingleBox.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"

namespace ax {

namespace {
axp::Image rowImage(bool chosen) {
    return AxConfigrationHelpers::getImgFile(chosen ? QStringLiteral("risk_selectde.png") : QStringLiteral("risk_select.png"));
}
axp::View* line(const axp::Rect& r, const QColor& c, axp::View* parent) {
    auto* v = new axp::View(r, parent);
    v->setBackgroundColor(c);
    return v;
}
} // namespace

AxSingleBoxWidgets::AxSingleBoxWidgets(const axp::Rect& frame, axp::View* superview) : axp::Button(frame, superview) {
    setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
    setImage(rowImage(false));
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { singleBoxClicked(); }, this);
}

void AxSingleBoxWidgets::setSingleBoxSelected() {
    setImage(rowImage(true));
    isChecked_ = true;
}

void AxSingleBoxWidgets::setSingleBoxDeselected() {
    setImage(rowImage(false));
    isChecked_ = false;
}

void AxSingleBoxWidgets::singleBoxClicked() {
    if (isChecked_) return;
    setSingleBoxSelected();
    if (auto* d = delegate()) d->singleBoxTag(tag());
}

AxSingleBox::AxSingleBox(const axp::Rect& frame, const QStringList& titles, axp::View* superview)
    : axp::View(frame, superview) {
    const qreal w = axp::Screen::main().width();
    const QColor grey = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#CFCFCF"));
    line(axp::Rect(0, -0.5, w, 0.5), Qt::red, this);
    const int n = int(titles.size());
    for (int k = 0; k < n; ++k) {
        auto* row = new AxSingleBoxWidgets(axp::Rect(0, 30.0 * k - 0.5, w, 30), this);
        row->setTitle(titles[k]);
        row->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#545454")));
        row->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
        row->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        row->setTag(k);
        row->setDelegate(this);
        boxArray_.append(row);
        if (k < n - 1) line(axp::Rect(30, 30.0 * k + 30 - 0.5, w, 0.5), grey, this);
    }
    line(axp::Rect(0, 30.0 * n - 0.5, w, 0.5), grey, this);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#EBEBEB")));
}

void AxSingleBox::singleBoxTag(int t) {
    for (AxSingleBoxWidgets* row : std::as_const(boxArray_)) {
        if (row->tag() == t) row->setSingleBoxSelected();
        else row->setSingleBoxDeselected();
    }
    if (auto* d = delegate()) d->singleBoxSelectedTagResultTag(tag(), t);
}

} // namespace ax
