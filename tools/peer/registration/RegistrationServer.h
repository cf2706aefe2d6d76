#pragma once
// The registration services of the test peer: the mobile access server's registration
// and activation (104/210), the customer-management server's phone validation
// (101/51207) and user information (101/51206), and the OTC channel's user service
// (14/830005 code, 830101 registered?, 831002 register, 831000 login; JSON answers in
// "json_result").
//
// State per phone: the last code sent (6 digits, readable by the test as if it were
// the SMS the phone received), the SMSes the brokerage's number "received" (the test
// says so with receiveSms), the issued certificates and the OTC users (phone ->
// password). Phone numbers that arrive with the reserved pair wt=true are 3DES
// encrypted with the package's key file and answered the same way.
#include "peer/AxPeer.h"

#include <map>

namespace axpeer {

class RegistrationServer {
public:
    // Registers the handlers on `peer` (which must outlive the server).
    explicit RegistrationServer(Peer& peer);
    ~RegistrationServer();
    RegistrationServer(const RegistrationServer&) = delete;
    RegistrationServer& operator=(const RegistrationServer&) = delete;

    // The code last sent to `phone` (empty when none).
    QString codeFor(const QString& phone) const;
    // The brokerage's SMS number received `body` from `phone`; a body that ends in a
    // device id (one-key registration) registers that device to the phone.
    void receiveSms(const QString& phone, const QString& body);
    // A customer who registered `phone` before: a certificate issued to it, which the
    // start-up's activation check then knows.
    QString registerPhone(const QString& phone) { return issueCertificate(phone); }
    // The certificate issued to `phone` (empty when none).
    QString certificateFor(const QString& phone) const;
    // OTC users.
    void addOpwaUser(const QString& phone, const QString& password) { opwaUsers_[phone] = password; }
    std::optional<QString> opwaPassword(const QString& phone) const;

    static constexpr int kErrCode = 20215001;        // wrong or missing code
    static constexpr int kErrNoSms = 20215002;       // no SMS from this number or device
    static constexpr int kErrPhone = 20215003;       // not a phone number
    static constexpr int kErrCertUnknown = 20215008; // start-up check: certificate unknown
    static QString wrongCodeText() { return QStringLiteral("验证码错误，请重新获取"); }
    static QString noSmsText() { return QStringLiteral("未收到您的注册短信"); }
    static QString registeredText() { return QStringLiteral("该手机号已注册"); }
    static QString badLoginText() { return QStringLiteral("手机号或密码错误"); }

private:
    std::optional<Answer> regOrActive(const Request& r);
    std::optional<Answer> phoneValidation(const Request& r);
    std::optional<Answer> opwa(const Request& r);
    QString newCode(const QString& phone);
    QString issueCertificate(const QString& phone);

    Peer& peer_;
    int issued_ = 0;
    std::map<QString, QString> codes_;        // phone -> code
    std::map<QString, QString> smsFrom_;      // phone -> last body
    std::map<QString, QString> devices_;      // device id -> phone (one-key)
    std::map<QString, QString> certificates_; // phone -> certificate
    std::map<QString, QString> opwaCodes_;    // phone -> code
    std::map<QString, QString> opwaUsers_;    // phone -> password
};

} // namespace axpeer
