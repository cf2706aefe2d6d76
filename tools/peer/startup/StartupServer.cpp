#include "peer/startup/StartupServer.h"

#include "network/AxBusinessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace axpeer {

namespace {

constexpr int kQurn = 104;

QByteArray packed(ax::AxBusinessTable& t)
{
    auto body = t.pack();
    return body ? QByteArray(reinterpret_cast<const char*>(body->data()), body->getDatalen()) : QByteArray();
}

} // namespace

StartupServer::StartupServer(Peer& peer) : peer_(peer)
{
    peer_.addHandler(kQurn, 300, [this](const Request&) -> std::optional<Answer> {
        ax::AxBusinessTable t(kQurn, 300);
        for (const char* c : {"key", "value"}) t.addStringColumn(QString::fromLatin1(c));
        t.addLongColumn(QStringLiteral("group"));
        for (const char* c : {"enable", "showName", "type"}) t.addStringColumn(QString::fromLatin1(c));
        for (const ParamRow& r : params_) {
            t.appendRow();
            t.setStringValue(QStringLiteral("key"), r.key);
            t.setStringValue(QStringLiteral("value"), r.value);
            t.setLong(QStringLiteral("group"), r.group);
            t.setStringValue(QStringLiteral("enable"), r.enable);
            t.setStringValue(QStringLiteral("showName"), r.showName);
            t.setStringValue(QStringLiteral("type"), r.type);
        }
        Answer a;
        if (!params_.isEmpty()) a.rawBody = packed(t);
        return a;
    });
    peer_.addHandler(kQurn, 303, [this](const Request& r) -> std::optional<Answer> {
        Answer a;
        const QString name = r.value(QStringLiteral("vc_file_name"));
        if (fileError_ == 0 && namedFiles_.contains(name)) {
            a.rawBody = fileAnswerBody(name, namedFiles_.value(name));
            return a;
        }
        // Only plain names inside the folder are served.
        const bool plain = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                           name != QLatin1String("..");
        QFile f(QDir(fileDir_).filePath(name));
        if (fileError_ != 0 || !plain || fileDir_.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            ax::AxBusinessTable t(kQurn, 303);
            t.addLongColumn(QStringLiteral("error_no"));
            t.addStringColumn(QStringLiteral("error_info"));
            t.appendRow();
            t.setLong(QStringLiteral("error_no"), fileError_ != 0 ? fileError_ : 404);
            t.setStringValue(QStringLiteral("error_info"), QStringLiteral("文件不存在"));
            a.rawBody = packed(t);
            return a;
        }
        a.rawBody = fileAnswerBody(name, f.readAll());
        return a;
    });
    peer_.addHandler(kQurn, 210, [this](const Request&) -> std::optional<Answer> {
        ax::AxBusinessTable t(kQurn, 210);
        t.addLongColumn(QStringLiteral("error_no"));
        t.addStringColumn(QStringLiteral("error_info"));
        t.addStringColumn(QStringLiteral("vc_certificate"));
        t.appendRow();
        t.setLong(QStringLiteral("error_no"), regError_);
        t.setStringValue(QStringLiteral("error_info"), regInfo_);
        t.setStringValue(QStringLiteral("vc_certificate"), QStringLiteral("peer-certificate"));
        Answer a;
        a.rawBody = packed(t);
        return a;
    });
    // The customer-management server's phone validation answers alike.
    peer_.addHandler(101, 51207, [this](const Request&) -> std::optional<Answer> {
        ax::AxBusinessTable t(101, 51207);
        t.addLongColumn(QStringLiteral("error_no"));
        t.addStringColumn(QStringLiteral("error_info"));
        t.addStringColumn(QStringLiteral("c_oldcustomer"));
        t.appendRow();
        t.setLong(QStringLiteral("error_no"), regError_);
        t.setStringValue(QStringLiteral("error_info"), regInfo_);
        t.setStringValue(QStringLiteral("c_oldcustomer"), QStringLiteral("1"));
        Answer a;
        a.rawBody = packed(t);
        return a;
    });
    peer_.addHandler(kQurn, 229, [](const Request&) -> std::optional<Answer> { return Answer{}; });
    peer_.addHandler(kQurn, 654, [this](const Request&) -> std::optional<Answer> {
        Answer a;
        a.columns = {QStringLiteral("marker"), QStringLiteral("marker_name"), QStringLiteral("code_num"),
                     QStringLiteral("markets")};
        a.rows = layers_;
        return a;
    });
}

