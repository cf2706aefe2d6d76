#pragma once
// The trading counters of the test peer (stock 103, option 18, margin 112) as far as the
// trade session needs them: clients with fund accounts and passwords (trade, fund,
// communication), stockholder accounts per exchange, capital, client groups, reserved
// messages and the second factors each account demands.
//
// Login (200) checks the account and password and, while the account has no live
// session, the demanded second factor (716044 with "auth_product_type" when it is
// missing); it opens a session (SessionNo, UserCode, UserParam1–3) and issues a session
// token "vtk" in the reserved pairs (tag 69). A login while the session lives (the
// client's token renewal) needs only the password and keeps the session numbers.
// Every other trade request must carry a live token and the session's columns
// (fund_account, password, branch_no, SessionNo, UserCode); an expired token is
// answered -20121012. The SMS steps (28363, 28009, 65040) come before any login; the
// SMS password issued by 65040 is readable by the test (smsCodeFor) and good for one
// login.
//
// Accounts, stockholders, capital and passwords live in SQLite (a file when a path is
// given, so that a password change outlives a restart of the peer; in memory
// otherwise); sessions and tokens in memory. Refusals answer return code -1 with the
// error number and text on the event and as "error_no"/"error_info" in the dataset.
#include "peer/AxPeer.h"
#include "peer/trade/MarginAccount.h"

#include <QSqlDatabase>
#include <map>
#include <functional>
#include <memory>

namespace axpeer {

class BookStore;
class OrderBook;

class TradeCounter {
public:
    static constexpr int kErrTokenInvalid = -20121012;
    static constexpr int kErrNeedSafety = 716044;
    static constexpr int kErrPassword = -63;
    static constexpr int kErrSession = -64;
    static constexpr int kErrRefused = -1;

    struct Account {
        QString fundAccount;
        QString clientId;
        QString clientName;
        QString branchNo = QStringLiteral("1001");
        QString tradePassword, fundPassword, commPassword;
        QString assetType = QStringLiteral("0"); // "1": a margin account
        QString clientGroup = QStringLiteral("17");
        QString idKind = QStringLiteral("0"), idNo, mobile;
        QString requiredSafety; // "|"-separated safety types demanded at login ("" none)
        QString tokenCode;      // the dynamic token code accepted (type 3)
        QString reserveMsg;
        QString riskLevel = QStringLiteral("3");
    };
    struct Holder {
        QString fundAccount, exchangeType, stockAccount, seatNo, exchangeName, mainFlag;
    };

    // Registers the handlers on `peer` (which must outlive the counter). `dbPath` empty:
    // the state lives in memory.
    explicit TradeCounter(Peer& peer, const QString& dbPath = QString());
    ~TradeCounter();
    TradeCounter(const TradeCounter&) = delete;
    TradeCounter& operator=(const TradeCounter&) = delete;

    // --- fixture ---------------------------------------------------------------------
    void addAccount(const Account& account);
    void addStockholder(const Holder& holder);
    void setCapital(const QString& fundAccount, const QString& moneyType, const QString& current,
                    const QString& enable, const QString& fetch, const QString& marketValue);
    // A user account of the customer-management server (101/20056).
    void addUser(const QString& userNo, const QString& password);
    // Accounts 1001 (client C1001, phone 13800138000, stockholders on "1" (two, the
    // second main) and "2"), margin 2001 and option 3001, all with trade password
    // "111111" and communication password "222222".
    void loadDefaultFixture();

