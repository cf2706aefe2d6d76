// The request lifecycle as one object: made on first use, replaced in tests, torn down;
// which submits it admits (a second tap, a link being made again, a business that waits
// for its list) and what a test inspects of it. The helpers every file of the lifecycle
// shares are defined here (AxMoneyLifecycleParts.h names the files of its other concerns).
#include "trade/session/AxMoneyLifecycleParts.h"

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "network/AxNetworkController.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/hint/AxSimpleViewManager.h"

#include <algorithm>

namespace ax {

namespace moneylife {

AxMoneyLifecycle*& instanceSlot()
{
    static AxMoneyLifecycle* instance = nullptr;
    return instance;
}

std::uint64_t& generation()
{
    static std::uint64_t g = 0;
    return g;
}

AxMoneyLifecycle* liveLifecycle(std::uint64_t given) { return given == generation() ? instanceSlot() : nullptr; }

QString currentAccountKey() { return AxTradeConfigration::sharedManager().currentAccount().value_or(QString()); }

QString accountKeyOf(const AxTablePacket* packet, int system, int listSystem)
{
    const QString current = currentAccountKey();
    // A request sent on one counter and looked up on another (the collateral freeze on the
    // normal counter, looked up among the credit account's orders) is the current one's.
    if (!packet || system != listSystem)
        return current;
    const QString fund = packet->bizTable().getString(QStringLiteral("fund_account")).value_or(QString());
    const QString client = packet->bizTable().getString(QStringLiteral("client_id")).value_or(QString());
    if (fund.isEmpty() && client.isEmpty())
        return current;
    const AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    const auto stampedBy = [&](const QString& key) {
        const AxUserTradeInfoModels* r = s.recordForKey(key);
        return r && r->loginstatus && (fund.isEmpty() || r->account == fund) && (client.isEmpty() || r->clientID == client);
    };
    if (stampedBy(current))
        return current;
    for (const QString& key : s.getCurrLoginedAccounts())
        if (stampedBy(key))
            return key;
    return current;
}

QList<QPair<QString, QString>> sessionColumnsOf(const AxTablePacket& packet)
{
    static const char* const kSession[] = {"UserCode", "SessionNo", "UserParam1", "UserParam2", "UserParam3", "op_entrust_way"};
    QList<QPair<QString, QString>> columns;
    for (const char* c : kSession) {
        const QString column = QString::fromLatin1(c);
        const QString value = packet.bizTable().getString(column).value_or(QString());
        if (!value.isEmpty())
            columns.append({column, value});
    }
    return columns;
}

QObject* frontPage()
{
    auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController());
    return root ? root->presentedPage() : nullptr;
}

AxWeakRef<AxMoneyObserver> weakOf(AxMoneyObserver* observer)
{
    return observer ? AxWeakRef<AxMoneyObserver>(observer, observer->liveToken()) : AxWeakRef<AxMoneyObserver>();
}

void takeWords(AxMoneyOutcome& outcome, const AxMoneyPart& part)
{
    outcome.kind = part.kind;
    outcome.text = part.text;
    outcome.errorNo = part.errorNo;
    outcome.function = part.function;
}

} // namespace moneylife

using namespace moneylife;

AxMoneyObserver::~AxMoneyObserver()
{
    if (AxMoneyLifecycle* l = instanceSlot())
        l->observerGone(this);
}

axp::View* AxMoneyObserver::moneyWaitHost() { return dynamic_cast<axp::View*>(this); }

AxMoneyLifecycle& AxMoneyLifecycle::sharedManager()
{
    AxMoneyLifecycle*& slot = instanceSlot();
    if (!slot)
        slot = new AxMoneyLifecycle();
    return *slot;
}

void AxMoneyLifecycle::resetForTesting()
{
    AxMoneyLifecycle*& slot = instanceSlot();
    AxMoneyLifecycle* old = slot;
    slot = nullptr;
    ++generation();
    if (old) {
        AxNetworkController::removeNetworkListener(old);
        delete old;
    }
}

AxMoneyLifecycle::AxMoneyLifecycle() : alertLink_(std::make_unique<AlertLink>(*this)), wait_(std::make_unique<WaitView>()) {}

AxMoneyLifecycle::~AxMoneyLifecycle()
{
    if (wait_->box)
        AxSimpleViewManager::sharedInstance().clearWaitView();
    for (auto& [id, c] : confirming_)
        if (c->alert) {
            alertLink_->forget(c->alert);
            c->alert->setDelegate(nullptr);
            c->alert->dismissWithClickedButtonIndex(-1, false);
        }
}

// ---- admission -------------------------------------------------------------------------

bool AxMoneyLifecycle::hasFlight(const AxMoneyObserver* observer) const
{
    return observer && std::any_of(flights_.cbegin(), flights_.cend(), [&](const std::shared_ptr<Flight>& f) {
               return isOf(*f, observer) || (f->gateOwner == observer && f->gate.get() == observer);
           });
}