StartupServer::~StartupServer()
{
    stopHttp();
    for (int f : {300, 303, 210, 229, 654}) peer_.removeHandler(kQurn, f);
    peer_.removeHandler(101, 51207);
}

QByteArray StartupServer::fileAnswerBody(const QString& name, const QByteArray& content)
{
    ax::AxBusinessTable t(kQurn, 303);
    t.addColumn(QStringLiteral("vc_file_content"), ax::AxBusinessTable::kTypeRaw);
    t.addStringColumn(QStringLiteral("vc_file_name"));
    t.addStringColumn(QStringLiteral("vc_position_str"));
    t.addLongColumn(QStringLiteral("l_total_length"));
    t.appendRow();
    t.setObject(QStringLiteral("vc_file_content"), content);
    t.setStringValue(QStringLiteral("vc_file_name"), name);
    t.setStringValue(QStringLiteral("vc_position_str"), QStringLiteral("0"));
    t.setLong(QStringLiteral("l_total_length"), content.size());
    return packed(t);
}

// ---- HTTP ---------------------------------------------------------------------------

bool StartupServer::startHttp(quint16 port)
{
    http_ = std::make_unique<QTcpServer>();
    if (!http_->listen(QHostAddress::LocalHost, port)) {
        http_.reset();
        return false;
    }
    QObject::connect(http_.get(), &QTcpServer::newConnection, http_.get(), [this] {
        while (QTcpSocket* s = http_->nextPendingConnection()) {
            s->setParent(http_.get());
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serveHttp(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

void StartupServer::stopHttp()
{
    if (http_) http_->close();
    http_.reset();
}

quint16 StartupServer::httpPort() const { return http_ ? http_->serverPort() : 0; }

QString StartupServer::tokenServiceUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/token?").arg(httpPort());
}

namespace {

QString escapedHtml(const QString& text) { return text.toHtmlEscaped(); }

QByteArray documentPage(const QString& title, const QStringList& paragraphs)
{
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                  "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title></head>"
                                  "<body style=\"font-size:15px;padding:8px\"><h3>%1</h3>")
                       .arg(escapedHtml(title));
    for (const QString& p : paragraphs)
        html += QStringLiteral("<p>%1</p>").arg(escapedHtml(p));
    return (html + QStringLiteral("</body></html>")).toUtf8();
}

} // namespace

const QList<StartupServer::Agreement>& StartupServer::agreements()
{
    static const QList<Agreement> all{
        {QStringLiteral("nelk"), QStringLiteral("日日丰储业务协议"),
         {QStringLiteral("甲方自愿参与日日丰储业务，以报价回购方式出借资金，到期自动续作。"),
          QStringLiteral("乙方按约定的利率支付回购利息，提前终止按提前终止利率计息。")}},
        {QStringLiteral("nelk-risk"), QStringLiteral("报价回购风险揭示书"),
         {QStringLiteral("报价回购存在流动性风险、利率风险及交易系统风险，投资者应审慎决策。")}},
        {QStringLiteral("rzdx"), QStringLiteral("股票质押融资客户协议"),
         {QStringLiteral("客户以持有的证券质押融入资金，按日计息，到期归还本息。"),
          QStringLiteral("履约保障比例低于警戒线时，客户应追加担保物或提前还款。")}},
        {QStringLiteral("rzdx-risk"), QStringLiteral("股票质押融资风险揭示书"),
         {QStringLiteral("质押证券价格下跌可能导致违约处置，客户可能损失全部质押证券。")}},
        {QStringLiteral("cash"), QStringLiteral("现金管理及快速取现业务协议"),
         {QStringLiteral("客户保证金余额自动参与现金管理，可随时申请快速取现，取现资金当日到账，取现额度以公司核定为准。")}},
        {QStringLiteral("fixinvest"), QStringLiteral("开放式基金定投业务风险揭示书"),
         {QStringLiteral("基金定投是定期定额投资基金的方式，不能规避基金投资所固有的风险，不能保证投资者获得收益，也不是替代储蓄的等效理财方式。"),
          QStringLiteral("投资者应确保扣款日账户资金充足；连续扣款失败的，定投计划可能终止。")}},
    };
    return all;
}

QString StartupServer::agreementSetting(const QStringList& names) const
{
    QStringList entries;
    for (const QString& name : names)
        for (const Agreement& a : agreements())
            if (a.name == name)
                entries << a.title + QLatin1Char('|') + QStringLiteral("http://127.0.0.1:%1/agreement/%2.html").arg(httpPort()).arg(name);
    return entries.join(QLatin1Char(';'));
}

std::optional<std::pair<QByteArray, QByteArray>> StartupServer::agreementPage(const QString& target)
{
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    const auto stem = [&](const QString& prefix) -> std::optional<QString> {
        if (!path.startsWith(prefix) || !path.endsWith(QLatin1String(".html")))
            return std::nullopt;
        const QString s = path.mid(prefix.size(), path.size() - prefix.size() - 5);
        for (const QChar c : s)
            if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
                return std::nullopt;
        return s.isEmpty() || s.size() > 16 ? std::nullopt : std::optional<QString>(s);
    };
    if (const auto name = stem(QStringLiteral("/agreement/")))
        for (const Agreement& a : agreements())
            if (a.name == *name)
                return std::make_pair(QByteArray("text/html; charset=utf-8"), documentPage(a.title, a.paragraphs));
    // The OTC products' contracts, one page a product code.
    if (const auto code = stem(QStringLiteral("/econtract/")))
        return std::make_pair(QByteArray("text/html; charset=utf-8"),
                              documentPage(QStringLiteral("产品合同书 %1").arg(*code),
                                           {QStringLiteral("本合同约定产品的认购、申购、赎回、收益分配及风险承担。"),
                                            QStringLiteral("投资者应认真阅读本合同，了解产品的风险收益特征。")}));
    return std::nullopt;
}

void StartupServer::serveHttp(QTcpSocket* s)
{
    QByteArray buf = s->property("axbuf").toByteArray() + s->readAll();
    const int end = buf.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buf.size() > 64 * 1024) s->abort(); // no request head is that large
        else s->setProperty("axbuf", buf);
        return;
    }
    const QList<QByteArray> line = buf.left(buf.indexOf("\r\n")).split(' ');
    const QString target = line.size() >= 2 ? QString::fromLatin1(line[1]) : QString();
    httpRequests_.append(target);
    QByteArray body;
    QByteArray status = "200 OK";
    QByteArray type = "application/json";
    std::optional<std::pair<QByteArray, QByteArray>> routed;
    if (line.value(0) == "GET" && target.startsWith(QLatin1String("/token")))
        body = QJsonDocument(QJsonObject{{QStringLiteral("access_token"), token_}}).toJson(QJsonDocument::Compact);
    else if (line.value(0) == "GET" && (routed = agreementPage(target)))
        std::tie(type, body) = *routed;
    else if (line.value(0) == "GET" && route_ && (routed = route_(target)))
        std::tie(type, body) = *routed;
    else
        status = "404 Not Found";
    if (type == kRedirect) {
        s->write("HTTP/1.1 302 Found\r\nLocation: " + body + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s->disconnectFromHost();
        return;
    }
    s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
}

} // namespace axpeer
