#pragma once
// The row actions of the older query lists (cancel an order, withdraw a product
// subscription, revoke an ETF purchase, cancel a reservation, repay a pledge early ...):
// one request record per operation, kept as rows of one table (AxQueryRowActions.def) and
// sent by one engine. The engine stamps the logged-in account, sets the record's columns
// from the row, sends, judges the answer with the one success rule and reports it: a
// refusal shows the counter's error and leaves the list as it is; an accepted action shows
// its result text, and dismissing that alert asks the page to query again.
//
// One action at a time: while an action waits for its answer, another is refused, so a
// second tap can never send a duplicate cancel.
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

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

class AxQueryRowActions : public AxNetworkListener, public axp::AlertViewDelegate {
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

    // Sends `operation` for `row` (nothing: a missing row). False when nothing was sent:
    // unknown operation, a required row missing, or another action still waiting.
    // With `wait`, the root's blocking wait view covers the screen until the answer.
    bool send(const QString& operation, const std::optional<QVariantMap>& row, bool wait = false);
    bool isPending() const { return pending_ != 0; }

    // The cash-product cancel: asks "是否注销" first and keeps the row; only "确定" sends.
    void askConfirmToProductCancel(const QVariantMap& row);

    // The result text of `spec`'s answer `number` (empty: none).
    static QString resultText(const AxRowActionSpec& spec, const QString& number);
    // The number an accepted answer of `spec` shows.
    static QString numberOf(const AxRowActionSpec& spec, const AxNetEvent& answer);

    bool onNetResponse(AxNetEvent& event) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

    // Test only: forgets the delegate, a waiting action and the open alerts.
    void resetForTesting();

private:
    static constexpr int kResultTag = 0;
    static constexpr int kProductCancelTag = 9;
    AxWeakRef<AxQueryRowActionsDelegate> delegate_;
    QPointer<QObject> refreshPage_;
    std::function<void()> refreshTarget_;
    void endWait();
    bool waiting_ = false;
    int pending_ = 0;           // sender id of the action waiting for its answer
    const AxRowActionSpec* pendingSpec_ = nullptr;
    QVariantMap productCancelRow_;
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
