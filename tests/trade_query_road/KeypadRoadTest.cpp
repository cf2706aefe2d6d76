// The customer's road on the on-screen keyboards alone, through the client's own wiring
// against the peer's counter: the login typed on the stock and number keyboards, a buy
// whose code is tapped on the stock keyboard, whose price on the decimal pad and whose
// amount on the number pad (the form moved up so that the field and "买入" stay in
// sight, the keyboard put away by its "完成"), the order cancelled from the cancel tab,
// and the history orders and deals asked for a date chosen by dragging the date wheels.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "peer/trade/QueryCounter.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTradeQueryDateWidgets.h"
#include "trade/query/AxTradeSearchPage.h"
#include "widgets/keyboards/AxDefineKeyboardView.h"
#include "widgets/textfield/AxTextField.h"

#include <list>
#include <string>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;
using Layer = axp::SystemKeyboard::Layer;

class KeypadRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        queries = std::make_unique<axpeer::QueryCounter>(peer);
    }
    void releaseServers() override { queries.reset(); }

    ax::AxStockEntrustPage* entrust() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0)
                return p;
        return nullptr;
    }
    // The field tapped as a finger does, then its keys on the keyboard it shows.
    bool tapInto(axp::TextField* field, const QString& keys) { return field && driver->tap(field) && driver->tapKeys(keys); }
    axp::SystemKeyboard* systemKeyboard() const { return driver->window()->keyboardArea()->systemKeyboard(); }
    bool showsPad(Layer layer) const
    {
        return driver->keyboardView() == systemKeyboard() && systemKeyboard()->layer() == layer;
    }
    // The control lies in the window and above the keyboard: a finger reaches it.
    bool clearOfKeyboard(axp::View* v) const
    {
        const axp::Rect r = v->convertRectToView(v->bounds(), nullptr);
        const axp::Rect window = driver->window()->bounds();
        const qreal keyboardTop = driver->window()->keyboardArea()->frame().top();
        axp::View* hit = driver->window()->hitTest(r.center());
        return window.contains(r) && (!driver->keyboardShown() || r.bottom() <= keyboardTop) && hit &&
               hit->isDescendantOfView(v);
    }
    QString alertText() const
    {
        const auto alerts = driver->alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    ax::AxTradeSearchPage* searchPage(int funcId) const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTradeSearchPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxTradeSearchPage*>(v); p->config().funcId == funcId && v->window())
                return p;
        return nullptr;
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    // The date sheet's wheels, dragged by `days` rows on the day column.
    bool dragDays(int days)
    {
        auto* picker = driver->findByType<axp::DatePicker>();
        if (!picker || picker->columns().size() != 3)
            return false;
        const auto [x, w] = picker->columnSpan(2);
        const axp::Point from = picker->convertToWindow(
            axp::Point(x + w / 2, picker->bandTop() + axp::DatePicker::kRowHeight / 2));
        driver->drag(from, from - axp::Point(0, days * axp::DatePicker::kRowHeight));
        return true;
    }
    QDate pickerDate() const
    {
        auto* picker = driver->findByType<axp::DatePicker>();
        return picker ? picker->date().date() : QDate();
    }

    std::unique_ptr<axpeer::QueryCounter> queries;
};

} // namespace

