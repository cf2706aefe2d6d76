#include "peer/home/HomeServer.h"

#include "peer/info/InfoServer.h"

#include <QUrlQuery>
#include "peer/quote/QuoteServer.h"
#include "peer/startup/StartupServer.h"
#include "platform/Timer.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <map>
#include <mutex>

namespace axpeer {

namespace {
const char* const kTitles[] = {
    "公司公告：本周六凌晨系统维护，暂停行情服务两小时",
    "新股申购提示：今日可申购新股两只",
    "市场快讯：两市成交额较昨日放大",
    "客服热线服务时间调整通知",
    "投资者教育：理性投资，注意风险",
};
} // namespace

HomeServer::HomeServer(Peer& peer, StartupServer& startup, InfoServer& info, QuoteServer& quotes)
    : peer_(peer), startup_(startup), info_(info), pages_(quotes.fixture())
{
    // The pictures are encoded once, beside the client's start rather than inside the
    // answer to its first request for them: like the stored files a real server sends,
    // they cost the client nothing but their transfer.
    adPicturesMade_ = std::async(std::launch::async, [count = adCount_] {
        for (int n = 0; n < count; ++n)
            encodedAdvertisementPicture(n);
    });
    int serial = 9001;
    for (const char* t : kTitles) {
        InfoServer::Title title;
        title.serialNo = QString::number(serial++);
        title.title = QString::fromUtf8(t);
        title.date = QStringLiteral("20261217");
        title.time = QStringLiteral("090000");
        title.content = title.title;
        info.addTitle(QStringLiteral("1013"), title);
    }
    // The section indexes of both exchanges (ChiNext among them): tiles and the
    // market's index list name them.
    quotes.fixture().addIndexSections();
    // Index prices a few points away from the previous close: up and down.
    const struct { const char* code; std::uint16_t type; double ratio; } moves[] = {
        {"1A0001", 0x1100, 0.0125}, {"2A01", 0x1200, -0.0087}, {"HSI", 0x2300, 0.0043},
        {"IF2406", 0x4501, -0.0061}, {"DJI", 0x5100, 0.0021}, {"399006", 0x1200, 0.0158},
    };
    for (const auto& m : moves)
        if (auto* s = quotes.fixture().find(ax::AxCodeInfo(QString::fromLatin1(m.code), m.type))) {
            s->price = s->prevClose + std::int64_t(double(s->prevClose) * m.ratio) / s->tick * s->tick;
            s->amount = double(s->prevClose) / s->unit * 2.4e6;
        }
    startup_.setHttpRoute([this](const QString& target) { return serve(target); });
    // The access server's version, for the about page.
    peer_.addHandler(104, 204, [](const Request&) -> std::optional<Answer> {
        Answer a;
        a.columns = {QStringLiteral("version"), QStringLiteral("serv_appname")};
        a.rows = {{QString::fromLatin1(kServerVersion), QStringLiteral("peer")}};
        return a;
    });
    // Recommend-a-friend: accepted when both numbers are given.
    peer_.addHandler(101, 20453, [](const Request& r) -> std::optional<Answer> {
        Answer a;
        if (r.value(QStringLiteral("vc_mobile_tel")).isEmpty() || r.value(QStringLiteral("vc_mobile_tel2")).isEmpty()) {
            a.columns = {QStringLiteral("error_no"), QStringLiteral("error_info")};
            a.rows = {{QStringLiteral("-1"), QStringLiteral("手机号码不能为空")}};
            return a;
        }
        a.columns = {QStringLiteral("error_no")};
        a.rows = {{QStringLiteral("0")}};
        return a;
    });
}

HomeServer::~HomeServer() { startup_.setHttpRoute({}); }

void HomeServer::serveAnnouncement(const QDate& today)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    const QString period = today.addDays(-7).toString(day) + QLatin1Char(',') + today.addDays(30).toString(day);
    startup_.setParamRows({{QStringLiteral("homeaffiche_ex"), period + QStringLiteral(",1,") + announcementText()}});
}

QByteArray HomeServer::encodedAdvertisementPicture(int n)
{
    // The same picture for the same n: encoded once a process, however many peers it starts
    // (a road test starts one a launch, and the encoding had been a tenth of a money road's
    // processor time under the sanitizers).
    static std::mutex lock;
    static std::map<int, QByteArray> encoded;
    {
        const std::lock_guard<std::mutex> held(lock);
        if (auto it = encoded.find(n); it != encoded.end())
            return it->second;
    }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    advertisementPicture(n).save(&buf, "PNG", 85); // the fastest compression
    const std::lock_guard<std::mutex> held(lock);
    return encoded.emplace(n, png).first->second;
}

