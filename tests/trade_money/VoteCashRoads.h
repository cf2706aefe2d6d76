#pragma once
// The ways to the vote and daily cash pages that the money roads and the business roads
// both walk: from the trade tab, logged in as 1001.
#include "MoneyRoad.h"

#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/etf_hk_vote/AxShareholderVoteDetailPage.h"
#include "trade/etf_hk_vote/AxShareholderVoteListPage.h"
#include "trade/repo/AxNelkAdvanceTerminatepage.h"
#include "trade/repo/AxNelkBuyPage.h"
#include "trade/repo/AxNelkPreDrawDownPage.h"
#include "trade/repo/AxNelkProtocolSignPage.h"

namespace axtest::votecash {

// The Shenzhen stockholder account of 1001.
inline const QString kShenzhen = QStringLiteral("0100001");

// The trade tab, logged in, the stock trade home's "其他" tab, the vote list, the first
// meeting: its vote page with the motions loaded and the code's market known.
inline bool openVote(MoneyRoadFixture& f)
{
    if (!f.loginFromTradeTab("买入", "1001"))
        return false;
    f.dismissAlerts();
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("其他")); }) || !f.tapText(QStringLiteral("其他")))
        return false;
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("网络投票")); }) || !f.tapText(QStringLiteral("网络投票")))
        return false;
    if (!f.waitFor([&] {
            auto* list = f.shown<ax::AxShareholderVoteListPage>();
            return list && !list->requestData().isEmpty();
        }))
        return false;
    auto* list = f.shown<ax::AxShareholderVoteListPage>();
    f.driver->tap(list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0}));
    return f.waitFor([&] {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        return page && !page->choices().isEmpty() && !page->exchangeType().isEmpty();
    });
}

// Agrees on every motion through the all-motions row.
inline bool fillVote(MoneyRoadFixture& f)
{
    auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
    if (!page)
        return false;
    const axp::IndexPath all{1, int(page->choices().size())};
    page->tableView()->scrollToRowAtIndexPath(all, axp::TableViewScrollPosition::Bottom, false);
    f.driver->settle();
    auto* cell = dynamic_cast<ax::AxShareholderVoteCell*>(page->tableView()->cellForRowAtIndexPath(all));
    if (!cell)
        return false;
    if (cell->actionView()->voteStatus() == 1)
        return true;
    return f.driver->tap(cell->actionView()->buttonAt(0));
}

inline bool tapIfNoAlert(MoneyRoadFixture& f, axp::View* v) { return !f.alerts().isEmpty() || f.driver->tap(v); }

// The trade home's daily cash menu, logged in, then `caption` of its first tab.
inline bool openNelkMenu(MoneyRoadFixture& f, const char* caption)
{
    if (!f.loginFromTradeTab("买入", "1001"))
        return false;
    f.dismissAlerts();
    if (!f.back())
        return false;
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("日日丰储")); }) || !f.tapText(QStringLiteral("日日丰储")))
        return false;
    const QString cap = QString::fromUtf8(caption);
    return f.waitFor([&] { return f.showsText(cap); }) && f.tapText(cap);
}

template <class P>
bool openNelk(MoneyRoadFixture& f, const char* caption)
{
    return openNelkMenu(f, caption) && f.waitFor([&] { return f.shown<P>() != nullptr; });
}

// The product list's row button "购买" opens the buy form with that product.
inline bool openBuy(MoneyRoadFixture& f)
{
    if (!openNelkMenu(f, "购买"))
        return false;
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("日日丰储1天")); }))
        return false;
    f.driver->settle();
    return f.tapText(QStringLiteral("购买")) && f.waitFor([&] { return f.shown<ax::AxNelkBuyPage>() != nullptr; });
}

inline bool retypeAmount(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    if (field->text() != text) {
        field->setText(QString());
        if (!f.driver->typeText(field, text))
            return false;
    }
    field->resignFirstResponder();
    return true;
}

} // namespace axtest::votecash
