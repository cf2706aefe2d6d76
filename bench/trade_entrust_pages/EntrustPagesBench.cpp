// The order page and the holdings page under the loads a customer puts on them.
//
// BM_KeystrokeToRepaintedOrderPage: one keystroke of a customer typing the code
// "600000" (the drop-down's match taken after the sixth digit) and then the price
// "10.05", one key every 40 ms of virtual time while a realtime push with five levels
// of bids and asks arrives every 100 ms; each key (with the pushes due by then) ends in
// a repaint of the whole page. The reference is one bare repaint of the same page.
//
// BM_HoldingsFromThousandPositionsAndDeals: the holdings page built from a titled
// 1,000-position answer (the list's model and table), the day's 1,000 deals joined in,
// the security types and the previous closes of the 1,000 codes, up to the reference
// profit and loss shown. The reference is the decode of the same four answers alone.
//
// Without a network the pages' own requests fail locally; those answers are served
// between iterations, outside the measured time.
#include "common/BenchReference.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "peer/quote/QuoteFixture.h"
#include "platform/Clock.h"
#include "platform/Sandbox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

void serveLocalAnswers()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// --- the order page ------------------------------------------------------------------

std::vector<AxPushRecords> fivePushes()
{
    axpeer::QuoteFixture market;
    std::vector<AxPushRecords> out;
    for (int i = 0; i < 32; ++i) {
        market.step();
        const QByteArray b = market.realtimePush({kPf});
        const AxByteData body = AxByteData::initWith(b.constData(), int(b.size()));
        AxNetEvent ev(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime, &body);
        if (auto d = AxQuotePushDecoders::decode(AxQuotePushFunction::RealTime, ev))
            out.push_back(d->records);
    }
    return out;
}

void BM_KeystrokeToRepaintedOrderPage(benchmark::State& state)
{
    const std::vector<AxPushRecords> pushes = fivePushes();
    axp::ScopedVirtualClock clock;
    axp::Window window;
    auto* page = new AxStockEntrustPage(axp::Rect(0, 0, 320, 504), 0);
    window.addSubview(page);
    const QString code = QStringLiteral("600000"), price = QStringLiteral("10.05");
    AxSearchCodeInfo match;
    match.name = QStringLiteral("鹏丰银行");
    match.code = code;
    match.type = kPf.getCodeType();
    match.exchangeType = QStringLiteral("1");
    // A first cycle so that the page has shown a security and its quotes once.
    page->userSelectedRowWithInfo(match);
    // Without a network no field answer comes: the feed follows the chosen security here.
    page->quoteFeed().follow(page->basicInfo());
    page->quoteFeed().onAutoPushDataArrived(pushes[0]);
    serveLocalAnswers();

    const double refNs = axbench::nsPerCall([&] {
        QImage img = axp::renderToImage(page, 2.0);
        benchmark::DoNotOptimize(img.constBits());
    });

    const int keys = int(code.size() + price.size());
    std::int64_t key = 0, virtualMs = 0, nextPush = 100, pushed = 0;
    double measuredNs = 0;
    for (auto _ : state) {
        const int k = int(key++ % keys);
        if (k == 0) {
            state.PauseTiming();
            serveLocalAnswers();
            page->reset(true);
            state.ResumeTiming();
        }
        const auto t0 = axbench::Clock::now();
        virtualMs += 40;
        clock.clock.advance(40);
        if (k < code.size()) {
            page->codeField()->insertText(code.mid(k, 1));
            if (k == code.size() - 1) {
                page->userSelectedRowWithInfo(match);
                page->quoteFeed().follow(page->basicInfo());
            }
        } else {
            page->priceField()->insertText(price.mid(k - code.size(), 1));
        }
        for (; nextPush <= virtualMs; nextPush += 100)
            page->quoteFeed().onAutoPushDataArrived(pushes[std::size_t(pushed++) % pushes.size()]);
        QImage img = axp::renderToImage(page, 2.0);
        benchmark::DoNotOptimize(img.constBits());
        measuredNs += std::chrono::duration<double, std::nano>(axbench::Clock::now() - t0).count();
    }
    serveLocalAnswers();
    const double perKey = state.iterations() ? measuredNs / double(state.iterations()) : 0;
    state.counters["ours_us"] = perKey / 1000;
    axbench::report(state, perKey, refNs);
    state.counters["pushes"] = double(pushed);
    state.SetLabel("keystroke to repainted order page, 5-level push every 100 ms");
    delete page;
}
BENCHMARK(BM_KeystrokeToRepaintedOrderPage)->Unit(benchmark::kMicrosecond);

