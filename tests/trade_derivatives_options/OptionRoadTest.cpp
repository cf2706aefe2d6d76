// The option customer's road through the client's own wiring against the peer (the
// servers the peer program runs, with its option desk): the trade tab's option section,
// the login of option account 3001, the order page with the T-quote of 50ETF by expiry,
// a put picked at its quoted price and bought to open, the order in the cancel list and
// its cancel, the exercise of a held call and a covered lock. Every step taps or types,
// checks the screen and saves a screenshot.
#include "support/RoadFixture.h"
#include "support/RoadSteps.h"

#include "peer/trade/Counters.h"
#include "peer/trade/OptionDesk.h"
#include "peer/trade/TradeCounter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/options_pages/AxOptionCoveredPage.h"
#include "trade/derivatives/options_pages/AxOptionEntrustPage.h"
#include "trade/derivatives/options_pages/AxOptionExercisePage.h"
#include "trade/derivatives/options_pages/AxOptionFunctionListPage.h"
#include "trade/derivatives/options_pages/AxOptionHomeSudokuPage.h"
#include "trade/derivatives/options_pages/AxOptionPassWordModifyPage.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "platform/ExchangeTime.h"
#include "trade/session/AxTradeConfigration.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class OptionRoad : public axtest::RoadFixture {
protected:
    void SetUp() override
    {
        ax::AxTradeConfigration::resetForTesting();
        RoadFixture::SetUp();
        trade = std::make_unique<axpeer::TradeCounter>(peer);
        trade->loadDefaultFixture();
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
        desk = std::make_unique<axpeer::OptionDesk>(peer, *counters, *trade);
        axpeer::OptionDesk::addToQuotes(quotes->fixture());
        axpeer::OptionDesk::addToCodeSearch(*selfStocks);
    }
    void TearDown() override
    {
        RoadFixture::TearDown();
        desk.reset();
        counters.reset();
        trade.reset();
        ax::AxTradeConfigration::resetForTesting();
    }
    template <class T>
    T* shown() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<T*>(v) != nullptr; }))
            if (!v->isHidden() && v->window())
                return dynamic_cast<T*>(v);
        return nullptr;
    }
    bool typeInto(const QString& placeholder, const QString& text)
    {
        for (axp::View* v : driver->views([&](axp::View* v) {
                 auto* f = dynamic_cast<axp::TextField*>(v);
                 return f && f->placeholder() == placeholder && !f->isHidden() && f->window();
             })) {
            auto* f = dynamic_cast<axp::TextField*>(v);
            const bool typed = driver->typeText(f, text);
            f->resignFirstResponder();
            return typed;
        }
        return false;
    }
    // Scrolls the form that holds `v` so that a finger reaches it, then taps it.
    bool tapShown(axp::View* v)
    {
        for (axp::View* up = v ? v->superview() : nullptr; up; up = up->superview())
            if (auto* scroll = dynamic_cast<axp::ScrollView*>(up)) {
                const double bottom = v->frame().y() + v->frame().height();
                scroll->setContentOffset(axp::Point(0, std::max(0.0, bottom + 10 - scroll->frame().height())), false);
                break;
            }
        driver->settle();
        const bool ok = driver->tap(v);
        if (!ok) {
            axp::View* hit = driver->window()->hitTest(v->convertToWindow(v->bounds().center()));
            qWarning() << "tap missed" << v->convertToWindow(v->bounds().center()).y() << (hit ? hit->metaObject()->className() : "none")
                       << driver->record(QStringLiteral("option_road_missed"));
        }
        return ok;
    }
    bool alertSays(const QString& text) const
    {
        const auto all = driver->alerts();
        return !all.isEmpty() && all.last()->message().contains(text);
    }
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(18, function); }

    std::unique_ptr<axpeer::TradeCounter> trade;
    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::OptionDesk> desk;
};

using Step = axtest::RoadStep;

} // namespace

