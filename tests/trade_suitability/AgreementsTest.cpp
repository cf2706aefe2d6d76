// The board agreements on the stock order page's buy, against the peer: the notice, the
// agreement overlay, the signature (262) and the order (302); a signed account skips the
// signing; a signature the counter never confirms sends no order. The e-contract pop-up and
// the electronic-signature agreement (207).
#include "SuitabilityFixture.h"

#include "config/AxConfigration.h"
#include "peer/AxPeer.h"
#include "support/Pump.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/suitability/AxFundSignContractView.h"
#include "peer/startup/StartupServer.h"
#include "platform/ui/Application.h"
#include "support/AgreementReading.h"
#include "trade/suitability/AxSignatureAgreementPage.h"
#include "trade/suitability/AxTradeDelist.h"

using namespace ax;
using namespace axtest;

namespace {

struct BoardAgreements : SuitabilityTest {
    void SetUp() override
    {
        SuitabilityTest::SetUp();
        search = std::make_unique<axpeer::SelfStockServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        // 泽顺银行 stands on the delisting board here.
        axpeer::OrderBook::Security* s = counter->orderBook().security(QStringLiteral("600036"));
        s->plate = QStringLiteral("Z");
        s->delistDate = QStringLiteral("20261231");
        s->warningInfo = QStringLiteral("该股票处于退市整理期");
        rt("trade_enable_delist", QStringLiteral("true"));
        rt("special_block_sh_z", QStringLiteral("退市整理期股票风险揭示书：……"));
        connectBoth();
        login(stockForm());
    }
    void TearDown() override
    {
        quotes.reset();
        search.reset();
        SuitabilityTest::TearDown();
    }
    AxStockEntrustPage* orderPage()
    {
        auto* p = open<AxStockEntrustPage>("stockentrustpage");
        if (!p)
            return nullptr;
        p->setCodeAndExchangeType(QStringLiteral("600036"), QStringLiteral("1"));
        if (!waitFor([&] { return p->availableVolume() > 0; }))
            return nullptr;
        return p;
    }
    // "买入" of one hand, confirmed.
    void buy(AxStockEntrustPage* p)
    {
        p->volumeField()->setText(QStringLiteral("100"));
        ASSERT_TRUE(ui.tap(p->confirmButton()));
        ASSERT_EQ(frontAlertTitle(), QStringLiteral("交易确认"));
        ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    }
    QString account() const
    {
        return S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString());
    }
    std::unique_ptr<axpeer::SelfStockServer> search;
    std::unique_ptr<axpeer::QuoteServer> quotes;
};

} // namespace

