#pragma once
// The fund side of the test peer beside the counters' fund tables (Counters keeps the
// fund companies 7417, products 7413, TA accounts 7414, holdings 7411, orders 7410 and
// plans 7431): what the fund pages need further.
//   115/729004  the product system's contract documents of a fund (no account fields)
//   103/28594   the e-signature authority: sign_status "0" once the account signed
//   103/28498   the authority signing
//   103/7403    redemption: lowers the holding's shares (refused above them) and lists
//               the order among the cancellable ones
//   104/650     fund companies paged by vc_position_str / l_request_num
//   104/651     the funds of one company
// The fixture adds a fund of a company where the default account has no TA account and
// whose e-contract is not signed, so an order walks the whole gate. The contract
// documents are served as pages over HTTP on loopback (their addresses carry the port).
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <QTcpServer>
#include <memory>
#include <set>

namespace axpeer {

struct BookFund;
class Counters;

// The counter's product row (7413, 104/651) of a fund of the fund book: its code, name,
// company, risk, type and net value, with the counter's own columns of `extra`.
QueryRow fundDeskRow(const BookFund& fund, std::initializer_list<std::pair<const char*, QString>> extra);
class TradeCounter;

class FundDesk {
public:
    // Registers its handlers on `peer`; all three must outlive the desk.
    FundDesk(Peer& peer, Counters& counters, TradeCounter& trade);
    ~FundDesk();
    FundDesk(const FundDesk&) = delete;
    FundDesk& operator=(const FundDesk&) = delete;

    // Fund 000011 of the fund book, of company 02 (needs an e-contract), its two documents, and
    // twenty fund companies for the paged list.
    void loadDefaultFixture();
    void addContractDocument(const QString& fundCode, const QString& name, const QString& url);
    // The address of the document pages ("http://127.0.0.1:<port>"); GET /contract/<code>.html
    // and /prospectus/<code>.html answer a page, anything else 404.
    QString documentBase() const;
    QStringList documentRequests() const { return documentRequests_; }
    // Whether the e-signature authority of `fundAccount` is on record (signed by default).
    void setAuthoritySigned(const QString& fundAccount, bool on);
    // How many authority signings (28498) the desk took.
    int authoritySignings() const { return authoritySignings_; }
    QList<QueryRow>& companies() { return companies_; }
    // The desk's day as the books keep it (KeptDay.h): the authority on record and the next
    // number (its redemptions are the counters' fund orders).
    void keepFields(KeptFields& f) { f("unsigned", unsigned_)("serial", serial_)("authoritySignings", authoritySignings_); }

private:
    std::optional<Answer> contractDocs(const Request& r);
    std::optional<Answer> authorityStatus(const Request& r);
    std::optional<Answer> authoritySign(const Request& r);
    std::optional<Answer> redeem(const Request& r);
    std::optional<Answer> companyList(const Request& r);
    std::optional<Answer> companyFunds(const Request& r);

    void serveDocument(QTcpSocket* s);

    Peer& peer_;
    Counters& counters_;
    std::unique_ptr<QTcpServer> documents_http_;
    QStringList documentRequests_;
    TradeCounter& trade_;
    std::vector<std::pair<int, int>> installed_;
    QList<QueryRow> documents_, companies_;
    std::set<QString> unsigned_;
    int serial_ = 7000;
    int authoritySignings_ = 0;
};

} // namespace axpeer
