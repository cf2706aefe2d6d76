#include "info/edition/AxInformationTitleContentCell.h"

#include "config/AxConfigrationHelpers.h"
#include "config/AxStringCategories.h"
#include "info/centre/AxInformationTableView.h"
#include "network/AxTablePacket.h"
#include "platform/ui/Screen.h"

namespace ax {

namespace {
QString text(AxTablePacket& a, const char* column)
{
    return a.getStringValue(QString::fromLatin1(column)).value_or(QString());
}
bool blank(const QString& s) { return s.trimmed().isEmpty(); }
QString datePart(const QString& s) { return blank(s) || s == QLatin1String("0") ? QString() : s; }
bool digits(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}
// The server's day number (yyyymmdd) with slashes, as the title lists show dates; a
// time of up to six digits (hhmmss) as the clock reads it. Anything else as it comes.
QString shownDay(const QString& s)
{
    const QString t = datePart(s).trimmed();
    return t.size() == 8 && digits(t) ? AxInformationTitleCellData::changeDateFormat(t) : datePart(s);
}
QString shownTime(const QString& s)
{
    const QString t = datePart(s).trimmed();
    return t.size() <= 6 && digits(t) ? AxStandardFormater::timeStringWithMevkTime(t) : datePart(s);
}
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
} // namespace

AxInformationTitleContentCellData AxInformationTitleContentCellData::fromIndexRow(AxTablePacket& a,
                                                                                  const QString& titleDefault)
{
    AxInformationTitleContentCellData d;
    d.title = text(a, "title");
    if (blank(d.title) && !titleDefault.isEmpty())
        d.title = titleDefault;
    d.content = text(a, "summary");
    if (blank(d.content))
        d.content.clear();
    d.serviceNo = text(a, "service_no");
    d.atatchNum = text(a, "atattch_num");
    d.indexNo = text(a, "index_no");
    d.date = shownDay(text(a, "send_date")) + QStringLiteral("  ") + shownTime(text(a, "send_time"));
    return d;
}

AxInformationTitleContentCell::AxInformationTitleContentCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
    const qreal w = axp::Screen::main().width();
    setBackgroundColor(colour("#EDEDED"));
    titleLabel_ = new axp::Label(axp::Rect(10, 0, w - 20, 44), contentView());
    titleLabel_->setTag(kTagTitle);
    titleLabel_->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
    titleLabel_->setTextColor(colour("#3A3A3A"));
    titleLabel_->setBackgroundColor(Qt::transparent);
    contentLabel_ = new axp::Label(axp::Rect(10, 25, w - 20, 14), contentView());
    contentLabel_->setTag(kTagContent);
    contentLabel_->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 10));
    contentLabel_->setTextColor(colour("#BDBDBD"));
    contentLabel_->setBackgroundColor(Qt::transparent);
    cellSeparator_ = new axp::View(axp::Rect(0, 43.5, w, 0.5), contentView());
    cellSeparator_->setBackgroundColor(colour("#BABABA"));
}

void AxInformationTitleContentCell::refresh()
{
    titleLabel_->setText(data_.title);
    contentLabel_->setText(data_.content);
    layoutBaseInfomation(!data_.content.trimmed().isEmpty());
}

void AxInformationTitleContentCell::layoutBaseInfomation(bool hasSummary)
{
    const qreal w = axp::Screen::main().width();
    contentLabel_->setHidden(!hasSummary);
    titleLabel_->setFrame(hasSummary ? axp::Rect(10, 5, w - 20, 20) : axp::Rect(10, 0, w - 20, 44));
    contentLabel_->setFrame(axp::Rect(10, 25, w - 20, 14));
}

} // namespace ax
