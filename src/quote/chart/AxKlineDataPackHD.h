#pragma once
// The K-line store of one chart: the bars of one security in one period (packed as
// received, and as bar objects carrying the ex-rights adjusted prices), the window of
// visible bars, the indicator buffers and parameters, the ex-rights state, and the
// drawing of the chart and its lower pane.
#include "quote/chart/AxChartColors.h"
#include "quote/chart/AxIndicators.h"
#include "quote/chart/AxKlineRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ax {

class AxStockBasicInfo;
class AxChartCanvas;

// What the store tells its host. The store holds it weakly: a destroyed host is never
// called.
class AxKlineDelegate {
public:
    virtual ~AxKlineDelegate() = default;
    // After an ex-rights mode change: re-read the parameters, recompute, redraw.
    virtual void refreshKlineSetting() {}
    // The focused bar and the one before it (null for the first bar).
    virtual void updateKLineData(const StockCompDayData* bar, const StockCompDayData* previous) {}
    // What the chart views report (AxKlineViews.h).
    virtual void requestHistoryData() {}
    virtual void dataChangeByUser() {}
    virtual void userMoveToDirection(std::int64_t) {}
    virtual void changeTabbar(std::int64_t) {}
    virtual void endUpdateKLineData() {}
    // A tap on the ex-rights mark of bar `index` for the event of `day` (YYYYMMDD).
    virtual void chuQuanBtnClicked(std::int64_t index, std::int64_t day) {}
};

// Period codes of the quote protocol.
enum : std::int64_t {
    kPeriodDay = 16, kPeriodWeek = 128, kPeriodMonth = 144, kPeriodMinute1 = 192,
    kPeriodMinute5 = 48, kPeriodMinute15 = 64, kPeriodMinute30 = 80, kPeriodMinute60 = 96,
    kPeriodMinuteOther = 112,
};

// Ex-rights modes.
enum : int { kChuQuanForward = 0, kChuQuanBackward = 1, kChuQuanFixed = 2, kChuQuanNone = 3 };

// The lower pane's indicators.
enum : std::int64_t {
    kIdxVolume = 0, kIdxMACD, kIdxRSI, kIdxWR, kIdxKDJ, kIdxPSY, kIdxBIAS, kIdxASI, kIdxVR,
    kIdxBOLL, kIdxOBV, kIdxDMA, kIdxDMI, kIdxVOL, kIdxCCI, kIdxDealMoney,
};

class AxKlineDataPackHD {
public:
    // Reads every indicator parameter and the colours of the style sheet.
    AxKlineDataPackHD();
    ~AxKlineDataPackHD();
    AxKlineDataPackHD(const AxKlineDataPackHD&) = delete;
    AxKlineDataPackHD& operator=(const AxKlineDataPackHD&) = delete;

    // --- security, period, data ----------------------------------------------------
    const std::shared_ptr<AxStockBasicInfo>& parser() const { return parser_; }
    void setParser(std::shared_ptr<AxStockBasicInfo> p) { parser_ = std::move(p); }
    std::int64_t period() const { return period_; }
    // Another code drops every bar at the next update.
    void setPeriod(std::int64_t period);
    // Merges the bars (oldest first) and recomputes everything.
    void updateWithStockCompdayDatas(std::span<const AxKlinePackedBar> bars);
    // The merge: old and new bars ordered by date into `out`; bars dated 0 and repeated
    // dates of the new bars are passed over; returns the number written.
    static std::int64_t combineNewData(std::span<const AxKlinePackedBar> fresh, std::span<const AxKlinePackedBar> old,
                                       std::vector<AxKlinePackedBar>& out);

    // The newest bar of a day, week or month chart follows today's figures. A day bar
    // takes them whole; the bar of the current week or month keeps its open, takes
    // today's high, low and close where they reach further, and grows by what volume and
    // deal money grew since the figures it includes; a day, week or month without its
    // bar yet gets one made of today's figures, and a window showing the newest bar
    // moves on to it. False when nothing changed (another period, no bars or no trade
    // yet, bars newer than today).
    bool updateWithToday(const AxKlineToday& today);
    // The figures of today that the bars just received include (the newest record known
    // when they came), the base of the growth above; nothing: the next figures are.
    void setTodayIncluded(std::optional<AxKlineToday> today) { todayIncluded_ = today; }

    std::int64_t pointNum() const { return std::int64_t(packed_.size()); }
    std::int64_t memPointNum() const { return memPointNum_; }
    const std::vector<AxKlinePackedBar>& packedBars() const { return packed_; }
    const std::vector<StockCompDayData>& klineDataArr() const { return bars_; }
    std::vector<StockCompDayData>& klineDataArr() { return bars_; }

