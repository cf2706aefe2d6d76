/* Reference values of the indicators the reference library shares with the chart
 * engine, on a fixed seeded 300-bar series. The series is printed with the values,
 * so the tests read both from one table and never regenerate the series. */
#include "ta_libc.h"
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#define N 300

static uint64_t seed = 0x2545F4914F6CDD1DULL;
static double unit(void) { /* xorshift64*, uniform in [0, 1) */
    seed ^= seed >> 12; seed ^= seed << 25; seed ^= seed >> 27;
    return (double)((seed * 2685821657736338717ULL) >> 11) / 9007199254740992.0;
}

static void put(double v) {
    if (isnan(v)) printf(",nan"); else printf(",%.10g", v);
}

int main(void) {
    static double op[N], hi[N], lo[N], cl[N], vol[N], clu[N];
    static long long date[N];
    long long c = 10000;
    int y = 2024, m = 1, d = 1;
    for (int i = 0; i < N; ++i) {
        long long o = c + (long long)((unit() - 0.5) * 120);
        long long nc = c + (long long)((unit() - 0.5) * 400);
        if (nc < 1000) nc = 1000;
        long long h = (o > nc ? o : nc) + (long long)(unit() * 150);
        long long l = (o < nc ? o : nc) - (long long)(unit() * 150);
        op[i] = (double)o; hi[i] = (double)h; lo[i] = (double)l; cl[i] = (double)nc;
        clu[i] = (double)nc / 1000.0;
        vol[i] = (double)(100000 + (long long)(unit() * 900000));
        date[i] = (long long)y * 10000 + m * 100 + d;
        if (++d > 28) { d = 1; if (++m > 12) { m = 1; ++y; } }
        c = nc;
    }
    enum { SMA5, SMA10, SMA30, MACD, MACDS, MACDH, RSI6, RSI12, RSI24, WR14, WR28,
           STK, STD, OBV, BBU, BBM, BBL, COLS };
    static double out[COLS][N];
    for (int k = 0; k < COLS; ++k) for (int i = 0; i < N; ++i) out[k][i] = NAN;
    TA_Initialize();
    int beg, nb;
    static double t1[N], t2[N], t3[N];
#define SHIFT(col, src) for (int i = 0; i < nb; ++i) out[col][beg + i] = src[i]
    const int sma[3] = {5, 10, 30};
    for (int k = 0; k < 3; ++k) { TA_SMA(0, N - 1, cl, sma[k], &beg, &nb, t1); SHIFT(SMA5 + k, t1); }
    TA_MACD(0, N - 1, clu, 12, 26, 9, &beg, &nb, t1, t2, t3);
    SHIFT(MACD, t1); SHIFT(MACDS, t2); SHIFT(MACDH, t3);
    const int rsi[3] = {6, 12, 24};
    for (int k = 0; k < 3; ++k) { TA_RSI(0, N - 1, cl, rsi[k], &beg, &nb, t1); SHIFT(RSI6 + k, t1); }
    TA_WILLR(0, N - 1, hi, lo, cl, 14, &beg, &nb, t1); SHIFT(WR14, t1);
    TA_WILLR(0, N - 1, hi, lo, cl, 28, &beg, &nb, t1); SHIFT(WR28, t1);
    /* K = (RSV + 2K)/3 is an EMA with alpha 1/3, that is of period 5 */
    TA_STOCH(0, N - 1, hi, lo, cl, 9, 5, TA_MAType_EMA, 5, TA_MAType_EMA, &beg, &nb, t1, t2);
    SHIFT(STK, t1); SHIFT(STD, t2);
    TA_OBV(0, N - 1, cl, vol, &beg, &nb, t1); SHIFT(OBV, t1);
    TA_BBANDS(0, N - 1, cl, 20, 2.0, 2.0, TA_MAType_SMA, &beg, &nb, t1, t2, t3);
    SHIFT(BBU, t1); SHIFT(BBM, t2); SHIFT(BBL, t3);
    TA_Shutdown();

    printf("i,date,open,high,low,close,volume,sma5,sma10,sma30,macd,macdsignal,macdhist,"
           "rsi6,rsi12,rsi24,willr14,willr28,stochk,stochd,obv,bbupper,bbmiddle,bblower\n");
    for (int i = 0; i < N; ++i) {
        printf("%d,%lld,%.0f,%.0f,%.0f,%.0f,%.0f", i, date[i], op[i], hi[i], lo[i], cl[i], vol[i]);
        for (int k = 0; k < COLS; ++k) put(out[k][i]);
        printf("\n");
    }
    return 0;
}
