#pragma once
// A fresh settings store per test, and bar builders.
#include "config/AxConfigration.h"
#include "platform/TextValues.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>
#include <vector>

namespace charttest {

struct ChartTest : ::testing::Test {
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
    }
    void TearDown() override { ax::AxConfigration::resetForTesting(); }
    static QString setting(const char* key)
    {
        return axp::stringValue(ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)));
    }
    axtest::TestSandbox sandbox;
};

inline ax::AxKlinePackedBar bar(std::uint64_t date, std::int64_t o, std::int64_t h, std::int64_t l, std::int64_t c,
                                std::int64_t vol = 1000, std::int64_t money = 0)
{
    ax::AxKlinePackedBar b;
    b.date = date;
    b.open = o;
    b.high = h;
    b.low = l;
    b.close = c;
    b.total = vol;
    b.money = money;
    return b;
}

// Day bars dated 20200101 + i (28-day months), close = base + i.
inline std::vector<ax::AxKlinePackedBar> dayBars(int from, int count, std::int64_t base = 10000)
{
    std::vector<ax::AxKlinePackedBar> out;
    for (int i = from; i < from + count; ++i) {
        const int y = 2000 + i / (12 * 28), m = (i / 28) % 12 + 1, d = i % 28 + 1;
        const std::int64_t c = base + i;
        out.push_back(bar(std::uint64_t(y) * 10000 + std::uint64_t(m) * 100 + std::uint64_t(d), c - 5, c + 20, c - 20, c,
                          1000 + i));
    }
    return out;
}

// Bars with only the close (and the volume) set; open = previous close.
inline std::vector<ax::AxKlinePackedBar> closes(std::initializer_list<std::int64_t> cs,
                                                std::initializer_list<std::int64_t> vols = {})
{
    std::vector<ax::AxKlinePackedBar> out;
    std::int64_t prev = *cs.begin();
    auto v = vols.begin();
    int i = 0;
    for (auto c : cs) {
        out.push_back(bar(20200101 + std::uint64_t(i++), prev, std::max(prev, c), std::min(prev, c), c,
                          v != vols.end() ? *v++ : 1000));
        prev = c;
    }
    return out;
}

} // namespace charttest