TEST_F(BoardAgreements, TheNoticeTheOverlayTheSignatureAndThenTheOrder)
{
    AxStockEntrustPage* p = orderPage();
    ASSERT_TRUE(p);
    buy(p);
    ASSERT_EQ(frontAlertTitle(), QStringLiteral("退市股票通知"));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("股票代码:600036\r 股票名称:泽顺银行\r 最后交易日:20261231\r  该股票处于退市整理期\r"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    AxTradeDelist* delist = AxTradeDelistGate::delistOf(p);
    ASSERT_TRUE(delist && delist->infoView());
    ui.settle();
    ui.record(QStringLiteral("h5-agreement-overlay"));
    auto* text = ui.findByName(QStringLiteral("agreementText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(static_cast<axp::Label*>(text)->text(), QStringLiteral("退市整理期股票风险揭示书：……"));
    EXPECT_EQ(sent(262), 0);
    ASSERT_TRUE(ui.tap(ui.findByName(QStringLiteral("agreementConfirm"))));
    EXPECT_FALSE(delist->infoView());
    ASSERT_TRUE(waitFor([&] { return frontAlertTitle() == QStringLiteral("交易提示"); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 262).last(), "batch_info"), QStringLiteral("1,") + account());
    EXPECT_EQ(counters->agreementOf(account(), 'z'), QStringLiteral("Y"));
    ASSERT_EQ(counter->orderBook().orders().size(), 1u);
    EXPECT_TRUE(frontAlertMessage().startsWith(QStringLiteral("委托请求已提交")));
    ASSERT_TRUE(ui.pressAlertButton(0));

    // Signed now: the notice still shows, the order goes out without a signature. The accepted
    // order cleared the security, so it is handed in again.
    p->setCodeAndExchangeType(QStringLiteral("600036"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0; }));
    buy(p);
    ASSERT_EQ(frontAlertTitle(), QStringLiteral("退市股票通知"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return counter->orderBook().orders().size() == 2u; }));
    EXPECT_EQ(sent(262), 1);
}

TEST_F(BoardAgreements, ASignatureNeverConfirmedOrRefusedSendsNoOrder)
{
    AxStockEntrustPage* p = orderPage();
    ASSERT_TRUE(p);
    const int orders = sent(302);
    buy(p);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    counters->silenceNext(103, 262);
    ASSERT_TRUE(ui.tap(ui.findByName(QStringLiteral("agreementConfirm"))));
    ASSERT_TRUE(waitFor([&] { return sent(262) == 1; }));
    ui.advance(120000); // the request times out
    ASSERT_TRUE(waitFor([&] { return frontAlertTitle() == QStringLiteral("提示"); }));
    EXPECT_EQ(sent(302), orders);
    EXPECT_NE(S::sharedManager().usermodels()->accountModelWithExchangeType(QStringLiteral("1"))->delistAgrStatus,
              QStringLiteral("Y"));
    ASSERT_TRUE(ui.pressAlertButton(0));

    // A refusal in the answer: its text, no order.
    buy(p);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    counters->refuseNext(103, 262, axpeer::Counters::Refusal::DatasetOnly, -1, QStringLiteral("不允许签署"));
    ASSERT_TRUE(ui.tap(ui.findByName(QStringLiteral("agreementConfirm"))));
    ASSERT_TRUE(waitFor([&] { return sent(262) == 2 && frontAlertTitle() == QStringLiteral("提示"); }));
    EXPECT_EQ(sent(302), orders);

    // "取消" on the notice sends nothing.
    ASSERT_TRUE(ui.pressAlertButton(0));
    buy(p);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.settle();
    EXPECT_TRUE(ui.alerts().isEmpty());
    EXPECT_EQ(sent(262), 2);
    EXPECT_EQ(sent(302), orders);
}

TEST_F(BoardAgreements, WithoutTheSettingTheDelistingBoardIsRefused)
{
    rt("trade_enable_delist", QStringLiteral("false"));
    AxStockEntrustPage* p = orderPage();
    ASSERT_TRUE(p);
    const int orders = sent(302);
    buy(p);
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("股票代码:600036\r 股票名称:泽顺银行\r 最后交易日:20261231\r \r不允许进行委托!"));
    EXPECT_EQ(sent(302), orders);
}

TEST(BoardAgreementChoice, SettingsByExchangeAndBoard)
{
    AxConfigration::resetForTesting();
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("special_block_sz_s"), QStringLiteral("深市风险警示"));
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("special_block_sh_s"), QString());
    const QString def = AxTradeDelist::kDefaultPrompt;
    EXPECT_EQ(AxTradeDelist::getMarketTypeWitType(QStringLiteral("2"), true), QStringLiteral("深市风险警示"));
    EXPECT_EQ(AxTradeDelist::getMarketTypeWitType(QStringLiteral("9"), true), QStringLiteral("深市风险警示"));
    EXPECT_EQ(AxTradeDelist::getMarketTypeWitType(QStringLiteral("2"), false), def);
    EXPECT_EQ(AxTradeDelist::getMarketTypeWitType(QStringLiteral("D"), true), QString()); // set, though empty
    EXPECT_EQ(AxTradeDelist::getMarketTypeWitType(QStringLiteral("A"), true), def);
    AxConfigration::resetForTesting();
}

namespace {
struct Signer : AxFundSignContractProtocol {
    int signs = 0;
    void SignContract(AxFundSignContractViewBase*, int tag) override { signs += tag == 1; }
};
} // namespace

