#include "info/centre/AxInfoTitleListView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxInfoTitleListView, "initWithFrame:", &AxInfoTitleListView::createWithParam);
extern const bool kAxInfoTitleListViewRegistered = true;

QObject* AxInfoTitleListView::createWithParam(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    auto* view = new AxInfoTitleListView(axp::Rect(p.value(QStringLiteral("frame")).toRectF()));
    const QColor title = p.value(QStringLiteral("titleColor")).value<QColor>();
    const QColor date = p.value(QStringLiteral("dateColor")).value<QColor>();
    if (title.isValid() || date.isValid())
        view->setTextColors(title.isValid() ? title : view->titleColor_, date.isValid() ? date : view->dateColor_);
    return view;
}

void AxInfoTitleListView::setObjectRows(const QVariantList& rows)
{
    QList<AxInfoTitleModel> models;
    for (const QVariant& r : rows) {
        const QVariantMap m = r.toMap();
        models.append({m.value(QStringLiteral("title")).toString(), m.value(QStringLiteral("date")).toString(),
                       m.value(QStringLiteral("serialNO")).toString(), m.value(QStringLiteral("URL")).toString(),
                       m.value(QStringLiteral("filePath")).toString()});
    }
    setObjectArray(models);
    reloadData();
}

void AxInfoTitleListView::setTextColors(const QColor& title, const QColor& date)
{
    titleColor_ = title;
    dateColor_ = date;
    reloadData();
}

QVariantMap AxInfoTitleModel::detailParams() const
{
    QVariantMap p;
    const std::pair<const char*, const QString*> values[] = {
        {"serialNO", &serialNO}, {"date", &date}, {"contentTitle", &title}, {"url", &URL}};
    // Every present value goes; a missing one leaves out only its own key.
    for (const auto& [key, value] : values)
        if (!value->isEmpty())
            p.insert(QString::fromLatin1(key), *value);
    p.insert(QStringLiteral("vcFilePath"), QString());
    return p;
}

AxInfoTitleListView::AxInfoTitleListView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorColor(uiColor("#3a3a3a"));
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void AxInfoTitleListView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxInfoTitleListView::reloadData() { table_->reloadData(); }

axp::View* AxInfoTitleListView::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (section != 0)
        return nullptr;
    const double W = axp::Screen::main().width();
    auto* bar = new axp::ImageView(axp::Rect(0, 0, W, kHeaderHeight));
    bar->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("geguzixun_bgd")));
    bar->setBackgroundColor(uiColor("#2b2b2b"));
    bar->setTag(1234);
    auto* label = new axp::Label(axp::Rect(10, 0, 280, kHeaderHeight), bar);
    label->setBackgroundColor(Qt::transparent);
    label->setText(title_);
    label->setFont(AxConfigrationHelpers::systemFontOfSize(13));
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradehead"), QStringLiteral("fc"));
    label->setTextColor(c.isValid() ? c : Qt::white);
    return bar;
}

axp::TableViewCell* AxInfoTitleListView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const QString id = QStringLiteral("trade_position_cell");
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(id);
    const double W = axp::Screen::main().width();
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Value1, id);
        cell->setBackgroundColor(Qt::transparent);
        auto* title = new axp::Label(axp::Rect(10, 0, W - 70, kRowHeight), cell->contentView());
        title->setTag(1);
        title->setBackgroundColor(Qt::transparent);
        title->setFont(AxConfigrationHelpers::systemFontOfSize(15));
        title->setTextColor(titleColor_);
        title->setLineBreakMode(axp::LineBreakMode::TruncateTail);
        auto* date = new axp::Label(axp::Rect(W - 55, 8, 60, kRowHeight), cell->contentView());
        date->setTag(2);
        date->setBackgroundColor(Qt::transparent);
        date->setFont(AxConfigrationHelpers::systemFontOfSize(10));
        date->setTextColor(dateColor_);
        auto* selected = new axp::View(axp::Rect());
        selected->setBackgroundColor(uiColor("#1c1c1c"));
        cell->setSelectedBackgroundView(selected);
    }
    const AxInfoTitleModel empty;
    const AxInfoTitleModel& m = p.row >= 0 && p.row < objectArray_.size() ? objectArray_[p.row] : empty;
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(1))->setText(m.title);
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(2))->setText(m.date);
    return cell;
}

std::optional<axp::IndexPath> AxInfoTitleListView::tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    openTitle(p.row);
    return std::nullopt;
}

void AxInfoTitleListView::openTitle(int row)
{
    if (row < 0 || row >= objectArray_.size())
        return;
    const QString name = QStringLiteral("stockinformationDetailPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, objectArray_[row].detailParams(), name))
        AxMessageCenter::sendMessage(2003, nullptr, nullptr, {{QStringLiteral("targetpage"), AxMessage::objectValue(page)}});
}

} // namespace ax
