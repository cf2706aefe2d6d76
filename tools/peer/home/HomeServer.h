#pragma once
// The home pages' side of the test peer:
//   - announcement titles of the marquee's information column ("1013" by default);
//   - the section indexes of both exchanges in the quote fixture, and index prices a
//     little away from their previous close, up and down, so that the tiles show both
//     colours;
//   - on the start-up server's HTTP port, the advertisement document
//     "/new/info/main/first/ad/phone.html" (JSON with "picture" and "url") and its
//     pictures "/ad/<n>.png", drawn here, each leading to its page "/ad/<n>.html"
//     on the same port; the document can be emptied or made to name any number of
//     pictures;
//   - the information web pages (WebPages.h) on the same port;
//   - the recommendation of a friend (101/20453), refused without both numbers;
//   - the access server's version (104/204, kServerVersion) for the about page;
//   - extra access sites (each a peer of its own on loopback) that answer the server
//     time (104/203) after a delay of their own, or never, for the speed test.
#include "peer/AxPeer.h"
#include "peer/home/WebPages.h"

#include <QDate>
#include <QImage>
#include <future>
#include <memory>
#include <vector>

namespace axpeer {

class InfoServer;
class QuoteServer;
class StartupServer;

class HomeServer {
public:
    static constexpr const char* kServerVersion = "V6.2.1.1217";
    HomeServer(Peer& peer, StartupServer& startup, InfoServer& info, QuoteServer& quotes);
    ~HomeServer();
    HomeServer(const HomeServer&) = delete;
    HomeServer& operator=(const HomeServer&) = delete;

    // The number of advertisement pictures the document names (0: an empty list).
    void setAdvertisementCount(int n) { adCount_ = n; }
    int advertisementCount() const { return adCount_; }
    // The picture served as "/ad/<n>.png".
    static QImage advertisementPicture(int n);
    static QByteArray encodedAdvertisementPicture(int n);
    // Waits for the pictures encoded from construction on: a benchmark that times the
    // servers' start apart from the client's counts their encoding there.
    void awaitPictures()
    {
        if (adPicturesMade_.valid())
            adPicturesMade_.get();
    }
    // The heading of the page "/ad/<n>.html".
    static QString advertisementTitle(int n);
    // The home announcement: the start-up's parameter update carries "homeaffiche_ex",
    // a forced period announcement (shown whatever the customer's switch says) from a
    // week before `today` to a month after it.
    void serveAnnouncement(const QDate& today);
    static QString announcementText() { return QStringLiteral("元旦休市安排：1月1日休市，1月2日起照常交易。"); }
    // HTTP targets asked for, in order.
    QStringList httpTargets() const { return targets_; }

    // --- speed-test sites ----------------------------------------------------------
    // Starts one site per entry: the delay in ms before its 104/203 answer (platform
    // clock), or -1 for a site that never answers. Earlier sites are stopped.
    void startSites(const std::vector<int>& delaysMs);
    // "127.0.0.1:0:<port>:0:0:<name>" of site i, named "站点<i+1>".
    QString siteEntry(int i) const;
    int siteCount() const { return int(sites_.size()); }
    // Server-time requests site i received.
    int timeRequests(int i) const;

private:
    std::optional<std::pair<QByteArray, QByteArray>> serve(const QString& target);

    Peer& peer_;
    StartupServer& startup_;
    InfoServer& info_; // the club items' attachments (GET /attach?file_path=...)
    WebPages pages_;
    int adCount_ = 3;
    // The first pictures, encoded into the process's pictures from construction on.
    std::future<void> adPicturesMade_;
    QStringList targets_;
    std::vector<std::unique_ptr<Peer>> sites_;
};

} // namespace axpeer
