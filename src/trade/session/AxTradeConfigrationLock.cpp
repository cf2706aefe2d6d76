// The lock after time in the background, its unlock, and the idle close of the trading
// connection once no account is logged in.
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {

// Compares without an early exit, so the time taken says nothing of where the texts
// first differ.
bool sameSecret(const QString& a, const QString& b)
{
    QByteArray x = a.toUtf8();
    QByteArray y = b.toUtf8();
    unsigned diff = static_cast<unsigned>(x.size() ^ y.size());
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned cx = i < x.size() ? static_cast<unsigned char>(x[i]) : 0u;
        const unsigned cy = i < y.size() ? static_cast<unsigned char>(y[i]) : 0u;
        diff |= cx ^ cy;
    }
    // The byte copies are the compare's own: they leave no secret behind.
    x.fill('\0');
    y.fill('\0');
    return diff == 0;
}

} // namespace

void AxTradeConfigration::setUnlockPrompt(AxUnlockPrompt* prompt)
{
    unlockPrompt_ = prompt ? AxWeakRef<AxUnlockPrompt>(prompt, prompt->liveToken()) : AxWeakRef<AxUnlockPrompt>();
}

void AxTradeConfigration::noteResignActive()
{
    resignedAtMs_ = axp::Clock::current().sinceBootMs();
    closeSSLStatusTimer();
}

void AxTradeConfigration::tradeStatusInvalid(double since)
{
    double away = 0;
    if (resignedAtMs_) {
        // Setting the wall clock back cannot shorten the time away, and the hours a
        // device slept count: the boot clock goes on while the monotonic one stops.
        away = static_cast<double>(axp::Clock::current().sinceBootMs() - *resignedAtMs_) / 1000.0;
        resignedAtMs_.reset();
    } else {
        away = std::max(0.0, axp::Clock::current().wallSeconds() - since);
    }
    checkStatusInvalid(away);
}

void AxTradeConfigration::checkStatusInvalid(double secondsAway)
{
    const double limit =
        axp::leadingDouble(AxConfigration::readConfigWithKey(QStringLiteral("trade_timeinterval")).toString());
    if (secondsAway > limit)
        freezeLoginAccount();
}

bool AxTradeConfigration::presentPageIsTradePage() const
{
    return const_cast<AxTradeConfigration*>(this)->navigator().isTradeMenuShown() && loginstatus();
}

void AxTradeConfigration::freezeLoginAccount()
{
    if (bLockAndFreezed_ || !loginstatus())
        return;
    bLockAndFreezed_ = true;
    if (presentPageIsTradePage()) {
        bforwordToTradePage_ = false;
        tryToUnlockFreeze();
    }
}

void AxTradeConfigration::tryToUnlockFreeze()
{
    if (!bLockAndFreezed_ || bIsUnlocking_)
        return;
    bIsUnlocking_ = true;
    const AxUserTradeInfoModels* r = usermodels();
    const QString message = r && !r->accountType.isEmpty() ? r->accountType + QLatin1Char(':') : QStringLiteral("编号:");
    const QString account = !r ? QString() : (!r->accountValue.isEmpty() ? r->accountValue : r->clientID);
    if (AxUnlockPrompt* p = unlockPrompt_.get())
        p->show(message, account);
}

void AxTradeConfigration::showHint(const QString& prefix)
{
    if (AxTradeSessionObserver* o = observer())
        o->showHintWithStatus(prefix + AxConfigrationHelpers::currentSystemTime());
}

void AxTradeConfigration::unlockButtonClicked(int tag, const QString& typed)
{
    if (tag == 1) {
        const AxUserTradeInfoModels* r = usermodels();
        if (r && !r->password.isEmpty() && sameSecret(typed, r->password)) {
            bLockAndFreezed_ = false;
            unlockFailures_ = 0;
            startSSLStatusTimer();
            bIsUnlocking_ = false;
            if (AxUnlockPrompt* p = unlockPrompt_.get())
                p->dispose(true);
            showHint(QStringLiteral("解锁成功  "));
            resumeHeldRequest();
            return;
        }
        ++unlockFailures_;
        showHint(QStringLiteral("解锁失败  "));
        if (unlockFailures_ < kMaxUnlockFailures) {
            if (AxUnlockPrompt* p = unlockPrompt_.get())
                p->clearField();
            return;
        }
        // Too many wrong passwords on an unattended phone: end the session.
    }
    logoutAllAccount(true);
    bIsUnlocking_ = false;
}

void AxTradeConfigration::autoCancelUnlockAlertView()
{
    if (!bIsUnlocking_)
        return;
    if (AxUnlockPrompt* p = unlockPrompt_.get())
        p->dispose(false);
    bIsUnlocking_ = false;
}

void AxTradeConfigration::startSSLStatusTimer()
{
    if (sslTimer_)
        return;
    sslTimer_ = std::make_unique<axp::Timer>();
    sslTimer_->start(kSslIdleMs, false, [this] { closeTradeSSLConnect(); }, this);
}

void AxTradeConfigration::closeSSLStatusTimer()
{
    if (sslTimer_)
        sslTimer_->invalidate();
    sslTimer_.reset();
}

void AxTradeConfigration::closeTradeSSLConnect()
{
    if (!loginstatus())
        AxNetworkController::terminateSSL();
}

std::optional<QString> AxTradeConfigration::normalisedTradeTimeInterval(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::int64_t v = axp::leadingInteger(t);
    if (v < 1 || v > 86400)
        return std::nullopt;
    return QString::fromLatin1(std::to_string(v).c_str());
}

bool AxTradeConfigration::confirmTradeTimeInterval(const QString& typed)
{
    const std::optional<QString> v = normalisedTradeTimeInterval(typed);
    if (!v)
        return false;
    AxConfigration::writeConfigWithKey(QStringLiteral("trade_timeinterval"), *v);
    return true;
}

} // namespace ax
