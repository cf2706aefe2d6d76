#pragma once
// The row, the column header and the list page shape every new-stock list shares: a
// header of three titles over a table of 60-point rows (name over code, issue price,
// date), an empty or error line, and the way a list opens its pages (the detail page, the
// batch purchase through the trade login).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "trade/newstock/AxSubscribeModel.h"

#include <QMetaType>

namespace ax {

// A row of types 0 (today), 1 (not issued) and 2 (issued, not listed); type 2 also shows
// the snapshot's last price and its change against the issue price.
class AxSubscribeBaseCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxSubscribeBaseCell(int cellType, const QString& reuseIdentifier);
    int cellType() const { return cellType_; }
    void setCellModel(const AxSubscribeModel& model);
    // refreshCellWithModel: the last price (or the previous close while untraded).
    void refreshCellWithModel(const AxStockPriceModel& price);
    axp::Label* nameLabel() const { return name_; }
    axp::Label* codeLabel() const { return code_; }
    axp::Label* priceLabel() const { return price_; }
    axp::Label* dateLabel() const { return date_; }
    axp::Label* lastPriceLabel() const { return last_; }
    axp::Label* changeLabel() const { return change_; }

private:
    int cellType_;
    axp::Label* name_;
    axp::Label* code_;
    axp::Label* price_;
    axp::Label* date_;
    axp::Label* last_ = nullptr;
    axp::Label* change_ = nullptr;
};

class AxSubscribeHeaderView : public axp::View {
    Q_OBJECT
public:
    AxSubscribeHeaderView(const axp::Rect& frame, axp::View* superview, const QStringList& titles);
    QList<axp::Label*> titleLabels() const { return labels_; }

private:
    QList<axp::Label*> labels_;
};

// A tab page of the new-stock home: a header, a table of records, a line for the empty
// or failed state. Subclasses give the sections and say what a touched record opens.
class AxNewStockListPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    AxNewStockListPage(const axp::Rect& frame, const QStringList& titles, int cellType, double bottomSpace);
    axp::TableView* tableView() const { return table_; }
    axp::Label* stateLabel() const { return state_; }
    // Shows `text` over the table (empty text hides it).
    void setStateText(const QString& text);

    int numberOfSectionsInTableView(axp::TableView*) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 60; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

protected:
    // The records of a section (one section unless overridden).
    virtual int sectionCount() const { return 1; }
    virtual QList<const AxSubscribeModel*> recordsOf(int section) const = 0;
    virtual void configureCell(AxSubscribeBaseCell* cell, int section, int row) { (void)cell, (void)section, (void)row; }
    // The detail page's "pageType" for this list.
    virtual QString detailPageType() const = 0;

private:
    int cellType_;
    axp::TableView* table_;
    axp::Label* state_;
};

// The tab pages' buttons and colours.
// The frame of a page under the navigation bar.
axp::Rect newStockPageFrame();
axp::Button* newStockButton(axp::View* parent, const axp::Rect& frame, const QString& title);
// A label of the new-stock lists: `colour` on clear, shrinking to half its font to fit.
axp::Label* newStockCellLabel(axp::View* parent, const axp::Rect& r, const QFont& f,
                              axp::TextAlignment a = axp::TextAlignment::Left, const char* colour = "#373737");
// Opens "subscribeDetailPage" for a record over the current page.
void openSubscribeDetail(const AxSubscribeModel& model, const QString& pageType);
// Opens "oneKeyPurchasePage" with the rows; through the trade login when nobody is in.
void openOneKeyPurchase(const QList<AxSubscribeModel>& rows);

} // namespace ax

Q_DECLARE_METATYPE(ax::AxSubscribeModel)
