// The futures customer's road through the client's own wiring in the futures edition (the
// package's requirements with the futures application type): the trade tab, the futures
// login of account 5001, the futures home; an exchange's quote list from the bottom menu and
// a contract's stock page from its row; the order page finding a contract with its pushed
// quote, capital and holdings, refusing part lots and placing a whole-lot order; the order in
// today's orders and the cancel list, and its cancel; a bank-to-futures transfer and its
// flow; a new trade password carried by the next request. Each step taps or types, checks
// the screen and saves a screenshot.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "config/AxFileCoder.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "home/AxHomeMenuItems.h"
#include "peer/quote/QuoteLists.h"
#include "peer/trade/Counters.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "quote/market/AxFutureListPage.h"
#include "quote/stock/AxNewCompositePage.h"
#include "trade/derivatives/futures_pages/AxFuturesEntrustPage.h"
#include "trade/derivatives/futures_pages/AxFutsBankTransferPages.h"
#include "trade/derivatives/futures_pages/AxFutsPassWordModifyPage.h"
#include "trade/derivatives/futures_pages/AxFutsQueryPages.h"
#include "trade/derivatives/futures_pages/AxTradeFirstPage.h"

#include <QTime>
#include <cmath>
#include <algorithm>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class FuturesRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
        lists = std::make_unique<axpeer::QuoteListServer>(peer, quotes->fixture());
    }
    void releaseServers() override
    {
        lists.reset();
        counters.reset();
    }

    // The package's requirements turned into the futures edition's, as a downloaded
    // configuration in place of the package's.
    void useFuturesEdition()
    {
        const QString name = QStringLiteral("requirementscfg.xml.encode");
        QByteArray xml = ax::AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
        ASSERT_TRUE(xml.contains("<apptype type=\"stock\"/>"));
        xml.replace("<apptype type=\"stock\"/>", "<apptype type=\"future\"/>");
        xml.replace("<stock>", "<future>");
        xml.replace("</stock>", "</future>");
        const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
        sandbox->putDocument(name, ax::AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
        ax::AxRequirementsConfig::resetForTesting();
    }
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(111, function); }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    bool alertSays(const QString& text) const
    {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().contains(text))
                return true;
        return false;
    }
    // The row's own button ("撤单") of the order `no` in a query list.
    bool tapActionOf(ax::AxFutsSearchPage* list, const QString& no)
    {
        QList<axp::Control*> buttons;
        for (axp::View* v : driver->views([&](axp::View* v) {
                 return dynamic_cast<axp::Control*>(v) && v->isDescendantOfView(list) && !v->isHidden() &&
                        axtest::UiDriver::textOf(v) == QStringLiteral("撤单");
             }))
            buttons << dynamic_cast<axp::Control*>(v);
        std::sort(buttons.begin(), buttons.end(), [](axp::View* a, axp::View* b) {
            return a->convertToWindow(a->bounds().center()).y() < b->convertToWindow(b->bounds().center()).y();
        });
        for (int i = 0; i < list->rows().size(); ++i)
            if (list->record(i).value(QStringLiteral("entrust_no")) == no)
                return i < buttons.size() && driver->tap(buttons[i]);
        return false;
    }
    bool listsOrder(ax::AxFutsSearchPage* list, const QString& no) const
    {
        for (int i = 0; list && i < list->rows().size(); ++i)
            if (list->record(i).value(QStringLiteral("entrust_no")) == no)
                return true;
        return false;
    }

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::QuoteListServer> lists;
};

using Step = axtest::RoadStep;

} // namespace

