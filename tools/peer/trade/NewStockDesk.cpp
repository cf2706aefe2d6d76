#include "peer/trade/NewStockDesk.h"

#include "peer/trade/Counters.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "platform/NumberText.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QUrlQuery>

namespace axpeer {

namespace {

const QuerySchema& allotmentSchema()
{
    static const QuerySchema s =
        schemaOf({"stock_code|证券代码|代码", "stock_name|证券名称|名称", "exchange_type|市场|", "issue_price|发行价|价格",
                  "occur_amount|中签数量|数量", "lucky_balance|应缴金额|金额", "ipo_short_balance|补缴金额|",
                  "init_date|中签日期|日期", "position_str||"});
    return s;
}

QJsonObject calendarRow(const char* name, const char* prod, const char* stock, const char* price, const char* market,
                        const char* date, const char* allotMax)
{
    return QJsonObject{{QStringLiteral("prod_name"), QString::fromUtf8(name)},
                       {QStringLiteral("prod_code"), QString::fromLatin1(prod)},
                       {QStringLiteral("stock_code"), QString::fromLatin1(stock)},
                       {QStringLiteral("issue_price"), QString::fromLatin1(price).toDouble()},
                       {QStringLiteral("diluted_pe_ratio"), 22.98},
                       {QStringLiteral("allot_max"), QString::fromLatin1(allotMax)},
                       {QStringLiteral("worth_value"), QStringLiteral("250000000")},
                       {QStringLiteral("issue_vol"), QStringLiteral("56000000")},
                       {QStringLiteral("prospectus_date"), QString::fromLatin1(date)},
                       {QStringLiteral("indurstry"), QStringLiteral("计算机、通信和其他电子设备制造业")},
                       {QStringLiteral("brief_introduction"),
                        QStringLiteral("公司主要从事电子元器件的研发、生产和销售，产品广泛应用于通信、消费电子和汽车电子领域。")},
                       {QStringLiteral("naps"), 5.62},
                       {QStringLiteral("secu_market"), QString::fromLatin1(market)}};
}

} // namespace

class NewStockDesk::Server : public QTcpServer {
public:
    Server(NewStockDesk* desk, QSslCertificate cert, QSslKey key) : desk_(desk), cert_(std::move(cert)), key_(std::move(key)) {}

protected:
    void incomingConnection(qintptr fd) override
    {
        auto* s = new QSslSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(cert_);
        conf.setPrivateKey(key_);
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        s->setSslConfiguration(conf);
        QObject::connect(s, &QSslSocket::readyRead, s, [this, s] { desk_->serve(s); });
        QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        s->startServerEncryption();
    }

private:
    NewStockDesk* desk_;
    QSslCertificate cert_;
    QSslKey key_;
};

NewStockDesk::NewStockDesk(Peer& peer, Counters& counters, TradeCounter& trade)
    : peer_(peer), counters_(counters), trade_(trade)
{
    for (int sys : {103, 112})
        peer_.addHandler(sys, 355, [this](const Request& r) -> std::optional<Answer> {
            if (std::optional<Answer> refused = trade_.checkedSession(r))
                return refused;
            return titledAnswer(r, allotmentSchema(), allotmentsOf(r));
        });
}

QList<QueryRow> NewStockDesk::allotmentsOf(const Request& r) const
{
    // The money each allotment still misses: the account's available money pays the
    // allotments in their order, and what it does not cover is missing.
    const QString fundAccount = r.value(QStringLiteral("fund_account"));
    double left = 0;
    if (r.system == 112) {
        left = double(trade_.margin().cashOf(fundAccount)) / 100.0;
    } else if (const std::optional<TradeCounter::Capital> c = trade_.capitalOf(fundAccount, QStringLiteral("0"))) {
        left = axp::leadingDouble(c->enable);
    }
    QList<QueryRow> rows = counters_.rows(103, 414);
    for (QueryRow& a : rows) {
        const auto due = a.find(QStringLiteral("lucky_balance"));
        const double owed = due == a.end() ? 0 : axp::leadingDouble(due->second);
        a[QStringLiteral("ipo_short_balance")] = axp::fixedText(std::max(0.0, owed - std::max(0.0, left)), 2);
        left -= owed;
    }
    return rows;
}

NewStockDesk::~NewStockDesk()
{
    for (int sys : {103, 112})
        peer_.removeHandler(sys, 355);
    if (https_)
        https_->close();
}

void NewStockDesk::addIssue(const QString& code, const QString& name, const QString& exchangeType, const QString& price,
                            const QString& buyUnit, const QString& highAmount)
{
    QList<QueryRow>& issues = counters_.rows(103, 107);
    issues.removeIf([&](const QueryRow& r) { return r.count(QStringLiteral("stock_code")) && r.at(QStringLiteral("stock_code")) == code; });
    QueryRow row;
    row[QStringLiteral("stock_code")] = code;
    row[QStringLiteral("stock_name")] = name;
    row[QStringLiteral("exchange_type")] = exchangeType;
    row[QStringLiteral("last_price")] = price;
    row[QStringLiteral("buy_unit")] = buyUnit;
    row[QStringLiteral("high_amount")] = highAmount;
    row[QStringLiteral("low_amount")] = buyUnit;
    row[QStringLiteral("collect_date")] = QStringLiteral("20261217");
    row[QStringLiteral("stkcode_status")] = QStringLiteral("今日申购");
    issues << row;
    OrderBook::Security s;
    s.code = code;
    s.name = name;
    s.exchangeType = exchangeType;
    s.price = s.upPrice = s.downPrice = axp::leadingDouble(price);
    s.hand = int(axp::leadingInteger(buyUnit));
    s.issue = true;
    trade_.orderBook().addSecurity(s);
}

void NewStockDesk::setCalendarRows(const QString& path, const QString& listCode, const QJsonArray& rows)
{
    lists_[path][listCode] = rows;
}

void NewStockDesk::setSnapshot(const QString& productKey, const QString& name, const QString& last, const QString& preclose)
{
    snapshot_[productKey] = QJsonArray{0, productKey, name, last.toDouble(), preclose.toDouble()};
}

void NewStockDesk::loadDefaultFixture()
{
    counters_.rows(103, 107).clear();
    addIssue(QStringLiteral("732001"), QStringLiteral("甲新股"), QStringLiteral("1"), QStringLiteral("12.35"),
             QStringLiteral("1000"), QStringLiteral("10000"));
    addIssue(QStringLiteral("002999"), QStringLiteral("丙新股"), QStringLiteral("2"), QStringLiteral("8.80"),
             QStringLiteral("500"), QStringLiteral("5000"));
    // Today: two in subscription; the ended list repeats one of them and adds one.
    setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104010"),
                    {calendarRow("甲新股", "732001", "603001", "12.35", "83", "2026-12-17 00:00:00", "10000"),
                     calendarRow("丙新股", "002999", "002999", "8.80", "90", "2026-12-17 00:00:00", "5000")});
    setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104013"),
                    {calendarRow("甲新股", "732001", "603001", "12.35", "83", "2026-12-17 00:00:00", "10000"),
                     calendarRow("丁科技", "787002", "688002", "30.12", "83", "2026-12-16 00:00:00", "8000")});
    setCalendarRows(QStringLiteral("not_issued"), QStringLiteral("10104011"),
                    {calendarRow("戊电子", "732005", "603005", "9.60", "83", "2026-12-21", "12000"),
                     calendarRow("己医药", "301006", "301006", "22.10", "90", "2026-12-22", "6000"),
                     calendarRow("庚材料", "002007", "002007", "6.88", "90", "2026-12-21", "9000")});
    setCalendarRows(QStringLiteral("issued_not_listed"), QStringLiteral("10104013"),
                    {calendarRow("辛能源", "732010", "603010", "15.20", "83", "2026-12-10", "10000"),
                     calendarRow("壬智能", "301020", "301020", "18.50", "90", "2026-12-11", "5000")});
    // A second allotment beside the counters' own (what it still misses follows the
    // account's available money).
    QueryRow allotted;
    for (const auto& [k, v] : {std::pair{"stock_code", "002999"}, {"stock_name", "丙新股"}, {"exchange_type", "2"},
                               {"issue_price", "8.80"}, {"occur_amount", "1000"}, {"lucky_balance", "8800.00"},
                               {"init_date", "20261217"}})
        allotted[QString::fromLatin1(k)] = QString::fromUtf8(v);
    counters_.rows(103, 414) << allotted;
    setSnapshot(QStringLiteral("603010.XSHG"), QStringLiteral("辛能源"), QStringLiteral("0"), QStringLiteral("16.80"));
    setSnapshot(QStringLiteral("301020.XSHE"), QStringLiteral("壬智能"), QStringLiteral("17.90"), QStringLiteral("18.50"));
}

