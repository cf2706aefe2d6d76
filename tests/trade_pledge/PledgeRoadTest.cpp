// The stock-pledge repo pages through the client's own wiring against the peer's pledge
// counter: the trade home's "股票质押回购" opens the five-segment home; the initial pledge
// of a standard product from the product list through the stock chooser to the orders;
// repayment through the contract choice; an extension; a cover through the stock choice;
// and the settled contracts of my pledge on the virtual calendar.
#include "support/TradeRoadFixture.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "peer/trade/OrderBook.h"
#include "peer/trade/PledgeCounter.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Label.h"
#include "trade/pledge/repurchase/AxGpzyCanPledgeStockPage.h"
#include "widgets/table/AxCanEditTableView.h"
#include "trade/query/AxTradeSearchDetailPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyCoverPages.h"
#include "trade/pledge/repurchase/AxTradeGpzyExtensionPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyFinancingPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyMainPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyPduPages.h"
#include "trade/pledge/repurchase/AxTradeGpzyPledgePage.h"
#include "trade/pledge/repurchase/AxTradeGpzyReturnPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/keyboards/AxKeyboardView.h"
#include "widgets/textfield/AxTextField.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using ax::AxTradeGpzyMainPage;

class PledgeRoad : public axtest::TradeRoadFixture {
public:
    using TradeRoadFixture::driver;
    using TradeRoadFixture::login;
    using TradeRoadFixture::shown;
    using TradeRoadFixture::showsText;
    using TradeRoadFixture::tapText;
    using TradeRoadFixture::waitFor;

protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        pledge = std::make_unique<axpeer::PledgeCounter>(peer, *trade);
        pledge->addSampleContracts();
        // The customer holds the shares its pledges pledge: the counter takes them from the holding.
        for (const auto& [ex, account, seat, code] : {std::tuple{"1", "A0002", "S02", "600000"}, std::tuple{"2", "0100001", "S11", "000001"},
                                                      std::tuple{"1", "A0002", "S02", "600519"}, std::tuple{"1", "A0002", "S02", "600036"}})
            trade->orderBook().addPosition({QStringLiteral("1001"), QString::fromLatin1(ex), QString::fromLatin1(account),
                                          QString::fromLatin1(seat), QString::fromLatin1(code), 10000000, 10000000, 10.00});
    }
    void releaseServers() override { pledge.reset(); }
    void TearDown() override
    {
        for (axp::AlertView* a : driver ? driver->alerts() : QList<axp::AlertView*>())
            a->dismissWithClickedButtonIndex(-1, false);
        ax::AxMoneyLifecycle::resetForTesting();
        TradeRoadFixture::TearDown();
    }

    AxTradeGpzyMainPage* openHome()
    {
        launch({QStringLiteral("trade_default_tab_page=0")});
        AxTradeGpzyMainPage* home = axtest::openFromTradeHome<AxTradeGpzyMainPage>(*this, "股票质押回购", "股票质押回购");
        if (home)
            waitFor([&] { return home->subPage(0) != nullptr; });
        return home;
    }
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(103, function); }
    static QString cell(const axpeer::Request& r, const char* c) { return r.value(QString::fromLatin1(c)); }
    axp::View* named(const char* name) const
    {
        for (axp::View* v : driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name); }))
            if (!v->isHidden() && v->window())
                return v;
        return nullptr;
    }
    bool tapNamed(const char* name)
    {
        driver->settle();
        axp::View* v = named(name);
        return v && driver->tap(v);
    }
    // The visible view of that name highest on the screen (a list's first row).
    axp::View* topNamed(const char* name) const
    {
        axp::View* top = nullptr;
        for (axp::View* v : driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name); }))
            if (!v->isHidden() && v->window() &&
                (!top || v->convertToWindow(axp::Point()).y() < top->convertToWindow(axp::Point()).y()))
                top = v;
        return top;
    }
    bool back()
    {
        driver->settle();
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (!(*it)->isHidden() && (*it)->window())
                return driver->tap(*it);
        return false;
    }
    template <class Page>
    Page* waitShown()
    {
        waitFor([&] { return shown<Page>() != nullptr; });
        return shown<Page>();
    }
    // The visible amount fields of a list, top to bottom.
    QList<axp::TextField*> fields(const char* name) const
    {
        QList<axp::TextField*> out;
        for (axp::View* v : driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name); }))
            if (auto* f = dynamic_cast<axp::TextField*>(v); f && !f->isHidden() && f->window())
                out << f;
        std::sort(out.begin(), out.end(), [](axp::TextField* a, axp::TextField* b) {
            return a->convertToWindow(axp::Point()).y() < b->convertToWindow(axp::Point()).y();
        });
        return out;
    }
    // A finger on the field (which may prefill it), the text wiped, `text` typed.
    bool enter(axp::TextField* field, const QString& text)
    {
        if (!field || !driver->tap(field))
            return false;
        driver->pressBackspace(field, 16);
        const bool typed = driver->typeText(field, text);
        field->resignFirstResponder();
        driver->settle();
        return typed;
    }
    // The cover page of the first contract 补仓 lists (S00903 of 600519, under the closing
    // line, 34231.23 to cover); null when a step does not come.
    ax::AxTradeGpzyCoverDetailPage* openTheFirstCover()
    {
        if (!openHome() || !segment("补仓") || !waitFor([&] { return named("gpzyCover") != nullptr; }) ||
            !driver->tap(topNamed("gpzyCover")))
            return nullptr;
        return waitShown<ax::AxTradeGpzyCoverDetailPage>();
    }
    bool segment(const char* title)
    {
        driver->settle();
        for (axp::Button* b : shown<AxTradeGpzyMainPage>()->segmentTitleWdgt()->buttons())
            if (axtest::UiDriver::textOf(b) == QString::fromUtf8(title))
                return driver->tap(b);
        return false;
    }
    // The standard product page of the first standard product, from the home.
    ax::AxTradeGpzyPduStandardPage* openStandardProduct()
    {
        // Both answers of the products ("0", then "34") drawn before the finger picks a row.
        if (!openHome() ||
            !waitFor([&] { return showsText(QStringLiteral("股票质押180天")) && showsText(QStringLiteral("股票质押自定义")); }))
            return nullptr;
        tapText(QStringLiteral("股票质押180天"));
        auto* page = waitShown<ax::AxTradeGpzyPduStandardPage>();
        if (page)
            waitFor([&] { return page->rateLabel()->text() == QStringLiteral("6.50"); });
        return page;
    }
    // The chooser opened from the form's "输入", its rows loaded.
    ax::AxGpzyCanPledgeStockPage* openChooser()
    {
        if (!tapNamed("gpzyInput"))
            return nullptr;
        auto* chooser = waitShown<ax::AxGpzyCanPledgeStockPage>();
        if (chooser)
            waitFor([&] { return chooser->baseDataArray().size() >= 3 && fields("gpzyApplyAmount").size() >= 3; });
        return chooser;
    }

    // The extension of the list's first contract, from the home's "展期".
    ax::AxGpzyExtensionDetailPage* openExtensionDetail()
    {
        if (!openHome() || !segment("展期") || !waitFor([&] { return named("gpzyExtend") != nullptr; }) ||
            !driver->tap(topNamed("gpzyExtend")))
            return nullptr;
        return waitShown<ax::AxGpzyExtensionDetailPage>();
    }
    // A tap on a date field, `date` turned on its sheet's picker, "确定".
    bool pickDate(axp::TextField* field, const QDate& date)
    {
        auto pickers = [this] { return driver->views([](axp::View* v) { return dynamic_cast<axp::DatePicker*>(v) && v->window(); }); };
        if (!driver->tap(field) || !waitFor([&] { return !pickers().isEmpty(); }))
            return false;
        auto* picker = dynamic_cast<axp::DatePicker*>(pickers().last());
        driver->setDate(picker, QDateTime(date, QTime(0, 0)));
        ax::AxPickerViewSheet* sheet = nullptr;
        for (axp::View* up = picker; up && !sheet; up = up->superview())
            sheet = dynamic_cast<ax::AxPickerViewSheet*>(up);
        if (!sheet)
            return false;
        if (!tapText(QStringLiteral("确定")))
            sheet->doOK();
        return waitFor([&] { return field->text() == date.toString(QStringLiteral("yyyyMMdd")) && pickers().isEmpty(); });
    }
    void answerLate(int function)
    {
        axpeer::FunctionFaultSpec late;
        late.mode = axpeer::FunctionFault::Late;
        late.lateMs = 3000;
        peer.setFunctionFault(103, function, late);
    }
    // On the chooser of `page`, the amounts by row, handed back and checked; the stock
    // names of those rows (empty when a step failed).
    QStringList chooseAmounts(ax::AxTradeGpzyPduStandardPage* page, const QList<std::pair<int, QString>>& amounts)
    {
        ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
        if (!chooser || !waitFor([&] { return fields("gpzyApplyAmount").size() == chooser->baseDataArray().size(); }))
            return {};
        QStringList names;
        const QList<axp::TextField*> all = fields("gpzyApplyAmount");
        for (const auto& [row, amount] : amounts) {
            if (row >= all.size() || !enter(all[row], amount))
                return {};
            names << chooser->baseDataArray()[row].value(ax::pledge::AxStockNameKey).toString();
        }
        if (!tapNamed("gpzyChooserSubmit") ||
            !waitFor([&] { return shown<ax::AxTradeGpzyPduStandardPage>() == page && page->transaction() &&
                                  page->transaction()->isFinished(); }))
            return {};
        return names;
    }

    std::unique_ptr<axpeer::PledgeCounter> pledge;
};

