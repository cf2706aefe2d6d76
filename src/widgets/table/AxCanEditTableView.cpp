#include "widgets/table/AxCanEditTableView.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ax {

namespace {

constexpr int kControlTag = 500;
constexpr int kSecondLineTag = 200;
constexpr int kSeparatorTag = 600;

QFont sysFont(double size) { return AxConfigrationHelpers::systemFontOfSize(size); }

axp::View* titleRow(axp::View* host, const QStringList& titles, const QColor& background, bool shrink) {
    auto* v = new axp::View(axp::Rect(0, 0, host->width(), 22));
    v->setBackgroundColor(background);
    const double w = axp::Screen::main().width() / double(titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        auto* l = new axp::Label(axp::Rect(w * i, 1, w, 21), v);
        l->setBackgroundColor(Qt::transparent);
        l->setTextAlignment(axp::TextAlignment::Center);
        l->setFont(sysFont(14));
        l->setAdjustsFontSizeToFitWidth(shrink);
        l->setTextColor(uiColor("#3D73A5"));
        l->setText(titles[i]);
    }
    host->addSubview(v);
    return v;
}

axp::Button* smallButton(const axp::Rect& r) {
    auto* b = new axp::Button(axp::ButtonType::Custom, r);
    b->setBackgroundColor(Qt::transparent);
    b->setBorderColor(Qt::red);
    b->setBorderWidth(1);
    b->setCornerRadius(4);
    b->titleLabel()->setFont(sysFont(14));
    b->setTitleColor(Qt::red, axp::ControlStateNormal);
    b->setTitleColor(Qt::black, axp::ControlStateHighlighted);
    return b;
}

axp::Label* cellLabel(const axp::Rect& r) {
    auto* l = new axp::Label(r);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(sysFont(14));
    l->setTextColor(Qt::black);
    return l;
}

void addSeparator(axp::View* content) {
    auto* line = new axp::View(axp::Rect(0, 43.5, AxPageWidth, 0.5), content);
    line->setTag(kSeparatorTag);
    line->setBackgroundColor(uiColor("#DDDDDD"));
}

QString changed(const axp::TextField* f, axp::TextRange r, const QString& s) {
    QString t = f->text();
    const int at = std::clamp(r.location, 0, int(t.size()));
    return t.replace(at, std::clamp(r.length, 0, int(t.size()) - at), s);
}

// The borderless, transparent list under the titles, fed and answered by `owner`.
template <class Owner>
axp::TableView* addContentTable(Owner* owner, double top, double height)
{
    auto* table = new axp::TableView(axp::Rect(0, top, axp::Screen::main().width(), height), axp::TableViewStyle::Plain);
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table->setDataSource(owner);
    table->setDelegate(owner);
    owner->addSubview(table);
    return table;
}

} // namespace

AxCanEditTableView::AxCanEditTableView(const axp::Rect& frame, const QStringList& titles, const QString& format,
                                       axp::View* superview)
    : axp::View(frame, superview), titleArray_(titles), cellStyleFormat_(format) {
    displayControlsWithFrame(frame);
}

AxCanEditTableView::~AxCanEditTableView() { stopObservingKeyboard(); }

void AxCanEditTableView::displayControlsWithFrame(const axp::Rect& frame) {
    if (!titleArray_.isEmpty()) {
        if (!titleView_) titleView_ = titleRow(this, titleArray_, uiColor("#CDCDCD"), true);
    } else if (titleView_) {
        titleView_->setHidden(true);
    }
    if (!contentTableView_) {
        const double top = titleArray_.isEmpty() ? 0 : 23;
        contentTableView_ = addContentTable(this, top, std::max(0.0, frame.height() - top));
    }
}

void AxCanEditTableView::setDataArray(const QList<QStringList>& rows) {
    dataArray_ = rows;
    contentTableView_->reloadData();
}

void AxCanEditTableView::setFrame(const axp::Rect& f) {
    axp::View::setFrame(f);
    if (contentTableView_) {
        axp::Rect r = contentTableView_->frame();
        r.setHeight(std::max(0.0, f.height() - r.top()));
        contentTableView_->setFrame(r);
    }
}

axp::TableViewCell* AxCanEditTableView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) {
    const QString id = QStringLiteral("CanEditTableViewCellIdentify");
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(Qt::white);
        configCell(cell);
    }
    displayCell(cell, p);
    return cell;
}

