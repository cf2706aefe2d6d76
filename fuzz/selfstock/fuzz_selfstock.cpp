// What the self stocks read from outside: the "my_stocks" / "last_browse" list text
// (settings the server's parameter update may write) read and written back, and the
// answers of the self-stock download, the self-stock news and the code query read
// through every getter the client uses.
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "quote/selfstock/AxSelfStockPackets.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockSync.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const int n = static_cast<int>(size);
    // The list text, both ways: what is written reads back as the same entries.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), n);
    const QList<ax::AxCodeInfo> list = ax::AxSelfStockStore::stocksOfListText(text);
    const QString again = ax::AxSelfStockStore::listTextOfStocks(list);
    if (ax::AxSelfStockStore::stocksOfListText(again) != list) {
        // A code holding "," or a hyphen cannot round-trip; everything else must.
        bool odd = false;
        for (const ax::AxCodeInfo& c : list)
            odd = odd || c.getCode().contains(QLatin1Char(',')) || c.getCode().contains(QLatin1Char('-')) ||
                  c.getCode() != c.getCode().trimmed();
        if (!odd)
            std::abort();
    }

    const ax::AxByteData body = ax::AxByteData::initWith(data, n);
    ax::AxNetEvent event(104, 227, &body);
    (void)ax::AxSelfStockSync::readDownload(event);
    (void)ax::AxSelfStockSync::isUploadSuccess(event);

    ax::AxStocksInfoPacket news(ax::AxFromStream{}, body);
    for (int r = 1; r < news.getRowCount(); ++r) {
        news.locateRow(r);
        (void)news.getTitle();
        (void)news.getIndexNo();
        (void)news.getSendDate();
        (void)news.getSendTime();
        (void)news.getErrorInfo();
    }
    ax::AxQurnCodeQuery query(ax::AxFromStream{}, body);
    for (int r = 1; r < query.getRowCount(); ++r) {
        query.locateRow(r);
        (void)query.getStockCode();
        (void)query.getStockType();
        (void)query.getStockName();
        (void)query.getStockPy();
    }
    return 0;
}
