// The OTC product pages as a customer meets them from the trade home's "多金融产品" menu,
// through the client's own wiring against the peer's OTC counter: which keys each field
// types with, what the order lists say of each order, and what a cancel asks.
#include "trade_money/MoneyRoad.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/otc/pages/AxOTCIDPPage.h"
#include "trade/otc/pages/AxOTCSPRPage.h"
#include "trade/otc/pages/AxOTCServicePRPage.h"
#include "trade/query/AxStockSearchPage.h"

namespace {

class OtcPagesRoad : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        MoneyRoadFixture::SetUp();
        launch({QStringLiteral("trade_default_tab_page=0")});
    }
    template <class Page>
    Page* open(const char* item)
    {
        return axtest::openFromTradeHome<Page>(*this, "多金融产品", "多金融产品", item);
    }
    QString screen() const { return driver->visibleTexts().join(QLatin1Char('|')); }
    // The row's own "撤单" highest on the list.
    bool tapFirstCancel()
    {
        axp::View* top = nullptr;
        for (axp::View* v : driver->views([](axp::View* v) {
                 return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == QStringLiteral("撤单") && v->window() && !v->isHidden();
             }))
            if (v->convertToWindow(v->bounds().center()).y() > 64 &&
                (!top || v->convertToWindow(v->bounds().center()).y() < top->convertToWindow(top->bounds().center()).y()))
                top = v;
        return top && driver->tap(top);
    }
};

// A price or an amount of money takes places: its field types on the keys with the point.
// A number of shares or units is whole: the digit keys alone.
TEST_F(OtcPagesRoad, AFieldThatTakesPlacesTypesOnTheKeysWithThePoint)
{
    ASSERT_TRUE(open<ax::AxStockSearchPage>("撤单")) << screen().toStdString(); // logged in on the way
    struct Case {
        const char* component;
        std::function<axp::TextField*()> field;
        bool point;
    };
    const Case cases[] = {
        {"OTCStockConPricingBuyPage", [this] { return shown<ax::AxOTCIDPPage>()->field(QStringLiteral("委托价格")); }, true},
        {"OTCStockConPricingBuyPage", [this] { return shown<ax::AxOTCIDPPage>()->field(QStringLiteral("委托数量")); }, false},
        {"OTCStockIntentSellPage", [this] { return shown<ax::AxOTCIDPPage>()->field(QStringLiteral("委托价格")); }, true},
        {"OTCStockProductSubscribePage", [this] { return shown<ax::AxOTCSPRPage>()->amountField(); }, true},
        {"OTCStockProductRedeemPage", [this] { return shown<ax::AxOTCSPRPage>()->amountField(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        ASSERT_TRUE(openMade(c.component));
        ASSERT_TRUE(waitFor([&] { return shown<ax::AxOTCIDPPage>() || shown<ax::AxOTCSPRPage>(); }));
        axp::TextField* f = c.field();
        ASSERT_TRUE(f && driver->tap(f));
        ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
        ASSERT_EQ(driver->keyboardView(), driver->window()->keyboardArea()->systemKeyboard());
        EXPECT_EQ(driver->findKey(QStringLiteral(".")) != nullptr || driver->tapKey(QStringLiteral(".")), c.point);
        if (c.point) {
            f->setText(QString());
            ASSERT_TRUE(driver->tapKeys(QStringLiteral("1.05")));
            EXPECT_EQ(f->text(), QStringLiteral("1.05"));
            driver->record(QStringLiteral("otc_keys_%1").arg(QString::fromLatin1(c.component)));
        }
        f->resignFirstResponder();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return !shown<ax::AxOTCIDPPage>() && !shown<ax::AxOTCSPRPage>(); }));
    }
}