// --- the holdings page ---------------------------------------------------------------

constexpr int kPositions = 1000;
constexpr int kDeals = 1000;

QString codeOf(int i) { return QString::number(601000 + i); }

AxByteData bodyOf(AxTablePacket& p) { return *p.pack(); }

struct HoldingAnswers {
    HoldingAnswers()
    {
        for (int i = 0; i < kPositions; ++i) {
            axpeer::QuoteFixture::Security s;
            s.code = AxCodeInfo(codeOf(i), 0x1101);
            s.name = QStringLiteral("持仓%1").arg(i);
            s.prevClose = s.open = s.high = s.low = s.price = 10000 + 7 * i;
            s.tick = 10;
            market.addSecurity(s);
        }
        {
            const QStringList columns = {QStringLiteral("stock_code"),     QStringLiteral("stock_name"),
                                         QStringLiteral("exchange_type"),  QStringLiteral("stock_account"),
                                         QStringLiteral("current_amount"), QStringLiteral("enable_amount"),
                                         QStringLiteral("cost_price"),     QStringLiteral("last_price"),
                                         QStringLiteral("market_value"),   QStringLiteral("income_balance")};
            AxTablePacket p(103, 403);
            p.initTableColumn(columns);
            p.addRowData({QStringLiteral("证券代码"), QStringLiteral("证券名称"), QStringLiteral("市场"), QStringLiteral("股东账号"),
                          QStringLiteral("当前数量"), QStringLiteral("可卖数量"), QStringLiteral("成本价"), QStringLiteral("现价"),
                          QStringLiteral("市值"), QStringLiteral("盈亏")});
            p.addRowData({QStringLiteral("代码"), QStringLiteral("名称"), QString(), QString(), QStringLiteral("持仓"),
                          QStringLiteral("可卖"), QStringLiteral("成本"), QStringLiteral("现价"), QStringLiteral("市值"),
                          QStringLiteral("盈亏")});
            for (int i = 0; i < kPositions; ++i) {
                const double last = (10000 + 7 * i) / 1000.0;
                p.addRowData({codeOf(i), QStringLiteral("持仓%1").arg(i), QStringLiteral("1"), QStringLiteral("A0001"),
                              QString::number(100 * (1 + i % 9)), QString::number(100 * (1 + i % 9)),
                              QString::number(last - 0.2, 'f', 3), QString::number(last, 'f', 3),
                              QString::number(last * 100 * (1 + i % 9), 'f', 2), QString::number(20.0 * (1 + i % 9), 'f', 2)});
            }
            positions = bodyOf(p);
        }
        {
            AxTablePacket p(103, 402);
            p.initTableColumn({QStringLiteral("stock_code"), QStringLiteral("entrust_bs"), QStringLiteral("business_amount"),
                               QStringLiteral("business_price")});
            p.addRowData({QStringLiteral("证券代码"), QStringLiteral("买卖"), QStringLiteral("成交数量"), QStringLiteral("成交价格")});
            p.addRowData({QStringLiteral("代码"), QStringLiteral("买卖"), QStringLiteral("数量"), QStringLiteral("价格")});
            for (int i = 0; i < kDeals; ++i)
                p.addRowData({codeOf((i * 7) % kPositions), i % 2 ? QStringLiteral("2") : QStringLiteral("1"),
                              QStringLiteral("100"), QString::number((10000 + 7 * ((i * 7) % kPositions)) / 1000.0 + 0.01, 'f', 3)});
            deals = bodyOf(p);
        }
        {
            AxTablePacket p(104, 200);
            p.initTableColumn({QStringLiteral("stock_name"), QStringLiteral("stock_code"), QStringLiteral("stock_type"),
                               QStringLiteral("stock_py"), QStringLiteral("stock_key")});
            for (int i = 0; i < kPositions; ++i)
                p.addRowData({QStringLiteral("持仓%1").arg(i), codeOf(i), QString::number(0x1101), QStringLiteral("CC"), codeOf(i)});
            types = bodyOf(p);
        }
        {
            // The field ask of the previous closes (field 2) of every code, as the page sends it.
            AxByteData ask;
            for (int i = 0; i < 16; ++i)
                ask.writeValue(std::uint8_t(0));
            ask.writeValue(std::uint16_t(kPositions));
            ask.writeValue(std::uint16_t(1));
            for (int i = 0; i < kPositions; ++i)
                AxCodeInfo(codeOf(i), 0x1101).writeTo(ask);
            ask.writeValue(std::int8_t(2));
            const QByteArray a(reinterpret_cast<const char*>(ask.bytes().data()), int(ask.bytes().size()));
            const QByteArray answer = market.fieldAnswer(a);
            closes = AxByteData::initWith(answer.constData(), int(answer.size()));
        }
    }
    axpeer::QuoteFixture market;
    AxByteData positions, deals, types, closes;
};