    // --- window --------------------------------------------------------------------
    std::int64_t baseIndex() const { return baseIndex_; }
    // Clamped to the bars held (-1 without bars).
    void setBaseIndex(std::int64_t a);
    std::int64_t firstIndex() const;
    std::int64_t lastIndex() const { return baseIndex_; }
    std::int64_t hideNum() const { return hideNum_; }
    std::int64_t pillarNum() const { return pillarNum_; }
    std::int64_t leftOffset() const { return leftOffset_; }
    std::int64_t pillarWidth() const { return pillarWidth_; }
    std::int64_t totalWidth() const { return totalWidth_; }
    void setPillarWidth(std::int64_t w);
    void setTotalWidth(std::int64_t w);
    std::int64_t focuseIndex() const { return focusIndex_; }
    void setFocuseIndex(std::int64_t f);

    // --- texts ---------------------------------------------------------------------
    QString timeOfIndex(std::int64_t i) const;
    QString timeOfDate(std::uint64_t date) const;
    // Every bar date, oldest first; nothing without bars.
    std::optional<QStringList> dateList() const;
    std::optional<std::int64_t> preCloseOfIndex(std::int64_t n) const;

    // --- indicators ----------------------------------------------------------------
    void readSysConfig();
    void generateIndicatrix();
    // Computed when first read after the bars changed: a run of older pages merged one
    // after another costs one pass, not one per page.
    const AxIndicatorBuffers& indicators() const
    {
        if (indicatorsStale_)
            refreshIndicators();
        return buf_;
    }
    AxStoreIndicatorParams& params() { return params_; }
    const AxStoreIndicatorParams& params() const { return params_; }
    // Four comma-separated periods; nothing for an empty text.
    void setMAParam(const QString& text);
    // The MA buffer whose period is n.
    const std::vector<float>* getMAData(int n) const;
    // Up to four periods (missing ones 5, 10, 30, 60), written to "ma_param".
    void updateMACurvesWithParams(std::span<const int> periods);

    // --- ex-rights -----------------------------------------------------------------
    const std::vector<ChuQuan>& chuQuanArr() const { return chuQuan_; }
    // Kept in date order, whatever order the answer had.
    void setChuQuanArr(std::vector<ChuQuan> events);
    int chuQuanType() const { return chuQuanType_; }
    void chuQuanWithType(int mode);
    // The picked event only; mode 2 stores the event for the date that follows and
    // answers true (the host then asks for the date).
    bool chuQuanWithType(int mode, const ChuQuan& event);
    // The fixed date: adjusts around the stored event when a bar has exactly that
    // date and answers true; otherwise nothing changes (the previous mode stays).
    bool setSelectedDate(std::int64_t yyyymmdd);
    void fixedChuQuanMake(const ChuQuan& picked);
    std::int64_t selectedChuQuanDate() const { return selectedChuQuanDate_; }
    void resetChuQuanDate();
    void prepareChuQuan();
    void fowardChuQuanMake(const ChuQuan& e);
    void backwardChuQuanMake(const ChuQuan& e);
    const ChuQuan* getLastChuQuan(const ChuQuan& e) const;
    const ChuQuan* getChuQuanData(std::int64_t day) const;
    std::int64_t findClosedChuQuanDate(std::int64_t date) const;
    std::int64_t findClosedChuQuanDateFromToday() const;
    std::int64_t getClosedChuQuanIndexFromDate() const;
    // The date of an ex-rights event at bar n (or between it and the next bar), else 0.
    std::int64_t beChuQuan(std::int64_t n) const;
    // A bar date as YYYYMMDD for comparing with event dates.
    std::int64_t dayOfBarDate(std::uint64_t date) const;
    bool isMinutePeriod() const;

    // --- host ----------------------------------------------------------------------
    void setDelegate(std::weak_ptr<AxKlineDelegate> d) { delegate_ = std::move(d); }
    std::int64_t idxType() const { return idxType_; }
    void setIdxType(std::int64_t t) { idxType_ = t; }
    bool isRequesting() const { return isRequesting_; }
    void setIsRequesting(bool r) { isRequesting_ = r; }
    AxChartColors& colors() { return colors_; }
    const AxChartColors& colors() const { return colors_; }

