#pragma once
// The business support of the edition whose quoted repo agency services are "溪伴盈",
// "溪采联" and "溪资联" (requirement "1-52"): the stockholder (407) and client (415)
// look-ups of the menu's privilege gate and what they learned, the privilege requests
// (251 "k" on the Shanghai account, 225 a letter into "account_data", 226 its
// withdrawal), the opening of the service pages, the agreement texts and the partner
// bank's fund list "tolBekFund.xml".
//
// Texts and the fund list are the downloaded copies in Documents when they are sound
// (at most kMaxFileBytes, UTF-8, for the list well-formed XML without any DTD), else the
// package's copies. Downloads (303) of the files the settings name replace the Documents
// copies only with sound content. What the look-ups learned belongs to one customer: it
// is forgotten at logout and at an account switch.
//
// The privilege requests are money-moving requests of the one lifecycle: the pages that
// send them (the application page, the plan page) are their observers.
#include "config/AxMessage.h"
#include "network/AxNetworkListener.h"
#include "trade/session/AxMoneyRequest.h"
#include "widgets/form/AxFormAnswers.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace ax {

class AxBusinessSupportForDUNM : public QObject, public AxNetworkListener, public AxMessageHandleDelegate {
    Q_OBJECT
public:
    enum Sender {
        kProtocolSender = 113, kRiskSender = 114, kBusinessProtocolSender = 115, kFundListSender = 511,
        kStockUserSender = 407, kUserInfoSender = 415, kKSender = 251, kOSender = 225, kKeywordSender = 2255,
        kCancelSender = 226,
    };
    static constexpr qint64 kMaxFileBytes = 512 * 1024;
    static AxBusinessSupportForDUNM& sharedManager();

    static bool isForDUNMXibanying();
    static bool isXicailianPage(const QString& name) { return name == QLatin1String("bjhgXiCaiLianPage"); }
    static bool isXizilianPage(const QString& name) { return name == QLatin1String("bjhgXiZiLianPage"); }
    static bool isXibanyingApplyPage(const QString& name) { return name == QLatin1String("bjhgXibanyingApply"); }
    static bool isGatedPage(const QString& name)
    {
        return isXicailianPage(name) || isXizilianPage(name) || isXibanyingApplyPage(name);
    }

    // The look-ups, answered to `delegate` (sender ids 415 and 407) and asked as those
    // queries of `answers`, which the delegate declared. False: not sent.
    static bool sendUserInfoRequest(AxNetworkListener* delegate, AxFormAnswers& answers);
    static bool sendStockUserInfoRequest(AxNetworkListener* delegate, AxFormAnswers& answers);
    // The privilege requests, stamped with the logged-in account first: 251 "k" for the
    // Shanghai account found, 225 with `letter`, 226 withdrawing `letter`. Null without a
    // session.
    std::unique_ptr<AxMoneyRequest> kPrivilegeRequest() const;
    static std::unique_ptr<AxMoneyRequest> privilegeRequest(const QString& letter);
    static std::unique_ptr<AxMoneyRequest> cancelPrivilegeRequest(const QString& letter);

    // The agreement text `name`.`suffix`; asks the server for a newer copy first.
    static QString readFile(const QString& name, const QString& suffix);
    // The application page, with the service page it leads to when that is one of the two.
    static void directToXiBanyingApply(const QString& pageName);
    static void directToXiBanying(const QString& pageName);

    // Downloads a newer copy of the agreement `name` when its setting names one.
    void downloadProtocolFilesWithName(const QString& name);
    void downloadTolbekXML();
    void removeNetworkListener();

    // The partner bank's fund list: "company_name", "company_code", "subnodes" (maps with
    // "fund_name", "fund_code", "status_name", "nav", "fund_fisklevel", "und_risklevel_name").
    const QVariantMap& xmlDic() const { return xmlDic_; }
    // The fund list of `xml`, or nothing when it is no sound list.
    static std::optional<QVariantMap> parseFundList(const QByteArray& xml);
    // `bytes` as text when they are a sound downloaded text file.
    static std::optional<QString> soundText(const QByteArray& bytes);

    QString accData;
    bool isStockUserHask = false;
    bool isUserHasO = false;
    QString stockAccount;
    // Forgets what the look-ups learned (logout, another account).
    void resetPrivileges();

    bool onNetResponse(AxNetEvent& event) override;
    bool handleMessage(AxMessage& message) override;
    // Test only: reads the fund list again, forgets everything learned and hears logout and
    // account switch again.
    void resetForTesting();

private:
    AxBusinessSupportForDUNM();
    // What was learned is forgotten at logout (5208) and at an account switch (5205).
    void listenForCustomerChanges();
    void loadFundList();
    void download(const char* setting, const QString& file, int sender);
    void save(AxNetEvent& event, const QString& file, const char* setting, bool xml);
    QVariantMap xmlDic_;
    AxFormAnswers files_; // each file's latest download, by its name
};

} // namespace ax
