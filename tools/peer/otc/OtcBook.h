#pragma once
// The one book of OTC financial products behind the peer's OTC counter (systems 103 and
// 5003) and the OPWA back office (system 14): products of the brokerage (securities
// products, with their reserved business), of banks, trusts and services, each with its
// registrar (TA), risk level and e-contract flag; the customers' TA accounts and the
// registrars; holdings; orders (subscriptions, purchases, redemptions, reservations) and
// their cancels; service purchases; transfer orders between investors.
//
// Every table is a list of rows (column -> text) in the columns the answers carry.
// Orders placed on either channel are in the same lists; a cancel takes an order out of
// the cancellable ones (withdraw_flag "0", entrust_status "6") and gives back what it
// froze. Refusals are texts (the channel words them).
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <QString>
#include <optional>

namespace axpeer {

class OtcBook {
public:
    enum class Kind { Securities, Bank, Trust, Reserved, Service };
    static QString kindName(Kind k);

    // The result of an operation: the answer row, or the refusal's text.
    struct Outcome {
        std::optional<QueryRow> row;
        QString refusal;
        static Outcome refused(const QString& text) { return {std::nullopt, text}; }
        static Outcome accepted(QueryRow r) { return {std::move(r), QString()}; }
    };

    OtcBook();

    // The customer of the peer's default trade account (fund account 1001, client
    // C1001): products of every kind (securities SP0001 in its offering, SP0002 open and
    // needing an e-contract, SP0003 transferable; bank BK0001, BK0002; trust TR0001;
    // reserved RS0001; services tg0001, tg0002), TA accounts at TA01 and TR01 (none at
    // BK01, SV01 or TA02), holdings of SP0002, SP0003, BK0002 and RS0001, a cancellable
    // order of each kind, a transfer order and a service purchase.
    void loadDefaultFixture();
    // The product server's wealth-management ("wealth"), bank and service ("multi", kinds
    // "6" and "s") products that the book lacks, as securities, bank and service products
    // of the first product of that kind: the mall's rows reach an order page that finds them.
    void adoptMallProducts(const QList<QueryRow>& mall);
    // The contracts' addresses ("econtract_content") on the server that serves them
    // ("http://127.0.0.1:<port>"); until then they name no port and load nowhere.
    void setDocumentBase(const QString& base);

    // --- tables --------------------------------------------------------------------------
    QList<QueryRow> products; // column "kind": the Kind's name
    QList<QueryRow> taAccounts;
    QList<QueryRow> bankAccounts;
    QList<QueryRow> registrars;
    QList<QueryRow> holdings;
    QList<QueryRow> orders; // column "kind"; "hope_date" for reservations
    QList<QueryRow> transfers;
    QList<QueryRow> deals;
    QList<QueryRow> intentQuotes;
    QList<QueryRow> serviceHoldings;
    QList<QueryRow> serviceFlows;

    // The products of `kind` (all kinds for nothing) whose code is `code` (all for "").
    QList<QueryRow> productsOf(std::optional<Kind> kind, const QString& code) const;
    const QueryRow* product(const QString& code) const;
    // Rows of `table` of the fund account whose `column` is `value` (every row for "").
    static QList<QueryRow> select(const QList<QueryRow>& table, const QString& fundAccount, const char* column,
                                  const QString& value);

    // --- operations (fundAccount and clientId: the session's) ------------------------------
    // A subscription, purchase or redemption of `code` (a reservation when `hopeDate` is
    // given): money for the first two, shares for a redemption (at most the holding's
    // enable amount, frozen until cancelled). An order whose money is held as it is placed
    // names the customer's available money (`available`): more than that is refused
    // ("可用资金不足") and nothing is booked.
    enum class Order { Subscribe, Purchase, Redeem };
    Outcome placeOrder(Kind kind, Order order, const QString& fundAccount, const QString& clientId, const QString& code,
                       const QString& money, const QString& shares, const QString& allotNo, const QString& hopeDate,
                       std::optional<double> available = std::nullopt);
    // Cancels the cancellable order `allotNo` of the account (of `code` when given).
    Outcome cancelOrder(const QString& fundAccount, const QString& allotNo, const QString& code);
    // A transfer order ("HB0"/"HS0"/"1B0"/"1S0"/"OB0"/"OS0"); a sell freezes the shares.
    Outcome placeTransfer(const QString& fundAccount, const QString& code, const QString& prop, const QString& price,
                          const QString& amount);
    Outcome cancelTransfer(const QString& fundAccount, const QString& entrustNo);
    // The sellable shares of `code` and the buyable shares at `price` (from `money`).
    Outcome sellable(const QString& fundAccount, const QString& code) const;
    Outcome buyable(const QString& fundAccount, const QString& code, const QString& price, const QString& money) const;
    // Opens the account of the kind at the registrar `taNo` (refused when there is one).
    Outcome openAccount(Kind kind, const QString& fundAccount, const QString& clientId, const QString& taNo);
    // Service products: a purchase for `months` months (within `available` money when it
    // is named), its cancel, an unsubscription.
    Outcome buyService(const QString& fundAccount, const QString& code, const QString& balance, const QString& begin,
                       const QString& end, std::optional<double> available = std::nullopt);
    Outcome cancelService(const QString& fundAccount, const QString& allotNo);
    Outcome unsubscribeService(const QString& fundAccount, const QString& appNo);

    // Today as the book writes it (yyyyMMdd).
    static QString today();
    // The book's day as the books keep it (KeptDay.h): its accounts, holdings, orders,
    // transfers, deals, quotes, services and the next number.
    void keepFields(KeptFields& f)
    {
        f("taAccounts", taAccounts)("bankAccounts", bankAccounts)("holdings", holdings)("orders", orders)("transfers", transfers)(
            "deals", deals)("intentQuotes", intentQuotes)("serviceHoldings", serviceHoldings)("serviceFlows", serviceFlows)(
            "serial", serial_);
    }
    QString nextNumber(const char* prefix) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(++serial_, 5, 10, QLatin1Char('0')); }

private:
    QueryRow* holdingOf(const QString& fundAccount, const QString& code, const QString& allotNo);
    int serial_ = 0;
};

} // namespace axpeer
