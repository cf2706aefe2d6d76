#pragma once
// The item of the club edition's information lists (an index row of 730011: title,
// summary, date, service, attachment count, index number) and its 44-point cell, with
// the title alone or the title over a one-line summary.
#include "platform/ui/TableView.h"

#include <QString>

namespace ax {

class AxTablePacket;

struct AxInformationTitleContentCellData {
    QString title, date, content, serviceNo, atatchNum, indexNo;
    // Where the item came from: the column whose lock decides whether it opens (an
    // item keeps it, so a late or reordered answer cannot move it to another column).
    QString columnNo;

    // The item of the packet's current answer row. `titleDefault`: the text a blank
    // title is shown as (empty keeps it blank). Date: send_date and send_time joined by
    // two blanks, each empty when absent, blank or "0"; the day number with slashes
    // ("2026/12/18") and a time of digits as the clock reads it ("08:30:00").
    static AxInformationTitleContentCellData fromIndexRow(AxTablePacket& answer, const QString& titleDefault);
};

class AxInformationTitleContentCell : public axp::TableViewCell {
    Q_OBJECT
public:
    static constexpr int kTagTitle = 1000, kTagContent = 1001;
    explicit AxInformationTitleContentCell(const QString& reuseIdentifier = identifier());
    static QString identifier() { return QStringLiteral("AxInformationTitleContentCell"); }
    static qreal cellHeight() { return 44; }
    void setData(const AxInformationTitleContentCellData& data) { data_ = data; }
    const AxInformationTitleContentCellData& data() const { return data_; }
    void refresh();
    axp::Label* titleLabel() const { return titleLabel_; }
    axp::Label* contentLabel() const { return contentLabel_; }

private:
    void layoutBaseInfomation(bool hasSummary);
    AxInformationTitleContentCellData data_;
    axp::Label* titleLabel_;
    axp::Label* contentLabel_;
    axp::View* cellSeparator_;
};

} // namespace ax
