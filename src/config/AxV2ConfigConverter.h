#pragma once
// Migration of the settings left by the previous major client version. Runs once
// (the setting "systemp-readv2config" records that it ran), just before the splash
// page asks the server for parameters: it finds the old settings (layer 2 itself,
// or the first old-version ".plist" in the Documents folder, which is deleted),
// carries over the phone number, the registration certificate, the traffic
// counters and the self-selected stocks.
//
// The old self stocks are bare codes; each is resolved with the code search, which
// lives in a higher layer: that layer registers an AxV2CodeResolver at start. With
// none registered, the codes are dropped.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace ax {

// One security found by the code search.
struct AxV2CodeMatch {
    QString code;
    int type = 0; // market type
};

// What the converter needs of the code search and the self-stock list.
class AxV2CodeResolver {
public:
    using Done = std::function<void(const QList<AxV2CodeMatch>&)>;
    virtual ~AxV2CodeResolver() = default;
    // Searches `text`; calls `done` once, on the thread that called, with the matches
    // (a late call after the converter gave up is ignored).
    virtual void searchWithText(const QString& text, Done done) = 0;
    // Adds a security to the current self-stock list.
    virtual void addMyStockWithCode(const QString& code, int type) = 0;
};

class AxV2ConfigConverter {
public:
    // How long one code search may stay unanswered before its code is dropped.
    static constexpr long long kSearchWaitMs = 15000;

    // Held weakly; the registering layer keeps it alive.
    static void setCodeResolver(std::weak_ptr<AxV2CodeResolver> resolver);

    AxV2ConfigConverter() = default;

    // Runs the migration (see above). Spins the caller's run loop while code
    // searches are outstanding, at least once.
    void convert();

    // A code search answered: exactly one match is added to the self stocks.
    void searchResultWithArray(const QList<AxV2CodeMatch>& matches);

    // A dictionary of the old version holds "sys-hostset-lastchoice" or "sys-curhost".
    static bool isOldSettings(const QVariantMap& dic);

private:
    void convertOld(const QVariantMap& old);
    void resolveCodes();

    QStringList pendingCodes_;
};

} // namespace ax