TEST_F(FuturesRoad, LoginListsOrderCancelTransferAndPasswordChange)
{
    // The order rests until its cancel.
    counters->setFuturesOrdersRest(true);
    ASSERT_NO_FATAL_FAILURE(useFuturesEdition());
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_EQ(ax::AxRequirementsConfig::sharedManager().getAppType(), 2);
    using ax::AxFuturesEntrustPage;
    auto home = [this] { return shown<ax::AxTradeFirstPage>(); };
    auto list = [this] { return shown<ax::AxFutureListPage>(); };
    auto order = [this] { return shown<AxFuturesEntrustPage>(); };
    auto query = [this] { return shown<ax::AxFutsSearchPage>(); };
    auto transfer = [this] { return shown<ax::AxBankTransferPage>(); };
    auto password = [this] { return shown<ax::AxPassWordModifyPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto backTo = [this, home] { return [this, home] { return back() && waitFor([&] { return home() != nullptr; }); }; };
    auto label = [&](AxFuturesEntrustPage::Value v) { return order()->valueLabel(v)->text(); };
    const auto* ifQuote = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("IF2406"), 0x4501));
    ASSERT_TRUE(ifQuote);
    QString orderNo;
    int ordersBefore = 0, cancelAsked = 0, rounds = 0;
    std::int64_t before = 0;

    const std::vector<Step> road = {
        {"f00_home", nullptr, {"首页", "交易", "委托交易"}, nullptr},
        // The trade tab of this edition lists the futures functions; the home's trade entry
        // asks for the futures login as well.
        {"f01_trade_tab", tab("交易"), {"期货", "普通委托", "查撤委托", "持仓查询", "银期转账", "修改密码"}, nullptr},
        {"f01_home_again", tab("首页"), {"委托交易"}, nullptr},
        {"f01_login", tab("委托交易"), {"交易登录", "交易类型", "登录"}, nullptr},
        {"f02_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("5001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"登录"}, [&] {
             // The edition's one trade type stands in the form.
             return !driver->views([](axp::View* v) {
                        auto* f = dynamic_cast<axp::TextField*>(v);
                        return f && !f->isHidden() && f->text() == QStringLiteral("期货");
                    }).isEmpty();
         }},
        {"f03_futures_home", tab("登录"), {"期货交易", "普通委托", "查撤委托", "当日委托", "资金查询", "银期", "上海"},
         [&] {
             return ax::AxTradeConfigration::sharedManager().currentTradeType() == ax::AxTradeConfigration::kFutures &&
                    home() && !sent(28017).isEmpty();
         }},
        // The exchanges' quote lists from the home's own menu; a list carries the
        // edition's main menu again.
        {"f04_shanghai_list", tab("上海"), {"上海期货", "沪铜2407", "沪铝2407", "螺纹钢2410", "现价", "行情"},
         [&] { return list() && list()->marketType() == 0x4300 && list()->quoteView()->contentDataArray().size() == 3; }},
        {"f05_contract_screen", tab("沪铜2407"), {"沪铜2407"},
         [&] { return shown<ax::AxNewCompositePage>() != nullptr; }},
        {"f06_list_again", [&] { return back(); }, {"上海期货"}, [&] { return list() != nullptr; }},
        {"f07_home_again", backTo(), {"普通委托"}, nullptr},
        // The menu's later entries stand in its "更多" grid.
        {"f08_more", tab("更多"), {"大连", "郑州", "中金", "首页"}, nullptr},
        {"f08_index_futures_list", tab("中金"), {"股指期货", "沪深300期指2407", "上证50期指2407", "中证500期指2407"},
         [&] { return list() && list()->marketType() == 0x4500; }},
        {"f09_home_again", backTo(), {"普通委托"}, nullptr},
        // The order page: a contract found, its quote, capital and holdings.
        {"f10_order_page", tab("普通委托"), {"普通委托", "买入开仓", "卖出开仓"}, [&] { return order() != nullptr; }},
        {"f11_contract",
         [&] { return driver->typeText(order()->contractField(), QStringLiteral("IF2406")); },
         {"可用", "买持", "最新", "昨结"},
         [&] {
             return order()->basicInfo() && order()->priceStepUnits() == 200 &&
                    label(AxFuturesEntrustPage::kLast) == order()->basicInfo()->stringOfPrice(ifQuote->price) &&
                    label(AxFuturesEntrustPage::kEnable) == QStringLiteral("742240.00") &&
                    label(AxFuturesEntrustPage::kLong) == QStringLiteral("0") && !sent(1508).isEmpty() &&
                    !sent(1503).isEmpty() && !peer.requestsFor(104, 217).isEmpty() &&
                    peer.requestsFor(104, 217).last().value(QStringLiteral("type")) == QStringLiteral("1");
         }},
        // The market moves on; a push of the subscribed contract moves the labels. The
        // subscription goes out on its own timer, so the market steps until one arrives.
        {"f12_pushed_quote", [&] { return (before = ifQuote->price) > 0; }, {},
         [&] {
             if (ifQuote->price != before && label(AxFuturesEntrustPage::kLast) == order()->basicInfo()->stringOfPrice(ifQuote->price))
                 return true;
             if (++rounds % 5 == 0) {
                 driver->advance(3500);
                 quotes->step();
             }
             return false;
         }},
        // Part lots never go out: the lots field takes no point, so "2.5" typed is 25 lots,
        // which the confirmation shows before anything is sent.
        {"f13_part_lots",
         [&] {
             ordersBefore = int(sent(1004).size());
             return retypeInto(QStringLiteral("委托价格"), QStringLiteral("3600.2")) &&
                    typeInto(QStringLiteral("委托手数"), QStringLiteral("2.5")) && tapText(QStringLiteral("买入开仓"));
         },
         {}, [&] { return alertSays(QStringLiteral("委托数量:25\n")) && int(sent(1004).size()) == ordersBefore; }},
        {"f14_whole_lots",
         [&] {
             if (!driver->pressAlertButton(QStringLiteral("取消")))
                 return false;
             return retypeInto(QStringLiteral("委托手数"), QStringLiteral("1")) && tapText(QStringLiteral("买入开仓"));
         },
         {"交易确认"}, [&] { return alertSays(QStringLiteral("合约代码:IF2406")); }},
        {"f15_order_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             if (!alertSays(QStringLiteral("委托请求已提交，委托编号：")) || int(sent(1004).size()) != ordersBefore + 1)
                 return false;
             orderNo = counters->rows(111, 1504).last().at(QStringLiteral("entrust_no"));
             const axpeer::Request r = sent(1004).last();
             return r.value(QStringLiteral("entrust_bs")) == QStringLiteral("1") &&
                    r.value(QStringLiteral("futures_direction")) == QStringLiteral("1") &&
                    r.value(QStringLiteral("entrust_amount")) == QStringLiteral("1");
         }},
        {"f16_home_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); }, {"当日委托"},
         [&] { return home() != nullptr; }},
        // The order in today's orders and the cancel list, and its cancel.
        {"f17_today_orders", tab("当日委托"), {"当日委托"}, [&] { return query() && listsOrder(query(), orderNo); }},
        {"f18_home_again", backTo(), {"查撤委托"}, nullptr},
        {"f19_cancel_list", tab("查撤委托"), {"查撤委托", "撤单"}, [&] { return query() && listsOrder(query(), orderNo); }},
        {"f20_cancel_asked", [&] { return tapActionOf(query(), orderNo); }, {},
         [&] { return alertSays(QStringLiteral("是否撤单？")); }},
        {"f21_cancelled",
         [&] {
             cancelAsked = int(sent(1504).size());
             return driver->pressAlertButton(QStringLiteral("确定"));
         },
         {}, [&] {
             if (!alertSays(QStringLiteral("撤单请求已提交")) || sent(1005).isEmpty())
                 return false;
             const axpeer::Request c = sent(1005).last();
             return sent(1510).last().value(QStringLiteral("contract_code")) == QStringLiteral("IF2406") &&
                    !sent(1500).isEmpty() && c.value(QStringLiteral("entrust_no")) == orderNo &&
                    c.value(QStringLiteral("futu_exch_type")) == QStringLiteral("F4") &&
                    c.value(QStringLiteral("seat_no")) == QStringLiteral("S104");
         }},
        {"f22_list_without_order", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return int(sent(1504).size()) > cancelAsked && query() && !query()->rows().isEmpty() && !listsOrder(query(), orderNo); }},
        {"f23_home_again", backTo(), {"银期"}, nullptr},
        // A bank-to-futures transfer raises the capital and shows in the flow.
        {"f24_transfer_list", tab("银期"), {"银期转账", "银行转期货", "期货转银行", "转账流水", "银行余额"}, nullptr},
        {"f25_transfer_page", tab("银行转期货"), {"银行转期货", "存管银行", "转账币种", "银行密码", "资金密码", "提交"},
         [&] {
             return transfer() && !transfer()->locked() && transfer()->bankField()->text() == QStringLiteral("甲银行") &&
                    transfer()->moneyField()->text() == QStringLiteral("人民币");
         }},
        {"f26_transfer_form",
         [&] {
             return driver->typeText(transfer()->bankPasswordField(), QStringLiteral("444444")) &&
                    driver->typeText(transfer()->fundPasswordField(), QStringLiteral("333333")) &&
                    driver->typeText(transfer()->amountField(), QStringLiteral("1000")) &&
                    transfer()->amountField()->resignFirstResponder();
         },
         {}, [&] { return transfer()->amountField()->text() == QStringLiteral("1000"); }},
        {"f27_transfer_confirm", [&] { return driver->tap(transfer()->confirmButton()); }, {},
         [&] { return alertSays(QStringLiteral("金额:1000")) && sent(1011).isEmpty(); }},
        {"f28_transferred", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             return alertSays(QStringLiteral("转账委托请求已提交")) && sent(1011).size() == 1 &&
                    counters->rows(111, 1508)[0].at(QStringLiteral("enable_balance")) == QStringLiteral("743240.00");
         }},
        {"f29_transfer_list_again", [&] { return driver->pressAlertButton(0) && back(); }, {"转账流水"}, nullptr},
        // The flow names the transfer's direction and shows its time as HH:mm:ss.
        {"f30_flow", tab("转账流水"), {"1000.00"},
         [&] {
             if (!query() || query()->rows().size() != 1 || sent(1012).isEmpty())
                 return false;
             const QStringList& row = query()->rows().first();
             const bool timed = std::any_of(row.begin(), row.end(), [](const QString& v) {
                 return QTime::fromString(v, QStringLiteral("HH:mm:ss")).isValid();
             });
             return row.contains(QStringLiteral("银行转期货")) && timed;
         }},
        {"f31_transfer_list_again", [&] { return back(); }, {"银行转期货"}, nullptr},
        {"f31_home_again", backTo(), {"普通委托", "密码"}, nullptr},
        // A new trade password, then the capital asked with it.
        {"f32_password_page", tab("密码"), {"密码修改", "密码类型", "旧密码", "新密码", "确认密码", "提交"},
         [&] { return password() && password()->typeField()->text() == QStringLiteral("交易密码"); }},
        {"f33_password_form",
         [&] {
             return typeInto(QStringLiteral("请输入当前密码"), QStringLiteral("111111")) &&
                    typeInto(QStringLiteral("请输入新密码"), QStringLiteral("123456")) &&
                    typeInto(QStringLiteral("请确认新密码"), QStringLiteral("123456")) && driver->tap(password()->submitButton());
         },
         {}, [&] { return alertSays(QStringLiteral("密码修改")); }},
        {"f34_password_changed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             return alertSays(QStringLiteral("修改密码请求已提交")) &&
                    counters->futuresPassword(QStringLiteral("5001"), QStringLiteral("2")) == QStringLiteral("123456");
         }},
        {"f35_futures_home", [&] { return driver->pressAlertButton(0) && back(); }, {"资金查询"},
         [&] { return home() != nullptr; }},
        {"f36_capital_with_new_password",
         [&] {
             cancelAsked = int(sent(1508).size());
             return tapText(QStringLiteral("资金查询"));
         },
         {"可用资金"}, [&] { return int(sent(1508).size()) > cancelAsked && sent(1508).last().value(QStringLiteral("password")) == QStringLiteral("123456"); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("futures_road_")));
}

