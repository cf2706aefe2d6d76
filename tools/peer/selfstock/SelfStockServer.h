#pragma once
// The self-stock and code-search side of the test peer (mobile access server, system
// 104, and the information server's self-stock news, 100/50891):
//   200, 217  code queries over a security master (prefix of the code or of the short
//             spelling, optionally filtered by market), paged by start_index/count;
//   232       the site name of the connection asked on;
//   226, 227  the self-stock list per customer number, stored as uploaded and returned
//             in stored order;
//   207, 208  news index and content of one stock;
//   50891     news of several stocks ("600000,000001"), newest first, paged by
//             vc_position_str / l_request_num.
// Code queries can be held and answered later in any order (holdCodeQueries /
// releaseHeld) to play answers that overtake each other; any function can be made to
// fail once (failNext, refuseNext) or to answer nothing (dropNext, a time-out at the client).
#include "peer/AxPeer.h"

#include <deque>
#include <map>
#include <vector>

namespace axpeer {

class QuoteFixture;

class SelfStockServer {
public:
    struct Security {
        QString code;
        std::int32_t type = 0;
        QString name;
        QString pinyin;
    };
    struct News {
        qint64 indexNo = 0;
        QString title, group, filepath, date, time, content;
        QStringList codes;
    };
    struct Upload {
        QString code;
        QString type; // decimal text as sent
    };

    // Registers the handlers on `peer`. With a quote fixture, the master's generated
    // Shanghai stocks (600100..600149) join the fixture so that field answers and
    // pushes name them.
    explicit SelfStockServer(Peer& peer, QuoteFixture* fixture = nullptr);
    ~SelfStockServer();
    SelfStockServer(const SelfStockServer&) = delete;
    SelfStockServer& operator=(const SelfStockServer&) = delete;

    const std::vector<Security>& master() const { return master_; }
    void addSecurity(const Security& s) { master_.push_back(s); }
    // Grows the master with generated Shanghai and Shenzhen stocks up to `count`.
    void generateMaster(int count);
    // The master rows matching `text` (code or short-spelling prefix) in market group
    // `market` (0x1000, 0x2000, ...; any other value: every market).
    std::vector<const Security*> search(const QString& text, std::int64_t market) const;

    void setSiteName(const QString& tcp, const QString& tls)
    {
        siteTcp_ = tcp;
        siteTls_ = tls;
    }

    // --- self stocks per customer -----------------------------------------------------
    std::vector<Upload> storedList(const QString& customer) const;
    void setStoredList(const QString& customer, const std::vector<Upload>& list) { lists_[customer] = list; }

    // --- news -----------------------------------------------------------------------------
    void addNews(const News& n) { news_.push_back(n); }
    const std::vector<News>& news() const { return news_; }

    // --- faults ---------------------------------------------------------------------------
    void failNext(int function, int errorNo, const QString& errorInfo) { failNext_[function] = {errorNo, errorInfo}; }
    // The next answer of `function` refuses in its dataset only: "error_no" is the text
    // `errorNo` (such as "E001") and the event carries no error.
    void refuseNext(int function, const QString& errorNo, const QString& errorInfo)
    {
        refuseNext_[function] = {errorNo, errorInfo};
    }
    void dropNext(int function) { drop_[function] = true; }
    void holdCodeQueries(bool on) { hold_ = on; }
    int heldCount() const { return int(held_.size()); }
    // Answers the held code query at `index` (0 = oldest).
    bool releaseHeld(int index);
    // Code texts asked, in arrival order.
    const QStringList& codeQueries() const { return queries_; }

private:
    std::optional<Answer> handle(int function, const Request& r);
    Answer codeQuery(const Request& r, bool extended) const;
    Answer stockNews(const Request& r) const;
    Answer selfNews(const Request& r) const;

    Peer& peer_;
    std::vector<Security> master_;
    std::map<QString, std::vector<Upload>> lists_;
    std::vector<News> news_;
    QString siteTcp_ = QStringLiteral("测试行情站点");
    QString siteTls_ = QStringLiteral("测试交易站点");
    std::map<int, std::pair<int, QString>> failNext_;
    std::map<int, std::pair<QString, QString>> refuseNext_;
    std::map<int, bool> drop_;
    bool hold_ = false;
    std::deque<Request> held_;
    QStringList queries_;
};

} // namespace axpeer
