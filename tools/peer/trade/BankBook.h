#pragma once
// The depository bank side of a securities account in the test peer, one book per fund
// account: the account's banks with their password-flag strings (452), transfers between
// a bank and the account's cash (500), today's transfer flow (501, entrust_no narrows
// it; every record done, status "2"), the history of transfers (418) and the bank
// balance (502). The balance answers at once, or, when asked to, only with the serial of
// a flow record that carries the balance once `recordDelay` ms have passed (until then
// the record is listed as not done, status "1").
//
// The cash a transfer moves is the owner's: the stock counter's capital, the option
// account's or the margin account's book, reached through CashSide. A book installs its
// handlers on one system (103 stock, 18 option) or is asked by its owner, which installs
// its own (112, the margin account).
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <functional>
#include <map>
#include <vector>

namespace axpeer {

class BankBook {
public:
    static constexpr int kErrRefused = -1;

    struct Bank {
        QString bankNo, bankName, bankAccount, moneyType = QStringLiteral("0");
        QString passwordRule; // bank_password_require ("" = the client's default rule)
        QString mainFlag = QStringLiteral("0");
        qint64 balanceCents = 0;
        void keepFields(KeptFields& f)
        {
            f("bankNo", bankNo)("bankName", bankName)("bankAccount", bankAccount)("moneyType", moneyType)(
                "passwordRule", passwordRule)("mainFlag", mainFlag)("balanceCents", balanceCents);
        }
    };
    // The securities cash of a fund account and its move by `deltaCents`.
    struct CashSide {
        std::function<qint64(const QString& fundAccount)> cents;
        std::function<void(const QString& fundAccount, qint64 deltaCents)> move;
    };
    // Nothing when the request may go on; else the counter's refusal.
    using SessionCheck = std::function<std::optional<Answer>(const Request&)>;

    explicit BankBook(CashSide cash, std::function<QString()> nextNo = {});
    ~BankBook();
    BankBook(const BankBook&) = delete;
    BankBook& operator=(const BankBook&) = delete;

    // Answers 452, 500, 501, 502 (and 418 when `withHistory`) of `system` on `peer`
    // (which must outlive the book) after `check`. `catalogueTitles`: the flow lists are
    // titled as the query catalogue titles the functions (the generic lists read them),
    // with the columns the forms read besides.
    void install(Peer& peer, int system, SessionCheck check, bool withHistory, bool catalogueTitles);

    void addBank(const QString& fundAccount, const Bank& bank);
    qint64 balanceOf(const QString& fundAccount, const QString& bankNo) const;
    // 502 answers only the serial of a record that carries the balance after `delayMs`.
    void setBalanceBySerialOnly(bool on, qint64 delayMs = 0)
    {
        balanceBySerial_ = on;
        recordDelay_ = delayMs;
    }
    // The history (418): a transfer of an earlier day ("yyyyMMdd").
    void addHistory(const QString& fundAccount, const QString& date, const QString& bankNo, const QString& direction,
                    qint64 cents);
    // How many transfers records today's flow holds for the fund account.
    int flowsOf(const QString& fundAccount) const;
    // How many transfers (500) the book took for the fund account.
    int transfersOf(const QString& fundAccount) const;

    // The transfer records of the fund account from `from` to `to` ("yyyyMMdd", either
    // empty: open), the history's and today's, with the columns of today's flow (501).
    QList<QueryRow> flowRowsOf(const QString& fundAccount, const QString& from, const QString& to) const;

    std::optional<Answer> banks(const Request& r);    // 452
    std::optional<Answer> transfer(const Request& r); // 500
    std::optional<Answer> flows(const Request& r);    // 501
    std::optional<Answer> history(const Request& r);  // 418
    std::optional<Answer> balance(const Request& r);  // 502

    // The books' day as the books keep it (KeptDay.h): every account's banks, flows and
    // history, and the next number.
    void keepFields(KeptFields& f) { f("books", books_)("serial", serial_); }
    // A new day: the transfers of the day before leave today's flow for the history (a
    // balance enquiry's record goes).
    void nextDay();

private:
    struct Flow {
        QString entrustNo, bankNo, bankName, moneyType, direction; // "1" in, "2" out, "3" balance
        qint64 cents = 0;
        QString time, date;
        qint64 readyAtMs = 0; // the record is done from then on
        void keepFields(KeptFields& f)
        {
            f("entrustNo", entrustNo)("bankNo", bankNo)("bankName", bankName)("moneyType", moneyType)("direction", direction)(
                "cents", cents)("time", time)("date", date);
        }
    };
    struct Book {
        std::vector<Bank> banks;
        std::vector<Flow> flows, history;
        int transfers = 0;
        void keepFields(KeptFields& f) { f("banks", banks)("flows", flows)("history", history)("transfers", transfers); }
    };
    Book& book(const Request& r);
    QString next();
    QueryRow rowOf(const Flow& f, const QString& fundAccount) const;

    CashSide cash_;
    std::function<QString()> nextNo_;
    int serial_ = 0;
    std::map<QString, Book> books_;
    bool balanceBySerial_ = false;
    qint64 recordDelay_ = 0;
    Peer* peer_ = nullptr;
    int system_ = 0;
    bool catalogueTitles_ = false;
    std::vector<int> installed_;
};

} // namespace axpeer