// From the futures edition's trade tab: the positions (after the futures login) and a
// position's close, which opens the order page on the held contract with its quote and
// the lots held; then the order page from the tab's own entry.
TEST_F(FuturesRoad, TheTradeTabReachesThePositionsAndAPositionClosesOnTheOrderPage)
{
    ASSERT_NO_FATAL_FAILURE(useFuturesEdition());
    ASSERT_NO_FATAL_FAILURE(launch());
    using ax::AxFuturesEntrustPage;
    auto order = [this] { return shown<AxFuturesEntrustPage>(); };
    auto positions = [this] { return shown<ax::AxPositionsSearchPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto notFound = [this] { return alertSays(QStringLiteral("无此代码")); };
    const std::vector<Step> road = {
        {"t00_home", nullptr, {"首页", "交易"}, nullptr},
        {"t01_trade_tab", tab("交易"), {"普通委托", "查撤委托", "当日委托", "资金查询", "持仓查询", "银期转账"}, nullptr},
        {"t02_login", tab("持仓查询"), {"交易登录", "登录"}, nullptr},
        {"t03_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("5001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"登录"}, nullptr},
        {"t04_positions", tab("登录"), {"持仓查询", "IF2407", "平仓"},
         [&] { return positions() && positions()->rows().size() == 1; }},
        {"t05_close_asked", tab("平仓"), {"是否平仓？"}, nullptr},
        // The held contract is one the quote side knows: found, quoted, the lots held.
        {"t06_order_page", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入平仓", "卖出平仓"},
         [&] {
             return order() && order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("IF2407") &&
                    order()->contractField()->text() == QStringLiteral("IF2407") &&
                    order()->volumeField()->text() == QStringLiteral("2") &&
                    order()->valueLabel(AxFuturesEntrustPage::kLast)->text() != QStringLiteral("--") &&
                    order()->valueLabel(AxFuturesEntrustPage::kLong)->text() == QStringLiteral("2") && !notFound();
         }},
        {"t07_positions_again", [&] { return back(); }, {"持仓查询"}, [&] { return positions() != nullptr && !notFound(); }},
        {"t08_trade_tab_again", [&] { return back(); }, {"普通委托", "银期转账"}, nullptr},
        {"t09_order_from_the_tab", tab("普通委托"), {"普通委托", "买入开仓", "可用", "742240.00"},
         [&] { return order() != nullptr && ax::AxTradeConfigration::sharedManager().loginstatus(); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("futures_tab_")));
}

// The counter's book follows the orders: a filled open of one lot of rebar lists the holding
// and takes its margin (12% of 3600 x 10 a lot) from the capital the fund page shows; the
// close from the holding's row gives the lot and the margin back.
TEST_F(FuturesRoad, AnOpenFillsIntoThePositionsAndTheCapitalAndItsCloseGivesThemBack)
{
    counters->rows(111, 1503).clear();
    ASSERT_NO_FATAL_FAILURE(useFuturesEdition());
    ASSERT_NO_FATAL_FAILURE(launch());
    using ax::AxFuturesEntrustPage;
    auto order = [this] { return shown<AxFuturesEntrustPage>(); };
    auto positions = [this] { return shown<ax::AxPositionsSearchPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto held = [&](const char* lots) {
        return positions() && positions()->rows().size() == 1 &&
               positions()->record(0).value(QStringLiteral("contract_code")) == QStringLiteral("RB2410") &&
               positions()->record(0).value(QStringLiteral("enable_amount")) == QString::fromLatin1(lots);
    };
    auto place = [&](const char* button) {
        return [this, button] {
            return retypeInto(QStringLiteral("委托价格"), QStringLiteral("3600")) && tapText(QString::fromUtf8(button));
        };
    };
    auto sentNotice = [&] { return [&] { return driver->pressAlertButton(QStringLiteral("确定")); }; };
    auto placed = [&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); };
    const std::vector<Step> road = {
        {"b00_home", nullptr, {"首页", "交易"}, nullptr},
        {"b00_trade_tab", tab("交易"), {"普通委托", "持仓查询", "资金查询"}, nullptr},
        {"b01_login", tab("持仓查询"), {"交易登录", "登录"}, nullptr},
        {"b02_positions_empty", [&] { return login("5001"); }, {"持仓查询"},
         [&] { return positions() && positions()->rows().isEmpty() && !sent(1503).isEmpty(); }},
        {"b03_trade_tab", [&] { return back(); }, {"普通委托"}, nullptr},
        {"b04_order_page", tab("普通委托"), {"买入开仓", "可用", "742240.00"}, [&] { return order() != nullptr; }},
        {"b05_contract",
         [&] { return driver->typeText(order()->contractField(), QStringLiteral("RB2410")); }, {"可用", "742240.00"},
         [&] { return order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("RB2410"); }},
        {"b06_open_confirm",
         [&] {
             return retypeInto(QStringLiteral("委托手数"), QStringLiteral("1")) && place("买入开仓")();
         },
         {"交易确认"}, [&] { return alertSays(QStringLiteral("合约代码:RB2410")) && alertSays(QStringLiteral("开平方向:开仓")); }},
        {"b07_opened", sentNotice(), {}, placed},
        // The page asks the capital again once the notice is dismissed.
        {"b08_capital_on_the_page", sentNotice(), {"737920.00"},
         [&] { return order()->valueLabel(AxFuturesEntrustPage::kEnable)->text() == QStringLiteral("737920.00"); }},
        {"b09_trade_tab", [&] { return back(); }, {"持仓查询"}, nullptr},
        {"b10_positions_hold_the_lot", tab("持仓查询"), {"RB2410", "平仓"}, [&] { return held("1"); }},
        {"b11_trade_tab", [&] { return back(); }, {"资金查询"}, nullptr},
        {"b12_capital_less_the_margin", tab("资金查询"), {"可用资金", "737920.00"}, nullptr},
        {"b13_trade_tab", [&] { return back(); }, {"持仓查询"}, nullptr},
        {"b14_positions", tab("持仓查询"), {"RB2410", "平仓"}, [&] { return held("1"); }},
        {"b15_close_asked", tab("平仓"), {"是否平仓？"}, nullptr},
        {"b16_close_page", sentNotice(), {"卖出平仓"},
         [&] {
             return order() && order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("RB2410") &&
                    order()->volumeField()->text() == QStringLiteral("1");
         }},
        {"b17_close_confirm", place("卖出平仓"), {"交易确认"}, [&] { return alertSays(QStringLiteral("开平方向:平仓")); }},
        {"b18_closed", sentNotice(), {}, placed},
        {"b19_capital_back_on_the_page", sentNotice(), {"742240.00"},
         [&] { return order()->valueLabel(AxFuturesEntrustPage::kEnable)->text() == QStringLiteral("742240.00"); }},
        {"b20_positions_again", [&] { return back(); }, {"持仓查询"}, [&] { return positions() != nullptr; }},
        {"b21_trade_tab", [&] { return back(); }, {"资金查询"}, nullptr},
        {"b22_positions_empty", tab("持仓查询"), {}, [&] { return positions() && positions()->rows().isEmpty(); }},
        {"b23_trade_tab", [&] { return back(); }, {"资金查询"}, nullptr},
        {"b24_capital_back", tab("资金查询"), {"可用资金", "742240.00"}, nullptr},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("futures_book_")));
}