bool NewStockDesk::startHttps(const QString& certFile, const QString& keyFile, quint16 port)
{
    QFile c(certFile), k(keyFile);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> certs = QSslCertificate::fromData(c.readAll(), QSsl::Pem);
    const QByteArray pem = k.readAll();
    QSslKey key(pem, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
    if (certs.isEmpty() || key.isNull())
        return false;
    https_ = std::make_unique<Server>(this, certs.first(), key);
    if (!https_->listen(QHostAddress::LocalHost, port)) {
        https_.reset();
        return false;
    }
    return true;
}

quint16 NewStockDesk::httpsPort() const { return https_ ? https_->serverPort() : 0; }

QString NewStockDesk::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(httpsPort()); }

QString NewStockDesk::tokenServiceUrl() const { return baseUrl() + QStringLiteral("/token?"); }

void NewStockDesk::serve(QTcpSocket* s)
{
    QByteArray buf = s->property("axbuf").toByteArray() + s->readAll();
    const int end = buf.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buf.size() > 64 * 1024) s->abort();
        else s->setProperty("axbuf", buf);
        return;
    }
    const QList<QByteArray> line = buf.left(buf.indexOf("\r\n")).split(' ');
    const QString target = line.size() >= 2 ? QString::fromLatin1(line[1]) : QString();
    requests_ << target;
    if (mode_ == Mode::Silent)
        return;
    auto [status, body] = line.value(0) == "GET" ? answer(target) : std::pair{QByteArray("405 Method Not Allowed"), QByteArray()};
    const QByteArray type = body.startsWith('<') ? "text/html; charset=utf-8" : "application/json";
    s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
}

