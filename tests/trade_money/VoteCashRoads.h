#pragma once
// The ways to the vote and daily cash pages that the money roads and the business roads
// both walk: from the trade tab, logged in as 1001.
#include "MoneyRoad.h"

#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/etf_hk_vote/AxShareholderVoteDetailPage.h"
#include "trade/etf_hk_vote/AxShareholderVoteListPage.h"
#include "trade/repo/AxNelkAdvanceTerminatepage.h"
#include "trade/repo/AxNelkBuyPage.h"
#include "trade/repo/AxNelkPreDrawDownPage.h"
#include "trade/repo/AxNelkProtocolSignPage.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axtest::votecash {

// The Shenzhen stockholder account of 1001.
inline const QString kShenzhen = QStringLiteral("0100001");

// The trade tab, logged in, the stock trade home's "其他" tab, the vote list, the first
// meeting: its vote page with the motions loaded and the code's market known.
// A step that could not be made, with what the screen showed.
inline bool stuck(MoneyRoadFixture& f, const char* step)
{
    ADD_FAILURE() << step << ": " << f.driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    return false;
}

// Taps the control that shows `text`, scrolling the shown lists to their ends first when
// no finger reaches it (the "更多" tab's list is longer than the screen).
inline bool tapReaching(MoneyRoadFixture& f, const QString& text)
{
    if (f.tapText(text))
        return true;
    for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<axp::TableView*>(v) && !v->isHidden() && v->window(); })) {
        auto* table = static_cast<axp::TableView*>(v);
        const int sections = table->dataSource() ? table->dataSource()->numberOfSectionsInTableView(table) : 0;
        for (int s = sections - 1; s >= 0; --s) {
            const int rows = table->dataSource()->tableViewNumberOfRowsInSection(table, s);
            if (rows > 0) {
                table->scrollToRowAtIndexPath({s, rows - 1}, axp::TableViewScrollPosition::Bottom, false);
                break;
            }
        }
    }
    f.driver->settle();
    return f.tapText(text);
}

// The trade tab, logged in, the stock trade home's last tab ("其他", shown as "更多"), the
// vote list, the first meeting: its vote page with the motions loaded and the code's market
// known.
inline bool openVote(MoneyRoadFixture& f)
{
    if (!f.loginFromTradeTab("买入", "1001"))
        return stuck(f, "login");
    f.dismissAlerts();
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("更多")); }) || !f.tapText(QStringLiteral("更多")))
        return stuck(f, "more");
    f.driver->settle();
    if (!tapReaching(f, QStringLiteral("网络投票")))
        return stuck(f, "vote entry");
    if (!f.waitFor([&] {
            auto* list = f.shown<ax::AxShareholderVoteListPage>();
            return list && !list->requestData().isEmpty();
        }))
        return stuck(f, "meetings");
    f.tapFound([&]() -> axp::View* {
        auto* list = f.shown<ax::AxShareholderVoteListPage>();
        return list ? list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0}) : nullptr;
    });
    const bool ready = f.waitFor([&] {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        return page && !page->choices().isEmpty() && !page->exchangeType().isEmpty();
    });
    if (!ready) {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        ADD_FAILURE() << "vote page " << (page != nullptr) << " motions " << (page ? page->choices().size() : 0) << " market "
                      << (page ? page->exchangeType().toStdString() : std::string()) << " 217 asked "
                      << f.peer.requestsFor(104, 217).size() << " on "
                      << f.driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        for (const axpeer::Request& r : f.peer.requestsFor(104, 217))
            ADD_FAILURE() << "217 code " << r.value(QStringLiteral("code")).toStdString() << " columns "
                          << r.columns.join(QLatin1Char(',')).toStdString();
    }
    return ready;
}

// The header's code button, the sheet turned to `code` and taken, as a finger does.
inline bool pickVoteCode(MoneyRoadFixture& f, ax::AxShareholderVoteDetailPage* page, const QString& code)
{
    const int row = int(page->voteCodes().indexOf(code));
    if (row < 0 || !f.driver->tap(page->headerView()->codeButton()))
        return false;
    ax::AxPickerViewSheet* sheet = nullptr;
    if (!f.waitFor([&] {
            sheet = nullptr;
            for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; }))
                if (!v->isHidden() && v->window())
                    sheet = static_cast<ax::AxPickerViewSheet*>(v);
            return sheet != nullptr;
        }))
        return false;
    for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerView*>(v) != nullptr; }))
        if (v->isDescendantOfView(sheet)) {
            static_cast<ax::AxPickerView*>(v)->selectRow(row, 0, false);
            f.driver->settle();
            sheet->doOK();
            f.driver->settle();
            const QPointer<ax::AxPickerViewSheet> gone(sheet);
            f.waitFor([&] { return !gone || gone->isHidden() || !gone->window(); }); // the sheet slides away
            return page->currentVoteCode() == code;
        }
    return false;
}

// "投票" of the stock trade home's "更多" (no web address): the vote page on every motion the
// counter has, logged in as 1001.
inline bool openVoteOnMotions(MoneyRoadFixture& f)
{
    if (!f.loginFromTradeTab("买入", "1001"))
        return stuck(f, "login");
    f.dismissAlerts();
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("更多")); }) || !f.tapText(QStringLiteral("更多")))
        return stuck(f, "more");
    f.driver->settle();
    if (!tapReaching(f, QStringLiteral("投票")))
        return stuck(f, "vote entry");
    return f.waitFor([&] {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        return page && !page->choices().isEmpty();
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
        return stuck(f, "login");
    f.dismissAlerts();
    if (!f.back())
        return stuck(f, "back to the trade home");
    // The trade home's section "日日丰储" unfolds to its one entry, which opens the menu:
    // the newest view of that text each time, scrolled into reach.
    const QString cap = QString::fromUtf8(caption);
    for (int i = 0; i < 3 && !f.showsText(cap); ++i) {
        const auto labels = f.driver->views([](axp::View* v) {
            return axtest::UiDriver::textOf(v) == QStringLiteral("日日丰储") && !v->isHidden() && v->window();
        });
        if (labels.isEmpty())
            return stuck(f, "daily cash section");
        // Unfolded, the section's entry is the first of the two.
        axp::View* target = labels.size() > 1 ? labels.first() : labels.last();
        for (axp::View* up = target; up; up = up->superview())
            if (dynamic_cast<axp::Control*>(up) || dynamic_cast<axp::TableViewCell*>(up)) {
                target = up;
                break;
            }
        for (axp::View* up = target->superview(); up; up = up->superview())
            if (auto* scroll = dynamic_cast<axp::ScrollView*>(up)) {
                const axp::Rect r = target->convertRectToView(target->bounds(), scroll);
                const double y = r.y() - scroll->frame().height() / 2;
                scroll->setContentOffset(axp::Point(0, std::max(0.0, y)), false);
                break;
            }
        f.driver->settle();
        if (!f.driver->tap(target))
            return stuck(f, "daily cash entry");
        f.waitFor([&] { return f.showsText(cap); }, 20);
    }
    return (f.waitFor([&] { return f.showsText(cap); }) && f.tapText(cap)) || stuck(f, caption);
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
