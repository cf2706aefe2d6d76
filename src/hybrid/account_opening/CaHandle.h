#pragma once
// The customer's certificate keys of the account-opening flow, on OpenSSL:
//   - a request (setPassWord): a new RSA key of 2048 bits, exponent 65537, and a PKCS#10
//     request (version 0, subject CN "dozere", SHA-256), made on a worker thread; the
//     key is kept as encrypted PKCS#8 under the certificate password until its
//     certificate comes ("cert/pending_<key hash>.pem"), several requests side by side;
//   - the issued certificate (saveCert) is matched to its pending key by public key and
//     stored under the serial number ("cert/prikey_<sn>.pem", "cert/cert_<sn>.txt");
//   - signing (sign) with the key of a serial number: SHA-256 with RSA over the whole
//     text, the raw signature in Base64.
// Passwords live in the credential store (CertFileUtil), never in a file, a log or a
// page. A pending key whose certificate never came goes with its password when its handle
// goes (the container is left); one that an earlier run left behind goes when a handle is
// made and it is older than kPendingMaxAgeSecs. The setting "sjkh_cert_md5" = "1" turns requests and signatures to MD5 for an
// issuing service that cannot take SHA-256. Main thread, but for the key generation.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ax {

class CertFileUtil {
public:
    // The "cert" folder in the Documents folder (made when missing, owner only).
    static QString getCertFileDir();
    // A serial number usable in a file name; anything else counts as none.
    static bool isUsableSn(const QString& sn);
    // The certificate password of the serial number into the credential store.
    static bool saveSnPassFile(const QString& sn, const QString& password);
    // "-10" without a usable serial number, "-2" when nothing is stored for it, "0" when
    // its key and password are: never the password itself.
    static QString readSnPassFile(const QString& sn);
    static bool writeFileWithNSStrng(const QString& path, const QByteArray& content);
    static std::optional<QString> passwordOf(const QString& sn);
};

class CaHandle : public QObject {
    Q_OBJECT
public:
    explicit CaHandle(QObject* parent = nullptr);
    ~CaHandle() override;

    // A new key pair and request for `password`; `done` gets the request in PEM on the
    // main thread (empty when no key could be made), never after this object is gone.
    void setPassWord(const QString& password, std::function<void(const QString& request)> done);
    // Stores the certificate (PEM, or Base64 of DER) under `sn` with the pending key it
    // belongs to: false when the serial number is unusable, the text is no certificate,
    // or no pending key matches it.
    bool saveCert(const QString& sn, const QString& certText);
    // The signature of `text` by the key of `sn` (Base64); nothing without a stored key.
    std::optional<QString> sign(const QString& sn, const QByteArray& text) const;

    // Requests made and not yet answered (for tests and the call screen's wait).
    int pendingRequests() const { return pending_; }
    static bool md5Compatibility();
    // Removes the pending keys of this handle's requests with their passwords.
    void dropPending();
    static constexpr qint64 kPendingMaxAgeSecs = 3600;

private:
    // Removes pending keys (and their passwords) older than kPendingMaxAgeSecs.
    static void dropStalePending();
    int pending_ = 0;
    QStringList pendingKeys_; // key hashes of this handle's requests still waiting for their certificate
};

} // namespace ax