// A box cannot be ticked, nor its consent text tapped, before its document has been read
// in the client's reader (its "xxxx" the fund code, never the system's opener); "同意"
// waits for every document read and ticked.
TEST_F(SuitabilityTest, TheContractPopUpAgreesOnlyWhenEveryDocumentIsReadAndAccepted)
{
    axpeer::StartupServer docs(peer);
    ASSERT_TRUE(docs.startHttp());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(docs.httpPort());
    rt("trade_electronic_contract", QStringLiteral("基金合同|%1/econtract/xxxx.html;招募说明书|%1/agreement/nelk.html;坏条目;"
                                                   "风险揭示书|%1/agreement/nelk-risk.html")
                                        .arg(base));
    EXPECT_EQ(AxFundSignContractView::addressWithCode(QStringLiteral("http://peer/xxxx/c.pdf?f=xxxx"), QStringLiteral("00 1")),
              QStringLiteral("http://peer/00%201/c.pdf?f=00%201"));
    Signer signer;
    auto* v = new AxFundSignContractView(axp::Rect(20, 60, 280, 380));
    QPointer<AxFundSignContractView> alive(v);
    v->setDelegate(&signer);
    v->setFundCode(QStringLiteral("001"));
    v->showInFront();
    ui.settle();
    ASSERT_EQ(v->arrayChecks().size(), 3);
    ASSERT_EQ(v->readButtons().size(), 3);
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    // Nothing read: neither the boxes nor the consent texts tick.
    ui.tap(v->arrayChecks()[0]);
    ui.tap(v->arrayChecks()[1]);
    v->onButtonClicked(5); // the third row's consent text
    for (AxCheckBoxWidgets* box : v->arrayChecks())
        EXPECT_FALSE(box->isChecked()) << "a box was ticked before its document was opened";
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    const AgreementWait wait = [&](const std::function<bool()>& done) { return waitFor(done); };
    const QStringList before = axp::Application::sharedApplication().openedURLs();
    ASSERT_TRUE(readAgreement(ui, wait, v->readButtons()[0]));
    EXPECT_EQ(v->openedAddress(), base + QStringLiteral("/econtract/001.html"));
    EXPECT_TRUE(docs.httpRequests().contains(QStringLiteral("/econtract/001.html")));
    EXPECT_EQ(axp::Application::sharedApplication().openedURLs(), before) << "the document went to the system's opener";
    EXPECT_TRUE(v->isRead(0));
    ASSERT_TRUE(ui.tap(v->arrayChecks()[0]));
    EXPECT_TRUE(v->arrayChecks()[0]->isChecked());
    // The first row's consent text unticks its box, and ticks it again.
    axp::View* consent = ui.find(QStringLiteral("已阅读同意上述内容"));
    ASSERT_TRUE(consent && ui.tap(consent->superview()));
    EXPECT_FALSE(v->arrayChecks()[0]->isChecked());
    v->onButtonClicked(1);
    EXPECT_TRUE(v->arrayChecks()[0]->isChecked());
    // Two of three read and ticked: not yet.
    ASSERT_TRUE(readAgreement(ui, wait, v->readButtons()[1]));
    v->onButtonClicked(3);
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    ui.record(QStringLiteral("h5-econtract"));
    v->onPanelButtonClicked(AxFundSignContractView::kAgree); // not yet: nothing
    EXPECT_EQ(signer.signs, 0);
    ASSERT_TRUE(readAgreement(ui, wait, v->readButtons()[2]));
    v->onButtonClicked(5);
    EXPECT_TRUE(v->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(v->buttonOK()));
    EXPECT_EQ(signer.signs, 1);
    ui.settle();
    pump(nullptr, 20);
    EXPECT_FALSE(alive);
}

