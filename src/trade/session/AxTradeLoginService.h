#pragma once
// What the trade login pages do between the tap on "登录" and the trade page, without
// the page: the login request of each trade type, the answer (716044 re-prompt, the
// session record, the kept login packet, the stockholder query, the remembered-account
// settings, the route to the page asked for), and the SMS-password steps
// (28363 → 28009 → 65040) with the state of the SMS view.
//
// The page owns the service and is its delegate (held weakly). The SMS view's state is
// owned by the view; the service keeps a weak reference, so answers for a closed view
// are dropped. Passwords go into the session record and the kept login packet only.
// Main thread only.
#include "network/AxNetworkListener.h"
#include "platform/Clock.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace ax {

class AxNetEvent;
class AxSecuLoginPacket;
class AxUserTradeInfoModels;

// The login form as the page hands it over.
struct AxTradeLoginForm {
    int tradeType = 0;       // 0 stock, 2 margin, 3 stock option
    QString tradeTypeName;   // the form's trade-type text ("普通交易", …)
    QString account;
    QString password;
    QString inputContent = QStringLiteral("1");  // "1" fund account, "6" client number, "5" stock account
    QString contentType = QStringLiteral("0");
    QString accountTypeName;                     // the account kind's display name
    int safetyType = 0;                          // 0 none, 1 check code, 2 communication, 3 token, 6 SMS
    QString secondField;                         // the second factor's text
    bool branchHidden = true;
    QString branchName;
    bool remember = true;
    QString webAction;                           // set on the web product's login page
    bool isCaoPanEntry = false;
};

// The state of the SMS-password view (the view owns it).
class AxTradeFetchSMSPwdModel {
public:
    // The kind's name; "身份证" for codes without a name of their own.
    static QString getIdKindDescription(const QString& code);
    // Keeps "0" for every kind named "身份证", the code otherwise.
    void setSKindID(const QString& code);
    // Keeps a number of exactly 11 characters (shown masked); ignores any other.
    void setSMobileNo(const QString& number);
    QString sKindID() const { return kindId_; }
    QString kindName() const { return kindName_; }
    QString sMobileNo() const { return mobile_; }
    // "<未知>" or the number with characters 4 to 8 replaced by "*****".
    QString maskedMobileNo() const;
    QString sId_No;            // the identity number typed
    QString fundAccount;       // from the 28009 answer
    QString clientID;
    QString accountFieldText;  // copied from the form when the view opened
    QString passwordFieldText;
    bool isOpen() const { return open_; }
    void close() { open_ = false; }

private:
    QString kindId_;
    QString kindName_ = QStringLiteral("<未知>");
    QString mobile_;
    bool open_ = true;
};

class AxTradeLoginDelegate : public AxLiveObject {
public:
    // The common tail of a failure: the page empties the password and the second field
    // and shows `errorInfo` (when not empty).
    virtual void loginFailed(const QString& errorInfo) { (void)errorInfo; }
    // 716044: the counter's list replaces the offered safety types.
    virtual void safetyTypesReplaced(const QList<int>& types) { (void)types; }
    // The counter's asset type changed the trade type of the form.
    virtual void tradeTypeChanged(int type, const QString& name) { (void)type, (void)name; }
    virtual void loginSucceeded(const QString& accountKey) { (void)accountKey; }
    // The last-login text to show after a login (requirement "1-21-20").
    virtual void showSecurityInformation(const QString& text) { (void)text; }
    // A message for "提示" (validation, the SMS steps).
    virtual void showMessage(const QString& text) { (void)text; }
    // An alert after the login: tag 355 "中签通知", 296 "通知", 100 "风险提示", 101 "提示".
    // The page shows it and calls noticeDismissed(tag) when the user dismisses it.
    virtual void showNotice(int tag, const QString& title, const QString& text) { (void)tag, (void)title, (void)text; }
    // The SMS view opens with this state; the page keeps it for as long as it shows it.
    virtual void smsViewOpened(const std::shared_ptr<AxTradeFetchSMSPwdModel>& view) { (void)view; }
    // The SMS was requested; the view is closed.
    virtual void smsViewClosed() {}
};

class AxTradeLoginService final : public AxNetworkListener {
public:
    static constexpr int kSenderLogin = 100;
    static constexpr int kSenderMobileNo = 28363, kSenderVerify = 28009, kSenderSms = 65040;
    static constexpr int kSenderClientGroupSecu = 10000, kSenderClientGroupMargin = 10001;
    static constexpr int kSenderAllotment = 355, kSenderMarginRisk = 28570, kSenderMarginRiskConfirm = 28571;

    static const QString kFuturesNotOffered; // what a futures login says without a builder

    // The futures login request of a form; the futures library registers it (the
    // session comes before the futures packets in the order of building).
    using FuturesLoginBuilder = std::shared_ptr<class AxTablePacket> (*)(const AxTradeLoginForm&);
    static void setFuturesLoginBuilder(FuturesLoginBuilder builder);
    // The club verification (710106) of a client id, sent after a stock, option or margin
    // login on the edition "jrou"; the information library registers it (its packets
    // come after the session in the order of building). Without it nothing is sent.
    static constexpr int kSenderClubVerify = 710106;
    using ClubVerifyBuilder = std::shared_ptr<class AxTablePacket> (*)(const QString& appClientId);
    static void setClubVerifyBuilder(ClubVerifyBuilder builder);

