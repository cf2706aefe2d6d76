#pragma once
// The one way a page runs a generic query: the operation stamps the logged-in account on
// the record, adds the default paging fields, sends it, and splits the titled answer into
// the columns a list shows (short titles, trimmed values) and those a detail view shows
// (full titles, values as sent). Its owner keeps it alive while the query runs; the
// delegate is held weakly and never called once destroyed.
//
// Its answer counts only for its latest query and only while the account that asked it is
// the one logged in (widgets/form/AxFormAnswers): a query asked again, with other
// conditions or of another function, makes every earlier answer late, and a late one is
// dropped, whatever function it carries.
//
// Requests that carry the session (the trade password among the columns) travel only
// over the TLS link: a query addressed to a system the transport would route over plain
// TCP is sent on the TLS link, and refused when that link is down.
#include "trade/session/AxTitledQuery.h"
#include "network/AxNetworkListener.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "widgets/form/AxFormAnswers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace ax {

class AxNetEvent;
class AxTradeQueryOperation;

class AxTradeQueryOperationDelegate : public AxLiveObject {
public:
    // Last chance to add or override request columns, then reserved data on the event.
    virtual void tradeQueryOperationRequestPacket(AxTradeQueryOperation& op, AxTradeQueryPacket& packet)
    {
        (void)op, (void)packet;
    }
    virtual void tradeQueryOperationRequestEvent(AxTradeQueryOperation& op, AxNetEvent& event) { (void)op, (void)event; }
    // The answer carried an error (its text is shown to the user by the operation).
    virtual void tradeQueryOperationDidFail(AxTradeQueryOperation& op) { (void)op; }
    // Asked only for an answer without content rows; false keeps the "无记录" banner away;
    // nothing (the default) lets it show.
    virtual std::optional<bool> tradeQueryOperationCanDisplayNotify(AxTradeQueryOperation& op)
    {
        (void)op;
        return std::nullopt;
    }
    // The arrays are ready.
    virtual void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response)
    {
        (void)op, (void)response;
    }
};

using AxQueryParams = QList<std::pair<QString, QString>>;

class AxTradeQueryOperation : public AxNetworkListener {
public:
    // Shown when an answer has no content row.
    static QString textNoRecord() { return QStringLiteral("无记录"); }
    // Default conditions of every generic query (caller parameters override them).
    static constexpr const char* kDefaultRequestNum = AxTitledQuery::kRequestNum;

    AxTradeQueryOperation();
    ~AxTradeQueryOperation() override;
    AxTradeQueryOperation(const AxTradeQueryOperation&) = delete;
    AxTradeQueryOperation& operator=(const AxTradeQueryOperation&) = delete;

    // sendRequestWithSubSysNo:funcId:titleCount:delegate:param: stores the query, builds
    // and sends it. `params` are applied in order after the stamp and the defaults.
    AxTradeQueryOperation& sendRequestWithSubSysNo(int subSysNo, int funcId, std::int64_t titleCount,
                                                   AxTradeQueryOperationDelegate* delegate,
                                                   const AxQueryParams& params = {});

    int getFunctionID() const { return funcId_; }
    int subSysNo() const { return subSysNo_; }
    std::int64_t showTitleCount() const { return showTitleCount_; }
    void setShowTitleCount(std::int64_t n) { showTitleCount_ = n; }
    AxTradeQueryOperationDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxTradeQueryOperationDelegate* d);
    // A list asked again by itself (not by the customer) says nothing: no "无记录", no
    // refusal box; the delegate still hears of a failure.
    void setQuiet(bool on) { quiet_ = on; }
    // Why the last answer failed: the counter's words, a local failure's own, or the
    // transport's (empty when it had none). Read by the delegate when it hears of it.
    const QString& failureText() const { return failureText_; }
    // The query sent has been answered, or failed (timed out, no link): a list that follows
    // its rows asks no new query before, so that a counter that does not answer is told.
    bool isAnswered() const { return answered_; }

    const QStringList& showTitleArray() const { return showTitleArray_; }
    const QList<int>& showTitleIdxArray() const { return showTitleIdxArray_; }
    const QList<QStringList>& showDataArray() const { return showDataArray_; }
    const QStringList& detailTitleArray() const { return detailTitleArray_; }
    const QList<QStringList>& detailDataArray() const { return detailDataArray_; }
    // The answer the arrays were made from (null before the first).
    AxTradeQueryPacket* responsePacket() const { return response_.get(); }

    bool onNetResponse(AxNetEvent& event) override;

    // The split of step 4-6 on its own, for the benchmark and other readers of a decoded
    // answer: fills the arrays from `answer`.
    void splitAnswer(const AxTradeQueryPacket& answer);