// Each exchange's quote list, opened as the futures menus open it, holds the contracts of
// that exchange only, ranked by change; a name no menu passes lists the whole futures market.
TEST_F(FuturesRoad, EachExchangesQuoteListHoldsItsOwnContracts)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("首页")); }));
    const struct {
        const char* market;
        std::int16_t bourse;
        std::vector<const char*> names;
    } cases[] = {
        {"上海期货", 0x4300, {"沪铜2407", "沪铝2407", "螺纹钢2410"}},
        {"大连期货", 0x4200, {"豆粕2409", "豆油2409", "玉米2409"}},
        {"郑州期货", 0x4100, {"白糖2409", "棉花2409"}},
        {"股指期货", 0x4500, {"沪深300期指2407", "上证50期指2407", "中证500期指2407"}},
        {"", 0x4000, {"沪铜2407", "豆粕2409", "白糖2409", "沪深300期指2407"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const QString name = QStringLiteral("futurelistpage");
        QObject* made = ax::AxComponentFactory::createAndRegComponent(
            name, QVariantMap{{QStringLiteral("marketName"), QString::fromUtf8(c.market)}}, name);
        auto* page = dynamic_cast<ax::AxFutureListPage*>(made);
        ASSERT_TRUE(page);
        ax::AxViewController::sharedManager().addPageToTop(page);
        ASSERT_TRUE(waitFor([&] { return shown<ax::AxFutureListPage>() == page && !page->quoteView()->contentDataArray().isEmpty(); }));
        EXPECT_EQ(page->marketType(), c.bourse);
        EXPECT_EQ(page->title(), *c.market ? QString::fromUtf8(c.market) : QStringLiteral("期货"));
        const auto& rows = page->quoteView()->contentDataArray();
        QStringList names;
        for (const ax::AxHorverQuoteRow& r : rows) {
            names << r.name;
            const std::int16_t type = r.codeInfo.getCodeType();
            EXPECT_EQ(c.bourse & 0x0F00 ? (type & 0xFF00) : (type & 0xF000), c.bourse) << r.code.toStdString();
        }
        for (const char* n : c.names)
            EXPECT_TRUE(names.contains(QString::fromUtf8(n))) << n;
        // Ranked by change, largest first.
        for (qsizetype i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1].values.value(2).remove(QLatin1Char('%')).toDouble(),
                      rows[i].values.value(2).remove(QLatin1Char('%')).toDouble());
        driver->record(QStringLiteral("futures_list_") + QString::number(c.bourse, 16));
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return shown<ax::AxFutureListPage>() == nullptr; }));
    }
}

