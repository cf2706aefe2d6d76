#pragma once
// The advisory club's state of the user for this run (memory only): whether the club
// has verified the user (710106) and by which login, the lock table of the information
// columns that verification opened, the action waiting for a login, and the packages
// the customer may sign up for. Owned by the trade session (`expmodels`).
//
// Lock values: a record's "info_locked" read as an integer; non-zero opens the column's
// details. The table is the current trade client's (followClient). A record built from the setting alone carries "-1", which means "not known
// yet" and, like a missing record, opens nothing until a verification answered.
//
// The resume-after-login protocol: a page appends its action to experienceParamsArray,
// names itself in experienceFromPageIdentify and observes that name (observe); a
// successful verification posts it (post). Observers are held weakly through their
// owner object and never called once it is destroyed. Main thread only.
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace ax {

class AxTablePacket;

// One information column of the setting "qelvinfo_market_type".
struct AxExpMarketType {
    QString name, serviceNo, needBranch;
};

struct AxExpServiceRecord {
    QString serviceNo, serviceName, infoLocked, needBranchId;
};

class AxExpUserInfoModels {
public:
    QString experienceAccount;
    QString experiencePwd; // kept for the run only; never stored or shown
    bool isRememberAccount = false;
    bool isLogin = false;
    bool isByExpWay = false;
    bool isFromTradeMenu = false;
    QString theInitRequestIndexNo = QStringLiteral("0");
    QMap<QString, AxExpServiceRecord> experienceDic; // service number -> record
    QVariantList experienceParamsArray;
    QString experienceFromPageIdentify;
    QStringList expSignProductIdArray;

    std::optional<QString> getExpServiceName(const QString& serviceNo) const;
    std::optional<QString> getExpInfoLocked(const QString& serviceNo) const;
    std::optional<QString> getExpSendBranchId(const QString& serviceNo) const;
    QStringList getExpAllServiceNo() const { return experienceDic.keys(); }
    QStringList getExpAllServiceName() const;
    // Whether a verification opened the column's details (see the header).
    bool isPermitted(const QString& serviceNo) const;

    // The entries of "qelvinfo_market_type" with more than two parts, trimmed, in order.
    static QList<AxExpMarketType> marketTypes(const QString& setting);
    static QList<AxExpMarketType> marketTypes();

    // The service-table rule for a 710106 answer without error: the flags, then one
    // record per answer row whose service number is configured (a later row or entry
    // wins). Returns whether the table then holds a record.
    bool applyVerifyAnswer(AxTablePacket& answer, bool byExpWay);

    // The trade accounts are gone: a verification the trade login made goes with them
    // (an experience-card login stays).
    void tradeLoggedOut();
    // The trade session's current client is now `clientId`: the lock table is that
    // client's (each client verified keeps its own while it stays logged in; one never
    // verified has none), never the previous client's.
    void followClient(const QString& clientId);

    // --- named notifications -------------------------------------------------------
    void observe(const QString& name, QObject* owner, std::function<void()> handler);
    void stopObserving(QObject* owner);
    // Calls every live observer of `name`; returns how many.
    int post(const QString& name);

private:
    struct Observer {
        QString name;
        QPointer<QObject> owner;
        std::function<void()> handler;
    };
    QList<Observer> observers_;
    QString tableClient_;                                     // whose table experienceDic is
    QMap<QString, QMap<QString, AxExpServiceRecord>> tables_; // the other clients' tables
};

} // namespace ax
