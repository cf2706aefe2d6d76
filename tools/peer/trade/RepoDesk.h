#pragma once
// The quoted repo desk of the securities counter (103), beside the row actions' book of
// contracts and orders (RowActions): the products on offer with their flags (7700), the
// customer's quota and funds (7701), the rate tiers (28427), the order (7702: an order of
// today in 7720 and 7750, a contract in 7721 at the rate of the tier its money reaches
// (another stated rate, or an end date before the day, is refused), its money frozen from
// the capital of 405, the quota used; its cancel gives both back), the partial buy-back of a Shenzhen contract (7704
// with less than the contract's amount lowers it), the privilege letters (251 "k" on the Shanghai
// stockholder's "holder_rights", 225 a letter into the client's "account_data", 226 its
// withdrawal) shown by 407 and 415, the bank auto-transfer plans (9873 and 9874 into
// 9607, 9875 out of it), the auto-purchase agency orders (255 and 257 into 258, 256 out
// of it; one per stock account) and the agreement texts and partner fund list over 303.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <QMap>
#include <map>

namespace axpeer {

class RowActions;
class StartupServer;
class TradeCounter;

class RepoDesk {
public:
    // Registers the handlers on `peer`; all must outlive this. Built after the row actions
    // (its 7700 answers first). The files of `filesDir` are served on `startup` (either
    // may be empty or null: nothing served).
    RepoDesk(Peer& peer, TradeCounter& counter, RowActions& book, StartupServer* startup = nullptr,
             const QString& filesDir = QString());
    ~RepoDesk();
    RepoDesk(const RepoDesk&) = delete;
    RepoDesk& operator=(const RepoDesk&) = delete;

    struct Product {
        QString code, name, exchangeType, rate, earlyRate, term, postpone, endDateFlag, apptermDateFlag, buyFlag;
    };
    QList<Product> products;
    // Rate tiers (28427): code, low balance, rate, in answer order.
    struct Tier {
        QString code, lowBalance, rate;
    };
    QList<Tier> tiers;
    double quota = 1000000.0, usedQuota = 0;
    // Privilege letters: by stock account and by fund account.
    QMap<QString, QString> holderRights, accountData;
    struct Plan {
        QString serialNo, fundAccount, bankNo, bankName, balance, beginDate, endDate, initDate;
        bool cancelled = false;
        void keepFields(KeptFields& f)
        {
            f("serialNo", serialNo)("fundAccount", fundAccount)("bankNo", bankNo)("bankName", bankName)("balance", balance)(
                "beginDate", beginDate)("endDate", endDate)("initDate", initDate)("cancelled", cancelled);
        }
    };
    QList<Plan> plans;
    // Auto-purchase agency orders: a stock account's product and reserved amount.
    struct Agency {
        QString serialNo, fundAccount, stockAccount, stockCode, stockName, reserve, status, openDate;
        bool cancelled = false;
        void keepFields(KeptFields& f)
        {
            f("serialNo", serialNo)("fundAccount", fundAccount)("stockAccount", stockAccount)("stockCode", stockCode)(
                "stockName", stockName)("reserve", reserve)("status", status)("openDate", openDate)("cancelled", cancelled);
        }
    };
    QList<Agency> agencies;
    int ordersPlaced = 0;
    // Accepted requests by function (orders, privileges, plan changes).
    QMap<int, int> done;
    // The last request of `function` (empty before any).
    QMap<int, Request> last;
    // The desk's day as the books keep it (KeptDay.h): the quota used, the privileges, the
    // plans, the agency orders and the next number (the contracts and orders are the row
    // actions' book).
    void keepFields(KeptFields& f)
    {
        f("usedQuota", usedQuota)("holderRights", holderRights)("accountData", accountData)("plans", plans)(
            "agencies", agencies)("ordersPlaced", ordersPlaced)("done", done)("next", next_);
    }

private:
    std::optional<Answer> productList(const Request& r);
    std::optional<Answer> quotaAnswer(const Request& r);
    std::optional<Answer> order(const Request& r);
    std::optional<Answer> tierList(const Request& r);
    // The rate a contract of `money` in `product` runs at.
    QString tierRate(const Product& product, double money) const;
    std::optional<Answer> privilege(const Request& r);
    std::optional<Answer> planAction(const Request& r);
    std::optional<Answer> planList(const Request& r);
    std::optional<Answer> buyBack(const Request& r);
    std::optional<Answer> agencyAction(const Request& r);
    std::optional<Answer> agencyList(const Request& r);
    Peer& peer_;
    TradeCounter& counter_;
    RowActions& book_;
    int next_ = 77001;
};

} // namespace axpeer
