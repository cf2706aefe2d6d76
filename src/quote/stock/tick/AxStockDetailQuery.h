#pragma once
// The full-screen tick page of one security: its base fields, the latest ticks kept
// current by quote pushes, and the list's time query served by minute-page requests.
// A time query ends the push subscription (a query page shows no pushed ticks); the
// next latest-ticks answer starts it again. Only the latest request of a kind counts,
// and its answer only while the list is as it was asked: latest ticks never replace a
// page of the time query (nor subscribe the pushes it stopped), and a query page only
// lands on the page of the query that asked it.
//
// Failed answers are dropped before anything is decoded; a failed query page still
// clears the list's loading mark, so the list can page again.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxAutoPushManager.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/stock/tick/AxDetailView.h"

#include <QVariant>
#include <vector>

namespace ax {

class AxStockDetailQuery : public AxViewPage, public AxDetailDelegate, public AxAutoPushDelegate {
    Q_OBJECT
public:
    enum SenderId : int { kSenderField = 100000, kSenderLatest = 100001, kSenderQuery = 100002 };
    static constexpr int kLatestCount = 60;

    explicit AxStockDetailQuery(const axp::Rect& frame = axp::Rect());
    ~AxStockDetailQuery() override;

    // The component's creator: the security under "codeInfo" (an AxCodeInfo, or a map
    // with "code" and "type"/"codeType"); null without one.
    static AxStockDetailQuery* createStockDetailQueryPage(const QVariant& params);

    // Entries: AxCodeInfo or a shared AxStockBasicInfo (in a QVariant).
    void setCodeList(const QVariantList& list, int index);
    void setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& info);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return staticInfo_.basicInfoPtr(); }
    const AxStockStaticInfo& staticInfo() const { return staticInfo_; }
    void preCodePress();
    void nextCodePress();
    bool previousEnabled() const { return codeIndex_ > 0; }
    bool nextEnabled() const { return codeIndex_ + 1 < switchCodeList_.size(); }

    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    int menuStatus() const override { return 2; }
    void componentDidDisplay() override { sendRequest(); }
    void componentDidDisappear() override {}
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxStockDetailQuery>(sel) || AxViewPage::respondsTo(sel); }

    // AxDetailDelegate
    void userClickedOnDetailTicket() override;
    void sendDetailRequest() override;
    void sendDetailRequestfromBeginTime(std::int16_t beginTime, std::int32_t queryBegin) override;

    // AxAutoPushDelegate
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;

    AxDetailView* detailView() const { return detailView_; }
    AxDetailView* simpleDetailView() const { return simpleDetailView_; }
    bool pushSubscribed() const { return subscribed_; }

private:
    static std::shared_ptr<AxStockBasicInfo> stockOf(const QVariant& entry);
    void codeChanged(const QVariant& entry);
    void showSecurity();
    AxCodeInfo codeInfo() const;
    void send(std::shared_ptr<class AxQuotePacket> p, int senderId);
    void sendFieldRequest();
    void responseForField(const AxByteData& body);
    void responseForDetails(const AxByteData& body);
    void responseForQueryDetails(const AxByteData& body);
    void registerPush();
    void unregisterPush();
    bool inQuery() const { return detailView_ && detailView_->isQueryDetail(); }
    // What the answers of a kind belong to, as the list stands now.
    QString keyOf(int senderId) const;

    AxStockStaticInfo staticInfo_;
    QVariantList switchCodeList_;
    int codeIndex_ = 0;
    AxDetailView* detailView_ = nullptr;
    AxDetailView* simpleDetailView_ = nullptr;
    bool subscribed_ = false;
    AxQuoteAnswers answers_{this};
};

} // namespace ax

