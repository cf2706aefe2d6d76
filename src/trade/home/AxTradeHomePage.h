#pragma once
// The home of the trade tab ("tradehomepage"): one segment per trading business the
// edition offers and, under the selected one, a table of function sections built from
// the function configuration and the trade function registry. A tap opens the
// function's page through the trade session, which logs in first when needed; "账号"
// in the navigation bar opens the account management page.
#include "MainFrame/AxFuncObject.h"
#include "MainFrame/framework/AxViewPage.h"
#include "config/AxFunctionItem.h"
#include "platform/ui/TableView.h"
#include "widgets/segment/AxSegmentTitleWidget.h"

#include <QPointer>
#include <QStringList>

namespace axp {
class Button;
}

namespace ax {

class AxTradeHomePage : public AxViewPage,
                        public axp::TableViewDataSource,
                        public axp::TableViewDelegate,
                        public AxSegmentTitleWidgetDelegate {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeHomePage(const axp::Rect& frame);

    axp::NavigationItem* navigationItem() override;
    // The bar's button names the account logged in ("账号" while nobody is).
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeHomePage>(sel) || AxViewPage::respondsTo(sel); }

    void tabIndexChanged();
    void loadDataForStock();
    void loadDataForMargin();
    void loadDataForOption();
    void loadDataForFuture();
    void readFuncDataWithName(const QString& mainName, const QString& cellType);
    static QList<AxFuncObject::Ptr> readFuncItemNameForHuGangTong();
    static bool checkHasOtherItemForStock();
    QString readImageNameWithFuncItemName(const QString& requirementId) const;
    void enterPageWithComponent(const QString& component, const QVariantMap& param, const QString& title);
    void enterStockEntrustPage(bool buy);
    void enterSpecialPageWithObject(const AxFuncObject::Ptr& function);
    void expBtnPressUp(int section);
    void gridPressUp(int section, int index);
    void navRightBtnPress();
    qreal calculateCellHeightInSection(int section) const;

    void segmentTitleWidgetDidSelectIndex(axp::View* widget, std::int64_t index) override;

    int numberOfSectionsInTableView(axp::TableView*) override { return int(dataArray_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override
    {
        return calculateCellHeightInSection(p.section);
    }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override;
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    qreal tableViewHeightForFooterInSection(axp::TableView*, int section) override;
    axp::View* tableViewViewForFooterInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;

    // For tests and the scripted walk.
    const QStringList& tradeTypeNameArray() const { return tradeTypeNameArray_; }
    int tradeType() const { return tradeType_; }
    const QStringList& tableHeadArray() const { return tableHeadArray_; }
    const QStringList& tableExpandArray() const { return tableExpandArray_; }
    const QList<AxFunctionItem::Ptr>& dataArray() const { return dataArray_; }
    QList<AxFuncObject::Ptr> functionsOfSection(int section) const;
    AxSegmentTitleWidgetEx3* segTitleWdgt() const { return segTitleWdgt_; }
    axp::TableView* tableView() const { return tableView_; }
    axp::Button* accountButton() const { return accountButton_; }

private:
    void addSection(const AxFunctionItem::Ptr& item, const QString& caption, const QString& expand, const QString& kind);
    void addFixedGrid(bool margin);
    QList<AxFuncObject::Ptr> functionsOfFunction(const QString& mainName, const AxFunctionItem& function) const;
    void layoutGridCell(axp::View* content, int section, const QString& kind);

    void showAccountInBar();
    QPointer<axp::Button> accountButton_;

    AxSegmentTitleWidgetEx3* segTitleWdgt_ = nullptr;
    axp::View* lineView_ = nullptr;
    axp::TableView* tableView_ = nullptr;
    QStringList tradeTypeNameArray_;
    int tradeType_ = 0;
    QStringList tableHeadArray_, tableExpandArray_, tableCellTypeArray_;
    QList<AxFunctionItem::Ptr> dataArray_;
    // The section functions, by section: function objects are not function items.
    QList<QList<AxFuncObject::Ptr>> sectionFunctions_;
    bool navigationBuilt_ = false;
};

} // namespace ax