// The home keeps one sub-page in its paged area: segment 2 then 0 leaves the product list
// alone at position 0, and the extension list was told once that it left; a swipe to the
// third position selects "展期".
TEST_F(PledgeRoad, TheHomeShowsOneSegmentAtATimeAndFollowsASwipe)
{
    AxTradeGpzyMainPage* home = openHome();
    ASSERT_NE(home, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(home->title(), QStringLiteral("股票质押回购"));
    ASSERT_TRUE(segment("展期"));
    ASSERT_TRUE(waitFor([&] { return home->subPage(2) != nullptr; }));
    auto* extension = dynamic_cast<ax::AxTradeGpzyExtensionPage*>(home->subPage(2));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(segment("融资"));
    QList<axp::View*> inArea;
    for (axp::View* v : home->contentScrollView()->subviews())
        if (v->tag() == AxTradeGpzyMainPage::kSubPageTag)
            inArea << v;
    ASSERT_EQ(inArea.size(), 1);
    EXPECT_EQ(inArea.first(), home->subPage(0));
    EXPECT_EQ(inArea.first()->frame().x(), 0);
    EXPECT_EQ(extension->disappearances(), 1);
    EXPECT_EQ(home->subPage(2), extension) << "a sub-page is made once and kept";

    // Two swipes to the left come to rest at the third position.
    const axp::Point topLeft = home->contentScrollView()->convertToWindow(axp::Point(0, 0));
    const axp::Rect area(topLeft, home->contentScrollView()->frame().size());
    for (int i = 0; i < 2; ++i) {
        driver->swipe(axp::Point(area.right() - 20, area.center().y()), axp::Point(area.left() + 20, area.center().y()));
        waitFor([&] { return home->segmentTitleWdgt()->selectedIndex() == i + 1; }, 30);
    }
    EXPECT_EQ(home->segmentTitleWdgt()->selectedIndex(), 2);
    EXPECT_TRUE(waitFor([&] { return extension->superview() == home->contentScrollView(); }));
}

// A standard pledge: amounts 5000.00, 0 and 6000.50 show 11000.50 and send two fee checks;
// a confirmation the application dismisses sends nothing; "确认" sends two orders, one per
// stock with an amount, and the next contract query lists the new contracts.
// A tap on an empty amount fills it with the stock's whole quota; what the customer types
// then replaces that quota, never lands before or after it.
TEST_F(PledgeRoad, AChoosersPrefilledQuotaIsReplacedByTheTypedAmount)
{
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    axp::TextField* amount = fields("gpzyApplyAmount").value(0);
    ASSERT_NE(amount, nullptr);
    ASSERT_TRUE(driver->tap(amount));
    ASSERT_TRUE(waitFor([&] { return amount->text() == QStringLiteral("100000.00"); })) << amount->text().toStdString();
    // An amount of money on the number keyboard, not the stock-code one.
    ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
    auto* keys = dynamic_cast<ax::AxTextField*>(amount);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->keyboardType(), ax::AxKeyboardNumber);
    EXPECT_EQ(driver->keyboardView(), keys->transView());
    driver->record(QStringLiteral("gpzy-chooser-amount-keyboard"));
    ASSERT_TRUE(driver->typeText(amount, QStringLiteral("50000")));
    EXPECT_EQ(amount->text(), QStringLiteral("50000"));
    amount->resignFirstResponder();
    ASSERT_TRUE(tapNamed("gpzyChooserSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyPduStandardPage>() == page; }));
    EXPECT_EQ(page->applySumLabel()->text(), QStringLiteral("50000.00"));
}

// A row tapped beside its amount opens the stock's detail with the keyboard put away: the
// amount being typed is kept, and the detail page is not covered.
TEST_F(PledgeRoad, AChoosersDetailOpensWithTheKeyboardAway)
{
    ASSERT_NE(openStandardProduct(), nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    axp::TextField* amount = fields("gpzyApplyAmount").value(0);
    ASSERT_TRUE(amount && driver->tap(amount));
    ASSERT_TRUE(driver->keyboardShown());
    // The second row's name, left of its amount field.
    const axp::Point name = fields("gpzyApplyAmount").value(1)->convertToWindow(axp::Point(0, 15));
    driver->tapAt(axp::Point(20, name.y()));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeSearchDetailPage>() != nullptr; }));
    driver->settle();
    EXPECT_FALSE(driver->keyboardShown());
    driver->record(QStringLiteral("gpzy-chooser-detail"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxGpzyCanPledgeStockPage>() == chooser; }));
    EXPECT_EQ(chooser->baseDataArray().value(0).value(ax::pledge::AxStockApplyMoneyKey).toString(), QStringLiteral("100000.00"));
}

