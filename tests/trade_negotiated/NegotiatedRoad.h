#pragma once
// The negotiated-trading road fixture: the trade road fixture with the peer's OTC quote
// system (products, quotes, share-transfer orders, auction items) and its quote lists,
// and the taps and checks the negotiated roads share.
#include "support/TradeRoadFixture.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "peer/quote/QuoteLists.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/OtcQuoteDesk.h"
#include "trade/negotiated/AxShareTransferMarketPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/negotiated/AxDzjyEntrustPage.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"

namespace axtest {

using ax::AxNegotiatedOrderPage;

class NegotiatedRoad : public axtest::TradeRoadFixture {
public:
    using TradeRoadFixture::driver;
    using TradeRoadFixture::login;
    using TradeRoadFixture::shown;
    using TradeRoadFixture::showsText;
    using TradeRoadFixture::tapText;
    using TradeRoadFixture::waitFor;
    using TradeRoadFixture::alertSays;
    using TradeRoadFixture::press;

public:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        otc = std::make_unique<axpeer::OtcQuoteDesk>(peer, *trade);
        otc->loadDefaultFixture();
        otc->addToQuotes(quotes->fixture());
        otc->addToCodeSearch(*selfStocks);
        lists = std::make_unique<axpeer::QuoteListServer>(peer, quotes->fixture());
    }
    void releaseServers() override
    {
        lists.reset();
        otc.reset();
    }
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(103, function); }
    static QString cell(const axpeer::Request& r, const char* c) { return r.value(QString::fromLatin1(c)); }
    template <class Page>
    Page* open(const char* section, const char* entry, const char* item = nullptr)
    {
        launch({QStringLiteral("trade_default_tab_page=0")});
        return axtest::openFromTradeHome<Page>(*this, section, entry, item);
    }
    axp::View* reachable(const QString& text, bool inButton, const axp::View* other = nullptr) const
    {
        return axtest::reachableControl(*driver, text, inButton, other);
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (!(*it)->isHidden() && (*it)->window())
                return driver->tap(*it);
        return false;
    }
    bool chooseCode(AxNegotiatedOrderPage* page, const QString& code)
    {
        page->codeField()->setText(QString());
        return driver->typeText(page->codeField(), code) &&
               waitFor([&] { return page->security() && page->security()->code() == code; });
    }
    bool retype(axp::TextField* f, const QString& text)
    {
        f->setText(QString());
        const bool typed = driver->typeText(f, text);
        f->resignFirstResponder();
        return typed;
    }
    // The block trade's "确认买入" form with the code typed and its figures shown (its name,
    // a proposed price and what may be bought at it): the form, or null.
    ax::AxDzjyEntrustView* blockBuyPriced(const QString& code)
    {
        ax::AxDzjyEntrustPage* page = open<ax::AxDzjyEntrustPage>("大宗交易", "确认买入");
        ax::AxDzjyEntrustView* form = page ? page->currentForm() : nullptr;
        if (!form || !driver->typeText(form->codeField(), code) ||
            !waitFor([&] { return form->security() && !form->priceField()->text().isEmpty() && !form->availableLabel()->text().isEmpty(); }))
            return nullptr;
        return form;
    }
    // The market page's "股转系统" with two markets in the setting: the list shown, or null.
    ax::AxShareTransferMarketPage* openShareTransfer()
    {
        launch({QStringLiteral("share_transfer_market=A-1c01,B-1c02")});
        if (!waitFor([&] { return showsText(QStringLiteral("行情")); }) || !tapText(QStringLiteral("行情")) ||
            !waitFor([&] { return showsText(QStringLiteral("股转系统")); }) || !tapText(QStringLiteral("股转系统")))
            return nullptr;
        ax::AxShareTransferMarketPage* page = nullptr;
        waitFor([&] { return (page = shown<ax::AxShareTransferMarketPage>()) != nullptr; });
        return page;
    }
    std::unique_ptr<axpeer::OtcQuoteDesk> otc;
    std::unique_ptr<axpeer::QuoteListServer> lists;
};

} // namespace axtest
