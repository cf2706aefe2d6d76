#include "peer/trade/FundDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/FundBook.h"
#include "peer/trade/Counters.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QTcpSocket>
#include <QUrl>
#include <algorithm>

namespace axpeer {

namespace {

QString cell(const QueryRow& r, const char* column)
{
    auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

QueryRow rowOf(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

// A plain answer of `columns` over `rows` (error_no "0" first, as the counters answer).
Answer table(const QStringList& columns, const QList<QueryRow>& rows)
{
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")} + columns;
    for (const QueryRow& r : rows) {
        QStringList values{QStringLiteral("0"), QString()};
        for (const QString& c : columns) {
            auto it = r.find(c);
            values << (it == r.end() ? QString() : it->second);
        }
        a.rows << values;
    }
    if (rows.isEmpty()) {
        a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")} + columns;
    }
    return a;
}

Answer refusal(const QString& info) { return counterRefusal(Counters::kErrRefused, info); }

} // namespace

QueryRow fundDeskRow(const BookFund& fund, std::initializer_list<std::pair<const char*, QString>> extra)
{
    QueryRow r = rowOf({{"fund_code", fund.code}, {"fund_name", fund.name}, {"fund_company", fund.company},
                        {"company_name", fund.companyName}, {"fund_risklevel", QString::number(fund.riskLevel)},
                        {"fund_risklevel_name", fund.riskName}, {"ofund_type", fund.counterType}, {"nav", fund.nav}});
    for (const auto& [column, value] : extra)
        r[QString::fromLatin1(column)] = value;
    return r;
}

FundDesk::FundDesk(Peer& peer, Counters& counters, TradeCounter& trade) : peer_(peer), counters_(counters), trade_(trade)
{
    documents_http_ = std::make_unique<QTcpServer>();
    QObject::connect(documents_http_.get(), &QTcpServer::newConnection, [this] {
        while (QTcpSocket* s = documents_http_->nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serveDocument(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    documents_http_->listen(QHostAddress::LocalHost, 0);
    auto install = [this](int system, int function, std::optional<Answer> (FundDesk::*op)(const Request&), bool session) {
        peer_.addHandler(system, function, [this, op, session](const Request& r) -> std::optional<Answer> {
            if (session)
                if (std::optional<Answer> refused = trade_.checkedSession(r))
                    return refused;
            return (this->*op)(r);
        });
        installed_.emplace_back(system, function);
    };
    install(115, 729004, &FundDesk::contractDocs, false);
    install(104, 650, &FundDesk::companyList, false);
    install(104, 651, &FundDesk::companyFunds, false);
    for (int sys : {103, 112}) {
        install(sys, 28594, &FundDesk::authorityStatus, true);
        install(sys, 28498, &FundDesk::authoritySign, true);
        install(sys, 7403, &FundDesk::redeem, true);
    }
    // The e-signature agreement signed through the client rights (207) is the authority on
    // record: the fund pages do not ask it again.
    counters_.rightsGranted = [this](const QString& fundAccount) { unsigned_.erase(fundAccount); };
}

FundDesk::~FundDesk()
{
    counters_.rightsGranted = nullptr;
    documents_http_->close();
    for (const auto& [sys, fn] : installed_)
        peer_.removeHandler(sys, fn);
}

void FundDesk::addContractDocument(const QString& fundCode, const QString& name, const QString& url)
{
    documents_ << rowOf({{"prod_code", fundCode}, {"contract_name", name}, {"contract_url", url}});
}

void FundDesk::setAuthoritySigned(const QString& fundAccount, bool on)
{
    if (on)
        unsigned_.erase(fundAccount);
    else
        unsigned_.insert(fundAccount);
}

void FundDesk::loadDefaultFixture()
{
    QList<QueryRow>& funds = counters_.rows(103, 7413);
    funds.removeIf([](const QueryRow& r) { return cell(r, "fund_code") == QLatin1String("000011"); });
    const BookFund& fund = bookFund(QStringLiteral("000011"));
    funds << fundDeskRow(fund, {{"charge_type", QStringLiteral("A")}, {"status_name", QStringLiteral("正常开放")},
                                {"en_other_flag", QStringLiteral("17")}, {"person_invest", QStringLiteral("0")},
                                {"person_pace", QStringLiteral("100")}, {"end_date", QStringLiteral("20271231")},
                                {"exchange_name", fund.companyFullName}, {"min_timer_balance", QStringLiteral("100")}});
    documents_.clear();
    const QString base = documentBase();
    addContractDocument(QStringLiteral("000011"), QStringLiteral("基金合同"), base + QStringLiteral("/contract/000011.html"));
    addContractDocument(QStringLiteral("000011"), QStringLiteral("招募说明书"), base + QStringLiteral("/prospectus/000011.html"));
    addContractDocument(QStringLiteral("000001"), QStringLiteral("基金合同"), base + QStringLiteral("/contract/000001.html"));
    companies_.clear();
    // The two companies of the counter first, with the book's funds they sell, then enough
    // for more than one page.
    for (const BookFund* f : {&bookFund(QStringLiteral("000001")), &fund}) {
        const auto sold = std::count_if(fundBook().begin(), fundBook().end(),
                                        [f](const BookFund& b) { return b.onCounter && b.company == f->company; });
        companies_ << rowOf({{"fund_company", f->company}, {"company_name", f->companyName},
                             {"fund_count", QString::number(sold)}});
    }
    for (int i = 3; i <= 20; ++i)
        companies_ << rowOf({{"fund_company", QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                             {"company_name", QStringLiteral("第%1基金").arg(i)},
                             {"fund_count", QStringLiteral("0")}});
}

QString FundDesk::documentBase() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(documents_http_ ? documents_http_->serverPort() : 0);
}

void FundDesk::serveDocument(QTcpSocket* s)
{
    QByteArray buf = s->property("axbuf").toByteArray() + s->readAll();
    if (buf.indexOf("\r\n\r\n") < 0) {
        if (buf.size() > 64 * 1024)
            s->abort();
        else
            s->setProperty("axbuf", buf);
        return;
    }
    const QList<QByteArray> line = buf.left(buf.indexOf("\r\n")).split(' ');
    const QString path = line.size() >= 2 ? QString::fromLatin1(line[1]) : QString();
    documentRequests_ << path;
    QString title;
    for (const QueryRow& d : documents_)
        if (QUrl(cell(d, "contract_url")).path() == path)
            title = cell(d, "contract_name");
    QByteArray status = "200 OK", body;
    if (title.isEmpty()) {
        status = "404 Not Found";
        body = "<html><body>not found</body></html>";
    } else {
        body = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body><h3>%1</h3>"
                              "<p>投资有风险，基金的过往业绩并不预示其未来表现。请仔细阅读本文件的全部内容。</p></body></html>")
                   .arg(title)
                   .toUtf8();
    }
    s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
}

std::optional<Answer> FundDesk::contractDocs(const Request& r)
{
    QList<QueryRow> rows;
    for (const QueryRow& d : documents_)
        if (cell(d, "prod_code") == r.value(QStringLiteral("prod_code")))
            rows << d;
    return table({QStringLiteral("contract_name"), QStringLiteral("contract_url"), QStringLiteral("prod_code")}, rows);
}

std::optional<Answer> FundDesk::authorityStatus(const Request& r)
{
    const bool signedOn = !unsigned_.count(r.value(QStringLiteral("fund_account")));
    // "0" is the counter's "signed".
    return table({QStringLiteral("sign_status"), QStringLiteral("sign_date")},
                 {rowOf({{"sign_status", signedOn ? QStringLiteral("0") : QStringLiteral("1")},
                         {"sign_date", signedOn ? QStringLiteral("20261201") : QString()}})});
}

std::optional<Answer> FundDesk::authoritySign(const Request& r)
{
    ++authoritySignings_;
    unsigned_.erase(r.value(QStringLiteral("fund_account")));
    return table({}, {QueryRow{}});
}

std::optional<Answer> FundDesk::redeem(const Request& r)
{
    const QString code = r.value(QStringLiteral("fund_code"));
    const double amount = axp::leadingDouble(r.value(QStringLiteral("amount")));
    for (QueryRow& h : counters_.rows(103, 7411)) {
        if (cell(h, "fund_code") != code)
            continue;
        const double shares = axp::leadingDouble(cell(h, "enable_shares"));
        if (amount <= 0 || amount > shares + 1e-9)
            return refusal(QStringLiteral("可赎回份额不足"));
        h[QStringLiteral("enable_shares")] = axp::fixedText(shares - amount, 2);
        h[QStringLiteral("current_share")] = axp::fixedText(axp::leadingDouble(cell(h, "current_share")) - amount, 2);
        const QString no = QString::number(++serial_);
        counters_.rows(103, 7410) << rowOf({{"entrust_no", no}, {"allotno", QStringLiteral("A") + no},
                                            {"allot_date", axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"))},
                                            {"fund_code", code},
                                            {"fund_name", cell(h, "fund_name")}, {"fund_company", cell(h, "fund_company")},
                                            {"business_flag", QStringLiteral("7403")}, {"business_name", QStringLiteral("赎回")},
                                            {"entrust_amount", axp::fixedText(amount, 2)}, {"status_name", QStringLiteral("已报")}});
        return table({QStringLiteral("serial_no")}, {rowOf({{"serial_no", no}})});
    }
    return refusal(QStringLiteral("没有该基金的持仓"));
}

std::optional<Answer> FundDesk::companyList(const Request& r)
{
    const int from = int(axp::leadingInteger(r.value(QStringLiteral("vc_position_str"))));
    int count = int(axp::leadingInteger(r.value(QStringLiteral("l_request_num"))));
    if (count <= 0)
        count = 16;
    QList<QueryRow> rows;
    for (int i = std::max(0, from); i < companies_.size() && rows.size() < count; ++i) {
        QueryRow row = companies_[i];
        row[QStringLiteral("position_str")] = QString::number(i + 1);
        rows << row;
    }
    return table({QStringLiteral("fund_company"), QStringLiteral("company_name"), QStringLiteral("fund_count"),
                  QStringLiteral("position_str")},
                 rows);
}

std::optional<Answer> FundDesk::companyFunds(const Request& r)
{
    QList<QueryRow> rows;
    for (const QueryRow& f : counters_.rows(103, 7413))
        if (cell(f, "fund_company") == r.value(QStringLiteral("fund_company")))
            rows << f;
    return table({QStringLiteral("fund_code"), QStringLiteral("fund_name"), QStringLiteral("fund_risklevel"),
                  QStringLiteral("fund_risklevel_name"), QStringLiteral("status_name"), QStringLiteral("nav"),
                  QStringLiteral("total_nav")},
                 rows);
}

} // namespace axpeer
