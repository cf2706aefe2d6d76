#pragma once
// Protected storage for the passwords kept beyond one screen: the automatic login's
// password, the certificate passwords of account opening. No secret is ever in clear on
// disk. One of two stores serves the process, chosen at its first use:
//   - the desktop's secret service (org.freedesktop.secrets, such as GNOME Keyring)
//     through QtKeychain, when the session's D-Bus bus (DBUS_SESSION_BUS_ADDRESS) has it
//     running: the secrets stay out of the data folder. The items of one data folder are
//     told apart from another's by an id kept in "Library/credentials.id";
//   - otherwise the file "Library/credentials.enc": each secret sealed with AES-256-GCM
//     (bound to its group, service and account) under a key that is not beside it, in
//     "$XDG_CONFIG_HOME/axclient/credential.key" (owner only, made on first need).
// An older build's clear file "Library/credentials.plist" (and, once the secret service
// runs, an encrypted file of a run without it) is moved into the store in use on first
// use and then deleted. No D-Bus bus is ever started for the store.
//
// Items are keyed by (access group, service, account). Safe from any thread; a call may
// wait for the secret service (at most kServiceTimeoutMs), never by spinning the caller's
// event loop.
#include <QString>
#include <optional>

namespace axp {

class CredentialStore {
public:
    static std::optional<QString> get(const QString& service, const QString& account);
    static bool set(const QString& service, const QString& account, const QString& secret);
    // True when an item was there and is gone.
    static bool remove(const QString& service, const QString& account);
    // Access-group prefix of the items (configurable; "" by default).
    static void setAccessGroup(const QString& group);
    static QString accessGroup();

    enum class Backend { SecretService, EncryptedFile };
    // Chooses the store (and moves older entries into it) unless done already; the
    // client calls it at start-up.
    static Backend prepare();
    // Where the encrypted store keeps its items and its key.
    static QString encryptedFilePath();
    static QString keyFilePath();
    // The folder of the key ("" the default, "$XDG_CONFIG_HOME/axclient"): the test
    // programs keep theirs in a folder of their own.
    static void setKeyFolder(const QString& folder);
    static constexpr int kServiceTimeoutMs = 10000;
    // Test only: the next call chooses the store again (after a test started or stopped
    // its own secret service, or changed the data folder).
    static void resetForTesting();
};

} // namespace axp
