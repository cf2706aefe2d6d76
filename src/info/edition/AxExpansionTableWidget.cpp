#include "info/edition/AxExpansionTableWidget.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ax {

namespace {
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
axp::Image image(const char* name) { return AxConfigrationHelpers::getImgFile(QString::fromLatin1(name)); }
qreal g_signCellHeight = 0;

axp::View* selectedBackground(const char* hex)
{
    auto* v = new axp::View(axp::Rect());
    v->setBackgroundColor(colour(hex));
    return v;
}
} // namespace

// --- header of style 0 ------------------------------------------------------------------

AxExpansionTableCell::AxExpansionTableCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
    const qreal w = axp::Screen::main().width();
    closedBg_ = new axp::ImageView(axp::Rect(0, 0, w, 30), contentView());
    closedBg_->setImage(image("zixun_column_bg"));
    openBg_ = new axp::ImageView(axp::Rect(0, 0, w, 30), contentView());
    openBg_->setImage(image("zixun_column_bg_h"));
    arrow_ = new axp::ImageView(axp::Rect(10, 0, 30, 30), contentView());
    label_ = new axp::Label(axp::Rect(44, 0, w - 50, 30), contentView());
    label_->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
    label_->setTextColor(colour("#3A3A3A"));
    label_->setBackgroundColor(Qt::transparent);
    button_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(w - 40, 0, 30, 30), contentView());
    button_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* b) {
        if (AxExpansionTableCellClick* d = delegate())
            d->multiBtnOnClick(b);
    }, this);
    cellSeparator_ = new axp::View(axp::Rect(0, 29.5, w, 0.5), contentView());
    changeArrowWithStatus(false);
}

void AxExpansionTableCell::changeArrowWithStatus(bool open)
{
    open_ = open;
    arrow_->setImage(image(open ? "zixun_icon_unfold_h" : "zixun_icon_unfold"));
    button_->setBackgroundImage(image(open ? "zixun_icon_more_h" : "zixun_icon_more"));
    openBg_->setHidden(!open);
    closedBg_->setHidden(open);
    cellSeparator_->setBackgroundColor(colour(open ? "#E4D4B8" : "#BABABA"));
}

// --- text row ---------------------------------------------------------------------------

AxInfomationSignContentCell::AxInfomationSignContentCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
    contentLabel_ = new axp::Label(axp::Rect(10, 0, axp::Screen::main().width() - 20, 44), contentView());
    contentLabel_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    contentLabel_->setFont(axp::Font::systemFont(14));
    contentLabel_->setBackgroundColor(Qt::transparent);
    separator_ = new axp::View(axp::Rect(0, 43, axp::Screen::main().width(), 1), contentView());
    separator_->setBackgroundColor(colour("#D8D8D8"));
}

qreal AxInfomationSignContentCell::cellHeight() { return g_signCellHeight; }

void AxInfomationSignContentCell::refresh()
{
    const QString text = contentLabel_->text();
    if (text.isEmpty())
        return;
    const qreal w = axp::Screen::main().width() - 20;
    const qreal h = axp::sizeOfText(text, axp::Font::systemFont(14), w, axp::LineBreakMode::WordWrap).height();
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFrame(axp::Rect(10, 0, w, std::max<qreal>(h, 44)));
    separator_->setFrame(axp::Rect(0, contentLabel_->frame().bottom() - 1, axp::Screen::main().width(), 1));
    contentCellHeight = contentLabel_->frame().height() + 1;
    g_signCellHeight = contentCellHeight;
}

// --- the widget -------------------------------------------------------------------------

AxExpansionTableWidget::AxExpansionTableWidget(const axp::Rect& frame, int style, axp::View* superview)
    : axp::View(frame, superview), style_(style)
{
    tableView_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    tableView_->setSectionHeaderHeight(0);
    tableView_->setSectionFooterHeight(0);
    tableView_->setBounces(false);
    tableView_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
}

void AxExpansionTableWidget::setDataList(const QVariantList& sections)
{
    dataList_ = sections;
    open_.reset();
    opened_.clear();
    tableView_->reloadData();
}

std::optional<int> AxExpansionTableWidget::firstUnopened() const
{
    for (int i = 0; i < int(dataList_.size()); ++i)
        if (!opened_.contains(i))
            return i;
    return std::nullopt;
}

