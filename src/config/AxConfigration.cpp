#include "config/AxConfigration.h"

#include "config/AxCssProc.h"
#include "config/AxURLUtil.h"
#include "platform/BackgroundSaver.h"
#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/Timer.h"
#include "platform/TextValues.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Application.h"

#include <QDebug>
#include <QSet>
#include <QStringList>
#include <mutex>

namespace ax {

namespace {

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<AxConfigration>& instanceSlot() {
    static std::unique_ptr<AxConfigration> slot;
    return slot;
}

QVariantMap readDictionary(const QString& path) {
    if (!axp::fileExists(path)) return {};
    QString error;
    std::optional<QVariant> v = axp::PropertyList::readFile(path, &error);
    if (!v || v->typeId() != QMetaType::QVariantMap) {
        qWarning() << "settings: unreadable property list" << path << error;
        return {};
    }
    return v->toMap();
}

bool isNonEmpty(const QVariant& v) {
    if (!v.isValid()) return false;
    if (v.typeId() == QMetaType::QVariantList) return !v.toList().isEmpty();
    if (v.typeId() == QMetaType::QVariantMap) return !v.toMap().isEmpty();
    return !axp::stringValue(v).isEmpty();
}

// An old account list: a comma-separated text (or a list) of accounts.
QString prefixedAccounts(const QVariant& old, const QString& prefix) {
    QStringList entries = old.typeId() == QMetaType::QVariantList ? old.toStringList()
                                                                  : axp::stringValue(old).split(',');
    for (QString& e : entries) e.prepend(prefix);
    return entries.join(',');
}

} // namespace

namespace {
// One write of a settings file at a time, its snapshot taken inside: the file on disk is
// always the latest snapshot written, whichever thread wrote it.
std::mutex& fileWriteMutex() {
    static std::mutex m;
    return m;
}
} // namespace

AxConfigration::AxConfigration() : saver_(std::make_unique<axp::BackgroundSaver>([this] { saveFileDic(); })) {}
// The writing thread ends before the settings it writes go.
AxConfigration::~AxConfigration() { saver_.reset(); }

AxConfigration& AxConfigration::sharedManager() {
    std::lock_guard lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AxConfigration());
    return *slot;
}

void AxConfigration::resetForTesting() {
    std::lock_guard lock(instanceMutex());
    instanceSlot().reset();
}

// ---------------------------------------------------------------- loading

void AxConfigration::loadConfigData() {
    // 1. Layer 4: the package's Info.plist.
    QVariantMap sys = readDictionary(axp::Sandbox::bundleDir() + QStringLiteral("/Info.plist"));

    // File name of the settings (step 3), needed before layer 2 can be read.
    QString fileName = axp::stringValue(sys.value(QStringLiteral("sys-config")));
    if (fileName.isEmpty()) fileName = QStringLiteral("data.plist");

    // 5. Layer 2: the user's settings file. Read ahead of layer 3 because it may
    // hold the plain-read switch that decides how layer 3 itself is read.
    QVariantMap file = readDictionary(AxURLUtil::dataFilePathWithFileName(fileName, AxURLUtil::DocumentDirectory));

    // "sysfile_encode" as the lookup would answer it from the layers that exist
    // before layer 3 (layer 1 starts empty): an edition that ships its files
    // plain says so in its Info.plist, and layer 3 must be read that way too.
    const QString switchKey = encodeKey(QStringLiteral("sysfile_encode"));
    AxURLUtil::setSysfileEncode(file.contains(switchKey) ? file.value(switchKey) : sys.value(switchKey));

    // 2. Layer 3: the client configuration, a strings file once decoded.
    QVariantMap jf;
    if (std::optional<QString> text = AxURLUtil::encryptStringFromFileAxUrl(QStringLiteral("JF-info.plist.encode"))) {
        QString error;
        if (std::optional<QVariantMap> parsed = axp::parseStringsFile(*text, &error))
            jf = *parsed;
        else
            qWarning() << "settings: malformed client configuration:" << error;
    }

    // 4. The product folder.
    QString productKey = axp::stringValue(sys.value(QStringLiteral("sys-productkey")));
    if (productKey.isEmpty()) productKey = axp::stringValue(jf.value(QStringLiteral("sys-productkey")));
    if (productKey.isEmpty()) productKey = QStringLiteral("PRVK");

    {
        std::unique_lock lock(mutex_);
        sysConfDic_ = sys;
        jfConfDic_ = jf;
        sysConfigFileName_ = fileName;
        sysProductKey_ = productKey;
        fileConfDic_ = file;
        fileLoaded_ = true;
        // 6. Layer 1 and the temporary layer start empty.
        rtConfDic_.clear();
        tempConfDic_.clear();
        // 7. Drop any style sheet (loaded again below).
        cssProc_.reset();
    }
    // Every later encoded file follows the full lookup, layer 3 included.
    AxURLUtil::setSysfileEncode(readConfigWithKey(QStringLiteral("sysfile_encode")));

    loadCSSFile();
    // 8. Account keys of older versions.
    configCompatible();
}

