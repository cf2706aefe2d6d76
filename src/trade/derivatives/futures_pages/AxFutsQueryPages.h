#pragma once
// The futures lists and the capital page. The seven lists (today's orders and deals,
// positions, cancellable orders, order and deal history, bank-futures transfers) are one
// page class read from a table of their differences: the query, when it is asked, the
// date bar, the row action and the bottom menu. Queries go to the futures counter
// (system 111) as generic titled queries with the futures session.
//
// Cancellable orders are those still "未报", "已报" or "部成"; a row's "撤单" asks
// "是否撤单？" and cancels through the three-step cancel, then the list is asked again.
// A position row's "平仓" asks "是否平仓？" and opens the order page on that contract with
// the available lots. Tapping a row opens its detail. The counter's codes are shown by
// their names (currency, direction, opening, hedging, transfer direction) and its times
// as HH:mm:ss.
//
// Each list is also a class of its own name (AxTodayEntrustSearchPage ...), bound to its
// row of the table, so that the component registry names the page it makes.
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "platform/ui/TableView.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <QList>
#include <QMap>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
class TextField;
} // namespace axp

namespace ax {

class AxTradeSearchTable;

struct AxFutsMenuEntry;

class AxFutsSearchPage : public AxFutsMenuPage,
                         public AxTradeQueryOperationDelegate,
                         public AxMenuBarDelegate {
    Q_OBJECT
public:
    enum class Action { None, Withdraw, ClosePosition };
    struct Spec {
        const char* component;
        const char* title;
        int funcId;
        bool history;     // the date bar above the list
        bool datesEmpty;  // the transfer flow asks with empty dates
        bool onlyOnce;    // asked once when created (and from the date bar)
        Action action;
        const AxFutsMenuEntry* menu;
        int menuCount;
    };
    static const Spec* specOf(const QString& component);
    static QObject* createPage(const QString& component);
    // What a list shows for `value` of answer column `column`.
    static QString shownValue(const QString& column, const QString& value);

    AxFutsSearchPage(const axp::Rect& frame, const Spec& spec);
    ~AxFutsSearchPage() override;

    const Spec& spec() const { return spec_; }
    void query();
    // The list as shown: headers and, per row, the short values.
    const QStringList& headers() const { return headers_; }
    const QList<QStringList>& rows() const { return rows_; }
    // Every answer column of shown row `row`.
    const QMap<QString, QString>& record(int row) const { return records_[row]; }
    void tapAction(int row);
    void tapRow(int row);
    axp::TextField* beginField() const { return begin_; }
    axp::TextField* endField() const { return end_; }
    axp::TableView* table() const { return table_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFutsSearchPage>(sel) || AxFutsMenuPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    std::optional<bool> tradeQueryOperationCanDisplayNotify(AxTradeQueryOperation&) override { return false; }

    axp::TableViewCell* cellForRow(axp::TableView* table, const axp::IndexPath& p);

private:
    struct TableRelay : axp::TableViewDataSource, axp::TableViewDelegate {
        AxFutsSearchPage* page = nullptr;
        int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(page->rows_.size()); }
        axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override
        {
            return page->cellForRow(t, p);
        }
        qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
        void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override
        {
            t->deselectRowAtIndexPath(p, false);
            page->tapRow(p.row);
        }
    };
    TableRelay tableRelay_;
    void layoutHeaders();
    const Spec& spec_;
    std::unique_ptr<AxTradeQueryOperation> operation_;
    QStringList headers_;
    QStringList detailTitles_;
    QList<QStringList> rows_, details_;
    QList<QMap<QString, QString>> records_;
    QList<axp::Label*> headerLabels_;
    axp::View* headerBar_;
    axp::TableView* table_;
    axp::Label* emptyLabel_;
    axp::TextField* begin_ = nullptr;
    axp::TextField* end_ = nullptr;
    bool asked_ = false;
};

// The futures lists by their own names, each the list of one row of the table.
#define AX_FUTS_LIST_PAGE(Class, component, factory)                                              \
    class Class final : public AxFutsSearchPage {                                                \
    public:                                                                                       \
        static QObject* factory(const QVariant&);                                                 \
        explicit Class(const axp::Rect& frame) : AxFutsSearchPage(frame, *specOf(QStringLiteral(component))) {} \
    };
AX_FUTS_LIST_PAGE(AxTodayEntrustSearchPage, "futsTodayEntrustQueryPage", createTodayEntrustQueryPage)
AX_FUTS_LIST_PAGE(AxTodayDealSearchPage, "futsTodayDealQueryPage", createTodayDealQueryPage)
AX_FUTS_LIST_PAGE(AxPositionsSearchPage, "futsPositionsQueryPage", createPositionsQueryPage)
AX_FUTS_LIST_PAGE(AxWithdrawSearchPage, "futsWithdrawQueryPage", createWithdrawQueryPage)
AX_FUTS_LIST_PAGE(AxHistoryEntrustSearchPage, "futsHistoryEntrustQueryPage", createHistoryEntrustQueryPage)
AX_FUTS_LIST_PAGE(AxHistoryDealSearchPage, "futsHistoryDealQueryPage", createHistoryDealQueryPage)
AX_FUTS_LIST_PAGE(AxHistoryTransferFlowPage, "futsHistoryTransferFlow", createHistoryTransferFlowPage)
#undef AX_FUTS_LIST_PAGE

// The capital page ("fundQueryPage", "资金查询"): every titled column of the capital
// answer (1508) for its first currency, one title and value per line.
class AxFundSearchPage : public AxFutsMenuPage, public AxTradeQueryOperationDelegate, public AxMenuBarDelegate {
    Q_OBJECT
public:
    static QObject* createFundQueryPage(const QVariant& params);
    explicit AxFundSearchPage(const axp::Rect& frame);
    ~AxFundSearchPage() override;

    int lineCount() const { return lines_; }
    const QStringList& titles() const { return titles_; }
    const QStringList& values() const { return values_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundSearchPage>(sel) || AxFutsMenuPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;

private:
    std::unique_ptr<AxTradeQueryOperation> operation_;
    AxTradeSearchTable* list_;
    QStringList titles_, values_;
    int lines_ = 0;
};

} // namespace ax
