#include "info/messages/AxInformationTitleCellEx.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace ax {

namespace {
const QString kHiddenDate = QStringLiteral("00:00:00");
} // namespace

AxInformationTitleCellEx::AxInformationTitleCellEx(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    title_ = new axp::Label(axp::Rect(), contentView());
    title_->setTag(10000);
    title_->setTextColor(uiColor("#373737"));
    title_->setBackgroundColor(Qt::transparent);
    date_ = new axp::Label(axp::Rect(), contentView());
    date_->setTag(10001);
    date_->setTextColor(uiColor("#727272"));
    date_->setBackgroundColor(Qt::transparent);
    // The 'new' mark: the package image, or a small red tag where it has none.
    const axp::Image img = axp::Image::named(QStringLiteral("info_new"));
    if (!img.isNull()) {
        icon_ = new axp::ImageView(img, contentView());
    } else {
        auto* tag = new axp::Label(axp::Rect(), contentView());
        tag->setText(QStringLiteral("NEW"));
        tag->setFont(axp::Font::boldSystemFont(10));
        tag->setTextColor(Qt::white);
        tag->setTextAlignment(axp::TextAlignment::Center);
        tag->setBackgroundColor(uiColor("#e0312c"));
        icon_ = tag;
    }
    icon_->setTag(10002);
    auto* line = new axp::View(axp::Rect(0, 43, 320, 1), contentView());
    line->setBackgroundColor(uiColor("#d8d8d8"));
}

void AxInformationTitleCellEx::setTitleColor(const QColor& c) { title_->setTextColor(c); }

QString AxInformationTitleCellEx::getCurrentDate()
{
    return axp::exchangeToday().toString(QStringLiteral("yyyy/MM/dd"));
}

void AxInformationTitleCellEx::refresh()
{
    title_->setHidden(true);
    date_->setHidden(true);
    icon_->setHidden(true);
    title_->setText(data_.contentTitle);
    date_->setText(data_.date);
    if (getCurrentDate() == data_.date)
        layoutForNewInformation();
    else
        layoutForNormalInformation();
}

void AxInformationTitleCellEx::layoutForNewInformation()
{
    title_->setFrame(axp::Rect(5, 1, 245, 42));
    title_->setFont(axp::Font::systemFont(16));
    title_->setHidden(false);
    date_->setFrame(axp::Rect(255, 29, 65, 14));
    date_->setFont(axp::Font::systemFont(12));
    date_->setTextColor(uiColor("#727272"));
    date_->setHidden(date_->text() == kHiddenDate);
    icon_->setFrame(axp::Rect(283, 10, 32, 15));
    icon_->setHidden(false);
}

void AxInformationTitleCellEx::layoutForNormalInformation()
{
    title_->setFrame(axp::Rect(5, 1, 255, 42));
    title_->setFont(axp::Font::systemFont(16));
    title_->setHidden(false);
    date_->setFrame(axp::Rect(255, 29, 65, 14));
    date_->setFont(axp::Font::systemFont(12));
    date_->setTextColor(uiColor("#6c6c6c"));
    date_->setHidden(date_->text() == kHiddenDate);
    icon_->setHidden(true);
}

void AxInformationTitleCellEx::showItem(const AxInfoItem& item)
{
    setData(AxInformationTitleCellDataEx::fromItem(item));
    refresh();
    const QString status = item.value(QStringLiteral("RecStatus")).toString();
    if (status == QLatin1String("0"))
        layoutForNewInformation();
    else if (status == QLatin1String("3"))
        layoutForNormalInformation();
}

axp::View* AxInformationTitleCellEx::dayHeader(qreal width, const AxInfoSection& section)
{
    auto* header = new axp::View(axp::Rect(0, 0, width, 22));
    header->setBackgroundColor(uiColor("#d6d6d6"));
    auto* day = new axp::Label(axp::Rect(10, 0, width - 20, 22), header);
    day->setBackgroundColor(Qt::transparent);
    day->setTextColor(uiColor("#555555"));
    day->setFont(axp::Font::systemFont(12));
    if (!section.isEmpty())
        day->setText(section.first().value(QStringLiteral("date-string")).toString());
    return header;
}

void AxInformationTitleCellEx::displayDetailPageWithData(const QList<AxInfoSection>& sections, const axp::IndexPath& path)
{
    QVariantList array;
    for (const AxInfoSection& s : sections) {
        QVariantList items;
        for (const AxInfoItem& i : s)
            items.append(i);
        array.append(QVariant(items));
    }
    const QVariantMap source{{QStringLiteral("title"), data_.contentTitle},
                             {QStringLiteral("time-string"), data_.date},
                             {QStringLiteral("serial-no"), data_.serialNO},
                             {QStringLiteral("group"), data_.group},
                             {QStringLiteral("filepath"), data_.filepath}};
    QObject* page = AxComponentFactory::createAndRegComponent(
        detailPageName(), QVariantMap{{QStringLiteral("dataSource"), source},
                                      {QStringLiteral("dataArray"), array},
                                      {QStringLiteral("indexPath"), QVariantList{path.section, path.row}}});
    if (page)
        AxMessageCenter::sendMessage(2003, nullptr, nullptr,
                                     {{QStringLiteral("targetpage"), AxMessage::objectValue(page)}});
}

void AxNotifyListCell::displayDetailPageWithData(const QList<AxInfoSection>& sections, const axp::IndexPath& path)
{
    if (path.section < 0 || path.section >= sections.size() || path.row < 0 ||
        path.row >= sections[path.section].size())
        return;
    AxNotifyInfoCenter::defaultCenter().showNotifyInfoDetailOfMsgID(
        sections[path.section][path.row].value(QStringLiteral("serial-no")).toString());
}

} // namespace ax