void AxExpansionTableWidget::setFristSection(int section, int row)
{
    // The pager asks for section 0 while a column's lists are still on their way.
    if (row != 0 || section < 0 || section >= dataList_.size())
        return;
    open_ = section;
    opened_.insert(section);
    tableView_->reloadData();
}

QVariantList AxExpansionTableWidget::contentOf(int section) const
{
    if (section < 0 || section >= dataList_.size())
        return {};
    return dataList_[section].toMap().value(QStringLiteral("content")).toList();
}

QString AxExpansionTableWidget::titleOf(int section) const
{
    if (section < 0 || section >= dataList_.size())
        return {};
    return dataList_[section].toMap().value(QStringLiteral("title")).toString();
}

int AxExpansionTableWidget::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return 1 + (open_ == section ? int(contentOf(section).size()) : 0);
}

qreal AxExpansionTableWidget::rowHeight(int section, int row)
{
    if (row == 0 || open_ != section)
        return 30;
    if (style_ == 0)
        return 44;
    const QVariantList content = contentOf(section);
    const QString text = content.isEmpty() ? QString() : content.first().toString();
    const qreal h = AxConfigrationHelpers::getHeightSizeFormString(text, axp::Font::systemFont(14), 300).height();
    return std::max<qreal>(h, 44);
}

axp::TableViewCell* AxExpansionTableWidget::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (p.row == 0) {
        axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("cellTitle"));
        if (style_ == 0) {
            auto* header = static_cast<AxExpansionTableCell*>(cell);
            if (!header) {
                header = new AxExpansionTableCell(QStringLiteral("cellTitle"));
                header->setDelegate(this);
                header->setSelectedBackgroundView(selectedBackground("#E3E3E3"));
            }
            header->label()->setText(titleOf(p.section));
            header->button()->setTag(p.section);
            header->changeArrowWithStatus(open_ == p.section);
            return header;
        }
        auto* header = static_cast<AxexpansionTableOneCell*>(cell);
        if (!header) {
            header = new AxexpansionTableOneCell(axp::TableViewCellStyle::Default, QStringLiteral("cellTitle"));
            header->setDelegate(this);
            header->setSelectedBackgroundView(selectedBackground("#E3E3E3"));
        }
        header->label()->setText(titleOf(p.section));
        header->changeArrowWithStatus(open_ == p.section);
        return header;
    }
    const QVariantList content = contentOf(p.section);
    if (style_ == 0) {
        auto* cell = static_cast<AxInformationTitleContentCell*>(
            t->dequeueReusableCellWithIdentifier(QStringLiteral("cellExpansion")));
        if (!cell) {
            cell = new AxInformationTitleContentCell(QStringLiteral("cellExpansion"));
            cell->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
            cell->setSelectedBackgroundView(selectedBackground("#E3E3E3"));
        }
        const int k = p.row - 1;
        cell->setData(k < content.size() ? content[k].value<AxInformationTitleContentCellData>()
                                         : AxInformationTitleContentCellData());
        cell->refresh();
        return cell;
    }
    auto* cell = static_cast<AxInfomationSignContentCell*>(
        t->dequeueReusableCellWithIdentifier(AxInfomationSignContentCell::identifier()));
    if (!cell)
        cell = new AxInfomationSignContentCell();
    // Every content row of a section shows the section's text.
    cell->contentLabel()->setText(content.isEmpty() ? QString() : content.first().toString());
    cell->refresh();
    return cell;
}

void AxExpansionTableWidget::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (p.row >= 1) {
        if (AxExpansionTableWidgetDelegate* d = delegate_.get())
            d->clickDetailInfo(p.section, p.row - 1);
    } else if (open_ == p.section) {
        open_.reset();
    } else {
        // Opening another header closes the open one.
        open_ = p.section;
        opened_.insert(p.section);
    }
    t->deselectRowAtIndexPath(p, true);
    if (p.row == 0)
        t->reloadData();
}

void AxExpansionTableWidget::multiBtnOnClick(QObject* sender)
{
    if (auto* b = qobject_cast<axp::View*>(sender))
        if (AxExpansionTableWidgetDelegate* d = delegate_.get())
            d->clickMoreContent(int(b->tag()));
}

} // namespace ax