void AxCanEditTableView::configCell(axp::TableViewCell* cell) {
    axp::View* content = cell->contentView();
    for (axp::View* v : QList<axp::View*>(content->subviews())) {
        v->removeFromSuperview();
        delete v;
    }
    if (cellStyleFormat_.isEmpty()) return;
    const QStringList codes = cellStyleFormat_.split(QLatin1Char(','));
    const double w = axp::Screen::main().width() / double(codes.size());
    const double c = (w - 44) * 0.5;
    for (int i = 0; i < codes.size(); ++i) {
        const QString& code = codes[i];
        axp::View* control = nullptr;
        if (code == QLatin1String("B")) {
            auto* b = smallButton(axp::Rect(c + w * i, 8, 44, 28));
            QPointer<AxCanEditTableView> self(this);
            b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
                if (self) self->tableBtnClick(b);
            }, this);
            control = b;
        } else if (code == QLatin1String("T")) {
            auto* f = new AxTextField(axp::Rect(w * i + 2, 9, w - 4, 25));
            f->setContentVerticalAlignment(axp::ContentVerticalAlignment::Center);
            f->setBackgroundColor(uiColor("#EBEBEB"));
            f->setCornerRadius(4);
            f->setTextAlignment(axp::TextAlignment::Right);
            f->setFont(sysFont(14));
            f->setPlaceholder(QStringLiteral("0.00"));
            f->setDelegate(&relay_);
            control = f;
        } else if (code == QLatin1String("C")) {
            auto* box = new AxCheckBoxWidgets(axp::Rect(), false);
            box->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Center);
            box->setDeletegate(this);
            content->addSubview(box);
            box->setFrame(axp::Rect(c + w * i, 0, 44, 44));
            box->setIsChecked(false);
            control = box;
        } else if (code == QLatin1String("LL")) {
            auto* l = cellLabel(axp::Rect(w * i + 2, 0, w - 4, 44));
            l->setTextAlignment(axp::TextAlignment::Center);
            control = l;
            auto* second = cellLabel(axp::Rect(w * i + 2, 30, w - 4, 14));
            second->setTag(kSecondLineTag);
            second->setFont(sysFont(12));
            second->setTextAlignment(axp::TextAlignment::Center);
            second->setTextColor(Qt::red);
            content->addSubview(control);
            content->addSubview(second);
            content->bringSubviewToFront(second);
        } else {
            auto* l = cellLabel(axp::Rect(w * i + 2, 0, w - 4, 44));
            const int dash = code.indexOf(QLatin1Char('-'));
            const QString align = dash >= 0 ? code.mid(dash + 1) : QString();
            l->setTextAlignment(align == QLatin1String("R")   ? axp::TextAlignment::Right
                                : align == QLatin1String("L") ? axp::TextAlignment::Left
                                                              : axp::TextAlignment::Center);
            control = l;
        }
        control->setTag(kControlTag + i);
        if (!control->superview()) content->addSubview(control);
    }
    addSeparator(content);
}

void AxCanEditTableView::displayCell(axp::TableViewCell* cell, const axp::IndexPath& p) {
    axp::View* content = cell->contentView();
    const QStringList codes = cellStyleFormat_.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList row = p.row < dataArray_.size() ? dataArray_[p.row] : QStringList();
    const int n = std::min(codes.size(), row.size());
    for (int i = 0; i < n; ++i) {
        axp::View* v = nullptr;
        for (axp::View* s : content->subviews())
            if (s->tag() == kControlTag + i) {
                v = s;
                break;
            }
        if (auto* box = dynamic_cast<AxCheckBoxWidgets*>(v)) box->setIsChecked(row[i] == QLatin1String("T"));
        else if (auto* b = dynamic_cast<axp::Button*>(v)) b->setTitle(row[i], axp::ControlStateNormal);
        else if (auto* f = dynamic_cast<axp::TextField*>(v)) f->setText(row[i]);
        else if (auto* l = dynamic_cast<axp::Label*>(v)) l->setText(row[i]);
    }
    for (axp::View* s : content->subviews())
        if (s->tag() > kSeparatorTag - 1) s->setTag(kSeparatorTag + p.row);
}

int AxCanEditTableView::rowWithContentViewSubView(const axp::View* control) {
    const axp::View* parent = control ? control->superview() : nullptr;
    if (!parent) return 0;
    for (const axp::View* s : parent->subviews())
        if (s->tag() > kSeparatorTag - 1) return s->tag() - kSeparatorTag;
    return 0;
}

void AxCanEditTableView::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) {
    t->deselectRowAtIndexPath(p, false);
    if (AxCanEditTableViewDelegate* d = canEditDelegate()) d->tableSelectedRow(p.row);
}