std::pair<QByteArray, QByteArray> NewStockDesk::answer(const QString& target)
{
    const QUrl url(target);
    const QUrlQuery query(url);
    if (url.path() == QLatin1String("/token"))
        return {"200 OK", QJsonDocument(QJsonObject{{QStringLiteral("access_token"), token_}}).toJson(QJsonDocument::Compact)};
    if (mode_ == Mode::Forbidden)
        return {"403 Forbidden", R"({"error_no":"10003","error_info":"forbidden"})"};
    if (query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded) != token_)
        return {"401 Unauthorized", R"({"error_no":"10001","error_info":"access_token invalid or expired"})"};
    if (mode_ == Mode::HtmlError)
        return {"200 OK", "<html><body>服务暂不可用</body></html>"};
    const QString path = url.path();
    const QString calendar = QStringLiteral("/info/v2/query/new_share/");
    if (path.startsWith(calendar)) {
        auto it = lists_.find(path.mid(calendar.size()));
        if (it == lists_.end())
            return {"404 Not Found", R"({"error_info":"no such list"})"};
        const QJsonArray data = mode_ == Mode::EmptyData ? QJsonArray{} : QJsonArray{it->second};
        return {"200 OK", QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson(QJsonDocument::Compact)};
    }
    if (path == QLatin1String("/quote/v1/real")) {
        if (mode_ == Mode::SnapshotError)
            return {"500 Internal Server Error", R"({"error_info":"snapshot unavailable"})"};
        QJsonObject snap{{QStringLiteral("fields"), QJsonArray{QStringLiteral("prod_name"), QStringLiteral("last_px"),
                                                               QStringLiteral("preclose_px")}}};
        for (const QString& key : query.queryItemValue(QStringLiteral("en_prod_code"), QUrl::FullyDecoded).split(QLatin1Char(',')))
            if (snapshot_.contains(key))
                snap[key] = snapshot_.value(key);
        const QJsonObject root{{QStringLiteral("data"), QJsonObject{{QStringLiteral("snapshot"), snap}}}};
        return {"200 OK", QJsonDocument(root).toJson(QJsonDocument::Compact)};
    }
    return {"404 Not Found", R"({"error_info":"not found"})"};
}

} // namespace axpeer
