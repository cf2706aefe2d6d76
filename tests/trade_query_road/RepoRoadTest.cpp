// The quoted repo road through the client's own wiring (launch with the bundle's registry
// and menus, the trade tab, the trade login) against the peer's repo book: the repo
// menu's reservation list reserves a contract, which then shows under the reservation
// cancels and no longer under the reservations; its cancel brings it back; the early
// buy-back list buys a contract back at once, after which no list offers it. Every
// action ends with its report and the list asked again and redrawn, its header built
// anew. Each step checks the screen and saves a screenshot.
#include "support/RoadSteps.h"
#include "support/TradeRoadFixture.h"

#include "peer/trade/RowActions.h"
#include "platform/ui/AlertView.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;

class RepoRoad : public axtest::TradeRoadFixture {
protected:
    // From the home to the repo menu (报价回购 of the trade home), logged in as 1001.
    void openTheRepoMenu()
    {
        launch();
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("首页")) && tapText(QStringLiteral("交易")); }));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("报价回购")); }));
        ASSERT_TRUE(tapScrolledTo(QStringLiteral("报价回购")));
        ASSERT_TRUE(waitFor([&] { return driver->views([](axp::View* v) {
                                               return axtest::UiDriver::textOf(v) == QStringLiteral("报价回购");
                                           }).size() > 1; }));
        ASSERT_TRUE(tapLowest(QStringLiteral("报价回购")));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); }));
        ASSERT_TRUE(login("1001"));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("预约提前购回")); }));
    }
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        repo = std::make_unique<axpeer::RowActions>(peer, *trade);
    }
    void releaseServers() override { repo.reset(); }

    // The catalogue list of `target` on screen.
    ax::AxStockSearchPage* list(const char* target) const
    {
        auto* p = shown<ax::AxStockSearchPage>();
        return p && p->targetName() == QLatin1String(target) ? p : nullptr;
    }
    // The serial numbers the list of `target` shows.
    QStringList serials(const char* target) const
    {
        QStringList out;
        if (ax::AxStockSearchPage* p = list(target))
            for (const auto& section : p->tableView()->customCellArray())
                for (const auto& row : section)
                    out << row->params->value(QStringLiteral("serial_no")).toString();
        return out;
    }
    // The lowest control showing `text` (the entry under a group's heading of the same name).
    bool tapLowest(const QString& text)
    {
        axp::View* lowest = nullptr;
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->window(); }))
            if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                lowest = v;
        if (!lowest)
            return false;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                return driver->tap(up);
        return driver->tap(lowest);
    }
    // Taps `text` on the trade home, dragging its list up until the entry is in view.
    bool tapScrolledTo(const QString& text)
    {
        for (int i = 0; i < 8; ++i) {
            if (tapText(text))
                return true;
            driver->drag(axp::Point(160, 420), axp::Point(160, 220));
            waitFor([] { return false; }, 3);
        }
        return false;
    }
    int asked(int function) const { return int(peer.requestsFor(103, function).size()); }
    QString alertText() const
    {
        const auto alerts = driver->alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    // The row action button titled `title` of the list's row of contract `serial`.
    bool tapRowButton(const char* target, const QString& serial, const QString& title)
    {
        ax::AxStockSearchPage* p = list(target);
        if (!p)
            return false;
        for (axp::View* v : driver->views([&](axp::View* v) {
                 return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == title && v->window();
             }))
            for (axp::View* up = v; up; up = up->superview())
                if (auto* cell = dynamic_cast<axp::TableViewCell*>(up)) {
                    if (axtest::UiDriver::textOf(cell).contains(serial) || driver->views([&](axp::View* t) {
                            return t->isDescendantOfView(cell) && axtest::UiDriver::textOf(t) == serial;
                        }).size() > 0)
                        return driver->tap(v);
                    break;
                }
        return false;
    }

    std::unique_ptr<axpeer::RowActions> repo;
};

} // namespace

