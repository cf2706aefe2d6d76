#pragma once
// The process-wide settings store. Every behaviour switch and user preference is
// a setting read by key through one lookup over four layers:
//   1 run-time memory (rtConfDic)      - lives until the process ends
//   2 the Documents settings file      - fileConfDic, "data.plist" by default
//   3 the package's client configuration "JF-info.plist.encode" (strings file)
//   4 the package's Info.plist         - sysConfDic
// plus a temporary layer (tempConfDic) that lookups never read and that joins
// layer 2 at the next full store. Every key has "_" replaced by "-" before use.
//
// Values are Qt property-list values held as QVariant; a run-time write gives back
// the very value written. An invalid QVariant means "nothing" (a read that finds
// nothing, a write that removes the key).
//
// Threads: the main thread does nearly all reads and writes, the start-up thread
// also reads; the layers are guarded by a shared mutex so both may run at once.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <shared_mutex>
#include <vector>

namespace axp {
class Application;
class BackgroundSaver;
}

namespace ax {

class AxCssProc;

// One setting of the table no value from outside decides, and what it is to the client.
struct AxProtectedSetting {
    enum class Kind {
        Address,    // where the client connects, or sends what it holds
        Trust,      // a certificate it trusts or presents
        Secret,     // a password, key or token
        Cipher,     // a cipher or digest choice
        WebPages,   // what web pages may read and write
        WebPackage, // the web package and the record of its check
    };
    const char* key;
    Kind kind;
};

class AxConfigration {
public:
    // Created on first use, under a class-wide lock. Not loaded: the application
    // calls loadConfigData() once at launch.
    static AxConfigration& sharedManager();
    // Test only: destroys the instance so that the next sharedManager() creates a
    // fresh, unloaded one (a "relaunch" on the same sandbox). References obtained
    // before are dangling afterwards.
    static void resetForTesting();

    ~AxConfigration();
    AxConfigration(const AxConfigration&) = delete;
    AxConfigration& operator=(const AxConfigration&) = delete;

    // Builds all layers from the sandbox, loads the style sheet and migrates the
    // account keys of older versions.
    void loadConfigData();

    // --- keys and lookups (class-level, on the single instance) -----------
    static QString encodeKey(const QString& key);
    // Layer 1, 2, 3, then 4; "sys-clientver" is always "5.6.1.5".
    static QVariant readConfigWithKey(const QString& key);
    // Layer 2; marks a save as pending.
    static void writeConfigWithKey(const QString& key, const QVariant& value);
    // Layer 1; nothing pending.
    static void writeRtMemoryWithKey(const QString& key, const QVariant& value);
    // Temporary layer; marks a save as pending.
    static void writeTempMemoryWithKey(const QString& key, const QVariant& value);

    // The settings no value from outside changes, whichever writer brings it (the start-up's
    // parameter answer, a web page's setConfigParam) and whatever a list of the edition
    // lets pages write: one table (protectedSettings) of every setting that names where the
    // client connects or what it sends to, what it trusts, a secret or deployment key, a
    // cipher or digest choice, what web pages may read and write, and the web package's
    // address, digest and the record of the packages checked. They come from the client's
    // own configuration (the package, the run's settings, the user's own choices). A key in
    // either spelling, with white space around, is the same.
    static const std::vector<AxProtectedSetting>& protectedSettings();
    static bool isProtectedKey(const QString& key);
    // Layer 2, for a key and value that came from outside: false, and nothing written, for
    // a protected key.
    static bool writeOutsideValueWithKey(const QString& key, const QVariant& value);

    // --- persistence --------------------------------------------------------
    // Writes layer 2 atomically to Documents/<SysConfigFileName>. On success the
    // pending mark is cleared (unless a write came in meanwhile); on failure the
    // file is left as it was, the mark stays and the failure is logged.
    bool saveFileDic();
    // A persistent write is saved on the store's own thread soon after it (see write);
    // returns once the writes made so far are saved (or their save failed).
    void waitUntilSaved();
    // Merges the temporary layer into layer 2, drops the style sheet, saves.
    bool storeConfigData();
    // storeConfigData() only when a save is pending; true when nothing was pending.
    bool storeConfigDataIfNeed();

