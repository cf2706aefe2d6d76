#pragma once
#include <map>
#include <optional>
// The margin function lists: the configured margin menu "1-21-9" as one segment per tab
// with a "更多交易" button ("margintradefunctionlist"); one entry of the margin trade menu
// "1-21-9-1" alone (the home's "查询" tab "margintradefunctionwithsearch", its "更多" tab
// "margintradefunctionwithmore"); and the bank-transfer kinds "1-21-6" of the credit
// account ("marginTradeBankTransferListPage"), which loads the account's bank accounts
// (452) into the session for the transfer page and tells it with "MarginGetPassword".
// One list per shown segment: a tab that resolves to nothing shows no segment.
#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxViewPage.h"
#include "config/AxFunctionItem.h"
#include "network/AxNetworkListener.h"
#include "trade/bank/AxBankAccountList.h"
#include "widgets/segment/AxSegmentViews.h"

namespace ax {

class AxMarginFunctionListBase : public AxViewPage, public AxSimpleSegmentDelegate {
public:
    AxMarginFunctionListBase(const axp::Rect& frame, int highestSegment);

    void componentWillDisplay() override;
    void componentDidDisplay() override { listView_->reloadData(); }
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginFunctionListBase>(sel) || AxViewPage::respondsTo(sel);
    }
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;

    AxFuncitonListView* listView() const { return listView_; }
    const QList<QList<AxFuncObject::Ptr>>& listContent() const { return listContent_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    QStringList segmentTitles() const { return segmentTitles_; }

protected:
    using Resolver = std::function<AxFuncObject::Ptr(const AxFunctionItem&)>;
    // The tabbed list of `menu` of the margin main function.
    void buildTabs(const QString& menu, const Resolver& resolve);
    // One entry alone, without `skipped` items.
    void buildSingle(const AxFunctionItem::Ptr& entry, const QStringList& skipped);
    static AxFunctionItem::Ptr entryOfTradeMenu(const QString& name, int position);

private:
    void layoutList();
    AxSimpleSegmentView* segment_ = nullptr;
    AxFuncitonListView* listView_ = nullptr;
    QList<QList<AxFuncObject::Ptr>> listContent_;
    QStringList segmentTitles_;
    int highestSegment_;
};

class AxMarginFunctionListPage : public AxMarginFunctionListBase {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxMarginFunctionListPage(const axp::Rect& frame);
    axp::NavigationItem* navigationItem() override;
    void moreTrade();

private:
    bool navigationBuilt_ = false;
};

class AxMarginTradeListPage : public AxMarginFunctionListBase {
public:
    static QObject* createPage(const QVariant& param);
    static QObject* createTradeListPage(const QVariant& param);
    static QObject* createSearchListPage(const QVariant& param);
    static QObject* createMoreListPage(const QVariant& param);
    static QObject* createTestPage(const QVariant& param);
    // The items of one function of the margin main function ("functionName"), a segment
    // per tab it has: the grid's functions that open no page of their own.
    static QObject* createFunctionPage(const QVariant& param);
    explicit AxMarginTradeListPage(const axp::Rect& frame);
    AxMarginTradeListPage(const axp::Rect& frame, const QString& function);
    // One entry alone: the trade form leaves out what the margin home shows as tabs.
    AxMarginTradeListPage(const axp::Rect& frame, const AxFunctionItem::Ptr& entry, bool tradeForm);
};

class AxMarginTradeBankTransferListPage : public AxMarginFunctionListBase {
public:
    static QObject* createAxMarginTradeBankTransferListPage(const QVariant& param);
    explicit AxMarginTradeBankTransferListPage(const axp::Rect& frame);
    ~AxMarginTradeBankTransferListPage() override;
    QString targetName() const { return QStringLiteral("marginTradeBankTransferListPage"); }
    bool onNetResponse(AxNetEvent& event) override;
    // The bank accounts of the credit account (452).
    void submit();
    static QString moneyName(const QString& code);
    // Stores the rows of a 452 answer in the record of `accountKey` (the account that
    // asked, not whichever is current by then): main accounts first.
    static void storeBankAccounts(const QList<QMap<QString, QString>>& rows, const QString& accountKey);
    // Reads a 452 answer asked for `accountKey`: an accepted list is stored and nothing
    // returned; else the failure's text (a refusal's or the transport's), which the
    // caller shows.
    static std::optional<QString> takeBankAnswer(const AxNetEvent& event, const QString& accountKey);

private:
    AxBankListAsk asked_; // the lists asked, each for the account that asked
};

} // namespace ax
