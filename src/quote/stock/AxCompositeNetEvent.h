#pragma once
// The data loader of the single-stock screens. One loader serves one security at a
// time: it builds that security's quote requests (field snapshot, realtime record,
// intraday and history trend, K-line pages, ex-rights, latest ticks, and the field
// snapshot and trend of an overlay security), decodes the answers, merges them into
// the two stores it owns and reports every result to one delegate. It draws nothing.
//
// Every answer belongs to what asked it: only the latest request of a kind counts (a
// second one drops the first), each is asked for a key that must still hold when its
// answer comes (the security; the period of the K-line pages and of their ex-rights
// records; the day of a history trend, which the answer's head names too; the overlaid
// index), and every answer whose data head names another security is ignored. A change
// of security drops the pending requests and moves the push subscription; a change of
// period drops the K-line and ex-rights requests of the old one, and an ex-rights answer
// reports the K-line only while no K-line page of the period waits. A failed K-line or
// ex-rights answer clears the store's requesting mark and tells the delegate, so that a
// chart never waits for ever.
//
// Main thread only. The delegate is held weakly (never called once destroyed).
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkListener.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/chart/AxTrendDataPackHD.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

// The fields every single-stock field request asks for, and those a connect stock adds.
inline constexpr int kStockCommonFieldIds[] = {77, 2, 49, 46, 72, 7, 3, 4, 5, 40, 14, 12, 8, 41, 1, 50, 106};
inline constexpr int kStockConnectFieldIds[] = {6, 120, 31, 17, 121, 44, 42, 18};

class AxByteData;
class AxNetEvent;
class AxQuotePacket;
class AxQuoteFieldAnsData;
class AxBaseRealtimeData;
class AxRealtimeItemRef;
class AxRealtimeRecordRef;
class AxStockOtherData;
class AxStockTickData;
class AxStockCompHistoryData;
class AxCompositeNetEvent;
struct AxTrendHisItem;
class AxAnsHisTrend;

// An ex-rights answer (its Hong Kong form when `hk`) read into K-line records: the code of
// its first block and that block's records; nothing when the answer holds no block.
struct AxExRightsRecords {
    AxCodeInfo code;
    std::vector<ChuQuan> events;
};
std::optional<AxExRightsRecords> axExRightsRecords(const AxByteData& body, bool hk);
// The requests both stock screens send alike: a security's ex-rights records (the Hong
// Kong form when `hk`), and the two fields an overlaid index is drawn from.
std::shared_ptr<AxQuotePacket> axExRightsRequest(const AxCodeInfo& code, bool hk);
std::shared_ptr<AxQuotePacket> axOverlayFieldRequest(const AxCodeInfo& index);
// The field snapshot the classic page and the related blocks page ask for `b`: the
// security, then `overlay` (the classic page's overlaid index, for a stock), then an
// index's companions; the connect fields of a connect stock, the common fields, and an
// option's 117 and 77 when the last code asked is of the option market. With
// `hongKongTwoFields` (the classic page) a last code of the Hong Kong market asks only
// fields 2 and 1 in place of the common ones.
std::shared_ptr<AxQuotePacket> axSnapshotRequest(const AxStockBasicInfo& b, const std::optional<AxCodeInfo>& overlay,
                                                 bool hongKongTwoFields);
// The day's trend of a security: a lead index's with its lead and rise/fall counts, any
// other's plain.
std::shared_ptr<AxQuotePacket> axTrendRequest(const AxCodeInfo& code);
// The latest `count` ticks of a security, and one page of the ticks from a minute on
// (`beginTime`, `queryBegin` ticks into it, `count` at most).
std::shared_ptr<AxQuotePacket> axLatestTicksRequest(const AxCodeInfo& code, int count);
std::shared_ptr<AxQuotePacket> axTickPageRequest(const AxCodeInfo& code, std::int16_t beginTime, std::int32_t queryBegin, int count);
// The codes a security's screen follows by push: the security, and for its realtime
// records an index's companions too (their section turnovers).
QList<AxPushCode> axPushCodesOf(const AxCodeInfo& code, bool index, int pushType);
// A field answer that names `info`'s security (its field 2), read into `info`; the
// answer, or null when it names it not.
const AxQuoteFieldAnsData* axFillFromFieldAnswer(const class AxQuoteFieldPacket& answer, AxStockStaticInfo& info);
// An answer's body, or an empty one when it came without.
AxByteData axBodyOf(AxNetEvent& answer);
// A pushed record when it is a realtime record of `mine`, else null.
AxRealtimeItemRef axRealtimeOfSecurity(const AxPushRecord& record, const AxCodeInfo& mine);

