#pragma once
// A secret service of the test's own: a D-Bus session bus that activates nothing and
// GNOME Keyring on it with an unlocked login collection, both children of this process
// in a temporary folder (they end with it, also when it dies). The process's session
// bus is then that bus, and the credential store chooses the secret service.
//
// Starting never hangs: every wait has its limit, and a machine without the programs
// or where they cannot start (no keyring, a bus that refuses) runs without, the
// credential store then keeping its encrypted file. stop() ends the keyring; the bus,
// once the process has used it, ends with the process (GLib would end a process whose
// session bus went away first). Nothing outlives the process.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace axtest {

class PrivateSecretService {
public:
    ~PrivateSecretService() { stop(); }
    // True when the service is on the bus and answers; false (nothing left running)
    // otherwise, with the reason in why().
    bool start();
    void stop();
    bool running() const { return running_; }
    const QString& why() const { return why_; }

private:
    void fail(const QString& why);
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> keyring_;
    QByteArray address_;
    QByteArray savedAddress_;
    bool hadAddress_ = false;
    bool running_ = false;
    QString why_;
};

// The tests of one program against the secret service where the machine can start it,
// else against the encrypted file; the program says which once. Registered by a source
// file of the program: `static auto* env = axtest::useSecretService();`.
class SecretServiceEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    static bool available();

private:
    PrivateSecretService service_;
};
::testing::Environment* useSecretService();

// Within a test: the credential store chooses its encrypted file until this goes (the
// secret service, when the program runs one, is chosen again afterwards).
class EncryptedCredentialStore {
public:
    EncryptedCredentialStore();
    ~EncryptedCredentialStore();

private:
    QByteArray address_;
};

} // namespace axtest