    // --- control -----------------------------------------------------------------------
    // Every issued token stops being valid (sessions stay).
    void expireTokens();
    // Ends every session (the next login needs the second factor again).
    void endSessions();
    void setRequiredSafety(const QString& fundAccount, const QString& types);
    // The next request of (system, function) is refused with this error (after the
    // session check), e.g. "登录已过期".
    void failNext(int system, int function, int errorNo, const QString& info);
    // Changes the trade password at the counter (as a branch office would).
    void setTradePassword(const QString& fundAccount, const QString& password);
    // The SMS password last issued for the account (empty when none).
    QString smsCodeFor(const QString& fundAccount) const;
    QString currentToken(const QString& fundAccount) const;
    QString sessionNoOf(const QString& fundAccount) const;
    QString userCodeOf(const QString& fundAccount) const;
    // "2" trade, "1" fund, "3" communication.
    QString passwordOf(const QString& fundAccount, const QString& kind) const;
    QString reserveMsgOf(const QString& fundAccount) const;
    int loginCount() const { return logins_; }

    // --- the order book (orders, deals, positions: 300-304, 401-403, 409) ---------------
    OrderBook& orderBook() { return *orderBook_; }
    // The books (the order book's orders, deals and positions, every account's capital)
    // kept in the SQLite file `path` from now on: what it holds from an earlier run takes
    // the place of the fixture's (a run of another exchange day opens that day as the next
    // one, nextDay), and every change is written there. Called once the fixtures are in.
    bool keepBooksIn(const QString& path);
    // Books of another side kept in the same file under `name` (a business desk's day, the
    // quote side's trading day): `restore` is handed what an earlier run kept there, `save`
    // is asked at each write of the books (with `everyRequest` false only at the writes
    // saveBooks asks: the market's day is written at its minutes). Called before
    // keepBooksIn; null functions take the side out. `nextDay` (may be null) opens a new day
    // on the side when the books kept are of an earlier exchange day, after `restore`, as
    // the order book and the margin counter open theirs.
    void keepBeside(const QString& name, std::function<QByteArray()> save, std::function<void(const QByteArray&)> restore,
                    bool everyRequest = true, std::function<void()> nextDay = nullptr);
    // Writes the books now (a side kept beside has moved on, or the peer ends). The books
    // are also written after every request a handler of the peer answered, so that a peer
    // ended at any moment is started again on the request it acted on last.
    void saveBooks() { writeBooks(true); }
    // For handlers outside the counter: an injected failure or the session check's
    // refusal, else nothing (and `out` gets the account).
    std::optional<Answer> admit(const Request& r, Account* out);
    struct Capital {
        QString current, enable, fetch, marketValue;
    };
    std::optional<Capital> capitalOf(const QString& fundAccount, const QString& moneyType) const;
    // The account's money (money type "0") moves: the available balance by `enableDelta`
    // (the fetchable no higher than it), the current balance by `currentDelta`; false,
    // moving nothing, when the available balance would go below zero. An account without
    // capital on record keeps none (true).
    bool moveCash(const QString& fundAccount, double enableDelta, double currentDelta = 0);
    std::vector<Holder> holdersOf(const QString& fundAccount) const;