TEST_F(OptionRoad, OptionLoginTQuoteBuyToOpenCancelExerciseAndCoveredLock)
{
    launch();
    auto order = [this] { return shown<ax::AxOptionEntrustPage>(); };
    auto exercise = [this] { return shown<ax::AxOptionExercisePage>(); };
    auto covered = [this] { return shown<ax::AxOptionCoveredPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    // The shown row of the strike whose put is `put`.
    auto cellOf = [&](const char* put) -> ax::AxTReportTableViewCell* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTReportTableViewCell*>(v); })) {
            auto* c = dynamic_cast<ax::AxTReportTableViewCell*>(v);
            if (!c->isHidden() && c->window() && c->data() && c->data()->pCodeInfo.getCode() == QLatin1String(put))
                return c;
        }
        return nullptr;
    };
    auto cell = [&](int) { return cellOf("10000002"); };
    QString entrustNo;
    const std::vector<Step> road = {
        {"o00_home", nullptr, {"首页", "交易"}, nullptr},
        {"o01_trade", tab("交易"), {"普通交易", "股票期权"}, nullptr},
        {"o02_option_section", tab("股票期权"), {"期权委托", "行权", "备兑划转", "撤单"}, nullptr},
        {"o03_login", tab("期权委托"), {"交易登录", "登录"}, nullptr},
        {"o04_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("3001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"登录"}, nullptr},
        {"o05_order_page", tab("登录"), {"标的证券", "认购", "行权价格", "认沽", "当月", "买入开仓", "卖出平仓"},
         [&] {
             return ax::AxTradeConfigration::sharedManager().currentTradeType() == ax::AxTradeConfigration::kOption &&
                    order() != nullptr;
         }},
        {"o06_tquote",
         [&] { return typeInto(QStringLiteral("请输入标的证券代码"), QStringLiteral("510050")); },
         {"50ETF购1月2600", "10000003"},
         [&] {
             return order()->tReportTable()->dates().size() == 3 && !sent(9100).isEmpty() &&
                    peer.requestsFor(104, 217).last().value(QStringLiteral("type")) == QStringLiteral("4");
         }},
        {"o07_march_tab", [&] { return driver->tap(order()->tReportTable()->segmentView()->segments().value(1)); },
         {"50ETF沽3月2500"},
         [&] {
             // The put's price as the live market has it now.
             const QString shown = cell(0) ? cell(0)->sideButton(1, 2)->titleForState(axp::ControlStateNormal) : QString();
             return ax::AxOptionPageKit::isPositivePrice(shown);
         }},
        {"o08_put_picked", [&] { return cell(0) && driver->tap(cell(0)->sideButton(1, 0)); }, {"50ETF沽3月2500"},
         [&] {
             return order()->optionCodeField()->text() == QStringLiteral("10000002") &&
                    ax::AxOptionPageKit::isPositivePrice(order()->priceField()->text());
         }},
        {"o09_amount", [&] { return typeInto(QStringLiteral("请输入委托数量"), QStringLiteral("1")); }, {},
         [&] { return order()->amountField()->text() == QStringLiteral("1"); }},
        {"o10_confirm", [&] { return tapShown(order()->orderButton(1)); }, {"确认信息"},
         [&] { return alertSays(QStringLiteral("合约代码:10000002")) && alertSays(QStringLiteral("委托方式:买入开仓")); }},
        {"o11_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             if (!alertSays(QStringLiteral("委托请求已提交，委托编号：")) || sent(9111).isEmpty())
                 return false;
             const axpeer::Request r = sent(9111).last();
             entrustNo = driver->alerts().last()->message().section(QStringLiteral("委托编号："), 1);
             return r.value(QStringLiteral("entrust_prop")) == QStringLiteral("0") &&
                    r.value(QStringLiteral("option_code")) == QStringLiteral("10000002") && !entrustNo.isEmpty();
         }},
        {"o12_back_to_the_options", [&] { return driver->pressAlertButton(0) && back(); }, {"期权委托", "撤单"},
         [&] { return order() == nullptr; }},
        // The list names the contract by its name (its code is in the detail).
        {"o13_cancel_list", tab("撤单"), {"50ETF沽3月2500", "非备兑"}, nullptr},
        {"o14_cancel_ask", [&] { return tapText(QStringLiteral("50ETF沽3月2500")); }, {}, [&] {
             // The order names the option account it was placed from.
             return alertSays(QStringLiteral("是否撤单")) && alertSays(QStringLiteral("账户:OP0001"));
         }},
        {"o15_cancelled", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             if (sent(9112).isEmpty() || sent(9112).last().value(QStringLiteral("entrust_no")) != entrustNo)
                 return false;
             for (const auto& o : counters->rows(18, 9120))
                 if (o.at(QStringLiteral("entrust_no")) == entrustNo)
                     return o.at(QStringLiteral("entrust_status_name")) == QStringLiteral("已撤");
             return false;
         }},
        {"o16_notice_closed", [&] { return waitFor([&] { return !driver->alerts().isEmpty(); }) && driver->pressAlertButton(QStringLiteral("确定")); },
         {}, [&] { return driver->alerts().isEmpty(); }},
        {"o17_exercise",
         [&] {
             return back() && waitFor([&] { return showsText(QStringLiteral("行权")); }) && tapText(QStringLiteral("行权"));
         },
         {"标的证券", "可用资金", "可行权数", "提交", "重置"}, [&] { return exercise() && exercise()->positionsLoaded(); }},
        {"o18_exercise_contract", [&] { return typeInto(QStringLiteral("请输入标的证券"), QStringLiteral("510050")); },
         {"50ETF购3月2500", "42000.00"}, [&] { return exercise()->avaiAmountView()->text() == QStringLiteral("3"); }},
        {"o19_exercise_confirm",
         [&] {
             return typeInto(QStringLiteral("请输入行权数量"), QStringLiteral("1")) && driver->tap(exercise()->submitButton());
         },
         {"确认信息"}, [&] { return alertSays(QStringLiteral("行权数量:1")); }},
        {"o20_exercised", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             return alertSays(QStringLiteral("委托请求已提交，委托编号：")) && !sent(9110).isEmpty() &&
                    sent(9111).last().value(QStringLiteral("entrust_oc")) == QStringLiteral("X") &&
                    sent(9111).last().value(QStringLiteral("entrust_prop")) == QStringLiteral("OTE");
         }},
        {"o21_covered",
         [&] {
             return driver->pressAlertButton(0) && back() && waitFor([&] { return showsText(QStringLiteral("备兑划转")); }) &&
                    tapText(QStringLiteral("备兑划转"));
         },
         {"划转类型", "最大委托"},
         [&] { return covered() && covered()->typeField()->text() == QStringLiteral("备兑证券锁定"); }},
        {"o22_covered_code", [&] { return typeInto(QStringLiteral("请输入证券代码"), QStringLiteral("510050")); },
         {"50ETF", "20000"}, nullptr},
        {"o23_covered_confirm",
         [&] {
             return typeInto(QStringLiteral("请输入委托数量"), QStringLiteral("100")) && driver->tap(covered()->submitButton());
         },
         {"确认信息"}, [&] { return alertSays(QStringLiteral("划转类型:备兑证券锁定")); }},
        {"o24_locked", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             return alertSays(QStringLiteral("锁定请求已提交，委托编号：")) && !sent(9131).isEmpty() &&
                    sent(9131).last().value(QStringLiteral("fund_account_comm")) == QStringLiteral("1001") &&
                    sent(9131).last().value(QStringLiteral("fund_account_opt")) == QStringLiteral("3001");
         }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("option_road_"), [&] { return presentedClass() + QStringLiteral(": ") + screen(); }));
}