    explicit AxTradeLoginService(AxTradeLoginDelegate* delegate);
    // A client-group check still waiting takes its account out again.
    ~AxTradeLoginService() override;

    // The login request of the form. With `oneTimeFactor` false the one-time codes
    // (token, SMS) are left out: that is the copy kept for token renewal, which the
    // counter accepts while the account's session lives.
    static std::shared_ptr<AxSecuLoginPacket> buildLoginPacket(const AxTradeLoginForm& form, bool oneTimeFactor);
    // The edition login page's request (sender 1000): securities or margin, the
    // password step (states 0/1) or the second-factor step (state 2) with the factor the
    // counter demanded (its own columns: "2" commpassword and comm_pwd, "3" dyn_pwd,
    // "6" mob_ck_code).
    struct EditionLogin {
        bool margin = false;
        bool option = false;
        bool secondStep = false;
        int safetyType = 3;
        QString account, password, secondField;
    };
    static std::shared_ptr<AxSecuLoginPacket> buildEditionLoginPacket(const EditionLogin& login);
    // The edition page's safety type from a 716044 answer's "auth_product_type"
    // ("3" when empty; 1, 2, 3, 6 kept, anything else 0).
    static int editionSafetyTypeOf(const QString& authProductType);
    // "|"-separated safety type numbers.
    static QList<int> parseSafetyTypes(const QString& text);
    static QString accountKeyFor(const AxTradeLoginForm& form);
    // The session record of an accepted login of `form` (the edition page files its own).
    static std::unique_ptr<AxUserTradeInfoModels> recordOfLoginAnswer(AxSecuLoginPacket& answer,
                                                                      const AxTradeLoginForm& form, int type,
                                                                      const QString& authority);
    // The last-login text shown after a login (empty when the setting
    // "trade_login_show_security_info" is not "true").
    static QString lastLoginInformation(const AxUserTradeInfoModels& record);

    // The login page appears: the idle close stops, and with nobody logged in the
    // trading link is opened when it is down.
    static void loginPageDidDisplay();
    // The login page goes away: with nobody logged in and the link up, the idle close
    // of the trading link starts.
    static void loginPageDidDisappear();

    // Sends the login of the form (sender 100); false when nothing was sent (a futures
    // login without the futures library says that the type is not offered). The service's copies of the password
    // are wiped once the answer is read.
    bool submit(const AxTradeLoginForm& form);
    // The page goes away: its answers stop, and an account filed only for the lumKT
    // client-group check leaves again.
    void abandon();
    // "获取密码": checks the form, then asks for the mobile number (28363).
    void fetchCertificationInfo(const AxTradeLoginForm& form);
    // The notice with `tag` was dismissed: the login goes on to the next notice or the
    // trade page.
    void noticeDismissed(int tag);
    // The new-stock allotment text of a 355 answer and the number of rows listed in it.
    static std::pair<QString, int> allotmentNotice(class AxTablePacket& answer);
    // The SMS view's "获取短信密码": the identity check (28009), then the SMS (65040).
    void sendSpecialUserVerify();
    // The form as it is now (the account kind may change while the SMS view is open).
    void setCurrentForm(const AxTradeLoginForm& form) { form_ = form; }

    bool onNetResponse(AxNetEvent& event) override;

private:
    AxTradeLoginDelegate* delegate() const { return delegate_.get(); }
    void send(std::shared_ptr<class AxTablePacket> packet, int sender);
    // The login over a trading link that is down (servers gone and back, or the link
    // closed while idle): connects first, or waits for a reconnect already running, then
    // sends; the transport answers "连接失败" when the link stays down.
    void sendOverLink(bool connectTried, axp::Millis deadline);
    void loginAnswer(AxNetEvent& event);
    // Step 9 of the login on "jrou": false when no verification is sent.
    bool sendExperienceCustomerLogin(int tradeType);
    void clubVerifyAnswer(AxNetEvent& event);
    bool clubVerifyThenContinue_ = false; // a margin login goes on by itself
    // The account stays under the login's own key, whichever of the two queries answered.
    void clientGroupAnswer(AxNetEvent& event);
    void finishLogin();
    void afterLoginNotices();
    void jumpPage();
    void saveUserInformation();
    void fail(const QString& text);
    void forgetSecrets();
    void abandonClientGroupCheck();

    AxWeakRef<AxTradeLoginDelegate> delegate_;
    AxTradeLoginForm form_;      // the form being submitted or fetched for
    AxTradeLoginForm submitted_; // the form of the last login sent
    std::shared_ptr<AxSecuLoginPacket> keptLogin_;
    // The lumKT client-group check: the key filed for it, the account current before,
    // and the kept login that is handed over once the group is accepted.
    QString groupCheckKey_;
    std::optional<QString> previousAccount_;
    std::shared_ptr<AxSecuLoginPacket> groupCheckLogin_;
    std::weak_ptr<AxTradeFetchSMSPwdModel> smsView_;
    QString clientGroup_;
    QString pendingKey_;
    QString alertInfo_;
    std::shared_ptr<class AxNetEvent> heldLogin_; // the login waiting for the link
};

} // namespace ax