    // The refusal of a request without a live session of its fund account (the other
    // counters of the peer check their securities requests with it).
    std::optional<Answer> checkedSession(const Request& r) const { return checkSession(r, true, nullptr); }
    // Rows (main_flag, asset_prop, fund_account) that 602 answers instead of its default.
    void setOptionFundAccounts(const QList<QStringList>& rows) { optionFundRows_ = rows; }
    // The business counters keep the assessed level and the board agreements; these carry
    // them into the login, risk-level (7424) and stockholder answers here.
    void setRiskLevel(const QString& fundAccount, const QString& level);
    // The account's assessed level as 7424 answers it ("" for an unknown account).
    QString riskLevelOf(const QString& fundAccount) const;
    std::function<QString(const QString& stockAccount, char board)> agreementStatus; // "Y"/"N"; 'z' or 's'
    // The privilege letters the repo desk keeps: a stockholder's "holder_rights" (407) and
    // a client's "account_data" (415; "O" without a desk).
    std::function<QString(const QString& stockAccount)> holderRights;
    std::function<QString(const QString& fundAccount)> accountData;
    // The margin accounts' books (orders, debts, collateral, bank) behind the session check.
    MarginAccount& margin() { return *margin_; }
    // The normal account 2002 of the margin customer (client C2001, password 111111):
    // Shanghai stockholders B0001 (seat S31, main) and B0002 (S32), holding 600000 (3000 on
    // B0001) and 600036 (2000 on B0002 only); Shenzhen 0200001 (S41).
    void loadNormalAccountOfMargin();
    // The cultural exchange's customer 5001 (client C5001, password 111111): its one
    // stockholder W0001 on the exchange ("W"), holding 200 of 青瓷壹号 (800101) and 50 of
    // 山水长卷 (800205), which its counter trades at 10.00 and 12.00.
    void loadCulturalCustomer();

private:
    struct Session {
        QString sessionNo, userCode, token;
    };
    std::optional<Account> account(const QString& fundAccount) const;
    // `system` 103 prefers a normal account where one client number has two, 112 the
    // credit account.
    std::optional<Account> lookUp(const QString& inputContent, const QString& contentType,
                                  const QString& content, int system = 0) const;
    void store(const Account& a);
    // Checks the token and the session columns; nothing when the request may go on.
    std::optional<Answer> checkSession(const Request& r, bool fundAccountRequired, Account* out) const;

    std::optional<Answer> login(const Request& r);
    std::optional<Answer> modifyPassword(const Request& r);
    std::optional<Answer> mobileNo(const Request& r);
    std::optional<Answer> specialVerify(const Request& r);
    // The OTC login of an edition (28009 on 5003) and the OTC product accounts (10450):
    // the account's login columns with its own client number; no session token on 5003.
    std::optional<Answer> otcLogin(const Request& r);
    std::optional<Answer> otcAccounts(const Request& r);
    std::optional<Answer> otcChecked(const Request& r) const;
    std::optional<Answer> smsGenerate(const Request& r);
    std::optional<Answer> stockholders(const Request& r);
    std::optional<Answer> optionAccounts(const Request& r);
    std::optional<Answer> optionFundAccounts(const Request& r);
    std::optional<Answer> capital(const Request& r);
    QString marketValue(const QString& fundAccount, const QString& moneyType, const QString& stored) const;
    std::optional<Answer> clientInfo(const Request& r);
    std::optional<Answer> risk(const Request& r);
    // The risk level on the edition's OTC counter (5003), whose product pages ask it there.
    std::optional<Answer> editionRisk(const Request& r);
    Answer riskOf(const Account& a) const;
    std::optional<Answer> entrust(const Request& r); // the option counter's orders
    std::optional<Answer> simpleChecked(const Request& r);
    std::optional<Answer> reservedEcho(const Request& r);
    std::optional<Answer> userLogin(const Request& r);
    std::optional<Answer> injected(const Request& r);
    std::optional<Answer> allotments(const Request& r);

    Peer& peer_;
    QString connection_;
    QSqlDatabase db_;
    std::vector<std::pair<int, int>> installed_;
    std::map<QString, Session> sessions_;  // fund account -> session
    std::map<QString, QString> tokens_;    // live token -> fund account
    std::map<QString, QString> smsCodes_;  // fund account -> last SMS password
    std::map<std::pair<int, int>, std::pair<int, QString>> failNext_;
    QList<QStringList> optionFundRows_;
    int logins_ = 0;
    int serial_ = 0;
    int nextEntrust_ = 1;
    std::unique_ptr<OrderBook> orderBook_;
    std::unique_ptr<MarginAccount> margin_;
    std::unique_ptr<BookStore> books_;
    bool restoringBooks_ = false;
    void writeBooks(bool everySide);
    struct Beside {
        std::function<QByteArray()> save;
        std::function<void(const QByteArray&)> restore;
        bool everyRequest = true;
        std::function<void()> nextDay;
        QByteArray last; // what it gave at the last write that asked it
    };
    std::map<QString, Beside> beside_;
};

} // namespace axpeer
