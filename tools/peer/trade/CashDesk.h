#pragma once
// The securities counter's cash-management product (system 103), with state per fund
// account:
//
// - one registration per client on its main stock account: 7475 registers a money fund
//   of the fund look-up (7413) with its retained amount and status, 7470 lists it (typed
//   and titled: company, fund, ofcash_status, ofcash_balance, expiry_date,
//   pause_expiry_date, the contract number entrust_no), 7471 changes status, retained
//   amount and the day it lasts to (a normal one's pause_expiry_date, a paused one's
//   expiry_date), 7476 cancels it; for a client without one 7470 lists nothing
//   and the product's other requests are refused with "您未进行现金理财签约";
// - the product's shares: 7472 the redeemable quantity, 7473 a redemption (with 7470's
//   entrust_no), 7487 and 7488 the fast withdrawal, 28414 the history profit;
// - the fast-withdrawal agreement "m": 271 lists it, after two agreements of other
//   kinds, once 28498 signed it (a 28498 of any other agreement goes to the server that
//   answered it before);
// - reserved withdrawals: 28413 offers the coming five weekdays less the booked ones,
//   511 books one (listed by 513 with its day written "yyyy-MM-dd"), 28412 changes its
//   amount, 512 cancels it (the day offered again);
// - the retained amount: 28503 sets it (with expiry_date, or without end), 28504 and
//   7470's ofcash_balance show it;
// - the holdings of the money funds (7411 with ofund_type "m"): the registered product and
//   its shares (the fund counter answers the other holdings).
//
// A registration also goes to the fund counter that answered 7475 before (it freezes the
// money and lists the order). Amounts must be decimals above zero. Faults come from the
// peer's per-function faults. The desk must be made after the family counter, the row
// actions and the fund counters it takes these functions from.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>
#include <optional>

namespace axpeer {

class TradeCounter;

class CashDesk {
public:
    static const QString kUnsignedText; // "您未进行现金理财签约"

    struct Registration {
        QString fundCode, fundName, fundCompany, companyName, stockAccount, transAccount;
        QString status = QStringLiteral("0"), balance, expiryDate = QStringLiteral("00000000"), pauseExpiryDate = QStringLiteral("00000000");
        QString contractNo, openDate;
        double shares = 0;
        void keepFields(KeptFields& f)
        {
            f("fundCode", fundCode)("fundName", fundName)("fundCompany", fundCompany)("companyName", companyName)(
                "stockAccount", stockAccount)("transAccount", transAccount)("status", status)("balance", balance)(
                "expiryDate", expiryDate)("pauseExpiryDate", pauseExpiryDate)("contractNo", contractNo)("openDate", openDate)(
                "shares", shares);
        }
    };
    struct Booking {
        QString stockCode, validDate, balance, initDate;
        void keepFields(KeptFields& f) { f("stockCode", stockCode)("validDate", validDate)("balance", balance)("initDate", initDate); }
    };

    CashDesk(Peer& peer, TradeCounter& stock);
    ~CashDesk();
    CashDesk(const CashDesk&) = delete;
    CashDesk& operator=(const CashDesk&) = delete;

    // The run's peer: nothing registered, the product's shares waiting for a registration.
    void loadDefaultFixture();
    // The desk's day as the books keep it (KeptDay.h).
    void keepFields(KeptFields& f)
    {
        f("registrations", registrations_)("bookings", bookings_)("retained", retained_)("signed", signed_)("done", done_)(
            "next", next_);
    }
    // Registers `fundAccount` at once (tests), with `shares` of the product.
    void registerFor(const QString& fundAccount, double shares = 8000);
    void forget(const QString& fundAccount);
    std::optional<Registration> registration(const QString& fundAccount) const;
    QList<Booking> bookings(const QString& fundAccount) const;
    // A booking of the registered product on `day` (tests); clearBookings drops them all.
    void book(const QString& fundAccount, const QString& day, const QString& amount);
    void clearBookings(const QString& fundAccount) { bookings_.erase(fundAccount); }
    bool agreementSigned(const QString& fundAccount) const { return signed_.count(fundAccount) > 0; }
    // The fast-withdrawal agreement signed at once (tests).
    void signAgreement(const QString& fundAccount) { signed_[fundAccount] = true; }
    // Requests of `function` the counter acted on (accepted, the answer lost too).
    int done(int function) const { return done_.count(function) ? done_.at(function) : 0; }
    // The days 28413 offers now (before the booked ones are left out).
    static QStringList comingDays();

private:
    std::optional<Answer> answer(const Request& r);
    std::optional<Answer> fundLookUp(const Request& r);
    std::optional<Answer> cashHoldings(const Request& r);
    std::optional<Answer> act(const Request& r, const QString& account);

    Peer& peer_;
    TradeCounter& stock_;
    std::map<int, Peer::Handler> before_;
    std::map<QString, Registration> registrations_;
    std::map<QString, QList<Booking>> bookings_;
    std::map<QString, QStringList> retained_; // balance, modify date, modify time
    std::map<QString, bool> signed_;
    std::map<int, int> done_;
    int next_ = 81001;
};

} // namespace axpeer