// The capital page reads the counter's one book: the close of the held index futures
// gives back their margin and books their profit (可用 no more than 客户权益, 保证金 not
// below nothing); an open that rests holds its margin, shown frozen, out of 可用.
TEST_F(FuturesRoad, TheCapitalFollowsACloseAndARestingOpen)
{
    ASSERT_NO_FATAL_FAILURE(useFuturesEdition());
    ASSERT_NO_FATAL_FAILURE(launch());
    using ax::AxFuturesEntrustPage;
    auto order = [this] { return shown<AxFuturesEntrustPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto capital = [this](const char* column) { return counters->rows(111, 1508)[0].at(QString::fromLatin1(column)); };
    auto money = [](double v) { return QString::number(v, 'f', 2); };
    auto placed = [&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); };
    double closedAt = 0, rights = 0;
    const std::vector<Step> road = {
        {"c00_home", nullptr, {"首页", "交易"}, nullptr},
        {"c01_trade_tab", tab("交易"), {"持仓查询", "资金查询"}, nullptr},
        {"c02_login", tab("持仓查询"), {"交易登录", "登录"}, nullptr},
        {"c03_positions", [&] { return login("5001"); }, {"IF2407", "平仓"}, nullptr},
        {"c04_close_asked", tab("平仓"), {"是否平仓？"}, nullptr},
        {"c05_close_page", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"卖出平仓"},
         [&] { return order() && order()->volumeField()->text() == QStringLiteral("2") && !order()->priceField()->text().isEmpty(); }},
        {"c06_close_confirm", tab("卖出平仓"), {"交易确认"}, [&] { return alertSays(QStringLiteral("开平方向:平仓")); }},
        {"c07_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, [&] {
             if (!placed())
                 return false;
             closedAt = sent(1004).last().value(QStringLiteral("futu_entrust_price")).toDouble();
             rights = 1000000 + (closedAt - 3580.0) * 300 * 2;
             return true;
         }},
        {"c08_trade_tab", [&] { return driver->pressAlertButton(0) && back() && back(); }, {"资金查询"}, nullptr},
        {"c09_capital_after_the_close", tab("资金查询"), {"客户权益", "可用资金", "保证金"},
         [&] {
             return showsText(money(rights)) && capital("rights_balance") == money(rights) &&
                    capital("enable_balance") == money(rights) && capital("bail_balance") == QStringLiteral("0.00");
         }},
        // One lot of IF2406 opened: it rests, its margin held out of what may be used.
        {"c10_trade_tab",
         [&] {
             counters->setFuturesOrdersRest(true);
             return back();
         },
         {"普通委托"}, nullptr},
        {"c11_order_page", tab("普通委托"), {"买入开仓"}, [&] { return order() != nullptr; }},
        {"c12_contract", [&] { return driver->typeText(order()->contractField(), QStringLiteral("IF2406")); }, {},
         [&] { return order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("IF2406") && !order()->priceField()->text().isEmpty(); }},
        {"c13_open_confirm", [&] { return retypeInto(QStringLiteral("委托手数"), QStringLiteral("1")) && tapText(QStringLiteral("买入开仓")); },
         {"交易确认"}, nullptr},
        {"c14_opened", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, placed},
        {"c15_trade_tab", [&] { return driver->pressAlertButton(0) && back(); }, {"资金查询"}, nullptr},
        {"c16_capital_with_the_open", tab("资金查询"), {"冻结资金"},
         [&] {
             const double margin = 0.12 * sent(1004).last().value(QStringLiteral("futu_entrust_price")).toDouble() * 300;
             return capital("frozen_balance") == money(margin) && capital("enable_balance") == money(rights - margin) &&
                    showsText(money(rights - margin)) && capital("rights_balance") == money(rights);
         }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("futures_capital_")));
}

