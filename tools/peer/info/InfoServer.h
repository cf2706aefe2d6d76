#pragma once
// The information server on the test peer (system 100), with the product server's
// price-alert tactics (115/211-213), the access server's company search (104/201) and
// the customer-management server's item contents (101/52811).
//
// State: the column tree (20018: every node under the asked site code, parents before
// children), titles per column with contents (20526, 20527, 20524), information indexes
// and attachments (730011, 730010, 730012; the product server's 115/730010 and its
// contents 730015); the access server's company profile (104/501 chapter index per
// security, 104/502 a piece of a chapter file by path, offset and length, in characters);
// the push registry (731001 bind, 731002 unbind: push user -> device token) and the
// messages of each push user with their receipt status (730003 list, unread first and
// newest first within each group; 731004 content; 731009 receipt); tactics per phone.
// Pushes on demand: pushMessage() stores a new unread message and gives the payload
// the push service would deliver to the device.
//
// Answers are tables of text columns written from the column lists the requests name.
// A list request can be held and answered later (holdLists / releaseHeld), in any
// order, to play answers that overtake each other.
#include "peer/AxPeer.h"

#include <QVariantMap>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace axpeer {

class InfoServer {
public:
    struct Message {
        QString id, title, digest, content, date, time;
        QString kind = QStringLiteral("1"), type = QStringLiteral("1"), extend;
        QString status = QStringLiteral("0"); // "0" unread, "3" read
    };
    struct Title {
        QString serialNo, title, date, time, source, author, content, httpUrl;
        QString summary;
        // Attachments (730012): their count in the index, and the first one's file.
        int attachNum = 0;
        QString attachPath, attachName, attachExt;
    };
    // A column of the advisory club (710106): top-level columns have no parent.
    struct ClubColumn {
        QString serviceNo, name, parent;
    };
    struct Tactic {
        qint64 serialNo = 0;
        qint64 codeType = 0;
        QString stockCode, showType, values, zdType, tradeType;
        qint64 period = 0;
    };

    // Registers the handlers on `peer` (which must outlive the server).
    explicit InfoServer(Peer& peer);
    ~InfoServer();
    InfoServer(const InfoServer&) = delete;
    InfoServer& operator=(const InfoServer&) = delete;

    struct Chapter {
        QString title, filePath;
        qint64 offset = 0, length = 0;
    };

    // --- information ------------------------------------------------------------
    // A node of the column tree; `site` is its own code ("HA" + one character per level).
    void addColumn(const QString& site, const QString& serviceNo, const QString& name);
    void addTitle(const QString& serviceNo, const Title& title);
    // Company profile: a server file and the chapters (pieces of files) of a security;
    // chapters of the code "*" serve every security without chapters of its own.
    void addF10File(const QString& path, const QString& text);
    void addF10Chapter(const QString& code, const Chapter& chapter);
    // The information centre of the peer program: nine columns (one with sub-columns),
    // enough titles to page, contents, and the company profile.
    void loadDefaultFixture();

    // --- advisory club ---------------------------------------------------------------
    // 710106 lists the columns under the asked parent_service_no (top-level ones without
    // it), each with lock_flag "1" when the asker may open it: a trade client by
    // app_client_id, a card by experience_no and experience_pwd (a wrong password is
    // refused), nobody (neither) opens nothing.
    void addClubColumn(const ClubColumn& column) { clubColumns_.push_back(column); }
    void openClubServices(const QString& clientId, const QStringList& serviceNos) { clientOpens_[clientId] = serviceNos; }
    void addExperienceCard(const QString& card, const QString& password, const QStringList& serviceNos)
    {
        cards_[card] = {password, serviceNos};
    }
    // The packages a fund account may join (710107) and upgrade to (710116), and whether
    // it may take a trial card (710117); an account without packages is refused.
    struct ClubPackages {
        QStringList join, upgrade;
        bool trial = false;
    };
    void setClubPackages(const QString& fundAccount, const ClubPackages& p) { packages_[fundAccount] = p; }
    // The club's columns, sub-columns with items (some with attachments) and a card.
    void loadClubFixture();
    // The club file the access server hands out (plain XML; the caller encodes it as the
    // package's resources are).
    static QByteArray clubFileText();
    // The attachment file of an item (the download address's file_path), nothing when
    // no item has it.
    std::optional<QByteArray> attachment(const QString& path) const;