void AxConfigration::configCompatible() {
    bool applied = false;
    struct Row {
        const char* oldKey;
        const char* newKey;
        const char* prefix; // nullptr: value moved unchanged
    };
    static const Row rows[] = {
        {"stock_account_array", "trade_account_secu", "普通交易-"},
        {"margin_account_array", "trade_account_margin", "融资融券-"},
        {"stock_option_account_array", "trade_account_option", "股票期权-"},
        {"account_is_remember", "remember_account", nullptr},
        {"stock_login_current_account", "stock_account_select", nullptr},
        {"margin_login_current_account", "margin_account_select", nullptr},
        {"stock_option_current_account", "option_account_select", nullptr},
    };
    for (const Row& r : rows) {
        const QString oldKey = QString::fromUtf8(r.oldKey);
        const QVariant old = readConfigWithKey(oldKey);
        if (!isNonEmpty(old)) continue;
        const QVariant moved = r.prefix ? QVariant(prefixedAccounts(old, QString::fromUtf8(r.prefix))) : old;
        writeConfigWithKey(oldKey, QVariant());
        writeConfigWithKey(QString::fromUtf8(r.newKey), moved);
        applied = true;
    }
    // The traffic counters now live in the user defaults.
    const QVariant history = readConfigWithKey(QStringLiteral("traffic_history"));
    if (isNonEmpty(history)) {
        const QVariant resetTime = readConfigWithKey(QStringLiteral("traffic_reset_time"));
        writeConfigWithKey(QStringLiteral("traffic_history"), QVariant());
        axp::UserDefaults::standard().setValue(QStringLiteral("traffic_history"), history);
        if (isNonEmpty(resetTime)) {
            writeConfigWithKey(QStringLiteral("traffic_reset_time"), QVariant());
            axp::UserDefaults::standard().setValue(QStringLiteral("traffic_reset_time"), resetTime);
        }
        axp::UserDefaults::standard().synchronize();
        applied = true;
    }
    if (applied) saveFileDic();
}

// ---------------------------------------------------------------- lookups

QString AxConfigration::encodeKey(const QString& key) {
    QString k = key;
    return k.replace(QLatin1Char('_'), QLatin1Char('-'));
}

QVariant AxConfigration::lookup(const QString& key) const {
    std::shared_lock lock(mutex_);
    for (const QVariantMap* layer : {&rtConfDic_, &fileConfDic_, &jfConfDic_, &sysConfDic_}) {
        auto it = layer->constFind(key);
        if (it != layer->constEnd()) return *it;
    }
    return {};
}

QVariant AxConfigration::readConfigWithKey(const QString& key) {
    const QString k = encodeKey(key);
    if (k == QLatin1String("sys-clientver")) return clientVersion();
    return sharedManager().lookup(k);
}

void AxConfigration::write(QVariantMap AxConfigration::*layer, const QString& key, const QVariant& value,
                           bool pending) {
    const QString k = encodeKey(key);
    bool queue = false;
    {
        std::unique_lock lock(mutex_);
        QVariantMap& m = this->*layer;
        if (value.isValid())
            m.insert(k, value);
        else
            m.remove(k);
        if (pending) {
            bIsNeedSaveCfg_ = true;
            ++writeGeneration_;
        }
        queue = layer == &AxConfigration::fileConfDic_ && fileLoaded_;
    }
    if (queue) saver_->request();
}

