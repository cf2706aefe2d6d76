#pragma once
// The advisory club's counter on the test peer, beside the information server's club
// columns (InfoServer): the applicant's data (710108), the package rates (710115), the
// package orders (710109) that the member's page then lists (710114), trial-card
// applications by customers (710111) and by others (710112) that grant a card, and the
// card's activation (710113), after which the card opens its columns through the club
// verification (710106). The product server's SMS check code (115/710002) and the
// customer-management server's branch directory (101: branches 20027 with their map
// position, cities 50203, provinces 50202) are served here too.
//
// The SMS check code of a mobile number is its last six digits (the walk types it); an
// application or activation with another code is refused. A granted card is numbered
// from 88600001 with the password "246810" (what the SMS would tell the applicant).
#include "peer/AxPeer.h"

#include <map>
#include <vector>

namespace axpeer {

class InfoServer;

class ClubDesk {
public:
    struct Client {
        QString fundAccount, clientId, name, mobile, telephone, idNo, branchId, branchName, assetLevel;
    };
    struct Order {
        QString orderId, clientId, productId, commission, recommender, branchId, mobile, telephone;
    };
    struct Card {
        QString number, password, name, mobile, productId, branchId;
        bool active = false;
    };
    struct Branch {
        qint64 departNo = 0;
        QString name, regionNo, tel, address, location; // location "lat|lon"
    };
    struct City {
        qint64 id = 0, province = 0;
        QString name, regionNo;
    };
    struct Province {
        qint64 id = 0;
        QString name;
    };

    // Registers the handlers on `peer`; `info` receives the activated cards.
    ClubDesk(Peer& peer, InfoServer& info);
    ~ClubDesk();
    ClubDesk(const ClubDesk&) = delete;
    ClubDesk& operator=(const ClubDesk&) = delete;

    // Account 1001 (client C1001) with its branch, four packages, the information
    // server's fixture card 88001234 (activated, held by 李明), a branch directory of two
    // provinces, three cities (one without region) and three branches.
    void loadDefaultFixture();

    void addClient(const Client& c) { clients_[c.fundAccount] = c; }
    void setRates(const QList<std::pair<QString, QString>>& rates) { rates_ = rates; }
    void addBranch(const Branch& b) { branches_.push_back(b); }
    void addCity(const City& c) { cities_.push_back(c); }
    void setCitiesForTesting(const std::vector<City>& cities) { cities_ = cities; }
    void addProvince(const Province& p) { provinces_.push_back(p); }
    // 50202 answers with no rows (a server that keeps no provinces).
    void setProvincesAnswered(bool on) { provincesAnswered_ = on; }

    // A further row of a client's products (710114), as the server may send any type.
    void addMyClubRow(const QString& clientId, const QStringList& row) { extraRows_[clientId].append(row); }
    const std::vector<Order>& orders() const { return orders_; }
    const std::vector<Card>& cards() const { return cards_; }
    static QString checkCodeFor(const QString& mobile) { return mobile.right(6); }
    static QString cardPassword() { return QStringLiteral("246810"); }

private:
    std::optional<Answer> clientInfo(const Request& r) const;
    std::optional<Answer> order(const Request& r);
    std::optional<Answer> myClub(const Request& r) const;
    std::optional<Answer> apply(const Request& r);
    std::optional<Answer> activate(const Request& r);
    std::optional<Answer> branchList(const Request& r) const;
    const Client* clientById(const QString& clientId) const;

    Peer& peer_;
    InfoServer& info_;
    std::map<QString, Client> clients_; // by fund account
    QList<std::pair<QString, QString>> rates_;
    std::vector<Order> orders_;
    std::vector<Card> cards_;
    std::vector<Branch> branches_;
    std::vector<City> cities_;
    std::vector<Province> provinces_;
    std::map<QString, QList<QStringList>> extraRows_;
    bool provincesAnswered_ = true;
    int nextOrder_ = 1;
    int granted_ = 0; // cards granted by an application
};

} // namespace axpeer