// What the loader reports. Every operation is optional: the defaults do nothing, and
// `cneAutoPushDataArrive` answers false when the delegate does not take pushes (the
// loader then neither forwards them nor re-reads the trend).
class AxCompositeNetEventDelegate : public AxLiveObject {
public:
    virtual void cneDidFinishFieldRequest(AxCompositeNetEvent&, const AxQuoteFieldAnsData&) {}
    // `realtime`: the answer's realtime record (a lead index: its index record);
    // `other`: its other data (null for a lead index).
    virtual void cneDidFinishTrendRequest(AxCompositeNetEvent&, AxTrendDataPackHD&, const AxBaseRealtimeData* realtime,
                                          const AxStockOtherData* other) {}
    virtual void cneDidFinishTrendHisRequest(AxCompositeNetEvent&, AxTrendDataPackHD& day,
                                             const std::vector<AxTrendHisItem>& points) {}
    virtual void cneDidFinishOverlayFieldRequest(AxCompositeNetEvent&, AxTrendDataPackHD&) {}
    virtual void cneDidFinishRealtimeRequest(AxCompositeNetEvent&, const AxBaseRealtimeData&,
                                             const AxStockOtherData&) {}
    virtual void cneDidFinishDetailRequest(AxCompositeNetEvent&, const std::vector<AxStockTickData>&) {}
    virtual void cneDidFinishKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) {}
    // A K-line or ex-rights answer failed: the requesting mark is already cleared.
    virtual void cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) {}
    virtual bool cneAutoPushDataArrive(AxCompositeNetEvent&, const AxPushRecords&) { return false; }
};

class AxCompositeNetEvent final : public AxNetworkListener, public AxAutoPushDelegate {
public:
    // Sender ids of the requests.
    enum SenderId : int {
        kSenderField = 1000, kSenderTrend = 1001, kSenderTrendExt = 1002, kSenderTrendHis = 1003,
        kSenderRealtime = 1004, kSenderRealtimeExt = 1005, kSenderKline = 1006, kSenderDetail = 1007,
        kSenderOverlayField = 1008, kSenderOverlayTrend = 1009, kSenderChuQuan = 1013, kSenderChuQuanHK = 1014,
    };
    // An older page of bars: a kind of its own (sender 1006 on the wire), so that it does
    // not drop a first page that waits.
    static constexpr int kKindKlineOlder = 11006;
    // Seconds between the last trend request and a push that reads the trend again.
    static constexpr std::int64_t kTrendRefreshSeconds = 31;

    AxCompositeNetEvent();
    // Runs clearEvent.
    ~AxCompositeNetEvent() override;
    AxCompositeNetEvent(const AxCompositeNetEvent&) = delete;
    AxCompositeNetEvent& operator=(const AxCompositeNetEvent&) = delete;

    // --- configuration -------------------------------------------------------------
    void setDelegate(AxCompositeNetEventDelegate* d);
    std::int64_t klineRequestNum() const { return klineRequestNum_; }
    void setKlineRequestNum(std::int64_t n) { klineRequestNum_ = n; }
    std::int64_t klinePeriod() const { return klinePeriod_; }
    std::int64_t lastKlineRequest() const { return lastKlineRequest_; }
    std::int64_t lastTrendTime() const { return lastTrendTime_; }
    // The stores of the current security (replaced together with it).
    AxKlineDataPackHD& klineDataPack() { return *klineDataPack_; }
    AxTrendDataPackHD& trendDataPack() { return *trendDataPack_; }
    // The same stores, for the views that draw them.
    const std::shared_ptr<AxKlineDataPackHD>& klineDataPackPtr() const { return klineDataPack_; }
    const std::shared_ptr<AxTrendDataPackHD>& trendDataPackPtr() const { return trendDataPack_; }
    const AxStockStaticInfo& staticInfo() const { return pStaticInfo_; }
    AxStockStaticInfo& staticInfo() { return pStaticInfo_; }
    bool hasStock() const { return hasStock_; }

    // Binds a security; an equal one changes nothing. A different one ends the old
    // halo, empties both stores, drops the pending requests and, while subscribed,
    // moves the push subscription to the new codes.
    void configStock(const AxStockStaticInfo& info);
    const std::shared_ptr<AxStockBasicInfo>& overlayStock() const { return overlayStock_; }
    // A different overlay (or none) drops the requests of the previous one and takes its
    // curve off the trend store: no overlay is drawn until the new index's curve comes.
    void setOverlayStock(std::shared_ptr<AxStockBasicInfo> s);
    void changeOverlay() { sendOverlayFieldRequest(); }
    // Ends pushes, drops pending requests, forgets the last trend time.
    void clearEvent();