void AxConfigration::waitUntilSaved() { saver_->waitUntilIdle(); }

void AxConfigration::writeConfigWithKey(const QString& key, const QVariant& value) {
    sharedManager().write(&AxConfigration::fileConfDic_, key, value, true);
}

const std::vector<AxProtectedSetting>& AxConfigration::protectedSettings() {
    using K = AxProtectedSetting::Kind;
    static const std::vector<AxProtectedSetting> table = {
        // where the client connects or what it sends to: the server sites and their
        // overrides, the load balancer's lists, the account opening's servers, the services
        // that hear the device and its tokens, the cloud gateways, the crash log's address
        {"site_cm", K::Address}, {"site_ct", K::Address}, {"site_un", K::Address}, {"site_current", K::Address},
        {"site_type", K::Address}, {"site_server", K::Address}, {"site_use_load_balance_protocol", K::Address},
        {"site_is_use_set", K::Address}, {"site_tcp_set", K::Address}, {"site_ssl_set", K::Address},
        {"site_market", K::Address}, {"site_trade", K::Address}, {"site_tcp_list", K::Address},
        {"site_ssl_list", K::Address}, {"site_tcp_push_list", K::Address},
        {"sjkh_server", K::Address}, {"sjkh_video_server", K::Address}, {"sjkh_geocoder_url", K::Address},
        {"message_center_server", K::Address}, {"notify_center_pushsever", K::Address},
        {"new_stock_calendar_quote_url", K::Address}, {"new_stock_snapshot_url", K::Address},
        {"information_server_host", K::Address}, {"zelb_net_address_list", K::Address},
        {"zelb_other_net_address_list", K::Address}, {"developer_mail", K::Address},
        // what it trusts or presents: the links' CA and client certificate, the certificate
        // whose key wraps the key of the protected columns
        {"network_ssl_ca_file", K::Trust}, {"network_ssl_cert_file", K::Trust}, {"encry_cert_file", K::Trust},
        // secrets and deployment keys
        {"network_ssl_cert_password", K::Secret}, {"sjkh_video_password", K::Secret}, {"sjkh_access_key", K::Secret},
        {"sjkh_map_key", K::Secret}, {"new_stock_calendar_aes_key", K::Secret}, {"aes128_edition_key", K::Secret},
        {"page_exchange_key", K::Secret}, {"Trade_Token_Key", K::Secret}, {"access_Token", K::Secret},
        // cipher and digest choices: encoded files read plain, the phone number sent plain,
        // MD5 for the account opening's requests and signatures
        {"sysfile_encode", K::Cipher}, {"encrypt_for_tel", K::Cipher}, {"sjkh_cert_md5", K::Cipher},
        // what web pages may read and write
        {"hybrid_writable_config", K::WebPages}, {"hybrid_readable_config", K::WebPages},
        // the web package: its file, its digest, the record of the packages checked
        {"url_cpsc_home_file", K::WebPackage}, {"url_cpsc_home_file_digest", K::WebPackage},
        {"web_package_checked", K::WebPackage},
    };
    return table;
}

bool AxConfigration::isProtectedKey(const QString& key) {
    static const QSet<QString> keys = [] {
        QSet<QString> l;
        for (const AxProtectedSetting& p : protectedSettings()) l.insert(encodeKey(QString::fromLatin1(p.key)));
        return l;
    }();
    return keys.contains(encodeKey(key.trimmed()));
}

bool AxConfigration::writeOutsideValueWithKey(const QString& key, const QVariant& value) {
    if (key.trimmed().isEmpty() || isProtectedKey(key)) return false;
    writeConfigWithKey(key, value);
    return true;
}

void AxConfigration::writeRtMemoryWithKey(const QString& key, const QVariant& value) {
    sharedManager().write(&AxConfigration::rtConfDic_, key, value, false);
}