// The amount keyboard's "确定" ends the typing: the keyboard goes and the amount typed stays
// the row's.
TEST_F(PledgeRoad, AChoosersAmountKeyboardClosesOnItsConfirmKey)
{
    ASSERT_NE(openStandardProduct(), nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    axp::TextField* amount = fields("gpzyApplyAmount").value(0);
    ASSERT_TRUE(amount && driver->tap(amount));
    ASSERT_TRUE(driver->keyboardShown());
    driver->pressBackspace(amount, 16);
    ASSERT_TRUE(driver->typeText(amount, QStringLiteral("1000")));
    const QList<axp::View*> keys = driver->views([](axp::View* v) {
        return dynamic_cast<ax::AxKeyboardKey*>(v) && v->window() && !v->isHidden() &&
               axtest::UiDriver::textOf(v) == QStringLiteral("确定");
    });
    ASSERT_EQ(keys.size(), 1);
    ASSERT_TRUE(driver->tap(keys.first()));
    driver->settle();
    EXPECT_FALSE(driver->keyboardShown());
    EXPECT_FALSE(amount->isFirstResponder());
    EXPECT_EQ(chooser->baseDataArray().value(0).value(ax::pledge::AxStockApplyMoneyKey).toString(), QStringLiteral("1000"));
}

TEST_F(PledgeRoad, AStandardPledgeChecksAndOrdersOnlyTheStocksWithAnAmount)
{
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    // Nothing chosen yet: the total asks for an amount and nothing goes.
    ASSERT_TRUE(tapNamed("gpzySubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("\n请输入金额\n")); }));
    dismissAlerts();

    ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    const QList<axp::TextField*> amounts = fields("gpzyApplyAmount");
    ASSERT_TRUE(enter(amounts[0], QStringLiteral("5000.00")));
    ASSERT_TRUE(enter(amounts[1], QStringLiteral("0")));
    ASSERT_TRUE(enter(amounts[2], QStringLiteral("6000.50")));
    // The share count on each row is the one asked for its last text.
    ASSERT_TRUE(waitFor([&] { return chooser->shareText(0) == QStringLiteral("1000股"); })) << chooser->shareText(0).toStdString();
    // The rows are the editable table's: its heads over a name, the financeable amount with
    // the share count under it, and the amount typed.
    const QList<axp::View*> grids =
        driver->views([](axp::View* v) { return dynamic_cast<ax::AxCanEditTableView*>(v) != nullptr && v->window(); });
    ASSERT_EQ(grids.size(), 1);
    auto* grid = dynamic_cast<ax::AxCanEditTableView*>(grids.first());
    EXPECT_EQ(grid->titleArray(), (QStringList{QStringLiteral("名称"), QStringLiteral("可融资金额/质押数"), QStringLiteral("申请金额")}));
    EXPECT_EQ(grid->cellStyleFormat(), QStringLiteral("L,LL,T"));
    EXPECT_TRUE(amounts[0]->isDescendantOfView(grid));
    EXPECT_TRUE(showsText(QStringLiteral("1000股")));
    driver->record(QStringLiteral("gpzy-chooser-editable-table"));
    peer.clearRecords();
    ASSERT_TRUE(tapNamed("gpzyChooserSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyPduStandardPage>() == page; }));
    EXPECT_EQ(page->applySumLabel()->text(), QStringLiteral("11000.50"));
    ASSERT_TRUE(waitFor([&] { return page->predictLabel()->text() != QStringLiteral("--"); }));
    const QList<axpeer::Request> checks = sent(7790);
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(cell(checks[0], "entrust_balance"), QStringLiteral("5000.00"));
    EXPECT_EQ(cell(checks[1], "entrust_balance"), QStringLiteral("6000.50"));
    EXPECT_EQ(cell(checks[0], "srp_kind"), QStringLiteral("0"));

    // The application closes the confirmation (index -1): nothing is ordered.
    ASSERT_TRUE(tapNamed("gpzySubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("标准产品委托确认")); }));
    driver->alerts().last()->dismissWithClickedButtonIndex(-1, false);
    driver->settle();
    EXPECT_TRUE(sent(7789).isEmpty());

    ASSERT_TRUE(waitFor([&] { return page->quotaLabel()->text() != QStringLiteral("--"); }));
    const qint64 quotaBefore = qRound64(axp::leadingDouble(page->quotaLabel()->text()) * 100);
    ASSERT_TRUE(tapNamed("gpzySubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("标准产品委托确认")); }));
    const QString message = driver->alerts().last()->message();
    EXPECT_EQ(message.count(QStringLiteral("申请金额")), 3) << message.toStdString(); // the total and two stocks
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起2笔，成功2笔。")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const QList<axpeer::Request> orders = sent(7789);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(cell(orders[0], "fund_usage"), QStringLiteral("证券交易"));
    EXPECT_EQ(cell(orders[1], "entrust_balance"), QStringLiteral("6000.50"));
    ASSERT_EQ(pledge->contracts().size(), 2);
    dismissAlerts();
    EXPECT_TRUE(page->applySumLabel()->text().isEmpty());
    // The quota the orders used is gone from "我的剩余额度".
    const QString quotaAfter = axp::fixedQuotientText(quotaBefore - 1100050, 100, 2);
    EXPECT_TRUE(waitFor([&] { return page->quotaLabel()->text() == quotaAfter; }))
        << page->quotaLabel()->text().toStdString() << " for " << quotaAfter.toStdString();

    // The repayment's contract choice lists the new contracts.
    ASSERT_TRUE(back());
    ASSERT_TRUE(segment("归还"));
    ASSERT_TRUE(tapNamed("gpzyReturnInput"));
    auto* choice = waitShown<ax::AxGpzySelectContractPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return !choice->baseDataArray().isEmpty(); }));
    QStringList ids;
    for (const QVariantMap& r : choice->baseDataArray())
        ids << r.value(ax::pledge::AxContractIdKey).toString();
    for (const axpeer::QueryRow& c : pledge->contracts())
        EXPECT_TRUE(ids.contains(c.at(QStringLiteral("contract_id")))) << ids.join(QLatin1Char(',')).toStdString();
}

// A confirmed run is captured whole: the product picked while the first order is out
// (365 days) changes nothing of the second, which carries the confirmed product's code and
// repayment date; the page left after the first order leaves the rest to the lifecycle,
// which sends it and names each stock in its notice.
TEST_F(PledgeRoad, AConfirmedRunGoesAsConfirmedAlsoWhenThePageLeaves)
{
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr);
    const QStringList names = chooseAmounts(page, {{0, QStringLiteral("5000.00")}, {2, QStringLiteral("7000.00")}});
    ASSERT_EQ(names.size(), 2);
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 7789, late);
    ASSERT_TRUE(tapNamed("gpzySubmit"));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return sent(7789).size() == 1; }));

    // Another product while the first order is out.
    ASSERT_TRUE(tapNamed("gpzyProduct"));
    ASSERT_TRUE(waitFor([&] { return page->productPicker()->sheet() != nullptr; }));
    auto* wheel = dynamic_cast<axp::PickerView*>(page->productPicker()->sheet()->currentView());
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(driver->spin(wheel, 0, int(page->productKeys().indexOf(QStringLiteral("365")))));
    page->productPicker()->sheet()->doOK();
    driver->advance(500);
    ASSERT_TRUE(waitFor([&] { return page->rateLabel()->text() == QStringLiteral("6.80"); }));
    // A second "提交" while the run is out is answered, and nothing more goes.
    ASSERT_TRUE(tapNamed("gpzySubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kInFlightText); }));
    dismissAlerts();

    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return sent(7789).size() == 2 && !alerts().isEmpty(); }, 300))
        << "the confirmed rest never went: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const QList<axpeer::Request> orders = sent(7789);
    for (const axpeer::Request& o : orders) {
        EXPECT_EQ(cell(o, "srp_kind_code"), QStringLiteral("ZY180"));
        EXPECT_EQ(cell(o, "date_back"), cell(orders[0], "date_back"));
    }
    EXPECT_EQ(cell(orders[1], "entrust_balance"), QStringLiteral("7000.00"));
    const QString notice = alerts().last()->message();
    for (const QString& name : names)
        EXPECT_TRUE(notice.contains(name + QStringLiteral("：委托请求已提交"))) << notice.toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("委托发起")));
    driver->record(QStringLiteral("pledge_run_left"));
}