// The option queries of the section: each row opens its list on the option
// counter (system 18), with the rows the counter holds for account 3001.
TEST_F(OptionRoad, TheOptionQueriesListWhatTheOptionCounterHolds)
{
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    std::vector<Step> road = {
        {"q00_home", nullptr, {"首页", "交易"}, nullptr},
        {"q00_trade", tab("交易"), {"普通交易", "股票期权"}, nullptr},
        {"q01_option_section", tab("股票期权"), {"当日委托", "持仓查询"}, nullptr},
        {"q02_login", tab("当日委托"), {"交易登录", "登录"}, nullptr},
        {"q03_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("3001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"登录"}, nullptr},
        // Each order with its covered mark and its state.
        {"q04_orders", tab("登录"), {"当日委托", "50ETF购3月2500", "非备兑", "已报"}, [&] { return !sent(9120).isEmpty(); }},
    };
    struct Query {
        const char* caption;
        int function;
        const char* shows;
    };
    for (const Query& q : {Query{"当日成交", 9121, nullptr}, Query{"持仓查询", 9123, "50ETF购3月2500"},
                           Query{"备兑可锁定", 9130, "510050"}, Query{"资产查询", 9122, "42000.00"},
                           Query{"行权指派", 9124, nullptr}}) {
        road.push_back({"q_back", [this] { return back(); }, {"期权委托", q.caption}, nullptr});
        std::vector<const char*> shows = {q.caption};
        if (q.shows)
            shows.push_back(q.shows);
        const int function = q.function;
        road.push_back({q.caption, tab(q.caption), shows, [this, function] { return !sent(function).isEmpty(); }});
    }
    int n = 0;
    for (const Step& step : road) {
        SCOPED_TRACE(step.shot);
        if (step.act) {
            ASSERT_TRUE(step.act()) << presentedClass().toStdString() << ": " << screen().toStdString();
        }
        const bool ok = waitFor([&] {
            for (const char* t : step.shows)
                if (!showsText(QString::fromUtf8(t)))
                    return false;
            return !step.holds || step.holds();
        });
        const QString shot = driver->record(QStringLiteral("option_query_%1").arg(n++, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(ok) << presentedClass().toStdString() << ": " << screen().toStdString() << "\n" << shot.toStdString();
    }
    // Every query went to the option counter with the option account's login.
    for (int function : {9120, 9121, 9122, 9123, 9124, 9130})
        EXPECT_EQ(sent(function).last().value(QStringLiteral("fund_account")), QStringLiteral("3001")) << function;
}

// The option home's grid, as a logged-in option customer reaches it: the trade pages' "交易
// 首页" (the option home of the option session), its last tab, and the grid's password
// cell opens the option password change.
TEST_F(OptionRoad, TheOptionHomesGridOpensTheOptionPasswordChange)
{
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto home = [this] { return shown<ax::AxOptionFunctionListPage>(); };
    const std::vector<Step> road = {
        {"g00_home", nullptr, {"首页", "交易"}, nullptr},
        {"g01_trade", tab("交易"), {"股票期权"}, nullptr},
        {"g02_option_section", tab("股票期权"), {"期权委托"}, nullptr},
        {"g03_login", tab("期权委托"), {"交易登录", "登录"}, nullptr},
        {"g04_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("3001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"登录"}, nullptr},
        {"g05_order_page", tab("登录"), {"标的证券"}, [&] { return shown<ax::AxOptionEntrustPage>() != nullptr; }},
        // The trade pages' popup row "交易首页": the option home of the option session.
        {"g06_option_home", [&] {
             root().popViewWidgetDidSelectRow(nullptr, 0);
             return true;
         },
         {"期权交易", "期权查询", "更多功能"}, [&] { return home() != nullptr; }},
        {"g07_grid", tab("更多功能"), {"修改密码"},
         [&] { return home() && dynamic_cast<ax::AxOptionHomeSudokuPage*>(home()->embeddedPage()); }},
        {"g08_password", tab("修改密码"), {"密码类型", "旧密码", "新密码"},
         [&] { return shown<ax::AxOptionPassWordModifyPage>() != nullptr; }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("option_grid_"), [&] { return presentedClass() + QStringLiteral(": ") + screen(); }));
}

