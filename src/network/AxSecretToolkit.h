#pragma once
// Encryption of the password columns of the cloud-trade gateway requests.
//
// Just before a request is framed its event goes through secretIn(): for the listed
// function ids a fresh AES-256 key enciphers the listed columns (AES-256-ECB, PKCS#7,
// Base64), the key record is wrapped with the RSA public key of the bundle certificate
// "encry_cert.pem" (PKCS#1 v1.5) into the column "secret_key_info", and the body is
// packed again. The server holds the private key.
//
// These ciphers are the server's contract, kept for interoperability; they hide the
// passwords from a casual reader of the stream, they are not a substitute for TLS.
// AES in ECB mode is a weak mode (equal blocks give equal cipher text, nothing is
// authenticated): it is used only because the gateway speaks it, under a fresh key per
// request, inside the TLS link.
// Keys come from the secure random source and are never logged.
//
// The toolkit sits in the transport library although it belongs to the configuration
// utilities, because it repacks network events and a lower layer cannot include a
// higher one.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

struct evp_pkey_st;

namespace ax {

class AxNetEvent;
class AxSecretKeyInfo;
class AxTablePacket;

class AxSecretToolkit {
public:
    // The single toolkit; the first call fills the column table. Its public key is that
    // of the PEM certificate the setting "encry_cert_file" names, else of the bundle
    // resource "encry_cert" of type "pem"; a changed setting is taken at the next call.
    static AxSecretToolkit& getInstance();
    // secretIn() through the process-wide toolkit, its certificate looked up (a setting and
    // a file of the package) only for a request that carries a column to protect: most
    // requests carry none.
    static bool protect(AxNetEvent* event);
    static QString certificatePath();
    // Reads the public key of `certPath` unless it is the one in use.
    void useCertificate(const QString& certPath);

    // A toolkit with the public key of the PEM certificate at `certPath` (no key when the
    // file is missing or not an RSA certificate). getInstance() uses the bundle's.
    explicit AxSecretToolkit(const QString& certPath);
    ~AxSecretToolkit();
    AxSecretToolkit(const AxSecretToolkit&) = delete;
    AxSecretToolkit& operator=(const AxSecretToolkit&) = delete;

    // Fills the table of request columns to encipher per function id (idempotent).
    void loadColumns();
    // The columns enciphered in requests of `functionId` (empty for other functions).
    QStringList columnsIn(int functionId) const;

    // Enciphers the listed columns of the event's packet, adds "secret_key_info" and
    // stores the packed body in the event. True when it did; false for a null event, an
    // event without a table packet or a function id that is not listed (nothing changes).
    bool secretIn(AxNetEvent* event) const;

    // Deciphers the listed answer columns of `packet`. No function lists answer columns,
    // so this changes nothing and returns false; kept because the gateway senders call it.
    bool secretOut(AxNetEvent* event, AxTablePacket* packet) const;
    // Remembers an event id for secretOut; nothing needs it (see secretOut).
    void putEvent(AxNetEvent* event, int eventId) const;

    // With an "AES-256" key: encryptAES256 of the text with the key characters. Other
    // key records ("RC4-128" has no cipher here) and no key give nothing, so that a
    // caller never sends the text in clear by mistake.
    static std::optional<QString> encrypt(const QString& text, const AxSecretKeyInfo* key);
    static std::optional<QString> decrypt(const QString& text, const AxSecretKeyInfo* key);
    static std::optional<QString> encryptAES256(const QString& text, const QString& key);
    static std::optional<QString> encryptAES128(const QString& text, const QString& key);
    static std::optional<QString> decryptAES256(const QString& text, const QString& key);
    static std::optional<QString> decryptAES128(const QString& text, const QString& key);
    // AES-ECB with PKCS#7 padding; key = the UTF-8 bytes of `key`, zero-filled (or cut)
    // to keyLength (16, 24 or 32); result Base64 with the line breaks of AxBase64.
    static std::optional<QString> encryptAES(int keyLength, const QString& text, const QString& key);
    // The reverse of encryptAES; nothing for text that is not valid cipher text or not UTF-8.
    static std::optional<QString> decryptAES(int keyLength, const QString& text, const QString& key);

    // The UTF-8 bytes of `text` enciphered with the public key in chunks of (key size
    // − 11) bytes, PKCS#1 v1.5 padding each, as one Base64 text without line breaks.
    // Nothing without a key or when a chunk fails.
    std::optional<QString> encodeRSA(const QString& text) const;
    bool hasPublicKey() const
    {
        std::lock_guard lock(mutex_);
        return publicKey_ != nullptr;
    }

    // The process-wide 64-bit volume switch of the quote subscription field and records.
    static void setVolume64(bool on);
    static bool isVolume64();

private:
    struct KeyDeleter {
        void operator()(evp_pkey_st* key) const;
    };
    // Reads the certificate at `certPath` and returns its RSA public key, or null.
    static std::unique_ptr<evp_pkey_st, KeyDeleter> getPublicKey(const QString& certPath);

    mutable std::mutex mutex_; // guards the key and the column maps
    std::unique_ptr<evp_pkey_st, KeyDeleter> publicKey_;
    QString certPath_;
    QHash<int, QStringList> columnsInMaps_;
    QHash<int, QStringList> columnsOutMaps_; // empty: answers are never deciphered
};

} // namespace ax