    // --- requests --------------------------------------------------------------------
    void sendFieldRequest();
    void sendTrendRequest();
    void sendRealtimeRequest();
    void sendDetailRequest();
    void sendChuQuanRequest();
    void sendOverlayFieldRequest();
    void sendOverlayTrendRequest();
    void sendKlineRequestWithPeriod(std::int64_t period);
    // The next older page, when the last answer was a full page and bars are held.
    void sendKlineHistoryRequest();
    void sendTrendHistoryRequestWithDate(std::int64_t date);

    // --- answers and pushes ------------------------------------------------------------
    bool onNetResponse(AxNetEvent& event) override;
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;

    // The four companion codes of an index (by its exchange).
    static std::vector<AxCodeInfo> companionCodes(std::int16_t codeType);
    // A copy of a record of the class it has (answers and pushes outlive their records).
    static std::shared_ptr<const AxBaseRealtimeData> copyRecord(const AxBaseRealtimeData& r);
    // The trend point a pushed record gives: price, volume and minute, and for an index
    // its lead line and strength (a lead index's yellow line follows them, not the close).
    static AxTrendRealtime trendPointOf(const AxRealtimeItemRef& item);
    // Today's figures a record gives the K-line chart, on the exchange's date by the
    // platform clock.
    static AxKlineToday klineTodayOf(const AxBaseRealtimeData& r);
    // True for the two lead indexes, compared without regard to case.
    static bool isLeadIndex(const QString& code);
    // A past day's trend answer into `day` (parser, previous close, points): the answer
    // head's previous close, else the security's (an option's settlement price).
    static std::vector<AxTrendHisItem> readTrendHistory(const AxAnsHisTrend& a, const AxStockStaticInfo& info,
                                                        AxTrendDataPackHD& day);

private:
    AxCodeInfo codeInfo() const;
    // Sends as the latest request of `kind` (the sender id unless given) for `key`.
    bool send(std::shared_ptr<class AxQuotePacket> packet, int senderId, const QString& key, int kind = 0);
    // What the answers of a kind are asked for.
    QString securityKey() const;
    QString klineKey() const;
    QString overlayKey() const;
    // Whether the answer of `sender`, asked for `asked`, still belongs to the screen.
    bool stillAsked(int sender, const QString& asked) const;
    // A page of bars (first or older) waits for its answer.
    bool klineWaits() const { return answers_.waiting(kSenderKline) || answers_.waiting(kKindKlineOlder); }
    bool answerIsForOtherSecurity(const AxQuotePacket& p) const;
    void resetStores();
    void responseForField(const AxByteData& body);
    void responseForTrend(const AxByteData& body, int senderId);
    void responseForTrendHistory(const AxByteData& body, std::int64_t date);
    void responseForRealtime(const AxByteData& body, bool ext);
    void responseForKline(const AxByteData& body);
    void responseForChuQuan(const AxByteData& body, bool hk);
    void responseForDetail(const AxByteData& body);
    void responseForOverlayField(const AxByteData& body);
    void responseForOverlayTrend(const AxByteData& body);
    void failKline();
    // A record of the security: the newest figures, which the K-line bars follow.
    void noteToday(const AxBaseRealtimeData* r);
    void noteToday(const AxRealtimeRecordRef& r);
    void registerPush();
    AxCompositeNetEventDelegate* delegate() const { return delegate_.get(); }

    AxStockStaticInfo pStaticInfo_;
    bool hasStock_ = false;
    std::shared_ptr<AxKlineDataPackHD> klineDataPack_;
    std::int64_t klineRequestNum_ = 90;
    std::int64_t lastKlineRequest_ = 0;
    std::shared_ptr<AxTrendDataPackHD> trendDataPack_;
    // The security's newest figures (trend answers and pushes): what a K-line answer
    // arriving now includes, and what its newest bar follows.
    std::optional<AxKlineToday> lastToday_;
    std::int64_t lastTrendTime_ = 0;
    std::shared_ptr<AxStockBasicInfo> overlayStock_;
    std::int64_t klinePeriod_ = 0;
    AxWeakRef<AxCompositeNetEventDelegate> delegate_;
    bool subscribed_ = false;
    AxQuoteAnswers answers_{this};
};

} // namespace ax
