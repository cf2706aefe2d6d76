#pragma once
// The multi-bank side of the securities counter (103) in the test peer: a customer whose
// securities account holds fund accounts at several banks, one of them the main one.
//
//   9601  the customer's banks, one row per fund account, main_flag "1" on the main one
//         (answered in the book's order: the pages put the main one first)
//   9602  balances per fund account; collect_balance is what a collection can move to the
//         main account (the enable balance of the others, 0 on the main one)
//   9603  moves occur_balance from fund_account_s to fund_account_d (same currency only),
//         numbered by serial_no, listed by 9604 (today) until 9613 cancels it
//   9604  today's transfers between the fund accounts; 9610 the history (begin/end date)
//   9613  cancels a transfer of today by serial_no and moves the money back
//   9605  the bank-securities transfers of the customer's fund accounts over the dates asked
// A customer is named by the fund account of the login ("fund_account" of the stamp).
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace axpeer {

class MultiBankDesk {
public:
    static constexpr int kSystem = 103;
    static constexpr int kErrRefused = -1;
    using SessionCheck = std::function<std::optional<Answer>(const Request&)>;

    struct FundAccount {
        QString fundAccount, bankNo, bankName, bankAccount, moneyType = QStringLiteral("0");
        QString passwordRule; // bank_password_require
        bool main = false;
        qint64 currentCents = 0, enableCents = 0;
        void keepFields(KeptFields& f)
        {
            f("fundAccount", fundAccount)("bankNo", bankNo)("bankName", bankName)("bankAccount", bankAccount)(
                "moneyType", moneyType)("passwordRule", passwordRule)("main", main)("currentCents", currentCents)(
                "enableCents", enableCents);
        }
    };

    // Where the fund accounts' money is kept: the securities counter's capital of each
    // fund account (cents), so that the multi-bank pages and 资金查询 read one book; and the
    // bank-securities transfers of a fund account (9605) from the depository book.
    struct Money {
        std::function<std::optional<std::pair<qint64, qint64>>(const QString& fundAccount)> get; // current, enable
        std::function<void(const QString& fundAccount, qint64 currentCents, qint64 enableCents)> open;
        std::function<void(const QString& fundAccount, qint64 deltaCents)> move;
        std::function<QList<QueryRow>(const QString& fundAccount, const QString& from, const QString& to)> flows;
    };

    MultiBankDesk(Peer& peer, SessionCheck check);
    ~MultiBankDesk();
    MultiBankDesk(const MultiBankDesk&) = delete;
    MultiBankDesk& operator=(const MultiBankDesk&) = delete;

    // Set before the fund accounts are added; without it the desk keeps their money itself.
    void setMoney(Money money) { money_ = std::move(money); }
    void addFundAccount(const QString& customer, const FundAccount& account);
    // A transfer of an earlier day (9610).
    void addHistory(const QString& customer, const QString& date, const QString& from, const QString& to, qint64 cents);
    // Customer 1001: P (100102, 建设银行, 100.00), the main M (1001, 工商银行, 80000.00) and
    // R (100103, 农业银行, 50.00), in that order; one transfer of an earlier day.
    void loadDefaultFixture();

    qint64 enableOf(const QString& customer, const QString& fundAccount) const;
    // The customer (the login's fund account) that holds `fundAccount` among its fund accounts.
    std::optional<QString> customerOf(const QString& fundAccount) const;
    int transfersOf(const QString& customer) const;
    // The desk's day as the books keep it (KeptDay.h).
    void keepFields(KeptFields& f) { f("customers", customers_)("serial", serial_); }
    // A new day: the day before's transfers (cancelled ones with their state) leave today's
    // list for the history, and can no longer be cancelled.
    void nextDay();

private:
    struct Transfer {
        QString serialNo, from, to, moneyType, date, time;
        qint64 cents = 0;
        bool cancelled = false;
        void keepFields(KeptFields& f)
        {
            f("serialNo", serialNo)("from", from)("to", to)("moneyType", moneyType)("date", date)("time", time)("cents", cents)(
                "cancelled", cancelled);
        }
    };
    struct Customer {
        std::vector<FundAccount> accounts;
        std::vector<Transfer> today, history;
        void keepFields(KeptFields& f) { f("accounts", accounts)("today", today)("history", history); }
    };
    Customer& customer(const Request& r);
    FundAccount* account(Customer& c, const QString& fundAccount);
    QueryRow rowOf(Customer& c, const Transfer& t) const;

    std::optional<Answer> banks(const Request& r);    // 9601
    std::optional<Answer> balances(const Request& r); // 9602
    std::optional<Answer> transfer(const Request& r); // 9603
    std::optional<Answer> today(const Request& r);    // 9604
    std::optional<Answer> history(const Request& r);  // 9610
    std::optional<Answer> cancel(const Request& r);   // 9613
    std::optional<Answer> bankFlows(const Request& r); // 9605
    qint64 currentOf(const FundAccount& a) const;
    qint64 enableOf(const FundAccount& a) const;
    void move(FundAccount& a, qint64 deltaCents);

    Peer& peer_;
    SessionCheck check_;
    Money money_;
    std::map<QString, Customer> customers_;
    std::vector<int> installed_;
    int serial_ = 0;
};

} // namespace axpeer
