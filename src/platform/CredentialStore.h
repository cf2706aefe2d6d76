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
//     "$XDG_CONFIG_HOME/axclient/credential.key" (owner only, made on first need). A key
//     file of another user is refused, one that others may read is made owner-only; each
//     is said in the log.
// An older build's clear file "Library/credentials.plist" (and, once the secret service
// runs, an encrypted file of a run without it) is moved into the store in use on first
// use: the items moved leave it, and it is deleted once none is left (an item that
// cannot be moved, such as one sealed under a key that is gone, stays in it). No D-Bus
// bus is ever started for the store.
//
// The store never drops or silently replaces an item: an encrypted file that does not
// read is never written over. Reads report it (Found::Unreadable, never "absent"); the
// next write puts it aside under a name of its own ("credentials.enc.unreadable-<time>"),
// says so in the log and starts a new file.
//
// Items are keyed by (access group, service, account). Safe from any thread; a call may
// wait for the secret service (at most kServiceTimeoutMs), never by spinning the caller's
// event loop.
#include <QString>
#include <optional>

namespace axp {

class CredentialStore {
public:
    enum class Found { Item, Absent, Unreadable };
    struct Read {
        Found found = Found::Absent;
        QString secret; // when found is Item
    };
    // Unreadable: the store cannot say (its encrypted file or key does not read, the item
    // does not open, the secret service did not answer).
    static Read read(const QString& service, const QString& account);
    // The secret when read() finds the item; nothing otherwise.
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
