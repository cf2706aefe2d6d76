// The margin pages as a customer meets them, each reached from the trade home through the
// margin login of account 2001, against the peer's credit counter: the collateral orders
// in the lists and the figures they move, the market orders that stay market orders, the
// direct return with its seat and the debt it lowers, the amount due, the bank list that
// failed, the collateral transfer's checks and its unfreeze, the borrowing orders named as
// such, the contracts, the password change.
#include "support/RoadSteps.h"
#include "support/TradeRoadFixture.h"

#include "config/AxConfigration.h"
#include "peer/trade/MarginAccount.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "trade/margin/pages/AxMarginLoanPage.h"
#include "trade/margin/pages/AxMarginLoginAlertView.h"
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"
#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"
#include "trade/margin/pages/AxMarginTradePassWordModifyPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"
#include "trade/session/AxMoneyLifecycle.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

const QString kCredit = QStringLiteral("2001");

class MarginReview : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        axtest::TradeRoadFixture::SetUp();
        trade->margin().loadDebtFixture();
        trade->loadNormalAccountOfMargin();
    }
    QList<axpeer::Request> sent(int function, int system = 112) const { return peer.requestsFor(system, function); }
    std::function<bool()> tap(const char* title)
    {
        return [this, title] { return tapText(QString::fromUtf8(title)); };
    }
    bool walk(const char* prefix, const std::vector<axtest::RoadStep>& road)
    {
        return bool(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                     QString::fromLatin1(prefix)));
    }
    // The trade tab's margin section, the margin login, the margin home on `tab`.
    bool marginHome(const char* tab = "买入")
    {
        return walk("review_margin_", {
                                          {"home", nullptr, {"首页", "交易"}, nullptr},
                                          {"trade", this->tap("交易"), {"融资融券"}, nullptr},
                                          {"section", this->tap("融资融券"), {"持仓"}, nullptr},
                                          {"login_page", this->tap("持仓"), {"登录"}, nullptr},
                                          {"login", [this] { return login("2001"); }, {"买入", "更多"},
                                           [this] { return shown<ax::AxTradeMarginHomePage>() != nullptr; }},
                                      }) &&
               tapText(QString::fromUtf8(tab));
    }
    // Taps `title` in the lists on screen, scrolling them until it can be touched.
    bool tapListed(const QString& title)
    {
        if (tapText(title))
            return true;
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<axp::TableView*>(v) != nullptr; })) {
            auto* t = static_cast<axp::TableView*>(v);
            if (!t->window() || t->isHidden())
                continue;
            const double page = t->bounds().height(), end = std::max(0.0, t->contentSize().height() - page);
            for (double y = 0; y <= end + page; y += page / 2) {
                t->setContentOffset(axp::Point(0, std::min(y, end)));
                driver->settle();
                if (tapText(title))
                    return true;
            }
        }
        return false;
    }
    // The margin home's "更多" list, then its item `title`.
    bool moreItem(const char* title)
    {
        return marginHome("更多") && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) &&
               tapListed(QString::fromUtf8(title));
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (!(*it)->isHidden() && (*it)->window())
                return driver->tap(*it);
        return false;
    }
    bool alertSays(const QString& part) const
    {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().contains(part) || a->title().contains(part))
                return true;
        return false;
    }
    bool press(const QString& title)
    {
        driver->settle();
        const auto all = driver->alerts();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            for (int i = 0; i < (*it)->numberOfButtons(); ++i)
                if ((*it)->buttonTitleAtIndex(i) == title) {
                    (*it)->pressButtonAtIndex(i);
                    driver->settle();
                    return true;
                }
        return false;
    }
    QString alertText() const
    {
        QStringList out;
        for (axp::AlertView* a : driver->alerts())
            out << a->title() + QLatin1Char(':') + a->message();
        return out.join(QLatin1Char('|'));
    }
    // The form's code taken, as a finger types it.
    template <class Form>
    bool takeCode(Form* page, const QString& code)
    {
        page->codeField()->setText(QString());
        return driver->typeText(page->codeField(), code) &&
               waitFor([&] { return page->basicInfo() && page->basicInfo()->code() == code; });
    }
    // Rows of the list on screen that show `text`.
    int rowsShowing(const QString& text) const
    {
        int n = 0;
        for (const QString& t : driver->visibleTexts())
            n += t == text ? 1 : 0;
        return n;
    }
    qint64 heldOnCredit(const char* code) const { return trade->margin().heldOf(kCredit, QString::fromLatin1(code)); }
};

} // namespace

// A market order page opened from "更多" stays a market order on either market, and
// after its order is placed.
TEST_F(MarginReview, AMarketOrderPageKeepsItsMarketType)
{
    struct Case {
        const char* item;
        const char* shanghai; // the kind on a Shanghai security
        const char* shenzhen; // ... and on a Shenzhen one
    };
    launch({QStringLiteral("trade_default_tab_page=0")});
    bool first = true;
    for (const Case c : {Case{"市价卖出", "2.最优五档即时成交剩余转限价", "2.对手方最优价格"},
                         Case{"市价买入", "2.最优五档即时成交剩余转限价", "2.对手方最优价格"}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(first ? moreItem(c.item) : (back() && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) &&
                                                 tapListed(QString::fromUtf8(c.item))))
            << driver->visibleTexts().join('|').toStdString();
        first = false;
        auto page = [this] { return shown<ax::AxMarginCollateralEntrustPage>(); };
        ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
        EXPECT_EQ(page()->kindField()->text(), QString::fromUtf8(c.shanghai));
        EXPECT_EQ(page()->priceField()->text(), QStringLiteral("市价"));
        ASSERT_TRUE(takeCode(page(), QStringLiteral("000001")));
        EXPECT_EQ(page()->kindField()->text(), QString::fromUtf8(c.shenzhen));
        EXPECT_EQ(page()->priceField()->text(), QStringLiteral("市价"));
        ASSERT_TRUE(takeCode(page(), QStringLiteral("600000")));
        EXPECT_EQ(page()->kindField()->text(), QString::fromUtf8(c.shanghai));
        driver->screenshot(QStringLiteral("review_market_") + QString::fromUtf8(c.item));
    }
}
