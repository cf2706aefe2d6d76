#include "support/SecretService.h"

#include "platform/CredentialStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/internal/gtest-death-test-internal.h>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace axtest {

namespace {
constexpr int kStartMs = 5000;
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");

// A child that ends when this process does, whatever way it ends, in a process group of
// its own (what it signals to its group never reaches this process).
void endsWithUs(QProcess& p)
{
    p.setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

void end(std::unique_ptr<QProcess>& p)
{
    if (!p)
        return;
    if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    p.reset();
}

bool& availableRef()
{
    static bool available = false;
    return available;
}
} // namespace

void PrivateSecretService::fail(const QString& why)
{
    why_ = why;
    stop();
}

bool PrivateSecretService::start()
{
    if (running_)
        return true;
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
        why_ = QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed");
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/axsecrets-XXXXXX"));
    if (!dir_->isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return false;
    }
    const QString root = dir_->path();
    QDir().mkpath(root + QStringLiteral("/run"));
    QFile::setPermissions(root + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A session bus that starts no service by itself (no service folders).
    QFile conf(root + QStringLiteral("/bus.conf"));
    if (!conf.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("no bus configuration"));
        return false;
    }
    conf.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type><listen>unix:dir=" +
               root.toUtf8() +
               "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    conf.close();

    bus_ = std::make_unique<QProcess>();
    endsWithUs(*bus_);
    bus_->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + conf.fileName(), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    if (!bus_->waitForStarted(kStartMs)) {
        fail(QStringLiteral("the bus did not start"));
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (!bus_->canReadLine() && t.elapsed() < kStartMs && bus_->state() == QProcess::Running)
        bus_->waitForReadyRead(100);
    address_ = bus_->readLine().trimmed();
    if (address_.isEmpty()) {
        fail(QStringLiteral("the bus gave no address"));
        return false;
    }

    keyring_ = std::make_unique<QProcess>();
    endsWithUs(*keyring_);
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address_));
    keyring_->setProcessEnvironment(env);
    keyring_->setProcessChannelMode(QProcess::MergedChannels);
    // The login collection is made and unlocked with the password read on stdin.
    keyring_->start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
    if (!keyring_->waitForStarted(kStartMs)) {
        fail(QStringLiteral("the keyring did not start"));
        return false;
    }
    keyring_->write("axtest-keyring");
    keyring_->waitForBytesWritten(kStartMs);
    keyring_->closeWriteChannel();

    bool registered = false;
    {
        QDBusConnection probe = QDBusConnection::connectToBus(QString::fromUtf8(address_), QStringLiteral("axtest-secret-probe"));
        t.restart();
        while (probe.isConnected() && probe.interface() && t.elapsed() < kStartMs && keyring_->state() == QProcess::Running) {
            const QDBusReply<bool> r = probe.interface()->isServiceRegistered(kSecrets);
            if (r.isValid() && r.value()) {
                registered = true;
                break;
            }
            QThread::msleep(50);
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("axtest-secret-probe"));
    if (!registered) {
        fail(QStringLiteral("the keyring did not come on the bus: ") + QString::fromLocal8Bit(keyring_->readAll()).trimmed());
        return false;
    }
    hadAddress_ = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    savedAddress_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
    running_ = true;
    axp::CredentialStore::resetForTesting();
    if (axp::CredentialStore::prepare() != axp::CredentialStore::Backend::SecretService) {
        fail(QStringLiteral("the keyring does not answer"));
        return false;
    }
    axp::CredentialStore::resetForTesting();
    return true;
}

void PrivateSecretService::stop()
{
    const bool used = running_;
    if (running_) {
        if (hadAddress_)
            qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress_);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        running_ = false;
    }
    end(keyring_);
    // Once this process has spoken on the bus, the bus ends with the process: GLib ends a
    // process whose session bus went away first (it raises SIGTERM).
    if (used && bus_ && bus_->state() == QProcess::Running)
        (void)bus_.release();
    else
        end(bus_);
    dir_.reset();
    axp::CredentialStore::resetForTesting();
}

void SecretServiceEnvironment::SetUp()
{
    // A death test's child runs one statement of its parent's test: no service of its own.
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
        return;
    availableRef() = service_.start();
    std::fprintf(stderr, "credential store: %s\n",
                 availableRef() ? "the secret service of this test (GNOME Keyring on a bus of its own)"
                                : qPrintable(QStringLiteral("the encrypted file (no secret service: %1)").arg(service_.why())));
}

void SecretServiceEnvironment::TearDown()
{
    service_.stop();
    availableRef() = false;
}

bool SecretServiceEnvironment::available() { return availableRef(); }

::testing::Environment* useSecretService() { return ::testing::AddGlobalTestEnvironment(new SecretServiceEnvironment); }

EncryptedCredentialStore::EncryptedCredentialStore() : address_(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    axp::CredentialStore::resetForTesting();
}

EncryptedCredentialStore::~EncryptedCredentialStore()
{
    if (!address_.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
    axp::CredentialStore::resetForTesting();
}

} // namespace axtest