bool AxMoneyLifecycle::isBusy(const AxMoneyObserver* observer) const
{
    if (!observer)
        return false;
    // A confirmation whose gate runs (a board agreement's own alerts) does not hold the
    // page: a gate that declines never calls back, and a new confirmation replaces it.
    for (const auto& [id, c] : confirming_)
        if (isOf(*c, observer) && !c->gating)
            return true;
    return hasFlight(observer);
}

bool AxMoneyLifecycle::isBusyOnTap(const AxMoneyObserver* observer) const
{
    if (!isBusy(observer))
        return false;
    if (hasFlight(observer))
        showLasting(kInFlightText, observer, true);
    return true;
}

QString AxMoneyLifecycle::blockKey(int system, int function, const QString& accountKey) const
{
    return accountKey + QLatin1Char('/') + QString::number(system) + QLatin1Char('/') + QString::number(function);
}

bool AxMoneyLifecycle::isBlocked(const AxMoneyFunction& fn) const { return isBlockedFor(fn, currentAccountKey()); }

bool AxMoneyLifecycle::isBlockedFor(const AxMoneyFunction& fn, const QString& accountKey) const
{
    if (fn.listFunction == 0)
        return false;
    return blocks_.count(blockKey(fn.listSystem, fn.listFunction, accountKey)) > 0;
}

bool AxMoneyLifecycle::isBlocked(int system, int function) const
{
    const AxMoneyFunction* fn = AxMoneyFunctions::find(system, function);
    return fn && isBlocked(*fn);
}

int AxMoneyLifecycle::inFlightCount() const { return static_cast<int>(flights_.size()); }

const AxMoneyRequest* AxMoneyLifecycle::requestOnTheWire(const AxMoneyObserver* observer) const
{
    for (const auto& f : flights_)
        if (isOf(*f, observer) && f->current)
            return f->current.get();
    return nullptr;
}

const AxMoneyLifecycle::Confirming* AxMoneyLifecycle::shownConfirmation(const AxMoneyObserver* observer) const
{
    for (const auto& [id, c] : confirming_)
        if ((!observer || isOf(*c, observer)) && c->alert)
            return c.get();
    return nullptr;
}

axp::AlertView* AxMoneyLifecycle::openConfirmation(const AxMoneyObserver* observer) const
{
    const Confirming* c = shownConfirmation(observer);
    return c ? c->alert.data() : nullptr;
}

const AxMoneyRequest* AxMoneyLifecycle::confirmingRequest(const AxMoneyObserver* observer) const
{
    const Confirming* c = shownConfirmation(observer);
    return c ? c->request.get() : nullptr;
}

bool AxMoneyLifecycle::admit(const AxMoneyFunction* fn, const AxMoneyObserver* observer, bool tellWhy,
                             const AxMoneyRequest* request)
{
    if (!fn)
        return false; // not a money-moving function: the table must list it first
    if (isBusyOnTap(observer))
        return false; // a second tap: the first is still being confirmed or answered (and said so)
    if (AxNetworkController::isTradeLinkGone()) {
        // The link is being made again: a confirmation now would send into nothing, and a
        // request that failed with the link is not sent again. The form stays as it is.
        if (tellWhy)
            showLasting(kLinkRemadeText, observer, false);
        return false;
    }
    // The business of the account the request is for (the club's is the stock account's,
    // whichever account is current).
    const QString account = request ? accountKeyOf(&request->packet(), fn->system, fn->listSystem) : currentAccountKey();
    if (!isBlockedFor(*fn, account))
        return true;
    if (tellWhy) {
        // The list that tells what became of the earlier request is asked (again, when it
        // did not answer): until it has, nothing of the business goes. "正在查询" only while
        // it is asked; when it cannot be (its account is not logged in), the unknown words.
        const QString key = blockKey(fn->listSystem, fn->listFunction, account);
        askLists(key);
        if (isAsking(key)) {
            showLasting(kLookingUpText, observer, false);
        } else {
            const Block& b = blocks_.at(key);
            const std::shared_ptr<Unresolved> u = b.unresolved.empty() ? nullptr : b.unresolved.front();
            showLasting(u ? AxMoneyFunctions::wording(*u->function, u->request.get()).unknown : AxMoneyFunctions::unknownText(*fn),
                        observer, false);
        }
    }
    return false;
}

void AxMoneyLifecycle::accountLoggedIn(const QString& key)
{
    AxMoneyLifecycle* self = instanceSlot();
    if (!self)
        return;
    std::vector<QString> held;
    for (auto& [k, b] : self->blocks_)
        if (b.accountKey == key) {
            held.push_back(k);
            // The new session's columns; what was on the wire under the old one is not waited for.
            b.session.clear();
            for (Block::List& l : b.lists)
                if (l.event != 0) {
                    self->listQueries_.erase(l.event);
                    l.event = 0;
                }
        }
    for (const QString& k : held) {
        self->retries_.erase(k);
        self->askLists(k);
    }
}

bool AxMoneyLifecycle::mayStart(int system, int function)
{
    return admit(AxMoneyFunctions::find(system, function), nullptr, true);
}

} // namespace ax
