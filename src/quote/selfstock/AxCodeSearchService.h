#pragma once
// The code search: every change of the typed text asks the mobile access server
// (104/200) for matching securities, puts the matching hot keys in front of the
// server's rows and hands the list to the delegate. Each query has its own sender id
// (1000 to 10000 in turn); an answer with an id below the latest one sent is stale and
// dropped, so only the answer to the latest text is ever delivered; a query still out
// when the next text comes is dropped at the transport. Also runs the two
// site commands (".help.site.quote", ".help.site.trade") and renders results as JSON.
//
// Main thread only. The delegate is held weakly; the service withdraws from the
// transport when destroyed, so no answer reaches it afterwards.
#include "network/AxNetworkListener.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/selfstock/AxSearchCodeInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace ax {

class AxCodeSearchServiceDelegate {
public:
    virtual ~AxCodeSearchServiceDelegate() = default;
    // The result of the latest search: hot keys first, then securities; empty when
    // nothing was found or the text was empty.
    virtual void searchResultWithArray(const QList<AxSearchResult>& results) = 0;
};

class AxCodeSearchService final : public QObject, public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kFirstSenderId = 1000;
    static constexpr int kLastSenderId = 10000;
    static constexpr int kQuoteSiteSender = 101;
    static constexpr int kTradeSiteSender = 102;

    AxCodeSearchService();
    ~AxCodeSearchService() override;

    void setDelegate(AxCodeSearchServiceDelegate* delegate, QObject* lifetime);
    void setHaveHotKeyResult(bool on) { haveHotKeyResult_ = on; }
    bool haveHotKeyResult() const { return haveHotKeyResult_; }
    void setSearchMarketType(std::int32_t type) { searchMarketType_ = type; }
    std::int32_t searchMarketType() const { return searchMarketType_; }

    void searchWithText(const QString& text);
    // The text searched last no longer stands (its field was emptied by the view itself):
    // its query is dropped and nothing is delivered for it.
    void stopSearch();
    void toolForSearchServerSite(const QString& command);
    bool onNetResponse(AxNetEvent& event) override;

    static QString jsonStringWithArray(const QList<AxSearchCodeInfo>& list);

    const QString& searchText() const { return searchText_; }
    std::int32_t latestSenderId() const { return latestSenderId_; }
    std::int32_t nextSenderId() const { return searchViewSenderId_; }

private:
    void deliver(const QList<AxSearchResult>& results);

    QString searchText_;
    std::int32_t searchViewSenderId_ = kFirstSenderId;
    std::int32_t latestSenderId_ = 0;
    std::int32_t searchMarketType_ = 0;
    bool haveHotKeyResult_ = false;
    AxCodeSearchServiceDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLife_;
    // The code queries, one kind: asked for the text searched.
    static constexpr int kSearchKind = kFirstSenderId;
    AxQuoteAnswers answers_{this};
};

} // namespace ax
