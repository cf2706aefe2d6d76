#pragma once
// The row cell of the news-style lists (title, date, 'new' mark, 44 points high) and
// the message centre's row, which opens its message through the centre instead of the
// item detail page.
#include "info/messages/AxInfoListModel.h"
#include "platform/ui/TableView.h"

namespace axp {
class Label;
}

namespace ax {

class AxInformationTitleCellEx : public axp::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal cellHeight() { return 44; }
    static QString identifier() { return QStringLiteral("AxInformationTitleCellEx"); }

    explicit AxInformationTitleCellEx(const QString& reuseIdentifier = identifier());

    void setData(const AxInformationTitleCellDataEx& data) { data_ = data; }
    const AxInformationTitleCellDataEx& data() const { return data_; }
    void setTitleColor(const QColor& color);
    // Shows the record; a row dated today gets the new layout.
    void refresh();
    void layoutForNewInformation();
    void layoutForNormalInformation();
    // A list row: the item's record shown, then its receipt status ("RecStatus" "0" new,
    // "3" read) laid out.
    void showItem(const AxInfoItem& item);
    // The header of a day's section in the message lists: its first item's "date-string".
    static axp::View* dayHeader(qreal width, const AxInfoSection& section);
    // Today as "yyyy/MM/dd" on the platform clock.
    static QString getCurrentDate();
    // A tapped row: the item detail page (detailPageName()) over the list's sections,
    // with the row's "indexPath" (section and row), shown on top by the root (bus
    // event 2003).
    virtual void displayDetailPageWithData(const QList<AxInfoSection>& sections, const axp::IndexPath& path);
    virtual QString detailPageName() const { return QStringLiteral("informationDetailPageEx"); }

    axp::Label* titleLabel() const { return title_; }
    axp::Label* dateLabel() const { return date_; }
    axp::View* newMark() const { return icon_; }

private:
    AxInformationTitleCellDataEx data_;
    axp::Label* title_;
    axp::Label* date_;
    axp::View* icon_;
};

class AxNotifyListCell : public AxInformationTitleCellEx {
    Q_OBJECT
public:
    explicit AxNotifyListCell(const QString& reuseIdentifier = QStringLiteral("AxNotifyListCell"))
        : AxInformationTitleCellEx(reuseIdentifier)
    {
    }
    void displayDetailPageWithData(const QList<AxInfoSection>& sections, const axp::IndexPath& path) override;
};

} // namespace ax