    // --- messages -----------------------------------------------------------------
    void addMessage(const QString& pushUser, const Message& message);
    // Stores a new unread message for `pushUser` and returns the push payload:
    // "msg_id", "msg" (digest), "ctime" ("yyyyMMdd HHmmss"), "aps" {"alert": title}.
    QVariantMap pushMessage(const QString& pushUser, const Message& message);
    std::vector<Message> messages(const QString& pushUser) const;
    std::optional<Message> message(const QString& pushUser, const QString& id) const;
    int unreadCount(const QString& pushUser) const;
    // The device token bound to `pushUser` (nothing when not bound).
    std::optional<QString> boundToken(const QString& pushUser) const;
    // The next request of `function` is answered with this error.
    void failNext(int function, int errorNo, const QString& errorInfo);

    // The next request of (system, function) is kept unanswered until released; answers
    // so come late, after newer ones (a slow server).
    // With `which`, the next such request it accepts.
    void holdNext(int system, int function, std::function<bool(const Request&)> which = {})
    {
        holds_.push_back({system, function, std::move(which)});
    }
    // Answers the oldest held request of (system, function) now, as it would have been.
    bool releaseHeldRequest(int system, int function);

    // List requests (730003) are kept unanswered while held.
    void holdLists(bool on) { holdLists_ = on; }
    int heldLists() const { return int(held_.size()); }
    // Answers the held list request at `index` (0 = oldest) now.
    bool releaseHeld(int index = 0);

    // --- tactics ------------------------------------------------------------------
    std::vector<Tactic> tactics(const QString& tel) const;

    // --- company search -------------------------------------------------------------
    void addCompany(const QString& type, const QString& companyId, const QString& name);

private:
    // Registers `handler` for (system, function) behind the hold of holdNext.
    void serve(int system, int function, std::function<std::optional<Answer>(const Request&)> handler);
    std::optional<Answer> handle(const Request& r);
    Answer list(const Request& r) const;
    std::optional<Answer> tactic(const Request& r);
    std::vector<const Message*> sorted(const QString& user, bool unreadOnly) const;

    Peer& peer_;
    std::optional<Answer> f10(const Request& r) const;
    std::optional<Answer> product(const Request& r) const;
    const Title* findTitle(const QString& serial) const;

    struct Column {
        QString site, serviceNo, name;
    };
    std::optional<Answer> club(const Request& r) const;
    std::vector<Column> columns_; // in tree order
    std::vector<ClubColumn> clubColumns_;
    std::optional<Answer> clubCheck(const Request& r) const;
    std::map<QString, ClubPackages> packages_;                             // fund account -> packages
    std::map<QString, QStringList> clientOpens_;                           // client id -> services
    std::map<QString, std::pair<QString, QStringList>> cards_;            // card -> password, services
    std::map<QString, QString> f10Files_;                  // path -> text
    std::map<QString, std::vector<Chapter>> f10Chapters_;  // code -> chapters
    std::map<QString, std::vector<Title>> titles_;                        // service no -> titles
    std::map<QString, QString> bindings_;                                 // push user -> token
    std::map<QString, std::vector<Message>> messages_;                    // push user -> messages
    std::map<QString, std::vector<Tactic>> tactics_;                      // tel -> tactics
    std::vector<std::tuple<QString, QString, QString>> companies_;       // type, id, name
    std::map<int, std::pair<int, QString>> failNext_;
    struct Hold {
        int system, function;
        std::function<bool(const Request&)> which;
    };
    std::vector<Hold> holds_;
    std::map<std::pair<int, int>, std::function<std::optional<Answer>(const Request&)>> handlers_;
    std::deque<Request> heldOnce_;
    bool holdLists_ = false;
    std::deque<Request> held_;
    qint64 nextTactic_ = 1;
    int nextPushed_ = 9001;
};

} // namespace axpeer