QImage HomeServer::advertisementPicture(int n)
{
    static const QColor colours[] = {QColor("#c23640"), QColor("#2a6fbd"), QColor("#e08a1e"), QColor("#3a8f4b")};
    QImage img(640, 220, QImage::Format_RGB32);
    const QColor c = colours[n % 4];
    QPainter p(&img);
    QLinearGradient g(0, 0, 640, 220);
    g.setColorAt(0, c.lighter(130));
    g.setColorAt(1, c.darker(120));
    p.fillRect(img.rect(), g);
    // No text: the peer runs without a font database. n + 1 white discs tell the
    // pictures apart.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i <= n; ++i) p.drawEllipse(QPointF(320 - 30.0 * n + 60.0 * i, 110), 18, 18);
    return img;
}

std::optional<std::pair<QByteArray, QByteArray>> HomeServer::serve(const QString& target)
{
    targets_.append(target);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(startup_.httpPort());
    if (target == QLatin1String("/new/info/main/first/ad/phone.html")) {
        QJsonArray ads;
        for (int i = 0; i < adCount_; ++i)
            ads.append(QJsonObject{{QStringLiteral("picture"), base + QStringLiteral("/ad/%1.png").arg(i)},
                                   {QStringLiteral("url"), base + QStringLiteral("/ad/%1.html").arg(i)}});
        return std::make_pair(QByteArray("application/json"),
                              QJsonDocument(QJsonObject{{QStringLiteral("ads"), ads}}).toJson(QJsonDocument::Compact));
    }
    if (target.startsWith(QLatin1String("/attach?"))) {
        const QUrlQuery q(target.mid(8));
        if (auto file = info_.attachment(q.queryItemValue(QStringLiteral("file_path"), QUrl::FullyDecoded)))
            return std::make_pair(QByteArray("application/pdf"), *file);
        return std::nullopt;
    }
    if (target.startsWith(QLatin1String("/ad/")) && target.endsWith(QLatin1String(".png"))) {
        bool ok = false;
        const int n = target.mid(4, target.size() - 8).toInt(&ok);
        if (!ok || n < 0 || n >= adCount_) return std::nullopt;
        awaitPictures();
        return std::make_pair(QByteArray("image/png"), encodedAdvertisementPicture(n));
    }
    if (target.startsWith(QLatin1String("/ad/")) && target.endsWith(QLatin1String(".html"))) {
        // The page an advertisement leads to.
        bool ok = false;
        const int n = target.mid(4, target.size() - 9).toInt(&ok);
        if (!ok || n < 0 || n >= adCount_) return std::nullopt;
        const QString html = QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                                            "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>%1</title>"
                                            "<style>body{font-family:sans-serif;margin:0;padding:8px 12px;color:#222}"
                                            "h1{font-size:18px}p{line-height:1.6;font-size:15px}</style></head>"
                                            "<body><h1>%1</h1><p>%2</p></body></html>")
                                 .arg(advertisementTitle(n), QStringLiteral("活动详情以本页为准，投资有风险，入市需谨慎。"));
        return std::make_pair(QByteArray("text/html; charset=utf-8"), html.toUtf8());
    }
    return pages_.serve(target);
}

QString HomeServer::advertisementTitle(int n) { return QStringLiteral("活动专区%1").arg(n + 1); }

void HomeServer::startSites(const std::vector<int>& delaysMs)
{
    sites_.clear();
    for (int delay : delaysMs) {
        auto site = std::make_unique<Peer>();
        Peer::Config c;
        if (!site->start(c)) continue;
        Peer* raw = site.get();
        site->addHandler(104, 203, [raw, delay](const Request& r) -> std::optional<Answer> {
            Answer a;
            a.columns = {QStringLiteral("time_stamp")};
            a.rows = {{QStringLiteral("0")}};
            if (delay < 0) return std::nullopt; // never answers
            if (delay == 0) return a;
            axp::after(delay, raw, [raw, r, a] { raw->reply(r, a); });
            return std::nullopt;
        });
        sites_.push_back(std::move(site));
    }
}

QString HomeServer::siteEntry(int i) const
{
    if (i < 0 || i >= int(sites_.size())) return {};
    return QStringLiteral("127.0.0.1:0:%1:0:0:站点%2").arg(sites_[std::size_t(i)]->tcpPort()).arg(i + 1);
}

int HomeServer::timeRequests(int i) const
{
    if (i < 0 || i >= int(sites_.size())) return 0;
    return int(sites_[std::size_t(i)]->requestsFor(104, 203).size());
}

} // namespace axpeer