// One lot opened beside the two held index lots and closed again: the open holds the lot's
// margin out of 可用, the close gives back one lot's share of what the holding holds (each lot
// at the contract's own margin terms, the held lots too) plus the close's profit against the
// average price; the capital page shows the counter's figure.
TEST_F(FuturesRoad, ALotOpenedAndClosedAgainGivesBackItsMargin)
{
    ASSERT_NO_FATAL_FAILURE(useFuturesEdition());
    ASSERT_NO_FATAL_FAILURE(launch());
    using ax::AxFuturesEntrustPage;
    auto order = [this] { return shown<AxFuturesEntrustPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto capital = [this](const char* column) { return counters->rows(111, 1508)[0].at(QString::fromLatin1(column)).toDouble(); };
    auto placed = [&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); };
    // The price the last order traded at (the market's, which may better the order's own).
    auto lastPrice = [&] {
        const QList<axpeer::QueryRow>& deals = counters->rows(111, 1506);
        return deals.isEmpty() ? 0.0 : deals.last().at(QStringLiteral("futu_business_price")).toDouble();
    };
    const double lotMargin = 0.12 * 300; // a lot's margin per point of price
    const double before = capital("enable_balance");
    double openedAt = 0, afterOpen = 0;
    const std::vector<Step> road = {
        {"o00_home", nullptr, {"首页", "交易"}, nullptr},
        {"o01_trade_tab", tab("交易"), {"普通委托", "资金查询"}, nullptr},
        {"o02_login", tab("普通委托"), {"交易登录", "登录"}, nullptr},
        {"o03_order_page", [&] { return login("5001"); }, {"买入开仓"}, [&] { return order() != nullptr; }},
        {"o04_contract", [&] { return driver->typeText(order()->contractField(), QStringLiteral("IF2407")); }, {},
         [&] { return order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("IF2407") && !order()->priceField()->text().isEmpty(); }},
        {"o05_open_confirm", [&] { return retypeInto(QStringLiteral("委托手数"), QStringLiteral("1")) && tapText(QStringLiteral("买入开仓")); },
         {"交易确认"}, nullptr},
        {"o06_opened", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, [&] {
             if (!placed())
                 return false;
             openedAt = lastPrice();
             afterOpen = capital("enable_balance");
             return std::abs(before - afterOpen - lotMargin * openedAt) < 0.015;
         }},
        {"o07_trade_tab", [&] { return driver->pressAlertButton(0) && back(); }, {"持仓查询"}, nullptr},
        {"o08_positions", tab("持仓查询"), {"IF2407", "平仓"}, nullptr},
        {"o09_close_asked", tab("平仓"), {"是否平仓？"}, nullptr},
        {"o10_close_page", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"卖出平仓"},
         [&] { return order() && order()->volumeField()->text() == QStringLiteral("3") && !order()->priceField()->text().isEmpty(); }},
        {"o11_close_confirm", [&] { return retypeInto(QStringLiteral("委托手数"), QStringLiteral("1")) && tapText(QStringLiteral("卖出平仓")); },
         {"交易确认"}, [&] { return alertSays(QStringLiteral("开平方向:平仓")); }},
        {"o12_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, placed},
        {"o13_trade_tab", [&] { return driver->pressAlertButton(0) && back() && back(); }, {"资金查询"}, nullptr},
        {"o14_capital_after_the_close", tab("资金查询"), {"可用资金"},
         [&] {
             // Each of the three lots holds its margin at its own price; the average price
             // the profit is counted from is kept to the cent.
             const double released = lotMargin * (3580.0 * 2 + openedAt) / 3, closedAt = lastPrice();
             const double average = std::round((3580.0 * 2 + openedAt) / 3 * 100) / 100;
             const double back = released + (closedAt - average) * 300;
             const double now = capital("enable_balance");
             return showsText(QString::number(now, 'f', 2)) && std::abs(now - afterOpen - back) < 0.02 &&
                    std::abs(capital("bail_balance") - released * 2) < 0.02;
         }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("futures_lot_")));
}
