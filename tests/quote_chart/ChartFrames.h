#pragma once
// Frames composed from the store operations the way the landscape chart lays them out,
// for the drawing tests, the golden images and the benchmark; and a seeded series.
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/chart/AxTrendDataPackHD.h"

#include <cstdint>
#include <vector>

namespace charttest {

// A seeded random walk of day bars around 10.00 (thousandths).
inline std::vector<ax::AxKlinePackedBar> walkBars(int count, std::uint64_t seed = 0x9E3779B97F4A7C15ull)
{
    auto next = [&] {
        seed ^= seed >> 12;
        seed ^= seed << 25;
        seed ^= seed >> 27;
        return double((seed * 2685821657736338717ull) >> 11) / 9007199254740992.0;
    };
    std::vector<ax::AxKlinePackedBar> out;
    std::int64_t c = 10000;
    for (int i = 0; i < count; ++i) {
        const std::int64_t o = c + std::int64_t((next() - 0.5) * 120);
        std::int64_t nc = c + std::int64_t((next() - 0.5) * 400);
        if (nc < 1000)
            nc = 1000;
        ax::AxKlinePackedBar b;
        b.date = std::uint64_t(2000 + i / 336) * 10000 + std::uint64_t((i / 28) % 12 + 1) * 100 + std::uint64_t(i % 28 + 1);
        b.open = o;
        b.close = nc;
        b.high = std::max(o, nc) + std::int64_t(next() * 150);
        b.low = std::min(o, nc) - std::int64_t(next() * 150);
        b.total = 100000 + std::int64_t(next() * 900000);
        b.money = b.total * nc / 1000000;
        out.push_back(b);
        c = nc;
    }
    return out;
}

// 568 x 300: candles with MA curves and the price scale on top, the time strip, and the
// lower pane of the store's idxType.
inline void drawLandscapeKline(ax::AxKlineDataPackHD& s, ax::AxChartCanvas& c)
{
    const double chartW = 528, priceH = 190, lowerY = 205, lowerH = 95;
    s.setTotalWidth(std::int64_t(chartW));
    ax::AxKlineDataPackHD::drawSeperateLine(0, priceH + 0.5, chartW, priceH + 0.5, c);
    ax::AxKlineDataPackHD::drawSeperateLine(0, lowerY + 0.5, chartW, lowerY + 0.5, c);
    if (s.baseIndex() >= 0) {
        s.prepareDrawPrice();
        s.drawDayDatasInRect(0, 12, chartW, priceH - 12, c);
        s.drawMACurvesInRect(0, 12, chartW, priceH - 12, c);
        s.drawPriceCalInRect(chartW, 12, 40, priceH - 12, 4, c);
        s.drawChuQuanInRect(0, 12, chartW, priceH - 12, c);
        s.drawFocusPriceLineInRect(0, 12, chartW, priceH - 12 + 60, c);
        s.drawFocusPriceInRect(0, 12, chartW, priceH - 12, c);
    }
    s.drawMAInfoInRect(0, 0, chartW, 12, c);
    s.drawTimeCalInRect(0, priceH, chartW, 15, c);
    s.drawFocusTimeInRect(0, priceH, chartW, 15, c);
    if (s.baseIndex() >= 0) {
        s.prepareDrawIndex();
        s.drawIndexDataInRect(0, lowerY + 10, chartW, lowerH - 10, c);
    }
    s.drawIndexInfoInRect(0, lowerY, chartW, 10, c);
    if (s.idxType() == ax::kIdxVolume)
        s.drawVolumeCalInRect(chartW, lowerY + 10, 40, lowerH - 10, 2, c);
    else if (s.idxType() != ax::kIdxDealMoney)
        s.drawIdxCalInRect(chartW, lowerY + 10, 40, lowerH - 10, 2, c);
}

// `count` minutes of a day around `pre` with cumulative volume.
inline std::vector<ax::AxTrendAnsItem> walkMinutes(int count, std::uint32_t pre = 10000)
{
    std::vector<ax::AxTrendAnsItem> out;
    std::uint32_t total = 0;
    double p = pre;
    std::uint64_t seed = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < count; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        p += (double((seed >> 33) % 1000) / 1000.0 - 0.48) * 20;
        total += 1000 + std::uint32_t((seed >> 20) % 50000);
        out.push_back({std::uint32_t(p), total});
    }
    return out;
}

} // namespace charttest