void AxCanEditTableView::stopObservingKeyboard() {
    if (keyboardHide_) QObject::disconnect(keyboardHide_);
    keyboardHide_ = {};
}

void AxCanEditTableView::textFieldDidBeginEditing(axp::TextField* f) {
    if (AxCanEditTableViewDelegate* d = canEditDelegate()) d->tableTextViewBegin(f, rowWithContentViewSubView(f));
    stopObservingKeyboard();
    QPointer<AxCanEditTableView> self(this);
    keyboardHide_ = QObject::connect(&axp::KeyboardNotifications::center(), &axp::KeyboardNotifications::keyboardWillHide,
                                     this, [self](const axp::KeyboardNotice&) {
                                         if (!self) return;
                                         self->stopObservingKeyboard();
                                         if (AxCanEditTableViewDelegate* d = self->canEditDelegate())
                                             d->tableTextNoOneIsFirstResponder();
                                     });
}

void AxCanEditTableView::textFieldDidEndEditing(axp::TextField* f) {
    if (AxCanEditTableViewDelegate* d = canEditDelegate())
        d->tableTextViewEnd(f->text(), rowWithContentViewSubView(f), f->tag() - kControlTag);
    stopObservingKeyboard();
}

bool AxCanEditTableView::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange r,
                                                                                 const QString& s) {
    AxCanEditTableViewDelegate* d = canEditDelegate();
    if (!d) return true;
    return d->tableTextViewShouldChangeText(changed(f, r, s), rowWithContentViewSubView(f), f->tag() - kControlTag)
        .value_or(true);
}

void AxCanEditTableView::onCheckBoxClick(AxCheckBoxWidgets* box) {
    if (AxCanEditTableViewDelegate* d = canEditDelegate())
        d->tableCheckBox(box->isChecked(), rowWithContentViewSubView(box), box->tag() - kControlTag);
}

void AxCanEditTableView::tableBtnClick(axp::Button* b) {
    if (AxCanEditTableViewDelegate* d = canEditDelegate())
        d->tableClickButton(b, rowWithContentViewSubView(b), b->tag() - kControlTag);
}

// ---------------------------------------------------------------- AxCanEditTableCell

AxCanEditTableCell::AxCanEditTableCell(const QString& id) : axp::TableViewCell(axp::TableViewCellStyle::Default, id) {}

AxCanEditTableCell::~AxCanEditTableCell() {
    if (keyboardHide_) QObject::disconnect(keyboardHide_);
}

void AxCanEditTableCell::setData(const QStringList& texts, int row) {
    if (texts.isEmpty()) return;
    axp::View* content = contentView();
    for (axp::View* v : QList<axp::View*>(content->subviews())) {
        v->removeFromSuperview();
        delete v;
    }
    const double w = axp::Screen::main().width() / double(texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        const QStringList parts = texts[i].split(QLatin1Char('-'));
        const QString kind = parts.size() > 1 ? parts[1].toUpper() : QString();
        const int tag = row * 10000 + i;
        if (kind == QLatin1String("B")) {
            auto* b = smallButton(axp::Rect((w - 44) * 0.5 + w * i, 8, 44, 28));
            b->setTitle(parts[0], axp::ControlStateNormal);
            b->setTag(tag);
            QPointer<AxCanEditTableCell> self(this);
            b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
                if (self)
                    if (AxCanEditTableCellDelegate* d = self->editTableCellDelegate()) d->tableClickButton(b, b->tag());
            }, this);
            content->addSubview(b);
        } else if (kind == QLatin1String("T")) {
            auto* f = new AxTextField(axp::Rect(w * i + 2, 9, w - 4, 25));
            f->setContentVerticalAlignment(axp::ContentVerticalAlignment::Center);
            f->setBackgroundColor(Qt::white);
            f->setBorderStyle(axp::TextBorderStyle::Line);
            f->setTextAlignment(axp::TextAlignment::Right);
            f->setFont(sysFont(14));
            f->setPlaceholder(QStringLiteral("0.0"));
            f->setText(parts[0]);
            f->setDelegate(&relay_);
            f->setTag(tag);
            content->addSubview(f);
        } else if (kind == QLatin1String("C")) {
            auto* box = new AxCheckBoxWidgets(axp::Rect(), false);
            box->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Center);
            box->setDeletegate(this);
            box->setFrame(axp::Rect((w - 44) * 0.5 + w * i, 0, 44, 44));
            box->setIsChecked(parts[0] == QLatin1String("T"));
            box->setTag(tag);
            content->addSubview(box);
        } else {
            auto* l = cellLabel(axp::Rect(w * i + 2, 0, w - 4, 44));
            const QString align = parts.size() > 2 ? parts[2] : QString();
            l->setTextAlignment(align == QLatin1String("R")   ? axp::TextAlignment::Right
                                : align == QLatin1String("L") ? axp::TextAlignment::Left
                                                              : axp::TextAlignment::Center);
            l->setText(parts[0]);
            content->addSubview(l);
        }
    }
    addSeparator(content);
}

