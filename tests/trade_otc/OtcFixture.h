#pragma once
// The OTC product channels against the in-process peer: the trade session's counter with
// its default account logged in, the OTC counter and the OPWA back office over one OTC
// book, the product server with the hybrid pages' product list beside it, and the OPWA
// user service; both links up on the virtual clock.
#include "network/AxTradeAnswer.h"
#include "peer/hybrid/ProductListServer.h"
#include "peer/otc/OpwaDesk.h"
#include "peer/otc/OtcBook.h"
#include "peer/otc/OtcCounter.h"
#include "peer/otc/ProductServer.h"
#include "peer/registration/RegistrationServer.h"
#include "trade_session/TradeFixture.h"

namespace axtest {

using OtcCaller = JudgedCaller;

class OtcTest : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        book = std::make_unique<axpeer::OtcBook>();
        otcCounter = std::make_unique<axpeer::OtcCounter>(peer, *counter, *book);
        opwa = std::make_unique<axpeer::OpwaDesk>(peer, *counter, *book);
        productList = std::make_unique<axpeer::ProductListServer>(peer);
        products = std::make_unique<axpeer::ProductServer>(peer);
        registration = std::make_unique<axpeer::RegistrationServer>(peer);
        connectBoth();
        login(stockForm());
    }
    void TearDown() override
    {
        registration.reset();
        products.reset();
        productList.reset();
        opwa.reset();
        otcCounter.reset();
        book.reset();
        TradeSessionTest::TearDown();
    }

    static ax::AxUserTradeInfoModels& session() { return *S::sharedManager().usermodels(); }

    // Sends `p` (stamped first when `stamp`) and waits for its answer.
    std::unique_ptr<OtcCaller> send(const std::shared_ptr<ax::AxTablePacket>& p, bool stamp = false, int sender = 7)
    {
        if (stamp)
            session().setLoginInfoToPacket(*p);
        ax::AxNetEvent ev(p);
        ev.setSenderId(sender);
        auto c = std::make_unique<OtcCaller>();
        C::sendRequest(ev, c.get());
        pump([&] { return c->answered; });
        return c;
    }
    // The last request of (system, function) the peer saw.
    axpeer::Request last(int system, int function) const
    {
        const QList<axpeer::Request> all = peer.requestsFor(system, function);
        return all.isEmpty() ? axpeer::Request{} : all.last();
    }

    std::unique_ptr<axpeer::OtcBook> book;
    std::unique_ptr<axpeer::OtcCounter> otcCounter;
    std::unique_ptr<axpeer::OpwaDesk> opwa;
    std::unique_ptr<axpeer::ProductListServer> productList;
    std::unique_ptr<axpeer::ProductServer> products;
    std::unique_ptr<axpeer::RegistrationServer> registration;
};

} // namespace axtest