TEST_F(RepoRoad, ReservationItsCancelAndTheBuyBackEndWithTheListAskedAgainAndRedrawn)
{
    launch();
    auto tap = [this](const char* text) { return [this, text] { return tapText(QString::fromUtf8(text)); }; };
    int before = 0;
    const std::vector<Step> road = {
        {"r00_home", nullptr, {"首页", "交易"}, nullptr},
        {"r01_trade", tap("交易"), {"普通交易", "报价回购"}, nullptr},
        {"r02_repo_group", [&] { return tapScrolledTo(QStringLiteral("报价回购")); }, {"报价回购"},
         [&] { return driver->views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("报价回购"); }).size() > 1; }},
        // The group's one entry under its heading.
        {"r03_login", [&] { return tapLowest(QStringLiteral("报价回购")); }, {"交易登录", "登录"}, nullptr},
        {"r04_repo_menu", [&] { return login("1001"); }, {"交易", "查询", "提前购回", "预约提前购回", "撤销预约"}, nullptr},
        // The reservation list offers the contract open to it.
        {"r05_reservations", tap("预约提前购回"), {"GC001", "预约"},
         [&] { return serials("bjhgLargeAheadPage") == QStringList{"R1"}; }},
        {"r06_reserve_chooser", [&] { return tapRowButton("bjhgLargeAheadPage", QStringLiteral("GC001"), QStringLiteral("预约")); },
         {"是否确定预约?"}, nullptr},
        {"r07_reserved",
         [&] {
             before = asked(28351);
             return driver->pressAlertButton(QStringLiteral("预约"));
         },
         {}, [&] { return alertText().startsWith(QStringLiteral("预约购回请求已提交，委托编号：")); }},
        // The report's dismissal asks the list again: the contract has left it.
        {"r08_list_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"暂无记录"},
         [&] { return asked(28351) > before && driver->alerts().isEmpty() && serials("bjhgLargeAheadPage").isEmpty(); }},
        {"r09_menu", [&] { return back(); }, {"撤销预约"}, nullptr},
        // It shows among the reserved contracts, beside the one reserved before.
        {"r10_reserved_list", tap("撤销预约"), {"GC001", "GC007"},
         [&] { return serials("bjhgLargeAheadCancelPage") == QStringList{"R1", "R2"}; }},
        {"r11_cancel_chooser",
         [&] { return tapRowButton("bjhgLargeAheadCancelPage", QStringLiteral("GC001"), QStringLiteral("撤销")); },
         {"是否确定撤销?"}, nullptr},
        {"r12_cancelled",
         [&] {
             before = asked(28352);
             return driver->pressAlertButton(QStringLiteral("撤销"));
         },
         {}, [&] { return alertText().startsWith(QStringLiteral("撤销预约购回请求已提交")); }},
        {"r13_list_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"GC007"},
         [&] { return asked(28352) > before && serials("bjhgLargeAheadCancelPage") == QStringList{"R2"}; }},
        {"r14_menu", [&] { return back(); }, {"提前购回"}, nullptr},
        // The early buy-back list: both contracts, each to be bought back whole.
        {"r15_buy_back_list", tap("提前购回"), {"GC001", "GC007", "全部购回"},
         [&] { return serials("bjhgAheadCommitPage") == QStringList{"R1", "R2"}; }},
        {"r16_buy_back_question",
         [&] { return tapRowButton("bjhgAheadCommitPage", QStringLiteral("GC001"), QStringLiteral("全部购回")); },
         {"确定要[立即购回]吗?\n品种代码:204001\n流水号:R1\n金额:100000.00"}, nullptr},
        {"r17_bought_back",
         [&] {
             before = asked(7721);
             return driver->pressAlertButton(QStringLiteral("确定"));
         },
         {}, [&] { return alertText().startsWith(QStringLiteral("立即购回成功，委托编号：")); }},
        {"r18_list_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"GC007"},
         [&] { return asked(7721) > before && serials("bjhgAheadCommitPage") == QStringList{"R2"}; }},
        {"r19_menu", [&] { return back(); }, {"预约提前购回"}, nullptr},
        // A contract bought back is open to no reservation.
        {"r20_reservations_again", tap("预约提前购回"), {"暂无记录"},
         [&] { return serials("bjhgLargeAheadPage").isEmpty() && asked(28351) > before; }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("repo_road_"), [&] { return alertText(); }));

    // Each action carried the contract of its row, once.
    const auto reservations = peer.requestsFor(103, 7705);
    ASSERT_EQ(reservations.size(), 2);
    EXPECT_EQ(reservations[0].value("serial_no"), QStringLiteral("R1"));
    EXPECT_EQ(reservations[0].value("qrp_pre_type"), QStringLiteral("0"));
    EXPECT_EQ(reservations[1].value("qrp_pre_type"), QStringLiteral("1"));
    ASSERT_EQ(peer.requestsFor(103, 7704).size(), 1);
    EXPECT_EQ(peer.requestsFor(103, 7704).front().value("serial_no"), QStringLiteral("R1"));
    EXPECT_EQ(peer.requestsFor(103, 7704).front().value("entrust_balance"), QStringLiteral("100000.00"));
}

TEST_F(RepoRoad, ASecondReservationOfAContractIsRefusedByTheCounterAndSaysSo)
{
    // The peer's book refuses what it has already done, with the counter's words.
    openTheRepoMenu();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapText(QStringLiteral("预约提前购回")));
    ASSERT_TRUE(waitFor([&] { return serials("bjhgLargeAheadPage") == QStringList{"R1"}; }));
    // The contract is reserved behind the list's back (another terminal of the customer).
    repo->repoContracts[0].reserved = true;
    ASSERT_TRUE(tapRowButton("bjhgLargeAheadPage", QStringLiteral("GC001"), QStringLiteral("预约")));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("预约")));
    ASSERT_TRUE(waitFor([&] { return alertText() == QStringLiteral("该合约已预约提前购回"); })) << alertText().toStdString();
    driver->record(QStringLiteral("repo_road_refused"));
    EXPECT_EQ(peer.requestsFor(103, 7705).size(), 1);
}

TEST_F(RepoRoad, TheUnexpiredContractsOfTheQueryTabAreListedByTheCounter)
{
    // The query tab's list of unexpired contracts asks the counter's contract list with
    // its own conditions only, and shows what the counter holds.
    openTheRepoMenu();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapLowest(QStringLiteral("查询")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("未到期合约")); }));
    const int before = asked(7721);
    ASSERT_TRUE(tapText(QStringLiteral("未到期合约")));
    ASSERT_TRUE(waitFor([&] { return asked(7721) > before && showsText(QStringLiteral("GC001")) && showsText(QStringLiteral("GC007")); }))
        << alertText().toStdString();
    driver->record(QStringLiteral("repo_road_unexpired"));
    EXPECT_FALSE(peer.requestsFor(103, 7721).back().columns.contains(QStringLiteral("fundId")));
    EXPECT_TRUE(driver->alerts().isEmpty()) << alertText().toStdString();
}