void AxCanEditTableCell::textFieldDidBeginEditing(axp::TextField* f) {
    if (AxCanEditTableCellDelegate* d = editTableCellDelegate())
        d->tableTextViewBegin(int(f->frame().x() + f->frame().height()), f);
    if (keyboardHide_) QObject::disconnect(keyboardHide_);
    QPointer<AxCanEditTableCell> self(this);
    keyboardHide_ = QObject::connect(&axp::KeyboardNotifications::center(), &axp::KeyboardNotifications::keyboardWillHide,
                                     this, [self](const axp::KeyboardNotice&) {
                                         if (!self) return;
                                         QObject::disconnect(self->keyboardHide_);
                                         if (AxCanEditTableCellDelegate* d = self->editTableCellDelegate())
                                             d->tableTextNoOneIsFirstResponder();
                                     });
}

void AxCanEditTableCell::textFieldDidEndEditing(axp::TextField* f) {
    if (AxCanEditTableCellDelegate* d = editTableCellDelegate()) d->tableTextViewEnd(f->text(), f->tag());
    if (keyboardHide_) QObject::disconnect(keyboardHide_);
}

bool AxCanEditTableCell::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange r,
                                                                                 const QString& s) {
    AxCanEditTableCellDelegate* d = editTableCellDelegate();
    return d ? d->tableTextViewShouldChangeText(changed(f, r, s), f->tag()).value_or(true) : true;
}

void AxCanEditTableCell::onCheckBoxClick(AxCheckBoxWidgets* box) {
    if (AxCanEditTableCellDelegate* d = editTableCellDelegate()) d->tableCheckBox(box->isChecked(), box->tag());
}

// ---------------------------------------------------------------- AxCanEditTableWidget

AxCanEditTableWidget::AxCanEditTableWidget(const axp::Rect& frame, const QStringList& titles,
                                           const QList<QStringList>& rows, axp::View* superview)
    : axp::View(frame, superview), dataArray_(rows), titleArray_(titles) {
    if (!titles.isEmpty()) titleView_ = titleRow(this, titles, Qt::white, false);
    const double top = titles.isEmpty() ? 0 : 23;
    contentTableView_ = addContentTable(this, top, frame.height() - top);
}

void AxCanEditTableWidget::setDataArray(const QList<QStringList>& rows) {
    dataArray_ = rows;
    contentTableView_->reloadData();
}

axp::TableViewCell* AxCanEditTableWidget::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) {
    const QString id = QStringLiteral("CanEditTableWidgetCellIdentify");
    auto* cell = static_cast<AxCanEditTableCell*>(t->dequeueReusableCellWithIdentifier(id));
    if (!cell) {
        cell = new AxCanEditTableCell(id);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(Qt::white);
    }
    cell->setData(p.row < dataArray_.size() ? dataArray_[p.row] : QStringList(), p.row);
    cell->setEditTableCellDelegate(this);
    return cell;
}

void AxCanEditTableWidget::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) {
    t->deselectRowAtIndexPath(p, false);
}

void AxCanEditTableWidget::tableTextViewBegin(int n, axp::TextField* f) {
    if (auto* d = canEditDelegate()) d->tableTextViewBegin(n, f);
}
void AxCanEditTableWidget::tableTextViewEnd(const QString& text, int tag) {
    if (auto* d = canEditDelegate()) d->tableTextViewEnd(text, tag);
}
std::optional<bool> AxCanEditTableWidget::tableTextViewShouldChangeText(const QString& text, int tag) {
    auto* d = canEditDelegate();
    return d ? d->tableTextViewShouldChangeText(text, tag).value_or(true) : true;
}
void AxCanEditTableWidget::tableTextNoOneIsFirstResponder() {
    if (auto* d = canEditDelegate()) d->tableTextNoOneIsFirstResponder();
}
void AxCanEditTableWidget::tableCheckBox(bool checked, int tag) {
    if (auto* d = canEditDelegate()) d->tableCheckBox(checked, tag);
}
void AxCanEditTableWidget::tableClickButton(axp::Button* b, int tag) {
    if (auto* d = canEditDelegate()) d->tableClickButton(b, tag);
}

} // namespace ax
