#pragma once
// The row actions of the older query lists (cancel an order, withdraw a product
// subscription, revoke an ETF purchase, cancel a reservation, repay a pledge early ...):
// one request record per operation, kept as rows of one table (AxQueryRowActions.def) and
// built by one engine. Every action is money-moving and goes through the one request
// lifecycle (AxMoneyLifecycle): the request is built from the row when it is tapped, the
// confirmation is asked for that request and that very request is sent on "确定"; the
// outcome is placed (its result text; dismissing it asks the list again), refused (the
// counter's words) or unknown (the lifecycle's words); after a refusal or an unknown
// outcome the list that showed the row is asked again at once, so that it shows the row as
// it now stands.
//
// One action at a time: while one is being confirmed or answered, another is refused, so
// a second tap can never send a duplicate cancel.
#include "network/AxPacketFamily.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

class AxNetEvent;

// The page that shows the list (StockSearchDataResolveDelegate's refresh).
class AxQueryRowActionsDelegate : public AxLiveObject {
public:
    virtual ~AxQueryRowActionsDelegate() = default;
    virtual void refreshTableDate() = 0;
};

// A refresh handed in as a function (for pages that already derive from a listener).
class AxQueryRowActionsRefresh : public AxQueryRowActionsDelegate {
public:
    explicit AxQueryRowActionsRefresh(std::function<void()> refresh) : refresh_(std::move(refresh)) {}
    void refreshTableDate() override { refresh_(); }

private:
    std::function<void()> refresh_;
};

struct AxRowActionSpec {
    enum class Channel { Any, Opwa, Counter };
    enum class Report { Alert, Box };
    const char* operation;
    const char* record;
    int system;
    int function;
    int senderId;
    Channel channel;
    bool rowRequired;
    const char* columns;
    const char* number;
    const char* textWithNumber;
    const char* textWithoutNumber;
    Report report;
};

class AxQueryRowActions : public axp::AlertViewDelegate, public AxMoneyObserver {
public:
    static AxQueryRowActions& sharedManager();
    AxQueryRowActions();
    ~AxQueryRowActions() override;

    // Not owned; a delegate that goes away is never called.
    void setDelegate(AxQueryRowActionsDelegate* d);
    AxQueryRowActionsDelegate* delegate() const { return delegate_.get(); }
    // The list page whose row was acted on: while it lives, it is the one asked to query
    // again (before the delegate). A null page clears it.
    void setRefreshTarget(QObject* page, std::function<void()> refresh);
    // Asks the list to query again: the refresh target while it lives, else the delegate.
    // The row actions of other businesses call this after their own result.
    void refreshPage();

    // The record `operation` sends under the current OTC channel setting; null for an
    // unknown operation.
    static const AxRowActionSpec* spec(const QString& operation);
    static QList<AxRowActionSpec> allSpecs();
    // The columns and values `spec` sends for `row`, in wire order (the session stamp
    // comes first on the wire).
    static QList<std::pair<QString, QString>> columnsFor(const AxRowActionSpec& spec, const QVariantMap& row);
    // The request `operation` sends for `row` as it stands now, stamped with the
    // logged-in account; null for an unknown operation or a required row missing.
    static std::unique_ptr<AxMoneyRequest> request(const QString& operation, const std::optional<QVariantMap>& row);
    // A later business's family that declares records the actions name: a request of such a
    // record is made by its class (from the family's table), its columns written by the
    // record's setters where it has them. Called once per family, at start-up.
    static void registerRecords(AxPacketFamilySpecs family);

    // What the confirmation of a row action says (the request's own texts).
    struct Confirmation {
        QString title = QStringLiteral("提示");
        QString message;
        QStringList buttons{QStringLiteral("确定"), QStringLiteral("取消")};
        // Its lines are laid out left-aligned (the fund cancel's five lines).
        bool leftAligned = false;
        // What the question shows of the row beside the request's columns (a promise's
        // quantity), under the label that names it there.
        QMap<QString, QString> figures;
    };
    // Builds the request of `operation` for `row` now and asks `confirmation`; "确定"
    // sends that request. `list` (any address, not dereferenced) is the list that showed
    // the row: when it is drawn anew, the confirmation closes unsent. With `wait`,
    // the root's wait view covers the screen from "确定" to the outcome. False when
    // nothing was asked: unknown operation, a required row missing, another action still
    // being confirmed or answered, or the business waits for its list.
    bool confirm(const QString& operation, const std::optional<QVariantMap>& row, const Confirmation& confirmation,
                 bool wait = false, const void* list = nullptr);
    // Sends `operation` for `row` at once (its confirmation was asked before). False when
    // nothing was sent, as for confirm().
    bool send(const QString& operation, const std::optional<QVariantMap>& row, bool wait = false);
    // The list is drawn anew (or goes): a confirmation asked from its rows closes unsent
    // (one confirmed already is on its way with the row it was made of).
    void listRedrawn(const void* list);
    // The row businesses of other modules (the quoted repo actions) ask their
    // confirmations through `observer`: a confirmation it asked from a row of the list
    // last named by businessRowTapped() closes unsent when that list is drawn anew.
    void addBusinessObserver(AxMoneyObserver* observer);
    void businessRowTapped(const void* list) { businessList_ = list; }
    bool isPending() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }

    // The cash-product cancel: asks "是否注销" first and keeps the row; only "确定" sends.
    // The list last named by businessRowTapped() (the row's action alert's) drawn anew
    // closes the question unsent.
    void askConfirmToProductCancel(const QVariantMap& row);

    // The result text of `spec`'s answer `number` (empty: none).
    static QString resultText(const AxRowActionSpec& spec, const QString& number);
    // The number an accepted answer (its dataset, at its row) of `spec` shows.
    static QString numberOf(const AxRowActionSpec& spec, AxTablePacket& answer);

    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

    // Test only: forgets the delegate, a waiting action and the open alerts.
    void resetForTesting();

private:
    static constexpr int kResultTag = 0;
    AxWeakRef<AxQueryRowActionsDelegate> delegate_;
    QPointer<QObject> refreshPage_;
    std::function<void()> refreshTarget_;
    void startWait();
    void endWait();
    bool waiting_ = false;
    const void* list_ = nullptr; // the list whose row the open confirmation asks for
    const void* businessList_ = nullptr; // the list whose row a row business acts on
    std::vector<std::pair<AxMoneyObserver*, std::weak_ptr<void>>> businessObservers_;
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
