#pragma once
// The credential requests the trade pages send once an account is logged in, without
// the pages: the password change (201), the reserved message (65032) and the token
// re-synchronisation (65091); and the web product's user-account login (101/20056).
//
// Each service belongs to its page, which is its delegate (held weakly). Main thread.
#include "network/AxNetworkListener.h"

#include <QString>

namespace ax {

class AxNetEvent;

class AxTradeCredentialDelegate : public AxLiveObject {
public:
    // A refusal or failure with its text; the page shows it.
    virtual void credentialFailed(const QString& text) { (void)text; }
    // "登录已过期" in the error: the page asks the user, then calls logoutAfterExpiry.
    virtual void loginExpired(const QString& text) { (void)text; }
    virtual void credentialSucceeded(const QString& text) { (void)text; }
    // The page empties the password fields (after every answer of the password change,
    // after any answer of the web-product login).
    virtual void clearFields() {}
};

class AxTradePasswordModify final : public AxNetworkListener {
public:
    explicit AxTradePasswordModify(AxTradeCredentialDelegate* delegate);
    ~AxTradePasswordModify() override;
    // The validation message for the three fields, empty when they may be sent; the
    // second part tells whether the fields are to be cleared.
    static std::pair<QString, bool> checkinput(const QString& oldPwd, const QString& newPwd, const QString& again);
    // Sends 201 for the current account. `keyId`: "2" trade, "1" fund, "3" communication.
    bool submit(const QString& keyId, const QString& kindName, const QString& oldPwd, const QString& newPwd,
                const QString& again);
    static void logoutAfterExpiry();
    bool onNetResponse(AxNetEvent& event) override;

private:
    AxWeakRef<AxTradeCredentialDelegate> delegate_;
    QString keyId_, kindName_, newPassword_, accountKey_;
    QString successText_ = QStringLiteral("密码修改成功");
    // The credit and option accounts' pages keep what was typed when the counter refuses.
    bool keepsFieldsOnRefusal_ = false;
};

class AxCentralizedCertService final : public AxNetworkListener {
public:
    explicit AxCentralizedCertService(AxTradeCredentialDelegate* delegate);
    ~AxCentralizedCertService() override;
    // 65032 with the new reserved message; on success the session keeps the text.
    bool sendReservedMessage(const QString& text);
    // 65091 with the token serial and two consecutive codes.
    bool sendDynSynchronize(const QString& serial, const QString& code1, const QString& code2);
    bool onNetResponse(AxNetEvent& event) override;

private:
    AxWeakRef<AxTradeCredentialDelegate> delegate_;
    QString reserved_, accountKey_;
};

// The web product's user-account login.
class AxCaoPanLoginService final : public AxNetworkListener {
public:
    explicit AxCaoPanLoginService(AxTradeCredentialDelegate* delegate);
    ~AxCaoPanLoginService() override;
    // 0 valid; -1 no account, -2 no password, -3 no code, -4 wrong code (case-insensitive).
    static int validate(const QString& account, const QString& password, const QString& code, const QString& shownCode);
    static QString validationText(int code);
    // Sends 20056 (over the TLS link, as every request carrying a password).
    bool submit(const QString& account, const QString& password, bool remember, const QString& webAction);
    bool onNetResponse(AxNetEvent& event) override;

private:
    AxWeakRef<AxTradeCredentialDelegate> delegate_;
    QString account_, webAction_;
    bool remember_ = false;
};

} // namespace ax
