#pragma once
// The fifteen technical indicators of the K-line chart: their parameters (settings
// keys, defaults, limits), the buffers they fill (one element of `members` floats per
// bar) and their computation over the bars.
#include "quote/chart/AxKlineRecords.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ax {

// One settings key of the indicator parameters.
struct AxIndicatorParamSpec {
    const char* key;
    int count;
    std::array<int, 3> defaults;
    std::array<int, 3> lo;
    std::array<int, 3> hi;
};

// Reads `spec.key`: too few parts writes the default text back and takes the defaults;
// otherwise the leading integers are clamped into the limits and, when one had to be
// clamped, every value is written back. Only this key is ever written.
std::array<int, 3> readIndicatorParam(const AxIndicatorParamSpec& spec);

// The parameters every store shares (read by any store, used by all).
struct AxSharedIndicatorParams {
    std::array<int, 3> rsi{6, 12, 24};
    std::array<int, 2> wr{14, 28};
    std::array<int, 2> psy{12, 6};
    std::array<int, 3> bias{6, 12, 24};
    int vr = 24;
    std::array<int, 2> boll{20, 2};
    std::array<int, 3> dma{10, 50, 10};
    std::array<int, 2> dmi{14, 7};
    std::array<int, 2> volhs{5, 10};
    int cci = 14;
    static AxSharedIndicatorParams& shared();
};

// The parameters each store holds itself.
struct AxStoreIndicatorParams {
    std::array<std::int64_t, 4> ma{5, 10, 30, 0};
    std::int64_t macdS = 12, macdL = 26, macdA = 9;
    std::int64_t kdjR = 9, kdjK = 3, kdjD = 3;
};

namespace indicator_specs {
extern const AxIndicatorParamSpec ma, macd, kdj, rsi, wr, psy, bias, vr, boll, dma, dmi, volhs, cci;
}

// Buffers, each `members` floats per bar at the bar's index.
struct AxIndicatorBuffers {
    std::vector<float> ma1, ma2, ma3, ma4;   // 1
    std::vector<float> macd;                 // DIF, DEA, bar
    std::vector<float> rsi;                  // 3
    std::vector<float> wr;                   // 2
    std::vector<float> kdj;                  // K, D, J
    std::vector<float> psy;                  // PSY, PSYMA
    std::vector<float> boll;                 // MID, UPPER, LOWER
    std::vector<float> bias;                 // 3
    std::vector<float> asi;                  // ASI, ASIMA
    std::vector<float> vr;                   // 1
    std::vector<float> obv;                  // 1
    std::vector<float> dma;                  // DDD, AMA
    std::vector<float> dmi;                  // PDI, MDI, ADX, ADXR
    std::vector<float> dmiDi;                // +DM, -DM, DX, TR
    std::vector<float> volhs;                // 2
    std::vector<float> cci;                  // 1
    std::vector<float> cciTemp;              // TP, dev, |dev|, unused

    // Sizes every buffer for `bars` bars (capacity grows only when needed).
    void resize(std::size_t bars);
};

// Recomputes every buffer for `bars`. `layoutType` 3 (Hong Kong index)
// counts OBV in deal money, every other kind in volume.
void generateIndicators(std::span<const StockCompDayData> bars, const AxStoreIndicatorParams& own,
                        const AxSharedIndicatorParams& shared, int layoutType, AxIndicatorBuffers& out);

} // namespace ax
