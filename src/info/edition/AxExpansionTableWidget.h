#pragma once
// A table of sections whose header rows unfold into content rows, one section open at
// a time. Style 0: information items (AxInformationTitleContentCell) under headers with
// an arrow and a "more" button (AxExpansionTableCell); style 1: one text per section
// (AxInfomationSignContentCell) under plain foldable headers. Sections are dictionaries
// {"title": text, "content": list}; in style 0 the list holds
// AxInformationTitleContentCellData values, in style 1 its first element is the text.
//
// The widget owns its table; the click delegate is held weakly.
#include "info/edition/AxInformationTitleContentCell.h"
#include "platform/ui/Control.h"
#include "widgets/cell/AxTableCells.h"

#include <QSet>
#include <QVariantList>
#include <optional>

Q_DECLARE_METATYPE(ax::AxInformationTitleContentCellData)

namespace ax {

class AxExpansionTableWidgetDelegate : public virtual axp::Observed {
public:
    virtual void clickMoreContent(int section) { (void)section; }
    virtual void clickDetailInfo(int section, int row) { (void)section, (void)row; }
};

// The header of a style-0 section: backgrounds, title, arrow, "more" button (tagged
// with the section).
class AxExpansionTableCell : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxExpansionTableCell(const QString& reuseIdentifier);
    axp::Label* label() const { return label_; }
    axp::Button* button() const { return button_; }
    axp::ImageView* arrow() const { return arrow_; }
    AxExpansionTableCellClick* delegate() const { return delegate_.get(); }
    void setDelegate(AxExpansionTableCellClick* d) { delegate_ = d; }
    void changeArrowWithStatus(bool open);
    bool isOpenLook() const { return open_; }

private:
    axp::ImageView* closedBg_;
    axp::ImageView* openBg_;
    axp::Label* label_;
    axp::Button* button_;
    axp::ImageView* arrow_;
    axp::View* cellSeparator_;
    axp::WeakRef<AxExpansionTableCellClick> delegate_;
    bool open_ = false;
};

// A several-line text row: the label fits its text (14 points, the screen width less
// 20, at least 44 high).
class AxInfomationSignContentCell : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxInfomationSignContentCell(const QString& reuseIdentifier = identifier());
    static QString identifier() { return QStringLiteral("AxInfomationSignContentCell"); }
    // The height the latest refresh of any cell of this class computed (0 before).
    static qreal cellHeight();
    axp::Label* contentLabel() const { return contentLabel_; }
    void refresh();
    bool canClick = false;
    int type = 0;
    qreal contentCellHeight = 0;

private:
    axp::Label* contentLabel_;
    axp::View* separator_;
};

class AxExpansionTableWidget : public axp::View,
                               public axp::TableViewDataSource,
                               public axp::TableViewDelegate,
                               public AxExpansionTableCellClick {
    Q_OBJECT
public:
    AxExpansionTableWidget(const axp::Rect& frame, int style, axp::View* superview = nullptr);

    // Keeps the sections and reloads; nothing is open afterwards.
    void setDataList(const QVariantList& sections);
    const QVariantList& dataList() const { return dataList_; }
    // Opens `section` (row must be 0); a section the list does not hold opens nothing.
    void setFristSection(int section, int row);
    // The open section, if any.
    std::optional<int> openSection() const { return open_; }
    // Whether every section has been opened since the sections were set (a text that was
    // never unfolded was not read).
    bool everySectionOpened() const { return int(opened_.size()) >= int(dataList_.size()); }
    // The first section never opened, if any.
    std::optional<int> firstUnopened() const;
    QString sectionTitle(int section) const { return titleOf(section); }
    int style() const { return style_; }
    AxExpansionTableWidgetDelegate* clickdelegate() const { return delegate_.get(); }
    void setClickdelegate(AxExpansionTableWidgetDelegate* d) { delegate_ = d; }
    axp::TableView* tableView() const { return tableView_; }

    // Row height by the shape rules (header 30; content 44, or in style 1 the text's
    // height within 300 at 14 points, at least 44).
    qreal rowHeight(int section, int row);

    int numberOfSectionsInTableView(axp::TableView*) override { return int(dataList_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override
    {
        return rowHeight(p.section, p.row);
    }
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void multiBtnOnClick(QObject* sender) override;

private:
    QVariantList contentOf(int section) const;
    QString titleOf(int section) const;
    int style_;
    QVariantList dataList_;
    std::optional<int> open_;
    QSet<int> opened_;
    axp::TableView* tableView_;
    axp::WeakRef<AxExpansionTableWidgetDelegate> delegate_;
};

} // namespace ax
