#pragma once
// The securities counter's shareholder votes, connect declarations and daily cash product
// with their state, per fund account (system 103):
//   7804, 7806  the account's meetings; 7806 with deal_status ("0" once voted)
//   7805        the motions of a meeting (all meetings' for an empty meeting_seq)
//   28558       a vote: keeps batch_info, marks the meeting voted, adds a vote record
//               (28559) and answers error_result
//   840         a fresh ticket and its check string
//   284, 282    declarations, kept and counted, answered with a request_id
//   28516       the products
//   28524       the agreements of a stockholder account (types "702" and "701";
//               account_status "0" signed), typed and titled
//   28523       signs ("1") or cancels ("2") an agreement; "701" needs "702" first
//   28517       a purchase: refused without a signed "702", below the product's minimum
//               or off its trade unit; the contract enters 28520 (and the product's
//               holdings, 28519)
//   28518       ends entrust_balance of a contract early (serial_no): the contract keeps
//               the rest and leaves 28520 and 28519 only when all of it ends; more than
//               it holds is refused
//   28521       "qrp_pre_type" "0" reserves a termination (28512), "1" cancels it
//   28513       "action_in" "1" reserves a withdrawal (28514), "2" cancels the one of
//               that amount (entrust_balance = the row's occur_balance)
// Requests carry only their function's declared columns (FamilyCounter's rule) and the
// live session. Made after the family counter and the row actions, whose fixtures of
// these functions it replaces.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>

namespace axpeer {

class SelfStockServer;
class TradeCounter;

class VoteCashDesk {
public:
    VoteCashDesk(Peer& peer, TradeCounter& trade);
    ~VoteCashDesk();
    VoteCashDesk(const VoteCashDesk&) = delete;
    VoteCashDesk& operator=(const VoteCashDesk&) = delete;

    // Two meetings for fund account "1001" (one with two vote codes: motions 1, 2, 3,
    // 3.01, 3.02 and cumulative 4, 4.01, 4.02), the daily cash product, and no agreement.
    void loadDefaultFixture(const QString& fundAccount = QStringLiteral("1001"));
    // The desk's day as the books keep it (KeptDay.h).
    void keepFields(KeptFields& f)
    {
        f("meetings", meetings_)("records", records_)("contracts", contracts_)("reservedEnds", reservedEnds_)(
            "drawDowns", drawDowns_)("agreements", agreements_)("motions", motions_)("products", products_)("batches", batches_)(
            "next", next_)("declarations", declarations_)("purchases", purchases_)("signings", signings_)(
            "terminations", terminations_)("reservations", reservations_)("withdrawals", withdrawals_);
    }
    // A new day: the withdrawals reserved on an earlier day leave the reservations that can
    // be cancelled (28514). The vote records (28559) are the history and stay.
    void nextDay();
    // The fixture's vote codes in the code lookup (217), with their markets.
    static void addToCodeSearch(SelfStockServer& search);

    // The batches voted (28558), newest last.
    const QStringList& batches() const { return batches_; }
    int declarations() const { return declarations_; }
    int purchases() const { return purchases_; }
    int signings() const { return signings_; }
    int terminations() const { return terminations_; }
    int reservations() const { return reservations_; }
    int withdrawals() const { return withdrawals_; }
    QList<QueryRow>& meetings(const QString& fundAccount) { return meetings_[fundAccount]; }
    QList<QueryRow>& contracts(const QString& fundAccount) { return contracts_[fundAccount]; }
    QList<QueryRow>& drawDowns(const QString& fundAccount) { return drawDowns_[fundAccount]; }
    QList<QueryRow>& agreements(const QString& fundAccount) { return agreements_[fundAccount]; }
    QList<QueryRow>& motions() { return motions_; }
    // Signs `type` ("702", "701") for `stockAccount` of `fundAccount`.
    void sign(const QString& fundAccount, const QString& stockAccount, const QString& type);
    // The next 28523 is refused with this text (once).
    void refuseNextSigning(const QString& text) { refuseSigning_ = text; }

private:
    std::optional<Answer> answer(const Request& r);
    Answer list(const Request& r, const QList<QueryRow>& rows, const QuerySchema& schema);
    Answer one(const Request& r, QueryRow row);

    Peer& peer_;
    TradeCounter& trade_;
    std::vector<int> functions_;
    std::map<QString, QList<QueryRow>> meetings_, records_, contracts_, reservedEnds_, drawDowns_, agreements_;
    QList<QueryRow> motions_, products_;
    QStringList batches_;
    QString refuseSigning_;
    int next_ = 90001;
    int declarations_ = 0, purchases_ = 0, signings_ = 0, terminations_ = 0, reservations_ = 0, withdrawals_ = 0;
};

} // namespace axpeer