void BM_HoldingsFromThousandPositionsAndDeals(benchmark::State& state)
{
    static HoldingAnswers answers;
    axp::Window window;
    auto* page = new AxTradeHoldingPage(axp::Rect(0, 0, 320, 460));
    window.addSubview(page);
    page->sendRequest(); // the summary; its requests fail locally
    serveLocalAnswers();
    AxTradeQueryOperation deals;
    deals.sendRequestWithSubSysNo(103, 402, 8, nullptr);

    auto decodeAll = [&] {
        auto p = AxTablePacket::initWithStream(answers.positions);
        auto d = AxTradeQueryPacket::initWithStream(&answers.deals);
        AxQurnCodeQuery t(AxFromStream{}, answers.types);
        AxQuoteFieldPacket c(AxFromStream{}, answers.closes);
        benchmark::DoNotOptimize(p->getRowCount());
        benchmark::DoNotOptimize(d->contentRowCount());
        benchmark::DoNotOptimize(t.getRowCount());
        benchmark::DoNotOptimize(c.getAnsFieldData());
    };
    const double refNs = axbench::nsPerCall(decodeAll);

    double measuredNs = 0;
    bool shown = true;
    for (auto _ : state) {
        // The list takes only the answer of the ask it made last: asked here, untimed, as a
        // display asks it; the local failure of that ask comes after the answer and is not it.
        state.PauseTiming();
        page->positionView()->sendRequest();
        const int positionsAsked = AxNetEvent::takeNextEventId() - 1;
        state.ResumeTiming();
        const auto t0 = axbench::Clock::now();
        AxNetEvent positions(103, 403, &answers.positions);
        positions.setSenderId(AxStockPositionView::kListSender);
        positions.setEventID(positionsAsked);
        page->positionView()->onNetResponse(positions);
        // The page takes only the answer of the request it sent last (its event id): the
        // types and the previous closes answer the request made while the answer before
        // them was handled, the last event made then.
        const int typesAsked = AxNetEvent::takeNextEventId() - 1;
        auto dealAnswer = AxTradeQueryPacket::initWithStream(&answers.deals);
        page->tradeQueryOperationDidSuccessResponsePacket(deals, *dealAnswer);
        AxNetEvent types(104, 200, &answers.types);
        types.setSenderId(AxTradeHoldingPage::kTypesSender);
        types.setEventID(typesAsked);
        const int beforeTypes = AxNetEvent::takeNextEventId();
        page->onNetResponse(types);
        const int closesAsked = AxNetEvent::takeNextEventId() - 1;
        AxNetEvent closes(kAxQuoteSubSystemNo, AxQuoteReqType::Field, &answers.closes);
        closes.setSenderId(AxTradeHoldingPage::kPreCloseSender);
        closes.setEventID(closesAsked > beforeTypes ? closesAsked : -1);
        page->onNetResponse(closes);
        measuredNs += std::chrono::duration<double, std::nano>(axbench::Clock::now() - t0).count();
        state.PauseTiming();
        shown = shown && page->positionView()->model().count() == kPositions &&
                page->summary()->topValueLabel()->text() != QStringLiteral("--");
        serveLocalAnswers();
        state.ResumeTiming();
    }
    if (!shown)
        state.SkipWithError("the holdings page did not show the 1,000 positions and the profit and loss");
    const double perBuild = state.iterations() ? measuredNs / double(state.iterations()) : 0;
    state.counters["ours_us"] = perBuild / 1000;
    axbench::report(state, perBuild, refNs);
    state.SetLabel("holdings page from 1,000 positions and 1,000 deals");
    delete page;
}
BENCHMARK(BM_HoldingsFromThousandPositionsAndDeals)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The built package's configuration and pictures, a fresh data folder.
    QTemporaryDir data;
    axp::Sandbox::setup(QStringLiteral(AX_BENCH_BUNDLE_DIR), data.path());
    axp::Screen::main().configure(axp::Size(320, 568), 2.0);
    AxQuotePushDecoders::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