void AxConfigration::writeTempMemoryWithKey(const QString& key, const QVariant& value) {
    sharedManager().write(&AxConfigration::tempConfDic_, key, value, true);
}

// ---------------------------------------------------------------- persistence

bool AxConfigration::saveFileDic() {
    std::lock_guard writing(fileWriteMutex());
    QVariantMap snapshot;
    QString name;
    quint64 generation;
    {
        std::shared_lock lock(mutex_);
        snapshot = fileConfDic_;
        name = sysConfigFileName_;
        generation = writeGeneration_;
    }
    const QString path = AxURLUtil::dataFilePathWithFileName(name, AxURLUtil::DocumentDirectory);
    const bool ok = axp::PropertyList::writeFile(path, snapshot);
    std::unique_lock lock(mutex_);
    if (!ok) {
        // Keep the mark: the next background store tries again, nothing is lost silently.
        qWarning() << "settings: could not write" << path;
        return false;
    }
    if (generation == writeGeneration_) bIsNeedSaveCfg_ = false;
    return true;
}

bool AxConfigration::storeConfigData() {
    {
        std::unique_lock lock(mutex_);
        for (auto it = tempConfDic_.constBegin(); it != tempConfDic_.constEnd(); ++it)
            fileConfDic_.insert(it.key(), it.value());
        cssProc_.reset();
    }
    const bool saved = saveFileDic();
    // A store while the customer is in the application (a page saving a choice) reads the
    // sheet again at once: the return to the foreground, which reloads it after the
    // background's store, would not come, and every style read until then drew defaults.
    if (axp::isMainThread() && axp::Application::sharedApplication().applicationState() != axp::ApplicationState::Background)
        loadCSSFile();
    return saved;
}

bool AxConfigration::storeConfigDataIfNeed() {
    if (!bIsNeedSaveCfg()) return true;
    return storeConfigData();
}

QString AxConfigration::configKeyForDic(const QVariantMap& record) {
    return axp::stringValue(record.value(QStringLiteral("id"))) + QLatin1Char('&') +
           axp::stringValue(record.value(QStringLiteral("type")));
}

void AxConfigration::updateLocalConfig(const QVariantList& records, const QString& key) {
    if (records.isEmpty()) return;
    // Records by identity, first-seen order kept so that the stored list is stable.
    QStringList order;
    QHash<QString, QVariant> byIdentity;
    auto add = [&](const QVariant& r) {
        const QString id = configKeyForDic(r.toMap());
        if (!byIdentity.contains(id)) order.append(id);
        byIdentity.insert(id, r);
    };
    for (const QVariant& r : lookup(encodeKey(key)).toList()) add(r);
    for (const QVariant& r : records) add(r);
    QVariantList merged;
    for (const QString& id : order) merged.append(byIdentity.value(id));
    std::unique_lock lock(mutex_);
    fileConfDic_.insert(encodeKey(key), merged);
}

// ---------------------------------------------------------------- user defaults

QVariant AxConfigration::readUserDefaultWithKey(const QString& key) {
    if (key.isEmpty()) return {};
    return axp::UserDefaults::standard().value(key);
}

void AxConfigration::writeUserDefaultWithKey(const QString& key, const QVariant& value) {
    if (key.isEmpty()) return;
    axp::UserDefaults::standard().setValue(key, value);
    axp::UserDefaults::standard().synchronizeSoon();
}

void AxConfigration::registerRemoteNotificationForApp(axp::Application& app) {
    // The stand-in push service has no kinds to choose: badge, sound and alert are all it knows.
    app.registerForRemoteNotifications();
}

bool AxConfigration::applicationLaunchForFirstTime() {
    const QVariant v = readConfigWithKey(QStringLiteral("app_launch_first_time"));
    if (v.isValid() && !axp::boolValue(v)) return false;
    writeTempMemoryWithKey(QStringLiteral("app_launch_first_time"), QStringLiteral("NO"));
    return true;
}

// ---------------------------------------------------------------- style sheet