// The second of three orders refused, silent or lost; the pledge orders (7787) asked after
// an unknown one cannot be had. The run always ends, and says per stock what happened:
// placed, refused, unknown, or not sent; an unknown order is not counted as a failure. A
// stock whose order was placed or may have been leaves the form; one refused or never sent
// stays, and "提交" goes again once the list has answered.
TEST_F(PledgeRoad, ARunEndsWithEveryStockNamedWhenItsListCannotBeHad)
{
    struct Case {
        const char* name;
        axpeer::FunctionFault mode;
        const char* summary;
        const char* second;
        const char* third;
        QStringList kept; // the amounts the form keeps, by row
    };
    const Case cases[] = {
        {"refused", axpeer::FunctionFault::RefuseInDataset, "委托发起3笔，成功2笔。", "柜台拒绝", "委托成功!",
         {"", "5200.00", ""}},
        {"silent", axpeer::FunctionFault::Silent, "委托发起2笔，成功1笔，结果未知1笔，未提交1笔。", "委托结果未知，请查询我的质押",
         "未提交", {"", "", "5300.00"}},
        {"lost", axpeer::FunctionFault::AcceptLose, "委托发起2笔，成功1笔，结果未知1笔，未提交1笔。", "委托结果未知，请查询我的质押",
         "未提交", {"", "", "5300.00"}},
    };
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three stocks of plenty of shares (the fourth row; the third is a dear one of few).
        const int rows[] = {0, 1, 3};
        const QStringList names = chooseAmounts(page, {{rows[0], QStringLiteral("5100.00")},
                                                       {rows[1], QStringLiteral("5200.00")},
                                                       {rows[2], QStringLiteral("5300.00")}});
        ASSERT_EQ(names.size(), 3);
        peer.clearRecords();
        axpeer::FunctionFaultSpec second;
        second.mode = c.mode;
        second.skip = 1;
        peer.setFunctionFault(103, 7789, second);
        axpeer::FunctionFaultSpec refused;
        refused.mode = axpeer::FunctionFault::RefuseOnEvent;
        refused.count = 0;
        peer.setFunctionFault(103, 7787, refused);
        ASSERT_TRUE(tapNamed("gpzySubmit"));
        ASSERT_TRUE(press(QStringLiteral("确认")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起")); }, 300)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        const QString summary = alerts().last()->message();
        EXPECT_TRUE(summary.startsWith(QString::fromUtf8(c.summary))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(names[0] + QStringLiteral(": 委托成功!"))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(names[1] + QStringLiteral(": ") + QString::fromUtf8(c.second))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(names[2] + QStringLiteral(": ") + QString::fromUtf8(c.third))) << summary.toStdString();
        driver->record(QStringLiteral("pledge_run_%1").arg(QString::fromLatin1(c.name)));
        dismissAlerts();
        QStringList kept;
        for (int i : rows)
            kept << page->inputBaseDataArray().value(i).value(ax::pledge::AxStockApplyMoneyKey).toString();
        EXPECT_EQ(kept, c.kept);
        peer.clearFunctionFaults();
        if (c.mode == axpeer::FunctionFault::RefuseInDataset)
            continue;
        // The submit is not dead: it says why it waits and asks the list again; once the
        // list has answered, the stock never sent goes.
        ASSERT_TRUE(tapNamed("gpzySubmit"));
        // The words show, and what the list then shows of the unknown stock replaces them.
        ASSERT_TRUE(waitFor([&] {
            return alertSays(ax::AxMoneyLifecycle::kLookingUpText) || alertSays(ax::AxMoneyLifecycle::kNotFoundText) ||
                   alertSays(QStringLiteral("已查到该委托"));
        })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        dismissAlerts();
        ASSERT_TRUE(waitFor([&] { return !ax::AxMoneyLifecycle::sharedManager().isBlocked(103, 7789); }));
        const qsizetype before = sent(7789).size();
        ASSERT_TRUE(tapNamed("gpzySubmit"));
        ASSERT_TRUE(press(QStringLiteral("确认")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(sent(7789).size(), before + 1);
        EXPECT_EQ(cell(sent(7789).last(), "entrust_balance"), QStringLiteral("5300.00"));
        dismissAlerts();
    }
}

// A loan below the product's financing start amount (5000.00) is refused by the counter in
// its words: no contract, no shares pledged, no money paid; the start amount itself goes.
TEST_F(PledgeRoad, ALoanBelowTheProductsStartAmountIsRefused)
{
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(showsText(QStringLiteral("5000.00")));
    const std::size_t contracts = pledge->contracts().size();
    struct Case {
        const char* amount;
        const char* outcome;
    };
    for (const Case& c : {Case{"4999.99", "融资金额低于融资起点金额5000.00元"}, Case{"5000.00", "委托成功!"}}) {
        SCOPED_TRACE(c.amount);
        const QStringList names = chooseAmounts(page, {{0, QString::fromLatin1(c.amount)}});
        ASSERT_EQ(names.size(), 1);
        peer.clearRecords();
        ASSERT_TRUE(tapNamed("gpzySubmit"));
        ASSERT_TRUE(press(QStringLiteral("确认")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(alertSays(names[0] + QStringLiteral(": ") + QString::fromUtf8(c.outcome))) << alerts().last()->message().toStdString();
        ASSERT_EQ(sent(7789).size(), 1);
        dismissAlerts();
    }
    EXPECT_EQ(pledge->contracts().size(), contracts + 1);
}

// Fees of 31.25 and 5.00 on 10000000.00 predict 9999963.75, to the cent.
TEST_F(PledgeRoad, ThePredictedAmountIsExactToTheCent)
{
    pledge->stocks()[0][QStringLiteral("enable_finance_quota")] = QStringLiteral("20000000.00");
    pledge->stocks()[0][QStringLiteral("enable_amount")] = QStringLiteral("99999999");
    pledge->setFees(QStringLiteral("600000"), QStringLiteral("31.25"), QStringLiteral("5.00"));
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(openChooser(), nullptr);
    ASSERT_TRUE(enter(fields("gpzyApplyAmount")[0], QStringLiteral("10000000.00")));
    ASSERT_TRUE(tapNamed("gpzyChooserSubmit"));
    ASSERT_TRUE(waitFor([&] { return page->predictLabel()->text() == QStringLiteral("9999963.75"); }))
        << page->predictLabel()->text().toStdString();
    EXPECT_EQ(page->registerFeeLabel()->text(), QStringLiteral("31.25"));
    EXPECT_EQ(page->commissionLabel()->text(), QStringLiteral("5.00"));
}

// A partial repayment runs the calculation then the order and lowers the amount due by the
// amount repaid; a total of nothing asks for a repayment and sends nothing.
TEST_F(PledgeRoad, APartialRepaymentLowersTheAmountDue)
{
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(segment("归还"));
    ASSERT_TRUE(tapNamed("gpzyReturnSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("\n请输入还款\n")); }));
    dismissAlerts();
    ASSERT_TRUE(tapNamed("gpzyReturnInput"));
    auto* choice = waitShown<ax::AxGpzySelectContractPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() == 3 && fields("gpzyReturnAmount").size() == 3; }));
    // The samples' due dates differ: one section each.
    EXPECT_EQ(choice->sectionFirstIndexArray().size(), 3);
    int row = -1;
    for (int i = 0; i < choice->baseDataArray().size(); ++i)
        if (choice->baseDataArray()[i].value(ax::pledge::AxContractIdKey) == QStringLiteral("S00902"))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(enter(fields("gpzyReturnAmount")[row], QStringLiteral("1000")));
    peer.clearRecords();
    ASSERT_TRUE(tapNamed("gpzySelectContractSubmit"));
    auto* page = waitShown<ax::AxTradeGpzyReturnPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->usableAmountLabel()->text() != QStringLiteral("--"); }));
    const qint64 cashBefore = ax::gpzy::cents(page->usableAmountLabel()->text());
    ASSERT_TRUE(waitFor([&] { return !page->returnInterestAmountLabel()->text().isEmpty() &&
                                     page->returnInterestAmountLabel()->text() != QStringLiteral("--"); }));
    EXPECT_EQ(page->returnAmountSumLabel()->text(), QStringLiteral("1000.00"));
    ASSERT_EQ(sent(28541).size(), 1);
    EXPECT_EQ(cell(sent(28541)[0], "contract_Id"), QStringLiteral("S00902"));
    ASSERT_TRUE(tapNamed("gpzyReturnSubmit"));
    // Each contract's amount in money, as the total.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还款合计: 1000.00")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("归还金额1000.00"))) << driver->alerts().last()->message().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); }));
    ASSERT_EQ(sent(28538).size(), 1);
    EXPECT_EQ(cell(sent(28538)[0], "entrust_balance"), QStringLiteral("1000"));
    dismissAlerts();
    // The contract choice shows the lower amount due.
    ASSERT_TRUE(tapNamed("gpzyReturnInput"));
    choice = waitShown<ax::AxGpzySelectContractPage>();
    ASSERT_TRUE(waitFor([&] { return choice && choice->baseDataArray().size() == 3; }));
    for (const QVariantMap& r : choice->baseDataArray())
        if (r.value(ax::pledge::AxContractIdKey) == QStringLiteral("S00902"))
            EXPECT_EQ(r.value(ax::pledge::AxBackBalanceKey).toString(), QStringLiteral("79500.27"));
    // The repayment was paid from the account's cash: "可用资金" shows it when the page is
    // shown again.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyReturnPage>() == page &&
                                     ax::gpzy::cents(page->usableAmountLabel()->text()) == cashBefore - 100000; }))
        << page->usableAmountLabel()->text().toStdString();
}

