#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"

#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Screen.h"

#include <QPointer>

namespace ax {

namespace {
const QString kCellId = QStringLiteral("trade_funciton_cell");
constexpr int kSeparatorTag = 4301;
} // namespace

AxFuncitonListView::AxFuncitonListView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    contentTable_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    contentTable_->setDelegate(this);
    contentTable_->setDataSource(this);
    contentTable_->setRowHeight(44);
    contentTable_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    const QColor background = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4"));
    setBackgroundColor(background);
    contentTable_->setBackgroundColor(background);
}

void AxFuncitonListView::setFrame(const axp::Rect& frame) {
    axp::View::setFrame(frame);
    if (contentTable_) contentTable_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxFuncitonListView::reloadData() { contentTable_->reloadData(); }

axp::TableViewCell* AxFuncitonListView::tableViewCellForRowAtIndexPath(axp::TableView* table,
                                                                      const axp::IndexPath& path) {
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Subtitle, kCellId);
        cell->setBackgroundColor(Qt::transparent);
        auto* separator = new axp::ImageView(axp::Rect(0, 43, axp::Screen::main().pageSize().width(), 1));
        separator->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("table_cell_white_separator")));
        separator->setTag(kSeparatorTag);
        cell->addSubview(separator);
    }
    if (path.row >= 0 && path.row < objectArray_.size() && objectArray_[path.row]) {
        axp::Label* label = cell->textLabel();
        label->setText(objectArray_[path.row]->title);
        label->setFont(axp::Font::systemFont(15));
        label->setBackgroundColor(Qt::transparent);
    }
    return cell;
}

std::optional<axp::IndexPath> AxFuncitonListView::tableViewWillSelectRowAtIndexPath(axp::TableView*,
                                                                                   const axp::IndexPath& path) {
    // The list may have changed under the touch.
    if (path.row < 0 || path.row >= objectArray_.size() || !objectArray_[path.row]) return std::nullopt;
    const AxFuncObject::Ptr f = objectArray_[path.row];
    AxFuncitonListViewDelegate* d = delegate_.get();
    if (d && d->respondsTo(AxSel::TouchIn)) {
        d->touchIn(f->componentID);
    } else if (d && d->respondsTo(AxSel::PremisCheckForward)) {
        QPointer<AxFuncitonListView> self(this);
        d->premisCheck(f, [self, f]() { return self ? self->defaultHandler(f) : false; });
    } else {
        defaultHandler(f);
    }
    return std::nullopt;
}

bool AxFuncitonListView::defaultHandler(const AxFuncObject::Ptr& function) {
    if (!function) return false;
    const QString id = function->componentID.isEmpty() ? function->target : function->componentID;
    QObject* page = AxComponentFactory::createAndRegComponent(function->target, QVariant(function->params), id);
    if (!page) return false;
    if (auto* p = dynamic_cast<AxPage*>(page)) p->setTitle(function->title);
    AxMessage message(2003, this);
    message.params().insert(QStringLiteral("targetpage"), AxMessage::objectValue(page));
    return AxMessageCenter::sendMessage(message);
}

} // namespace ax