QString AxConfigration::getFilePath(const QString& name, const QString& style) {
    if (name.isEmpty()) return QStringLiteral("");
    const QString relative = style.isEmpty() ? name : QStringLiteral("/") + style + QStringLiteral("/") + name;
    const QString product = sharedManager().sysProductKey();
    const QString downloaded =
        AxURLUtil::dataFilePathWithFilePath(product + QStringLiteral("/") + relative, AxURLUtil::DocumentDirectory);
    if (axp::fileExists(downloaded)) return downloaded;
    const QString packaged = AxURLUtil::appPathWithFilePath(relative);
    if (axp::fileExists(packaged)) return packaged;
    return QString();
}

void AxConfigration::loadCSSFile() { loadCSSFileStyleType(QString()); }

void AxConfigration::loadCSSFileStyleType(const QString& style) {
    const QString path = getFilePath(QStringLiteral("styles.css"), style);
    if (path.isEmpty()) return;
    sharedManager().creatCSSWithFile(path);
}

AxCssProc* AxConfigration::creatCSSWithFile(const QString& path) {
    {
        std::shared_lock lock(mutex_);
        if (cssProc_) return cssProc_.get();
    }
    std::unique_ptr<AxCssProc> sheet = AxCssProc::initWithFileName(path);
    std::unique_lock lock(mutex_);
    if (!cssProc_) cssProc_ = std::move(sheet);
    return cssProc_.get();
}

AxCssProc* AxConfigration::cssProc() const {
    std::shared_lock lock(mutex_);
    return cssProc_.get();
}

// ---------------------------------------------------------------- accessors

#define AX_LAYER_ACCESSORS(getter, setter, member)                 \
    QVariantMap AxConfigration::getter() const {                   \
        std::shared_lock lock(mutex_);                             \
        return member;                                             \
    }                                                              \
    void AxConfigration::setter(const QVariantMap& d) {            \
        std::unique_lock lock(mutex_);                             \
        member = d;                                                \
    }
AX_LAYER_ACCESSORS(sysConfDic, setSysConfDic, sysConfDic_)
AX_LAYER_ACCESSORS(jfConfDic, setJfConfDic, jfConfDic_)
AX_LAYER_ACCESSORS(fileConfDic, setFileConfDic, fileConfDic_)
AX_LAYER_ACCESSORS(rtConfDic, setRtConfDic, rtConfDic_)
AX_LAYER_ACCESSORS(tempConfDic, setTempConfDic, tempConfDic_)
#undef AX_LAYER_ACCESSORS

#define AX_FIELD_ACCESSORS(T, getter, setter, member) \
    T AxConfigration::getter() const {                \
        std::shared_lock lock(mutex_);                \
        return member;                                \
    }                                                 \
    void AxConfigration::setter(T v) {                \
        std::unique_lock lock(mutex_);                \
        member = v;                                   \
    }
AX_FIELD_ACCESSORS(bool, bUpdatePicture, setBUpdatePicture, bUpdatePicture_)
AX_FIELD_ACCESSORS(bool, bFirstLoad, setBFirstLoad, bFirstLoad_)
AX_FIELD_ACCESSORS(bool, bIsNeedSaveCfg, setBIsNeedSaveCfg, bIsNeedSaveCfg_)
#undef AX_FIELD_ACCESSORS

QString AxConfigration::SysConfigFileName() const {
    std::shared_lock lock(mutex_);
    return sysConfigFileName_;
}

QString AxConfigration::sysProductKey() const {
    std::shared_lock lock(mutex_);
    return sysProductKey_;
}

QString AxConfigration::currentUsingSite() const {
    std::shared_lock lock(mutex_);
    return currentUsingSite_;
}

void AxConfigration::setCurrentUsingSite(const QString& s) {
    std::unique_lock lock(mutex_);
    currentUsingSite_ = s;
}

QString AxConfigration::pWebViewSessionId() const {
    std::shared_lock lock(mutex_);
    return pWebViewSessionId_;
}

void AxConfigration::setPWebViewSessionId(const QString& s) {
    std::unique_lock lock(mutex_);
    pWebViewSessionId_ = s;
}

QString configStringValue(const char* key) { return axp::stringValue(AxConfigration::readConfigWithKey(QString::fromLatin1(key))); }

} // namespace ax