// An extension moves the repurchase date; the same date again is refused on the page and
// sends nothing.
// A repayment whose answer was lost is no failure and is not sent again: the summary counts
// it as unknown ("成功0笔" alone would read as a failure), the form lets the contract go so
// that a second "提交" has nothing to repay, and the funds are asked again once the contracts
// have answered. The words name the pledge home's list of what is owed, and "可用资金" is
// what the repayment is paid from, not what could be fetched.
TEST_F(PledgeRoad, ALostRepaymentIsNotRepaidAgainFromTheForm)
{
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("90000.00"), QStringLiteral("80000.00"),
                      QStringLiteral("30000.00"), QStringLiteral("0.00"));
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(segment("归还"));
    ASSERT_TRUE(tapNamed("gpzyReturnInput"));
    auto* choice = waitShown<ax::AxGpzySelectContractPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() == 3 && fields("gpzyReturnAmount").size() == 3; }));
    int row = -1;
    for (int i = 0; i < choice->baseDataArray().size(); ++i)
        if (choice->baseDataArray()[i].value(ax::pledge::AxContractIdKey) == QStringLiteral("S00902"))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(enter(fields("gpzyReturnAmount")[row], QStringLiteral("1000.00")));
    ASSERT_TRUE(tapNamed("gpzySelectContractSubmit"));
    auto* page = waitShown<ax::AxTradeGpzyReturnPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->returnAmountSumLabel()->text() == QStringLiteral("1000.00") &&
                                     page->returnInterestAmountLabel()->text() != QStringLiteral("--"); }));
    ASSERT_TRUE(waitFor([&] { return page->usableAmountLabel()->text() != QStringLiteral("--"); }));
    EXPECT_EQ(page->usableAmountLabel()->text(), QStringLiteral("80000.00"));
    axpeer::FunctionFaultSpec lost;
    lost.mode = axpeer::FunctionFault::AcceptLose;
    peer.setFunctionFault(103, 28538, lost);
    const qsizetype funds = peer.requestsFor(103, 405).size();
    ASSERT_TRUE(tapNamed("gpzyReturnSubmit"));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    // Nothing known to have failed: the notice names no "成功0笔", which reads as a failure.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，结果未知1笔。")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("成功0笔")));
    EXPECT_TRUE(alertSays(QStringLiteral("还款结果未知，请查询我的质押中的负债明细"))) << driver->alerts().last()->message().toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("融资负债")));
    driver->record(QStringLiteral("pledge_repay_lost"));
    dismissAlerts();
    EXPECT_TRUE(page->returnAmountSumLabel()->text().isEmpty()) << "the repaid amount stayed in the form";
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 405).size() > funds; })) << "the funds were not asked again";
    ASSERT_TRUE(waitFor([&] { return !ax::AxMoneyLifecycle::sharedManager().isBlocked(103, 28538); }));
    ASSERT_TRUE(tapNamed("gpzyReturnSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("\n请输入还款\n")); }));
    EXPECT_EQ(sent(28538).size(), 1) << "the same contract was repaid again";
}

// A repayment gives the pledged shares back to the holding: the interest alone none, half
// the principal half the shares, the rest of the debt the rest of them. S00902 pledges 9100
// shares of 000001 for 78000.00 and its term's interest of 2500.27.
TEST_F(PledgeRoad, ARepaymentReleasesThePledgedSharesOfThePrincipalItRepays)
{
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("200000.00"), QStringLiteral("200000.00"),
                      QStringLiteral("200000.00"), QStringLiteral("0.00"));
    const auto held = [&] {
        long long shares = 0;
        for (const auto& p : trade->orderBook().positionsOf(QStringLiteral("1001")))
            if (p.code == QLatin1String("000001") && p.stockAccount == QLatin1String("0100001"))
                shares += p.enable;
        return shares;
    };
    const long long before = held();
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(segment("归还"));
    const struct {
        const char* amount;
        long long released; // in all, since the first repayment
    } steps[] = {{"2500.27", 0}, {"39000.00", 4550}, {"39000.00", 9100}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.amount);
        ASSERT_TRUE(tapNamed("gpzyReturnInput"));
        auto* choice = waitShown<ax::AxGpzySelectContractPage>();
        ASSERT_NE(choice, nullptr);
        int row = -1;
        ASSERT_TRUE(waitFor([&] {
            row = -1;
            for (int i = 0; i < choice->baseDataArray().size(); ++i)
                if (choice->baseDataArray()[i].value(ax::pledge::AxContractIdKey) == QStringLiteral("S00902"))
                    row = i;
            return row >= 0 && fields("gpzyReturnAmount").size() == choice->baseDataArray().size();
        }));
        ASSERT_TRUE(enter(fields("gpzyReturnAmount")[row], QString::fromLatin1(step.amount)));
        ASSERT_TRUE(tapNamed("gpzySelectContractSubmit"));
        auto* page = waitShown<ax::AxTradeGpzyReturnPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitFor([&] { return !page->returnInterestAmountLabel()->text().isEmpty() &&
                                         page->returnInterestAmountLabel()->text() != QStringLiteral("--"); }));
        ASSERT_TRUE(tapNamed("gpzyReturnSubmit"));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还款合计: ")); }));
        ASSERT_TRUE(press(QStringLiteral("确认")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        dismissAlerts();
        EXPECT_EQ(held() - before, step.released) << "the shares back in the holding";
    }
    // Settled, it is no longer offered for repayment and pledges nothing it could release again.
    ASSERT_TRUE(tapNamed("gpzyReturnInput"));
    auto* choice = waitShown<ax::AxGpzySelectContractPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() == 2; }));
    for (const QVariantMap& r : choice->baseDataArray())
        EXPECT_NE(r.value(ax::pledge::AxContractIdKey).toString(), QStringLiteral("S00902"));
    EXPECT_EQ(held() - before, 9100);
}

