#pragma once
// The list side of the quote server on the test peer: a ranking engine over its
// securities (general sort 5003, custom sorts 5009/5011/5012/5015/5016 — a custom
// sort that names one block alone ranks that block's members — the layered
// market's sort 5021 with 64-bit widths, A/H sorts 5020 and the simple A/H list on
// system 104), and the code tables (0x040A and the full or update table 0x13EC).
//
// The securities are the quote fixture's, to which the server adds its own set: fifty
// Shanghai stocks, A/H pairs, a block market, an option series and the tiers of a
// layered market. The fixture is the one market state: rows read their prices and
// volumes from it at every answer, so that a ranking shows what the realtime answers
// and pushes of the same moment show. Every answer is written from the byte layouts
// with the peer's own encoders (QuoteWire.h).
#include "peer/AxPeer.h"
#include "peer/quote/QuoteFixture.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <map>
#include <vector>

namespace axpeer {

class QuoteListServer {
public:
    struct Row {
        ax::AxCodeInfo code;
        QString name;
        std::int64_t prevClose = 0;
        std::int64_t price = 0;
        std::int64_t volume = 0;
        std::int64_t amount = 0;
        std::int64_t marker = 0;          // tier of a layered-market security, 0 none
        ax::AxCodeInfo underlying;        // options: the underlying's option-form code
        std::int32_t expiry = 0;          // options: yyyymm
        std::vector<ax::AxCodeInfo> members; // blocks: the member securities
        // Blocks, from the members at each refresh: the leading riser and faller and
        // their changes in tenths of a percent.
        ax::AxCodeInfo riser, faller;
        QString riserName, fallerName;
        std::int32_t riserRange = 0, fallerRange = 0;
        std::map<int, std::int64_t> listing; // auction items: the listing fields (ids below 0)
    };
    struct Pair {
        ax::AxCodeInfo a, h;
    };
    struct CodeChange {
        ax::AxCodeInfo code;
        QString name;
        std::uint8_t flag = 1; // 1 add, 2 replace, 3 delete
    };

    // Column ids of the ranking engine.
    static constexpr int kColChangePercent = 10057; // (price - previous close) / previous close, 1/10000
    static constexpr int kColPrice = 10049;
    static constexpr int kColVolume = 10050;
    static constexpr int kColAmount = 10051;
    // The block market and the layered market's tier types.
    static constexpr std::uint16_t kBlockMarket = 0x1E00;
    static constexpr std::uint16_t kLayerTypeBase = 0x1C01; // tier 1 0x1C01, tier 2 0x1C02
    static constexpr std::uint16_t kOptionSeriesType = 0x7000;

    // Registers the handlers on `peer` and adds the list's securities to `fixture` (both
    // must outlive the server).
    QuoteListServer(Peer& peer, QuoteFixture& fixture);
    ~QuoteListServer();
    QuoteListServer(const QuoteListServer&) = delete;
    QuoteListServer& operator=(const QuoteListServer&) = delete;

    const std::vector<Row>& rows() const
    {
        refresh();
        return rows_;
    }
    const std::vector<Pair>& pairs() const { return pairs_; }
    const Row* find(const ax::AxCodeInfo& code) const;

    // The answer body for a list request of `function` with ask `ask`.
    std::optional<QByteArray> answerBody(int function, const QByteArray& ask) const;

    // The ranking engine: rows of `marketType` (or the given codes), ranked by column,
    // then the page [begin, begin + count).
    std::vector<const Row*> rank(std::uint16_t marketType, const std::vector<ax::AxCodeInfo>& codes, int column,
                                 bool largestFirst, int begin, int count) const;
    static std::int64_t valueOf(const Row& r, int column);

    // Adds `count` blocks to the block market, each ranked below every block before it.
    void addBlocks(int count);
    // Fault: general sort bodies get three bytes more than their rows.
    void setGeneralSortCut(bool on) { generalSortCut_ = on; }
    // Code table: changes the next update table carries (a request that names a
    // market with the checksum the peer holds gets an update).
    void addCodeTableChange(const CodeChange& c) { changes_.push_back(c); }
    static constexpr std::int32_t kTableCrc = 20240601;

private:
    // Prices, volumes and amounts of the rows as the fixture holds them now.
    void refresh() const;
    QByteArray generalSort(const QByteArray& ask) const;
    QByteArray customSort(int function, const QByteArray& ask) const;
    QByteArray layerSort(const QByteArray& ask) const;
    QByteArray ahSort(const QByteArray& ask) const;
    QByteArray simpleAH(const QByteArray& ask) const;
    QByteArray initInfo(const QByteArray& ask) const;
    QByteArray initData(const QByteArray& ask) const;

    Peer& peer_;
    QuoteFixture& fixture_;
    mutable std::vector<Row> rows_;
    std::vector<Pair> pairs_;
    std::vector<CodeChange> changes_;
    bool generalSortCut_ = false;
};

} // namespace axpeer