// Another product tapped in the redemption's holdings takes the shares typed for the one
// before away: its own redeemable shares show, the amount field is empty.
TEST_F(OtcPagesRoad, AnotherHoldingTappedTakesTheSharesTypedForTheLastOneAway)
{
    ASSERT_TRUE(open<ax::AxStockSearchPage>("撤单")) << screen().toStdString(); // logged in on the way
    ASSERT_TRUE(openMade("OTCStockProductRedeemPage"));
    ax::AxOTCSPRPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<ax::AxOTCSPRPage>()) != nullptr; }));
    ax::AxStockPositionView* list = page->productList();
    ASSERT_TRUE(waitFor([&] { return list->model().count() >= 2; }));
    const auto tapRow = [&](int row) {
        list->tableView()->scrollToRowAtIndexPath({0, row}, axp::TableViewScrollPosition::Middle, false);
        driver->settle();
        axp::TableViewCell* cell = list->tableView()->cellForRowAtIndexPath({0, row});
        return cell && driver->tap(cell);
    };
    const auto codeOf = [&](int row) {
        const ax::AxPositionRowData* r = list->model().rowDataOfRow(row);
        return !r ? QString() : !r->codeValue.isEmpty() ? r->codeValue
                                                         : r->valueOfColumn(int(list->model().columnNames().indexOf(QStringLiteral("prod_code"))));
    };
    const QString first = codeOf(0), second = codeOf(1);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    ASSERT_TRUE(tapRow(0));
    ASSERT_TRUE(waitFor([&] { return page->codeField()->text() == first && page->availableLabel()->text() != QStringLiteral("--"); }))
        << page->availableLabel()->text().toStdString();
    page->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("100")));
    page->amountField()->resignFirstResponder();
    const QString firstShares = page->availableLabel()->text();
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(waitFor([&] { return page->codeField()->text() == second; }));
    EXPECT_TRUE(page->amountField()->text().isEmpty()) << "the shares typed for " << first.toStdString() << " stayed";
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() != QStringLiteral("--"); }));
    EXPECT_NE(page->availableLabel()->text(), firstShares) << "the shares of the product before";
    driver->record(QStringLiteral("otc_redeem_other_holding"));
    // The same product tapped again keeps what was typed for it.
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("50")));
    page->amountField()->resignFirstResponder();
    ASSERT_TRUE(tapRow(1));
    driver->settle();
    EXPECT_EQ(page->amountField()->text(), QStringLiteral("50"));
}

// A service bought for more than the available money is said so before the gate or any
// confirmation: nothing is asked of the counter.
TEST_F(OtcPagesRoad, AServicePurchaseAboveTheAvailableMoneyIsSaidBeforeAnything)
{
    ASSERT_TRUE(open<ax::AxStockSearchPage>("撤单")) << screen().toStdString();
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("50.00"), QStringLiteral("50.00"),
                      QStringLiteral("50.00"), QStringLiteral("0.00"));
    ASSERT_TRUE(openMade("OTCServiceProductBuyPage"));
    ax::AxOTCServicePRPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<ax::AxOTCServicePRPage>()) != nullptr; }));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("tg0001")));
    ASSERT_TRUE(waitFor([&] { return page->priceLabel()->text() == QStringLiteral("30元/月") &&
                                     page->availableLabel()->text() == QStringLiteral("50.00"); }))
        << page->availableLabel()->text().toStdString();
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("90")));
    page->amountField()->resignFirstResponder();
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("购买金额超过可用资金！")); }))
        << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString());
    EXPECT_FALSE(page->gate()->running());
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    EXPECT_TRUE(peer.requestsFor(103, 10010).isEmpty());
    driver->record(QStringLiteral("otc_service_above_funds"));
}

// The order lists say what each order is and where it stands in words: the product, the
// kind of order, its amount and its status, no status code. A cancel asks about the order
// it names: its number, its product and its kind (what the cancel sends, and the names).
TEST_F(OtcPagesRoad, TheOrderListsNameEachOrdersKindAndStatusAndACancelNamesItsOrder)
{
    ASSERT_TRUE(open<ax::AxStockSearchPage>("撤单")) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("稳健收益1号")); })) << screen().toStdString();
    const QStringList listed = driver->visibleTexts();
    for (const char* word : {"认购", "申购", "已报", "20000.00"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(word))) << word << " in " << screen().toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("2"))) << "no status code: " << screen().toStdString();
    driver->record(QStringLiteral("otc_orders_words"));
    ASSERT_TRUE(tapFirstCancel());
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    EXPECT_EQ(alerts().last()->message(),
              QStringLiteral("是否撤单？\n委托编号:O0001\n产品名称:稳健收益1号\n业务名称:认购"));
    driver->record(QStringLiteral("otc_cancel_question"));
    ASSERT_TRUE(press(QStringLiteral("取消")));

    // The transfer orders: the kind of transfer, its shares and its status.
    ASSERT_TRUE(openMade("OTCStockTradeEntrustQueryPage"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("定价买入")); })) << screen().toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("已报")));
    EXPECT_FALSE(showsText(QStringLiteral("2")));
    driver->record(QStringLiteral("otc_transfer_orders_words"));
}

} // namespace