TEST_F(PledgeRoad, AnExtensionMovesTheDateOnce)
{
    auto* detail = openExtensionDetail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitFor([&] { return !sent(7792).isEmpty(); }));
    const QString old = detail->originRepurchaseDateLabel()->text();
    const QDate wanted = QDate::fromString(old, QStringLiteral("yyyyMMdd")).addDays(30);
    ASSERT_TRUE(driver->tap(detail->adjustRepurchaseDateTextField()));
    ASSERT_TRUE(waitFor([&] { return !driver->views([](axp::View* v) { return dynamic_cast<axp::DatePicker*>(v) && v->window(); }).isEmpty(); }));
    auto* picker = dynamic_cast<axp::DatePicker*>(
        driver->views([](axp::View* v) { return dynamic_cast<axp::DatePicker*>(v) && v->window(); }).last());
    driver->setDate(picker, QDateTime(wanted, QTime(0, 0)));
    ax::AxPickerViewSheet* sheet = nullptr;
    for (axp::View* up = picker; up && !sheet; up = up->superview())
        sheet = dynamic_cast<ax::AxPickerViewSheet*>(up);
    ASSERT_NE(sheet, nullptr);
    if (!tapText(QStringLiteral("确定")))
        sheet->doOK();
    ASSERT_TRUE(waitFor([&] { return detail->adjustRepurchaseDateTextField()->text() == wanted.toString(QStringLiteral("yyyyMMdd")); }));
    ASSERT_TRUE(waitFor([&] { return sent(7792).size() >= 2 && !detail->extendCompensateAmoutLabel()->text().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        return driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) && v->window(); }).isEmpty();
    }));
    ASSERT_TRUE(tapNamed("gpzyExtensionSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("展期委托确认")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托成功")); }));
    ASSERT_EQ(sent(7791).size(), 1);
    EXPECT_EQ(cell(sent(7791)[0], "date_back"), wanted.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(detail->originRepurchaseDateLabel()->text(), wanted.toString(QStringLiteral("yyyyMMdd")));
    dismissAlerts();
    // The same date again: refused here.
    ASSERT_TRUE(tapNamed("gpzyExtensionSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("\n调整购回日期必须大于原购回日期\n")); }));
    EXPECT_EQ(sent(7791).size(), 1);
}

// The rate and the compensation belong to the date their trial was asked for: a new date
// takes the last date's off the form at once, and the confirmation waits for the new
// date's trial and carries the new date, never a figure of the last one.
TEST_F(PledgeRoad, AnExtensionConfirmsTheFiguresOfTheDateItSends)
{
    auto* detail = openExtensionDetail();
    ASSERT_NE(detail, nullptr);
    axp::Label* compensation = detail->extendCompensateAmoutLabel();
    const QDate old = QDate::fromString(detail->originRepurchaseDateLabel()->text(), QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(old.isValid());
    ASSERT_TRUE(pickDate(detail->adjustRepurchaseDateTextField(), old.addDays(30)));
    ASSERT_TRUE(waitFor([&] { return compensation->text() != QStringLiteral("0.00") && !compensation->text().isEmpty() &&
                                     compensation->text() != QStringLiteral("--"); }));
    const QString for30 = compensation->text(), rate30 = detail->relativeRateLabel()->text();

    // +90 days, its trial late: the +30 figures go at once, and "提交" meanwhile confirms
    // nothing of them.
    answerLate(7792);
    const int trials = int(sent(7792).size());
    ASSERT_TRUE(pickDate(detail->adjustRepurchaseDateTextField(), old.addDays(90)));
    EXPECT_NE(compensation->text(), for30) << "the +30 compensation stayed beside the +90 date";
    EXPECT_NE(detail->relativeRateLabel()->text(), rate30);
    ASSERT_TRUE(tapNamed("gpzyExtensionSubmit"));
    driver->settle();
    EXPECT_FALSE(alertSays(QStringLiteral("展期利息补偿额: %1").arg(for30)));
    ASSERT_TRUE(waitFor([&] { return int(sent(7792).size()) > trials; }));
    EXPECT_EQ(cell(sent(7792).last(), "date_back"), old.addDays(90).toString(QStringLiteral("yyyyMMdd")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("展期委托确认")); }));
    const QString for90 = compensation->text();
    EXPECT_NE(for90, for30);
    // The confirmation names the contract's dates and the rate and compensation of the
    // date it sends, in money, never those of the last one.
    EXPECT_TRUE(alertSays(QStringLiteral("调整购回日期: %1").arg(old.addDays(90).toString(QStringLiteral("yyyyMMdd")))));
    EXPECT_TRUE(alertSays(QStringLiteral("原购回日期: %1").arg(old.toString(QStringLiteral("yyyyMMdd")))));
    EXPECT_TRUE(alertSays(QStringLiteral("对应利率: %1").arg(detail->relativeRateLabel()->text())));
    EXPECT_TRUE(alertSays(QStringLiteral("展期利息补偿额: %1").arg(ax::gpzy::money(ax::gpzy::cents(for90)))));
    EXPECT_FALSE(alertSays(QStringLiteral("展期利息补偿额: %1").arg(for30)));
    driver->record(QStringLiteral("pledge_extension_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托成功")); }));
    ASSERT_EQ(sent(7791).size(), 1);
    EXPECT_EQ(cell(sent(7791)[0], "date_back"), old.addDays(90).toString(QStringLiteral("yyyyMMdd")));
}

// The custom product's rate and fees belong to the end date they were checked for.
TEST_F(PledgeRoad, ACustomProductShowsNoRateOfAnEarlierEndDate)
{
    if (!openHome() || !waitFor([&] { return showsText(QStringLiteral("股票质押自定义")); }))
        FAIL() << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("股票质押自定义")));
    auto* page = waitShown<ax::AxTradeGpzyPduCustomPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->endDateField()->text().isEmpty() && !page->rateLabel()->text().isEmpty() &&
                                     page->rateLabel()->text() != QStringLiteral("--"); }));
    const QString rate = page->rateLabel()->text();
    const QDate end = QDate::fromString(page->endDateField()->text(), QStringLiteral("yyyyMMdd"));
    answerLate(7790);
    ASSERT_TRUE(pickDate(page->endDateField(), end.addDays(30)));
    EXPECT_NE(page->rateLabel()->text(), rate) << "the rate of the earlier end date stayed";
    // Its answer: the rate of the new date.
    ASSERT_TRUE(waitFor([&] { return page->rateLabel()->text() == rate; }));
    EXPECT_EQ(cell(sent(7790).last(), "date_back"), end.addDays(30).toString(QStringLiteral("yyyyMMdd")));
    // The fees of the stocks chosen belong to the date too: another date checks them again.
    ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(enter(fields("gpzyApplyAmount")[0], QStringLiteral("1000.00")));
    ASSERT_TRUE(tapNamed("gpzyChooserSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyPduCustomPage>() == page && page->transaction() &&
                                     page->transaction()->isFinished() && page->predictLabel()->text() != QStringLiteral("--"); }));
    const int checks = int(sent(7790).size());
    ASSERT_TRUE(pickDate(page->endDateField(), end.addDays(60)));
    ASSERT_TRUE(waitFor([&] { return page->transaction() && page->transaction()->isFinished() &&
                                     page->predictLabel()->text() != QStringLiteral("--"); }));
    bool feeCheck = false;
    for (int i = checks; i < int(sent(7790).size()); ++i)
        feeCheck = feeCheck || (!cell(sent(7790)[i], "stock_code").isEmpty() &&
                                cell(sent(7790)[i], "date_back") == end.addDays(60).toString(QStringLiteral("yyyyMMdd")));
    EXPECT_TRUE(feeCheck) << "no fee check for the new end date";
    // A date the counter refuses leaves no rate of the last one.
    ASSERT_TRUE(pickDate(page->endDateField(), axp::Clock::current().wallNow().date()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("终止日期必须晚于今天")); }));
    dismissAlerts();
    EXPECT_NE(page->rateLabel()->text(), rate);
}

// A cover with three holdings of which one has shares sends one order, with the funder the
// contract's own answer names.
TEST_F(PledgeRoad, ACoverOrdersTheStockWithSharesUnderTheContractsFunder)
{
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(segment("补仓"));
    ASSERT_TRUE(waitFor([&] { return named("gpzyCover") != nullptr; }));
    auto* list = dynamic_cast<ax::AxTradeGpzyCoverPage*>(shown<AxTradeGpzyMainPage>()->subPage(3));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->sectionRows(0).size() == 1 && list->sectionRows(1).size() == 1; }));
    EXPECT_EQ(list->sectionRows(0).first().value(ax::pledge::AxContractIdKey).toString(), QStringLiteral("S00903"));
    ASSERT_TRUE(driver->tap(topNamed("gpzyCover"))); // the first row: under the closing line
    auto* detail = waitShown<ax::AxTradeGpzyCoverDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitFor([&] { return detail->funderNo() == QStringLiteral("0"); }));
    ASSERT_TRUE(tapNamed("gpzyCoverInput"));
    auto* choice = waitShown<ax::AxTradeGpzyCoverSelectPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() >= 3 && fields("gpzySupplyNumber").size() >= 3; }));
    ASSERT_TRUE(enter(fields("gpzySupplyNumber")[0], QStringLiteral("100")));
    EXPECT_EQ(choice->baseDataArray()[0].value(ax::pledge::AxStockSupplyNumberKey).toString(), QStringLiteral("100"));
    peer.clearRecords();
    ASSERT_TRUE(tapNamed("gpzyCoverSelectSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyCoverDetailPage>() == detail && sent(7790).size() == 1; }));
    ASSERT_TRUE(tapNamed("gpzyCoverSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补仓委托确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); }));
    const QList<axpeer::Request> orders = sent(7789);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(cell(orders[0], "funder_no"), QStringLiteral("0"));
    EXPECT_EQ(cell(orders[0], "join_contract_id"), QStringLiteral("S00903"));
    EXPECT_EQ(cell(orders[0], "entrust_amount"), QStringLiteral("100"));
    EXPECT_EQ(cell(orders[0], "entrust_balance"), QStringLiteral("0"));
}

// The stock choice of a cover offers what can go into it: the market's holdings with shares
// to give (either stockholder account of the market), never a stock with none left.
TEST_F(PledgeRoad, ACoversStockChoiceOffersOnlyHoldingsWithSharesToGive)
{
    trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                    QStringLiteral("510050"), 200, 0, 2.50}); // all of it sold today
    trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"),
                                    QStringLiteral("510180"), 700, 700, 9.80});
    auto* detail = openTheFirstCover();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(tapNamed("gpzyCoverInput"));
    auto* choice = waitShown<ax::AxTradeGpzyCoverSelectPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return !choice->baseDataArray().isEmpty(); }));
    driver->settle();
    QStringList offered;
    for (const QVariantMap& r : choice->baseDataArray())
        offered << r.value(ax::pledge::AxStockCodeKey).toString() + QLatin1Char('/') + r.value(ax::pledge::AxStorageNumberKey).toString();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("510180/700"), QStringLiteral("600000/10000000"), QStringLiteral("600000/500"),
                                    QStringLiteral("600036/10000000"), QStringLiteral("600519/10000000")}))
        << offered.join(QLatin1Char(' ')).toStdString();
}