TEST_F(KeypadRoad, AnOrderIsPlacedCancelledAndQueriedOnTheOnScreenKeyboards)
{
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    QString price; // the ask the page filled, typed again on the pad
    QString orderNo;
    std::vector<Step> road = {
        {"k00_home", nullptr, {"首页", "交易"}, nullptr},
        {"k01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"k02_login", tab("买入"), {"交易登录", "登录"}, nullptr},
        // The account on the stock keyboard, the password on the number keyboard.
        {"k03_login_keys",
         [&] {
             return tapInto(fieldWithPlaceholder(QStringLiteral("请输入账号")), QStringLiteral("1001")) &&
                    tapInto(fieldWithPlaceholder(QStringLiteral("请输入账号密码")), QStringLiteral("111111"));
         },
         {"登录"},
         [&] { return fieldWithPlaceholder(QStringLiteral("请输入账号"))->text() == QStringLiteral("1001"); }},
        {"k04_stock_home", tab("登录"), {"买入", "卖出", "撤单", "持仓", "查询"},
         [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && entrust() != nullptr; }},
        // The code on the stock keyboard of the custom keyboards.
        {"k05_code_keys",
         [&] {
             return driver->tap(entrust()->codeField()) &&
                    dynamic_cast<ax::AxStockV2KeyboardView*>(
                        static_cast<ax::AxTextField*>(entrust()->codeField())->transView()->keyboardView()) &&
                    driver->tapKeys(QStringLiteral("600000"));
         },
         {},
         [&] { return entrust()->codeField()->text() == QStringLiteral("600000"); }},
        // Six digits with one match: the page takes it without a tap.
        {"k06_code_taken",
         nullptr,
         {"鹏丰银行"},
         [&] {
             auto* p = entrust();
             price = p->priceField()->text();
             return p->basicInfo() && !price.isEmpty() && p->availableVolume() > 0;
         }},
        // The price again on the decimal pad: a second point and a third place go nowhere;
        // the form has moved up so that the field and "买入" are not under the pad.
        {"k07_price_pad",
         [&] {
             auto* f = entrust()->priceField();
             if (!driver->tap(f) || !showsPad(Layer::DecimalPad))
                 return false;
             for (int i = int(f->text().size()); i > 0; --i)
                 if (!driver->tapKey(QStringLiteral("backspace")))
                     return false;
             return f->text().isEmpty() && driver->tapKeys(price) && driver->tapKeys(QStringLiteral(".9"));
         },
         {},
         [&] {
             return entrust()->priceField()->text() == price && clearOfKeyboard(entrust()->priceField()) &&
                    clearOfKeyboard(entrust()->confirmButton());
         }},
        {"k08_volume_pad",
         [&] {
             return driver->tap(entrust()->volumeField()) && showsPad(Layer::NumberPad) &&
                    !driver->tapKey(QStringLiteral(".")) && driver->tapKeys(QStringLiteral("100"));
         },
         {},
         [&] {
             return entrust()->volumeField()->text() == QStringLiteral("100") && clearOfKeyboard(entrust()->volumeField()) &&
                    clearOfKeyboard(entrust()->confirmButton());
         }},
        {"k09_pad_put_away", [&] { return driver->tapKey(QStringLiteral("完成")); }, {"买入"},
         [&] { return !driver->keyboardShown() && entrust()->bounds().top() == 0; }},
        {"k10_confirm", [&] { return driver->tap(entrust()->confirmButton()); }, {"交易确认"}, nullptr},
        {"k11_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const QString prefix = QStringLiteral("委托请求已提交，委托编号：");
             if (!alertText().startsWith(prefix))
                 return false;
             orderNo = alertText().mid(prefix.size()).trimmed();
             return !orderNo.isEmpty();
         }},
        {"k12_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入"},
         [&] { return driver->alerts().isEmpty(); }},
        {"k13_cancel_list", tab("撤单"), {"鹏丰银行"}, [&] { return searchPage(401) != nullptr; }},
        {"k14_cancel_confirm", tab("鹏丰银行"), {"提示", "确定", "取消"}, nullptr},
        {"k15_cancel_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertText() == QStringLiteral("撤单请求已提交，委托编号：") + orderNo; }},
        {"k16_cancel_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return driver->alerts().isEmpty(); }},
        {"k17_query_tab", tab("查询"), {"历史委托", "历史成交"}, nullptr},
    };
    std::list<std::string> stepNames; // the texts the steps' names point into
    // A history list asked again for a begin date dragged `days` on in the date sheet:
    // the band of the query tab's lists asks as soon as the date is taken, the date bar
    // of the history orders menu when "查询" is tapped.
    auto history = [&](const char* prefix, int function, int days, const std::function<bool()>& open, bool bar) {
        auto begin = std::make_shared<QDate>();
        auto asked = std::make_shared<int>(0);
        const QString format = bar ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy-MM-dd");
        auto name = [&, prefix](const char* what) {
            stepNames.push_back(std::string(prefix) + what);
            return stepNames.back().c_str();
        };
        return std::vector<Step>{
            {name("_list"), open, {},
             [=, this] {
                 if (peer.requestsFor(103, function).isEmpty())
                     return false;
                 *begin = QDate::fromString(peer.requestsFor(103, function).back().value("start_date"),
                                            QStringLiteral("yyyyMMdd"));
                 return begin->isValid() && showsText(begin->toString(format));
             }},
            {name("_sheet"), [=, this] { return tapText(begin->toString(format)); }, {"选择日期"},
             [=, this] { return pickerDate() == *begin; }},
            {name("_dragged"), [=, this] { return dragDays(days); }, {},
             [=, this] { return pickerDate() == begin->addDays(days); }},
            {name("_asked"),
             [=, this] {
                 *asked = int(peer.requestsFor(103, function).size());
                 return tapText(QStringLiteral("确定")) && waitFor([&] { return !driver->findByType<axp::DatePicker>(); }) &&
                        (!bar || tapText(QStringLiteral("查询")));
             },
             {},
             [=, this] {
                 const auto all = peer.requestsFor(103, function);
                 const QString chosen = begin->addDays(days).toString(QStringLiteral("yyyyMMdd"));
                 return int(all.size()) > *asked && all.back().value("start_date") == chosen &&
                        showsText(begin->addDays(days).toString(format));
             }},
        };
    };
    for (const auto& more :
         {history("k18_history_orders", 421, 2, tab("历史委托"), false),
          history("k19_history_deals", 411, 3,
                  [&] { return back() && waitFor([&] { return showsText(QStringLiteral("历史成交")); }) &&
                               tapText(QStringLiteral("历史成交")); },
                  false),
          history("k20_history_orders_menu", 421, 1,
                  [&] {
                      ax::AxViewController::sharedManager().forwordWithMenuOnClick(583);
                      return true;
                  },
                  true)})
        road.insert(road.end(), more.begin(), more.end());
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("keypad_road_"), [&] { return alertText(); }));

    // The order carried the number typed on the pads, as the counter takes it.
    const auto orders = peer.requestsFor(103, 302);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.front().value("entrust_price"), *axp::exactDecimal(price, 3));
    EXPECT_EQ(orders.front().value("entrust_amount"), QStringLiteral("100"));
    EXPECT_EQ(peer.requestsFor(103, 304).size(), 1);
}
