#pragma once
// The news of all self stocks (information server, 100/50891): the self-stock codes
// joined by "," in one request, pages of `requestNum` items (one more is asked, so a
// further item tells that a next page exists). Reloads on the store's events 4001 to
// 4003. A failed or broken answer shows the transport's error and keeps the items of
// the last good page; only a good answer without items shows "无记录".
//
// Main thread only; the delegate is held weakly.
#include "network/AxNetworkListener.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

namespace ax {

class AxMessage;

class AxInfoListModelDelegate {
public:
    virtual ~AxInfoListModelDelegate() = default;
    virtual void setGettingData(bool on) = 0;
    virtual void listModelChanged() = 0;
};

class AxSelfStocksInfoListModel final : public QObject, public AxNetworkListener {
public:
    static constexpr int kSenderId = 161;
    static constexpr int kStockNewsSender = 160;

    AxSelfStocksInfoListModel();
    ~AxSelfStocksInfoListModel() override;

    void setDelegate(AxInfoListModelDelegate* delegate, QObject* lifetime);
    void setRequestNum(int n) { requestNum_ = n; }
    int requestNum() const { return requestNum_; }
    int beginPosition() const { return beginPosition_; }
    void setBeginPosition(int p) { beginPosition_ = p < 0 ? 0 : p; }
    bool waitingForData() const { return waitForData_; }
    // Items of the last answer (before the cut to a page).
    int postionIndex() const { return postionIndex_; }
    bool hasNextPage() const { return requestNum_ < postionIndex_; }
    bool hasPrePage() const { return beginPosition_ >= 1 && !waitForData_; }

    // The items shown: "title", "group", "filepath", "serial-no", "date-string", "time-string".
    const QList<QVariantMap>& receivedList() const { return receivedList_; }
    // Items grouped into sections of consecutive equal "date-string".
    QList<QList<QVariantMap>> sectionedList() const;

    void requestList();
    void scrollToNextPage();
    void scrollToPrePage();
    bool onNetResponse(AxNetEvent& event) override;
    bool handleMessage(AxMessage& message);

    // Where banners go (the root controller's by default).
    static void setBannerForTesting(std::function<void(const QString&)> banner);
    // "yyyymmdd" to "yyyy/mm/dd"; other lengths unchanged.
    static QString dateString(const QString& date);

private:
    void sendInfoRequest();
    void endWait();
    static void banner(const QString& text);

    AxInfoListModelDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLife_;
    QList<QVariantMap> receivedList_;
    int beginPosition_ = 0;
    int requestNum_ = 20;
    int postionIndex_ = 0;
    bool waitForData_ = false;
    class Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace ax