// The added market value and the fees of a cover are of one price, the holding's: 500
// shares at 10.000 are 5000.00, and the counter's fees are those of 5000.00 (0.1% but at
// least 5.00, and 0.01%), not of the pledge list's 10.50.
TEST_F(PledgeRoad, ACoversFeesAreOfThePriceItsAddedValueIsDrawnFrom)
{
    auto* detail = openTheFirstCover();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(tapNamed("gpzyCoverInput"));
    auto* choice = waitShown<ax::AxTradeGpzyCoverSelectPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() >= 3 && fields("gpzySupplyNumber").size() >= 3; }));
    int row = -1;
    for (int i = 0; i < choice->baseDataArray().size() && row < 0; ++i)
        if (choice->baseDataArray()[i].value(ax::pledge::AxStockCodeKey).toString() == QLatin1String("600000"))
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(choice->baseDataArray()[row].value(ax::pledge::AxLastPriceKey).toString(), QStringLiteral("10.000000"));
    ASSERT_TRUE(enter(fields("gpzySupplyNumber").value(row), QStringLiteral("500")));
    ASSERT_TRUE(tapNamed("gpzyCoverSelectSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyCoverDetailPage>() == detail && detail->valueLabel(7)->text() != QStringLiteral("--"); }));
    EXPECT_EQ(detail->valueLabel(10)->text(), QStringLiteral("5000.00"));
    EXPECT_EQ(detail->valueLabel(7)->text(), QStringLiteral("5.00"));
    EXPECT_EQ(detail->valueLabel(8)->text(), QStringLiteral("0.50")) << "the fees are of another price than the added value";
    // The confirmation names the fees the form shows.
    ASSERT_TRUE(tapNamed("gpzyCoverSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("市值合计: 5000.00")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("交易手续费: 5.00"))) << driver->alerts().last()->message().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("登记公司质押登记费: 0.50"))) << driver->alerts().last()->message().toStdString();
    driver->record(QStringLiteral("gpzy-cover-confirm-fees"));
    ASSERT_TRUE(press(QStringLiteral("取消")));
    EXPECT_TRUE(sent(7789).isEmpty());
}

// A cover with a holding priced at three places: the need and the added market value take
// the price whole (1.235, never 1.24), and the confirmation quotes that value.
TEST_F(PledgeRoad, ACoverAtAThreeDecimalPriceNeedsAndAddsWithTheWholePrice)
{
    axpeer::OrderBook::Security fund;
    fund.code = QStringLiteral("510990");
    fund.name = QStringLiteral("沛丰ETF");
    fund.exchangeType = QStringLiteral("1");
    fund.price = 1.235;
    trade->orderBook().addSecurity(fund);
    trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"),
                                    QStringLiteral("510990"), 30000, 30000, 1.2});
    // The pledge counter takes it too: its check of the cover answers instead of refusing.
    axpeer::QueryRow pledgeable = pledge->stocks().first();
    pledgeable[QStringLiteral("stock_code")] = fund.code;
    pledgeable[QStringLiteral("stock_name")] = fund.name;
    pledgeable[QStringLiteral("last_price")] = QStringLiteral("1.235");
    pledgeable[QStringLiteral("enable_amount")] = QStringLiteral("30000");
    pledge->stocks() << pledgeable;
    auto* detail = openTheFirstCover();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(tapNamed("gpzyCoverInput"));
    auto* choice = waitShown<ax::AxTradeGpzyCoverSelectPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() >= 4 && fields("gpzySupplyNumber").size() >= 4; }));
    int row = -1;
    for (int i = 0; i < choice->baseDataArray().size(); ++i)
        if (choice->baseDataArray()[i].value(ax::pledge::AxStockCodeKey).toString() == QLatin1String("510990"))
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(choice->baseDataArray()[row].value(ax::pledge::AxLastPriceKey).toString(), QStringLiteral("1.235000"));
    axp::TextField* field = fields("gpzySupplyNumber").value(row);
    ASSERT_NE(field, nullptr);
    auto need = [&] {
        auto* l = dynamic_cast<axp::Label*>(field->superview()->viewWithTag(504));
        return l ? l->text() : QString();
    };
    ASSERT_EQ(detail->valueLabel(6)->text(), QStringLiteral("34231.23"));
    // 34231.23 / 1.235 = 27717.6: 27718 shares (at 1.24 it would say 27606).
    EXPECT_EQ(need(), QStringLiteral("27718"));
    ASSERT_TRUE(enter(field, QStringLiteral("27000")));
    // 27000 at 1.235 is 33345.00; 886.23 remain, 717.6 shares' worth.
    EXPECT_EQ(need(), QStringLiteral("718"));
    ASSERT_TRUE(tapNamed("gpzyCoverSelectSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyCoverDetailPage>() == detail && !sent(7790).isEmpty(); }));
    ASSERT_TRUE(tapNamed("gpzyCoverSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("市值合计: 33345.00")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("pledge_cover_three_places"));
}

// The cover of two stocks, the second refused by the counter: what stays on the form is the
// refused stock, with its own value and its own fees checked again; once it is placed too,
// neither an added value nor the fees of stocks already sent stay beside the empty amount.
TEST_F(PledgeRoad, AfterACoverTheFormShowsOnlyTheValueAndFeesOfWhatIsLeftToCover)
{
    auto* detail = openTheFirstCover();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(tapNamed("gpzyCoverInput"));
    auto* choice = waitShown<ax::AxTradeGpzyCoverSelectPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() >= 3 && fields("gpzySupplyNumber").size() >= 3; }));
    const auto rowOf = [&](const char* code) {
        for (int i = 0; i < choice->baseDataArray().size(); ++i)
            if (choice->baseDataArray()[i].value(ax::pledge::AxStockCodeKey).toString() == QLatin1String(code))
                return i;
        return -1;
    };
    const int first = rowOf("600000"), second = rowOf("600036");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_TRUE(enter(fields("gpzySupplyNumber").value(first), QStringLiteral("500")));
    ASSERT_TRUE(enter(fields("gpzySupplyNumber").value(second), QStringLiteral("100")));
    ASSERT_TRUE(tapNamed("gpzyCoverSelectSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyCoverDetailPage>() == detail && detail->valueLabel(7)->text() != QStringLiteral("--"); }));
    const QString bothFare = detail->valueLabel(7)->text(), bothFee = detail->valueLabel(8)->text();

    // The first order is placed, the second refused.
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.skip = 1;
    refuse.errorInfo = QStringLiteral("该股票不可补仓");
    peer.setFunctionFault(103, 7789, refuse);
    const int checked = int(sent(7790).size());
    ASSERT_TRUE(tapNamed("gpzyCoverSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补仓委托确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起2笔，成功1笔。")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    dismissAlerts();
    // The refused stock alone: its value, and its fees asked again for it alone.
    ASSERT_TRUE(waitFor([&] { return int(sent(7790).size()) > checked && detail->valueLabel(7)->text() != QStringLiteral("--"); }))
        << "the fees of both stocks stayed: " << detail->valueLabel(7)->text().toStdString();
    EXPECT_EQ(cell(sent(7790).last(), "stock_code"), QStringLiteral("600036"));
    // 500 of 600000 at 10.000 and 100 of 600036 at 35.000: 10.00 and 0.85 for both,
    // 5.00 and 0.35 for 600036 alone.
    EXPECT_EQ(bothFare, QStringLiteral("10.00"));
    EXPECT_EQ(bothFee, QStringLiteral("0.85"));
    EXPECT_EQ(detail->valueLabel(10)->text(), QStringLiteral("3500.00"));
    EXPECT_EQ(detail->valueLabel(7)->text(), QStringLiteral("5.00"));
    EXPECT_EQ(detail->valueLabel(8)->text(), QStringLiteral("0.35"));

    // Sent again and placed: nothing of the cover stays.
    ASSERT_TRUE(tapNamed("gpzyCoverSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补仓委托确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); }));
    dismissAlerts();
    EXPECT_TRUE(detail->valueLabel(10)->text().isEmpty());
    EXPECT_TRUE(detail->valueLabel(7)->text().isEmpty()) << detail->valueLabel(7)->text().toStdString();
    EXPECT_EQ(detail->valueLabel(8)->text(), QStringLiteral("另行收取"));
    driver->record(QStringLiteral("pledge_cover_after_orders"));
}

// "总负债本金" is the principal of the repo's open contracts, without their interest (shown
// beside it) and without the pledge-financing contracts kept on the same counter.
TEST_F(PledgeRoad, MyPledgesTotalPrincipalLeavesOutInterestAndOtherBusinesses)
{
    ax::AxStringMap financing;
    for (auto [k, v] : {std::pair{"contract_id", "F00901"}, std::pair{"srp_kind", "1"}, std::pair{"back_balance", "30500.00"},
                        std::pair{"unsettle_interest", "500.00"}, std::pair{"entrust_balance", "30000.00"},
                        std::pair{"stock_code", "600000"}, std::pair{"exchange_type", "1"}})
        financing[QString::fromLatin1(k)] = QString::fromLatin1(v);
    pledge->contracts() << financing;
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(segment("我的质押"));
    auto* mine = dynamic_cast<ax::AxTradeGpzyPledgePage*>(shown<AxTradeGpzyMainPage>()->subPage(4));
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(waitFor([&] { return mine->totalLabel(0)->text() != QStringLiteral("--"); }));
    // The three open samples lent 50000.00, 78000.00 and 88000.00.
    EXPECT_EQ(mine->totalLabel(0)->text(), QStringLiteral("216000.00"));
    EXPECT_NE(mine->totalLabel(1)->text(), QStringLiteral("0.00")) << "the interest is shown apart";
}

// On 15 March the settled tab first asks the contracts settled from 7 to 14 March.
TEST_F(PledgeRoad, TheSettledTabStartsAtTheWeekBeforeYesterday)
{
    clock->clock.setWallTime(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    // The counter's contracts dated on that calendar.
    pledge.reset();
    pledge = std::make_unique<axpeer::PledgeCounter>(peer, *trade);
    pledge->addSampleContracts();
    ASSERT_NE(openHome(), nullptr);
    ASSERT_TRUE(segment("我的质押"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("已了结查询")); }));
    peer.clearRecords();
    ASSERT_TRUE(tapText(QStringLiteral("已了结查询")));
    ASSERT_TRUE(waitFor([&] { return !sent(7786).isEmpty(); }));
    EXPECT_EQ(cell(sent(7786).last(), "query_type"), QStringLiteral("2"));
    EXPECT_EQ(cell(sent(7786).last(), "back_begin_date"), QStringLiteral("20260307"));
    EXPECT_EQ(cell(sent(7786).last(), "back_end_date"), QStringLiteral("20260314"));
    // The sample settled on the 12th is listed under its date.
    auto* mine = dynamic_cast<ax::AxTradeGpzyPledgePage*>(shown<AxTradeGpzyMainPage>()->subPage(4));
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(waitFor([&] { return mine->resultData().size() == 1; }));
    EXPECT_EQ(mine->resultData().first().value(ax::pledge::AxDateBackKey).toString(), QStringLiteral("20260312"));
}

} // namespace

// A placed cover changes what the contract needs: the page asks its contract again and shows
// the counter's ratio and reference value to cover after it, not those of before.
TEST_F(PledgeRoad, APlacedCoverShowsTheContractsRatioAndValueToCoverAsTheCounterNowGivesThem)
{
    auto* detail = openTheFirstCover();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitFor([&] { return detail->valueLabel(5)->text() == QStringLiteral("112.00"); }))
        << detail->valueLabel(5)->text().toStdString();
    EXPECT_EQ(detail->valueLabel(6)->text(), QStringLiteral("34231.23"));
    ASSERT_TRUE(tapNamed("gpzyCoverInput"));
    auto* choice = waitShown<ax::AxTradeGpzyCoverSelectPage>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return choice->baseDataArray().size() >= 3 && fields("gpzySupplyNumber").size() >= 3; }));
    int row = -1;
    for (int i = 0; i < choice->baseDataArray().size(); ++i)
        if (choice->baseDataArray()[i].value(ax::pledge::AxStockCodeKey).toString() == QLatin1String("600036"))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(enter(fields("gpzySupplyNumber").value(row), QStringLiteral("100")));
    ASSERT_TRUE(tapNamed("gpzyCoverSelectSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyCoverDetailPage>() == detail && detail->valueLabel(7)->text() != QStringLiteral("--"); }));
    ASSERT_TRUE(tapNamed("gpzyCoverSubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补仓委托确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); }));
    dismissAlerts();
    // 100 of 600036 at 35.00 covers 3500.00 of the 34231.23.
    EXPECT_TRUE(waitFor([&] { return detail->valueLabel(6)->text() == QStringLiteral("30731.23"); }))
        << detail->valueLabel(6)->text().toStdString();
    EXPECT_NE(detail->valueLabel(5)->text(), QStringLiteral("112.00"));
    EXPECT_NE(detail->valueLabel(5)->text(), QStringLiteral("--"));
    driver->record(QStringLiteral("pledge_cover_figures_after"));
}

// What a pledge costs and what reaches the cash are confirmed as the form shows them: the
// register fee, the commission and the amount expected to arrive stand in the confirmation.
TEST_F(PledgeRoad, AStandardPledgesConfirmationNamesItsFeesAndWhatReachesTheCash)
{
    auto* page = openStandardProduct();
    ASSERT_NE(page, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxGpzyCanPledgeStockPage* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(enter(fields("gpzyApplyAmount")[0], QStringLiteral("5000.00")));
    ASSERT_TRUE(tapNamed("gpzyChooserSubmit"));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeGpzyPduStandardPage>() == page; }));
    ASSERT_TRUE(waitFor([&] { return page->predictLabel()->text() != QStringLiteral("--") && !page->predictLabel()->text().isEmpty(); }));
    const QString fee = page->registerFeeLabel()->text(), commission = page->commissionLabel()->text(),
                  predict = page->predictLabel()->text();
    ASSERT_TRUE(tapNamed("gpzySubmit"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("标准产品委托确认")); }));
    const QString message = driver->alerts().last()->message();
    driver->record(QStringLiteral("gpzy-pledge-confirm-fees"));
    EXPECT_TRUE(message.contains(QStringLiteral("质押登记费: ") + fee)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("佣金: ") + commission)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("预计实际到账金额: ") + predict)) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("\n质押交易一旦成交，不可撤销。\n股票在质押期间不可卖出。"))) << message.toStdString();
}