private:
    void failLocally(const QString& text);

    int subSysNo_ = 0;
    int funcId_ = 0;
    // The event the query went out as: a local failure (time-out, no link) carries its
    // id but no function id.
    int eventId_ = 0;
    std::int64_t showTitleCount_ = 0;
    bool quiet_ = false;
    bool answered_ = false;
    QString failureText_;
    AxWeakRef<AxTradeQueryOperationDelegate> delegate_;
    QStringList showTitleArray_;
    QList<int> showTitleIdxArray_;
    QList<QStringList> showDataArray_;
    QStringList detailTitleArray_;
    QList<QStringList> detailDataArray_;
    std::unique_ptr<AxTradeQueryPacket> response_;
    AxFormAnswers answers_;
    QString asked_; // the system, function and conditions of the latest query
};

// A decoded answer kept as title lists and a table of rows (every value of each content
// row in column order), for the paged tables and the query support service.
class AxTradeQueryDataModel {
public:
    // initWithPacket: every content row in dataTable.
    explicit AxTradeQueryDataModel(std::shared_ptr<AxTradeQueryPacket> packet);
    // initWithPacketContentNotCopy: the titles only; rows come with addContentAtRow.
    static std::unique_ptr<AxTradeQueryDataModel> initWithPacketContentNotCopy(std::shared_ptr<AxTradeQueryPacket> packet);

    void addContentAtRow(int row);
    // Element 0: the non-empty titles; element k + 1: row k's values at those columns,
    // as lists and detail lines show them (AxQueryDisplay: names for codes, times as
    // HH:mm:ss, numbers at their decimals). dataTable() keeps the answer's own values.
    QList<QStringList> fullDataTable() const;
    QList<QStringList> shortDataTable() const;
    // The counter the answer came from, for the names of its codes (0: unknown).
    void setSubSysNo(int system) { subSysNo_ = system; }
    int subSysNo() const { return subSysNo_; }

    std::optional<QString> fullTitleWithColumn(const QString& column) const;
    std::optional<QString> shortTitleWithColumn(const QString& column) const;
    std::optional<QString> contentAtRow(int row, const QString& column) const;

    const QList<QStringList>& dataTable() const { return dataTable_; }
    const QStringList& fullTitle() const { return fullTitle_; }
    void setFullTitle(const QStringList& t) { fullTitle_ = t; }
    const QStringList& shortTitle() const { return shortTitle_; }
    AxTradeQueryPacket* packet() const { return packet_.get(); }

private:
    struct NoCopy {};
    AxTradeQueryDataModel(std::shared_ptr<AxTradeQueryPacket> packet, NoCopy);
    QList<QStringList> titledTable(const QStringList& titles) const;

    std::shared_ptr<AxTradeQueryPacket> packet_;
    int subSysNo_ = 0;
    QStringList columns_;
    QStringList fullTitle_;
    QStringList shortTitle_;
    QList<QStringList> dataTable_;
};

class AxTradeQueryUtils {
public:
    // The capital query (405 of the securities counter, money_type "0") for the current
    // account, answered to `listener` under `senderId`.
    static void sendBankCapitalQuery(AxNetworkListener* listener, int senderId);
};

} // namespace ax