    // Merges parameter records (dictionaries with "id" and "type") into the list
    // stored in layer 2 under `key`: a record with the same id and type replaces the
    // stored one. An empty list changes nothing. Marks nothing; the caller saves.
    void updateLocalConfig(const QVariantList& records, const QString& key);
    // "<id>&<type>" (empty type text when it has none).
    static QString configKeyForDic(const QVariantMap& record);

    // The platform's user defaults, a store apart from the layers.
    static QVariant readUserDefaultWithKey(const QString& key);
    // Flushed at once; an invalid value removes the key; an empty key does nothing.
    static void writeUserDefaultWithKey(const QString& key, const QVariant& value);

    // YES on the first run until the settings are stored; NO from the next launch.
    static bool applicationLaunchForFirstTime();
    // Registers `app` for remote notifications (badge, sound and alert): the push
    // service then hands the application delegate its device token.
    static void registerRemoteNotificationForApp(axp::Application& app);

    // --- style sheet ----------------------------------------------------------
    // Finds "styles.css" (Documents product folder, then the package) and loads it
    // unless a sheet is loaded already.
    static void loadCSSFile();
    static void loadCSSFileStyleType(const QString& style);
    // The loaded sheet; parses `path` only when none is loaded.
    AxCssProc* creatCSSWithFile(const QString& path);
    AxCssProc* cssProc() const;
    // Two-place lookup of a resource: Documents/<product>/<style>/<name>, then the
    // package. Empty text for an empty name, nothing (null string) when absent.
    static QString getFilePath(const QString& name, const QString& style);

    // --- layers and fields ------------------------------------------------------
    QVariantMap sysConfDic() const;
    QVariantMap jfConfDic() const;
    QVariantMap fileConfDic() const;
    QVariantMap rtConfDic() const;
    QVariantMap tempConfDic() const;
    void setSysConfDic(const QVariantMap& d);
    void setJfConfDic(const QVariantMap& d);
    void setFileConfDic(const QVariantMap& d);
    void setRtConfDic(const QVariantMap& d);
    void setTempConfDic(const QVariantMap& d);

    QString SysConfigFileName() const;
    QString sysProductKey() const;
    QString currentUsingSite() const;
    void setCurrentUsingSite(const QString& s);
    QString pWebViewSessionId() const;
    void setPWebViewSessionId(const QString& s);
    bool bUpdatePicture() const;
    void setBUpdatePicture(bool b);
    bool bFirstLoad() const;
    void setBFirstLoad(bool b);
    bool bIsNeedSaveCfg() const;
    void setBIsNeedSaveCfg(bool b);

    // The client version every lookup of "sys-clientver" answers.
    static QString clientVersion() { return QStringLiteral("5.6.1.5"); }

private:
    AxConfigration();
    void configCompatible();
    QVariant lookup(const QString& normalisedKey) const;
    void write(QVariantMap AxConfigration::*layer, const QString& key, const QVariant& value, bool pending);
    // A persistent write goes to the settings file soon after, on the store's own writing
    // thread (writes made meanwhile together), so that a killed process keeps what the
    // user set and no turn of the main loop waits for the disk.
    std::unique_ptr<axp::BackgroundSaver> saver_;

    mutable std::shared_mutex mutex_; // guards everything below
    QVariantMap sysConfDic_;
    QVariantMap jfConfDic_;
    QVariantMap fileConfDic_;
    QVariantMap rtConfDic_;
    QVariantMap tempConfDic_;
    QString sysConfigFileName_ = QStringLiteral("data.plist");
    QString sysProductKey_ = QStringLiteral("PRVK");
    QString currentUsingSite_;
    QString pWebViewSessionId_;
    std::unique_ptr<AxCssProc> cssProc_;
    bool bIsNeedSaveCfg_ = false;
    bool bFirstLoad_ = true;
    bool bUpdatePicture_ = false;
    quint64 writeGeneration_ = 0; // persistent/temporary writes so far (pending-mark bookkeeping)
    bool fileLoaded_ = false;     // the settings file has been read: writing it keeps its content
};

// A setting named in the code, as text: configText as the stored value writes itself ("true"
// for a stored boolean), configStringValue as axp::stringValue reads it ("1" for one).
inline QString configText(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }
QString configStringValue(const char* key);

} // namespace ax