TEST_F(SuitabilityTest, TheSignatureAgreementAddsTheClientRightOnce)
{
    rt("etc_agreement_doc_details", QStringLiteral("第一条 电子签名。\\n第二条 效力。"));
    rt("etc_agreement_right_tag", QStringLiteral("e"));
    connectBoth();
    login(stockForm());
    auto* p = open<AxSignatureAgreementPage>("signatureAgreement");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->contentArray().size(), 2);
    EXPECT_EQ(p->statusLabel()->text(), QStringLiteral("未签署"));
    EXPECT_FALSE(p->confirmButton()->isEnabled());
    ASSERT_TRUE(ui.tap(p->checkBox()));
    ASSERT_TRUE(p->confirmButton()->isEnabled());
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    // Signed on "确定" of the signing's own confirmation, not on "签署协议".
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage() == QStringLiteral("签署协议:电子签名约定书"); })) << frontAlertMessage().toStdString();
    EXPECT_TRUE(peer.requestsFor(103, 207).isEmpty());
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage() == QStringLiteral("约定书已签署"); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 207).last(), "client_rights"), QStringLiteral("e"));
    EXPECT_TRUE(counters->clientRights().contains(QLatin1Char('e')));
    EXPECT_EQ(p->statusLabel()->text(), QStringLiteral("已签署"));
    EXPECT_EQ(S::sharedManager().usermodels()->authorityStatus, QStringLiteral("1"));
    EXPECT_FALSE(p->confirmButton()->isEnabled());
    EXPECT_EQ(AxSignatureAgreementPage::paragraphsOf(QStringLiteral("a\nb")).size(), 1);
}

// A document that does not load (the reader's failure text on screen) cannot be accepted:
// its box stays clear and held, "同意" stays off, and nothing is signed; once it has loaded
// it can be.
TEST_F(SuitabilityTest, ADocumentThatDoesNotLoadCannotBeAccepted)
{
    axpeer::StartupServer docs(peer);
    ASSERT_TRUE(docs.startHttp());
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/contract/000011.html").arg(axpeer::Peer::refusingPort());
    Signer signer;
    auto* v = new AxFundSignContractView(axp::Rect(20, 60, 280, 380));
    v->setDelegate(&signer);
    v->setFundCode(QStringLiteral("000011"));
    v->setEContractShowType(1);
    v->setContentURL(QStringLiteral("基金合同|") + nowhere +
                     QStringLiteral(";招募说明书|http://127.0.0.1:%1/econtract/000011.html").arg(docs.httpPort()));
    v->showInFront();
    ui.settle();
    ASSERT_EQ(v->arrayChecks().size(), 2);
    const AgreementWait wait = [&](const std::function<bool()>& done) { return waitFor(done); };
    ASSERT_TRUE(readAgreement(ui, wait, v->readButtons()[1]));
    ASSERT_TRUE(ui.tap(v->arrayChecks()[1]));
    ASSERT_TRUE(ui.tap(v->readButtons()[0])); // "阅读" of the contract
    QPointer<AxAgreementReader> reader = v->reader();
    ASSERT_TRUE(reader);
    EXPECT_EQ(v->openedAddress(), nowhere);
    ASSERT_TRUE(axtest::pumpEvents([&] { return !reader->webView()->errorText().isEmpty(); }, 30000)) << "the load never failed";
    EXPECT_FALSE(v->isRead(0));
    ui.tap(v->arrayChecks()[0]);
    EXPECT_FALSE(v->arrayChecks()[0]->isChecked());
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    // Back from the reader, the consent text does not tick it either.
    ASSERT_TRUE(ui.tap(reader->backButton()));
    ui.settle();
    v->onButtonClicked(1); // the contract's consent text
    EXPECT_FALSE(v->arrayChecks()[0]->isChecked());
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    v->onPanelButtonClicked(AxFundSignContractView::kAgree);
    EXPECT_EQ(signer.signs, 0);
    ASSERT_TRUE(ui.tap(v->readButtons()[0])); // read again
    reader = v->reader();
    ASSERT_TRUE(reader);
    // Loaded after all: the document can be accepted.
    reader->webViewDidFinishLoad(reader->webView());
    EXPECT_TRUE(v->isRead(0));
    v->onButtonClicked(1);
    EXPECT_TRUE(v->buttonOK()->isEnabled());
    ui.tap(reader->backButton());
    v->dispose();
}