    // --- drawing (value ranges and panes) --------------------------------------------
    double upLimit() const { return upLimit_; }
    double downLimit() const { return downLimit_; }
    std::uint64_t vvTotal() const { return vvTotal_; }
    void prepareDrawPrice();
    void prepareDrawVolume();
    void prepareDrawDealMoney();
    void drawDayDatasInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawMACurvesInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawMACurve(const std::vector<float>& ma, std::int64_t offset, double x, double y, double w, double h,
                     AxChartCanvas& c);
    void drawMAInfoInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawVolumeChartInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawDealMoneyChartInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawVolumeInIdxRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawPriceCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c, bool background = false);
    void drawVolumeCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c, bool background = false);
    void drawDealMoneyCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c,
                                bool background = false);
    void drawTimeCalInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusPriceLineInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusTimeLineInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusPriceInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusTimeInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawFocusVolumeInRect(double x, double y, double w, double h, AxChartCanvas& c, bool background);
    void drawFocusDealMoneyInRect(double x, double y, double w, double h, AxChartCanvas& c, bool background = false);
    // The ex-rights marks of the visible bars: (bar index, event date, marker frame).
    struct ChuQuanMark { std::int64_t index; std::int64_t date; double x, y, w, h; };
    std::vector<ChuQuanMark> chuQuanMarksInRect(double x, double y, double w, double h) const;
    void drawChuQuanInRect(double x, double y, double w, double h, AxChartCanvas& c);
    static void drawSeperateLine(double x1, double y1, double x2, double y2, AxChartCanvas& c);
    void drawDayInfoDataInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawDayFullInfoDataInRect(double x, double y, double w, double h, AxChartCanvas& c);

    // Lower pane: the range, data and info operations of the pane `idxType` chooses.
    void prepareDrawIndex();
    void drawIndexDataInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void drawIndexInfoInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void prepareDrawData(const std::vector<float>& values, int members);
    void drawData(const std::vector<float>& values, int members, double x, double y, double w, double h,
                  AxChartCanvas& c);
    void drawMACDDataInRect(double x, double y, double w, double h, AxChartCanvas& c);
    void adjustBOLLIdxCal();
    void drawIdxCalInRect(double x, double y, double w, double h, int rows, AxChartCanvas& c);

    // The one rule for volume and amount texts: the volume in hands (in shares for the
    // Hong Kong kinds, whose scale says 股), the amount in currency units.
    bool volumeInShares() const;
    std::int64_t volumeUnit() const;
    double volumeOf(const StockCompDayData& b) const;
    double amountOf(const StockCompDayData& b) const;

    // Curve row of a value in a pane (top y + 1, height h - 3).
    double curveRow(double v, double y, double h) const;
    double barLeft(std::int64_t j, double x) const;

private:
    // The focused bar's figure (`figureOf` the bar, in its amount unit) at the top left of
    // its pane, on a pale ground when `background`; nothing without a focused bar.
    void drawFocusFigure(double (AxKlineDataPackHD::*figureOf)(const StockCompDayData&) const, double x, double y,
                         AxChartCanvas& c, bool background) const;
    void recomputeWidths();
    // New bars wholly older or newer than the bars held, in date order: added at that
    // end, the held bar objects untouched; false (nothing done) for any other merge.
    bool mergeAtAnEnd(std::span<const AxKlinePackedBar> fresh);
    // The current mode applied to the bars as received (after any update or new events).
    void applyChuQuan();
    ChuQuan locatedPick() const;
    void notifyChuQuan();
    void drawDayInfo(double x, double y, double w, double h, AxChartCanvas& c, bool full);
    void drawDataMembers(const std::vector<float>& values, int stride, int members, double x, double y, double h,
                         AxChartCanvas& c);
    void rangeFromMembers(const std::vector<float>& values, int members, std::int64_t startIndex);
    std::int64_t infoIndex() const;

    std::shared_ptr<AxStockBasicInfo> parser_;
    std::weak_ptr<AxKlineDelegate> delegate_;
    std::int64_t period_ = 0;
    std::vector<AxKlinePackedBar> packed_;
    std::vector<AxKlinePackedBar> mergeBuffer_; // kept: a merge allocates nothing new
    std::vector<StockCompDayData> bars_;
    std::optional<AxKlineToday> todayIncluded_;
    std::int64_t memPointNum_ = 0;
    void refreshIndicators() const;
    mutable AxIndicatorBuffers buf_;
    mutable bool indicatorsStale_ = false;
    AxStoreIndicatorParams params_;

    std::int64_t totalWidth_ = 300;
    std::int64_t pillarWidth_ = 4;
    std::int64_t pillarNum_ = 20;
    std::int64_t leftOffset_ = 0;
    std::int64_t baseIndex_ = -1;
    std::int64_t hideNum_ = 0;
    std::int64_t focusIndex_ = -1;
    std::int64_t idxType_ = 0;
    bool isRequesting_ = false;

    double upLimit_ = 0, downLimit_ = 0;
    std::uint64_t vvTotal_ = 0;
    AxChartColors colors_;

    std::vector<ChuQuan> chuQuan_;
    int chuQuanType_ = -1;
    std::optional<ChuQuan> pickedChuQuan_;
    bool pickedOnly_ = false; // the mode applies the picked event alone
    std::int64_t selectedChuQuanDate_ = 0;
};

} // namespace ax
