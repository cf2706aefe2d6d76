#pragma once
// The row actions of the query lists that no other part of the peer keeps state for:
// product, reservation, repo, ETF, pledge, connect and after-hours cancels on the
// securities counter (103), the refinancing withdraw (112), the product channel's cancels
// (14), the third-market cancel (334) and the quoted repo actions (7703 to 7706). Order cancels (304, 719, 9112, 28732) belong to
// the order book, the margin account and the option counter.
//
// Each handler checks the session and accepts, answering a fresh entrust_no and serial_no
// (refpreapply_id echoes the request's); the product channel's answers are one JSON object
// in "json_result". Tests can make the next answer a refusal that
// still carries a number, or an acceptance without any number.
#include "peer/AxPeer.h"

#include <map>
#include <optional>
#include <vector>

namespace axpeer {

class TradeCounter;

class RowActions {
public:
    static constexpr int kErrRefused = -1;

    // Registers the handlers on `peer`; both must outlive this.
    RowActions(Peer& peer, TradeCounter& counter);
    ~RowActions();
    RowActions(const RowActions&) = delete;
    RowActions& operator=(const RowActions&) = delete;

    // Every (system, function) answered here.
    static std::vector<std::pair<int, int>> functions();

    // The next answer of (system, function) refuses with `errorNo`/`info` in the dataset,
    // with entrust_no `number` beside it when non-empty.
    void refuseNext(int system, int function, int errorNo, const QString& info, const QString& number = QString());
    // The next answer of (system, function) accepts without entrust_no or serial_no.
    void answerWithoutNumberNext(int system, int function);
    // The quoted repo product look-up (7700) answers these date flags from now on.
    void setRepoDateFlags(bool apptermDate, bool endDate) { apptermDate_ = apptermDate, endDate_ = endDate; }
    // The quoted repo contract lists (28351 reservations, 28352 their cancels) answer
    // these rows (column to value).
    std::map<int, std::vector<std::map<QString, QString>>> repoRows;
    // The number of the last accepted action ("" before the first).
    QString lastNumber() const { return next_ > kFirstNumber ? QString::number(next_ - 1) : QString(); }

private:
    std::optional<Answer> accept(const Request& r);
    std::optional<Answer> acceptPlain(const Request& r);
    std::optional<Answer> repoProduct(const Request& r);
    std::optional<Answer> repoContracts(const Request& r);
    bool apptermDate_ = false, endDate_ = false;

    struct Refusal {
        int errorNo;
        QString info, number;
    };
    Peer& peer_;
    TradeCounter& counter_;
    std::map<std::pair<int, int>, Refusal> refuse_;
    std::map<std::pair<int, int>, bool> bare_;
    static constexpr int kFirstNumber = 90001;
    int next_ = kFirstNumber;
};

} // namespace axpeer