// The option account's money follows its orders: a buy to open holds its premium out of
// 可用 (资产查询), its cancel gives it back and takes it off the cancel list; an order that
// fills at once or not at all never rests: it stands cancelled and holds nothing.
TEST_F(OptionRoad, TheOptionMoneyFollowsItsOrders)
{
    launch();
    auto order = [this] { return shown<ax::AxOptionEntrustPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto enable = [this] { return counters->rows(18, 9122)[0].at(QStringLiteral("enable_balance")); };
    auto backTo = [this](const char* item) {
        return [this, item] { return back() && waitFor([&] { return showsText(QString::fromUtf8(item)); }); };
    };
    // The contract typed, one lot, the price type of `row`, then the order button.
    auto orderOf = [&](int priceType) {
        return [&, priceType] {
            if (!typeInto(QStringLiteral("请选择或输入合约代码"), QStringLiteral("10000002")) ||
                !waitFor([&] { return order()->optionCode() == QStringLiteral("10000002") && !order()->priceField()->text().isEmpty(); }))
                return false;
            order()->choosePriceType(priceType);
            if (priceType == 0 && !waitFor([&] { return ax::AxOptionPageKit::isPositivePrice(order()->priceField()->text()); }))
                return false;
            if (priceType != 0)
                order()->priceField()->setText(QStringLiteral("0.0800"));
            return typeInto(QStringLiteral("请输入委托数量"), QStringLiteral("1")) && tapShown(order()->orderButton(1));
        };
    };
    QString held, entrustNo, immediateNo;
    auto placedNo = [&](QString& no) {
        return [&] {
            if (!alertSays(QStringLiteral("委托请求已提交，委托编号：")))
                return false;
            no = driver->alerts().last()->message().section(QStringLiteral("委托编号："), 1);
            return !no.isEmpty();
        };
    };
    auto statusOf = [&](const QString& no) {
        for (const auto& o : counters->rows(18, 9120))
            if (o.at(QStringLiteral("entrust_no")) == no)
                return o.at(QStringLiteral("entrust_status_name"));
        return QString();
    };
    const std::vector<Step> road = {
        {"m00_home", nullptr, {"首页", "交易"}, nullptr},
        {"m01_trade", tab("交易"), {"股票期权"}, nullptr},
        {"m02_option_section", tab("股票期权"), {"资产查询"}, nullptr},
        {"m03_login", tab("资产查询"), {"交易登录", "登录"}, nullptr},
        {"m04_assets", [&] { return typeInto(QStringLiteral("请输入账号"), QStringLiteral("3001")) &&
                                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111")) && tapText(QStringLiteral("登录")); },
         {"可用/风险度", "42000.00"}, nullptr},
        {"m05_order_page", [&] { return backTo("期权委托")() && tapText(QStringLiteral("期权委托")); }, {"标的证券"},
         [&] { return order() != nullptr; }},
        {"m06_confirm", orderOf(0), {"确认信息"}, nullptr},
        {"m07_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, placedNo(entrustNo)},
        {"m08_assets_less_the_premium",
         [&] {
             const double price = sent(9111).last().value(QStringLiteral("entrust_price")).toDouble();
             held = QString::number(42000.0 - price * 10000, 'f', 2);
             return driver->pressAlertButton(0) && backTo("资产查询")() && tapText(QStringLiteral("资产查询"));
         },
         {"可用/风险度"}, [&] { return showsText(held) && enable() == held; }},
        {"m09_cancel_list", [&] { return backTo("撤单")() && tapText(QStringLiteral("撤单")); }, {"50ETF沽3月2500"}, nullptr},
        {"m10_cancel_ask", tab("50ETF沽3月2500"), {}, [&] { return alertSays(QStringLiteral("是否撤单")); }},
        {"m11_cancelled", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return statusOf(entrustNo) == QStringLiteral("已撤") && alertSays(QStringLiteral("请求已提交")); }},
        // The cancelled order leaves the cancel list.
        {"m12_list_without_it", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return driver->alerts().isEmpty() && !showsText(QStringLiteral("50ETF沽3月2500")) && !showsText(QStringLiteral("已撤")); }},
        {"m13_assets_back", [&] { return backTo("资产查询")() && tapText(QStringLiteral("资产查询")); }, {"可用/风险度", "42000.00"},
         [&] { return enable() == QStringLiteral("42000.00"); }},
        // A limit order to fill whole at once or be cancelled: it does not rest.
        {"m14_order_page", [&] { return backTo("期权委托")() && tapText(QStringLiteral("期权委托")); }, {"标的证券"},
         [&] { return order() != nullptr; }},
        {"m15_immediate_confirm", orderOf(1), {"确认信息"}, [&] { return alertSays(QStringLiteral("委托类型:2.限价即时全部成交否则撤单")); }},
        {"m16_immediate_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, placedNo(immediateNo)},
        {"m17_today_orders", [&] { return driver->pressAlertButton(0) && backTo("当日委托")() && tapText(QStringLiteral("当日委托")); },
         {"已撤"}, [&] { return statusOf(immediateNo) == QStringLiteral("已撤") && enable() == QStringLiteral("42000.00"); }},
        // Its time is the exchange's (Beijing), as the list shows it.
        {"m18_beijing_time", nullptr, {}, [&] {
             const QString t = counters->rows(18, 9120).last().at(QStringLiteral("entrust_time")); // HHmmss
             return t.startsWith(axp::formatExchange(axp::exchangeNow(), QStringLiteral("HH"))) &&
                    showsText(t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.mid(4, 2));
         }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("option_money_"), [&] { return presentedClass() + QStringLiteral(": ") + screen(); }));
}
