#include "config/AxSysConfig.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxStringCategories.h"
#include "platform/Misc.h"
#include "platform/Sandbox.h"
#include "platform/TextValues.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <mutex>
#include <netinet/in.h>

namespace ax {

namespace {

std::mutex& classMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<AxSysConfig>& instance() {
    static std::unique_ptr<AxSysConfig> p;
    return p;
}
AxSysConfig::KeyboardFactory& keyboardFactory() {
    static AxSysConfig::KeyboardFactory f;
    return f;
}
AxSelfStockHooks& selfStockHooks() {
    static AxSelfStockHooks h;
    return h;
}
AxSysConfig::InterfaceLister& interfaceLister() {
    static AxSysConfig::InterfaceLister f;
    return f;
}

std::optional<QList<std::pair<QString, QString>>> systemInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    QList<std::pair<QString, QString>> out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !a->ifa_name) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
            out.append({QString::fromLocal8Bit(a->ifa_name), QString::fromLatin1(text)});
    }
    freeifaddrs(list);
    return out;
}

const QString kDefaultLoginInput =
    QStringLiteral("资金账号:1:0,客户编号:6:0,上证A股:5:1,深证A股:5:2,上证B股:5:D,深证B股:5:H");

QString valueForLoginName(const QString& name) {
    if (name == QStringLiteral("上证A股")) return QStringLiteral("1");
    if (name == QStringLiteral("深证A股")) return QStringLiteral("2");
    if (name == QStringLiteral("上证B股")) return QStringLiteral("D");
    if (name == QStringLiteral("深证B股")) return QStringLiteral("H");
    return QStringLiteral("0"); // 资金账号, 客户编号 and every other name
}

} // namespace

AxSysConfig::AxSysConfig() { stockBlocks_.reserve(7); }

AxSysConfig::~AxSysConfig() {
    if (selfStockHooks().closeDatabase) selfStockHooks().closeDatabase();
    for (auto& [type, kb] : keyboardDic_)
        if (kb && !kb->parentWidget()) delete kb.data();
}

AxSysConfig& AxSysConfig::sharedManager() {
    std::lock_guard<std::mutex> lock(classMutex());
    if (!instance()) instance().reset(new AxSysConfig());
    return *instance();
}

void AxSysConfig::freeInstance() {
    std::unique_ptr<AxSysConfig> gone;
    {
        std::lock_guard<std::mutex> lock(classMutex());
        gone = std::move(instance());
    }
}

void AxSysConfig::resetConfigs() {
    if (selfStockHooks().resetMyStock) selfStockHooks().resetMyStock();
}

void AxSysConfig::setKeyboardFactory(KeyboardFactory factory) { keyboardFactory() = std::move(factory); }
void AxSysConfig::setSelfStockHooks(AxSelfStockHooks hooks) { selfStockHooks() = std::move(hooks); }
void AxSysConfig::setInterfaceLister(InterfaceLister lister) { interfaceLister() = std::move(lister); }

// --- device ---------------------------------------------------------------------

QString AxSysConfig::readDeviceUUID() {
    static std::mutex m; // the start-up thread and the main thread may both ask first
    std::lock_guard<std::mutex> lock(m);
    const QString key = QStringLiteral("deviceId");
    const QString stored = axp::stringValue(AxConfigration::readUserDefaultWithKey(key));
    if (!stored.isEmpty()) return stored;
    const QString made = axp::uuidString();
    AxConfigration::writeUserDefaultWithKey(key, made); // flushed at once
    return made;
}

QString AxSysConfig::getAxDeviceIPAddress(const QString& interfaceName) {
    const auto list = interfaceLister() ? interfaceLister()() : systemInterfaces();
    if (!list) return QStringLiteral("error");
    QString found;
    for (const auto& [name, address] : *list)
        if (name == interfaceName) found = address;
    return found.isEmpty() ? QStringLiteral("error") : found;
}

// --- registration state -------------------------------------------------------------

bool AxSysConfig::isRegActive() {
    if (configStringValue("should_register_phone") == QLatin1String("NO")) return true;
    QString mode = configStringValue("reg_mode");
    if (mode.isEmpty()) mode = QStringLiteral("1");
    const bool phoneOk = configStringValue("user_telephone").size() == 11;
    if (mode != QLatin1String("1")) return phoneOk;
    return phoneOk && configStringValue("reg_certificate") != QLatin1String("unknown");
}

bool AxSysConfig::isShowActivePage() {
    const QString forbidden = configStringValue("is_forbidden_reg");
    if (!forbidden.isEmpty()) return forbidden != QLatin1String("true");
    QString show = configStringValue("reg_support_show");
    if (show.isEmpty()) show = configStringValue("regsupport_show");
    return show != QLatin1String("false");
}

bool AxSysConfig::isShowRegWhenLogin() { return configStringValue("perfect_user_info") != QLatin1String("false"); }

// --- edition and back office ------------------------------------------------------------

int AxSysConfig::counterType() {
    const int v = axp::intValue(configStringValue("counter_type_support"));
    return (v == 0 || v > 15) ? 1 : v;
}

bool AxSysConfig::isCounterCorlane(int type) {
    if ((type == 0 || type == 16) && axp::intValue(configStringValue("counter_type_support")) > 15) type = 1;
    return type == 1 || type == 2;
}

bool AxSysConfig::isCustomer(const QString& code) { return configStringValue("custumer_type_flag") == code; }

int AxSysConfig::homeIndexShowMode() { return axp::intValue(configStringValue("home_index_show_mode")); }

// --- server-site lists --------------------------------------------------------------------

bool AxSysConfig::checkIPAddress(const QString& entry) {
    const QStringList fields = entry.split(QLatin1Char(':'));
    if (fields.size() == 13) return true; // an IPv6 address written as eight groups
    if (fields.size() != 6) return false;
    const QString host = ax::trim(fields[0]);
    bool numeric = !host.isEmpty();
    for (QChar c : host)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.')) numeric = false;
    if (!numeric) return true; // a host name
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    for (const QString& p : parts) {
        const int v = axp::intValue(p);
        if (v < 0 || v > 255) return false;
    }
    return true;
}

std::optional<QStringList> AxSysConfig::ipListWithString(const QString& text) {
    QStringList out;
    addIpListWithString(text, out);
    if (out.isEmpty()) return std::nullopt;
    return out;
}

void AxSysConfig::addIpListWithString(const QString& text, QStringList& list) {
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString entry = ax::trim(raw);
        if (checkIPAddress(entry)) list.append(entry);
    }
}

// --- versions ---------------------------------------------------------------------------------

bool AxSysConfig::versionA(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const qsizetype n = std::min(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 x = axp::longLongValue(pa[i]);
        const qint64 y = axp::longLongValue(pb[i]);
        if (x != y) return x < y;
    }
    return pa.size() < pb.size();
}

bool AxSysConfig::couldUpdateToVersion(const QString& version) { return versionA(configStringValue("sys-clientver"), version); }
bool AxSysConfig::shouldForceUpdate() { return couldUpdateToVersion(configStringValue("c_update_force_ver")); }
bool AxSysConfig::haveUpdate() { return couldUpdateToVersion(configStringValue("c_update_sug_ver")); }

bool AxSysConfig::haveUpdateApple() {
    const QString own = axp::stringValue(axp::Sandbox::infoDictionary().value(QStringLiteral("CFBundleVersion")));
    return versionA(own, configStringValue("appstore_version"));
}

// --- keyboards ----------------------------------------------------------------------------------

axp::View* AxSysConfig::keyboardOfType(int type) {
    static const int kTypes[] = {0, 1, 2, 3, 5};
    if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) return nullptr;
    QPointer<axp::View>& cached = keyboardDic_[type];
    if (!cached && keyboardFactory()) {
        const axp::Rect frame(0, 0, axp::Screen::main().width(), 216);
        cached = keyboardFactory()(type, frame).release();
    }
    return cached.data();
}

void AxSysConfig::loadKeyboards() {
    for (int type : {0, 1, 2}) keyboardOfType(type);
}

void AxSysConfig::readKeysFromConfig() {
    futuresMarketKeys_.clear();
    futuresKeysMade_ = true;
    for (const QString& raw : configStringValue("keyboard_futures").split(QLatin1Char(','))) {
        const QString entry = ax::trim(raw);
        if (entry.size() <= 2) continue;
        QStringList codes;
        for (const QString& code : entry.mid(2).split(QLatin1Char('-'))) {
            const QString c = ax::trim(code);
            if (!c.isEmpty()) codes.append(c);
        }
        futuresMarketKeys_.insert(entry.left(1), codes);
    }
    static const QList<std::pair<QString, QStringList>> kDefaults = {
        {QStringLiteral("0"), {"A", "B", "M", "Y", "C", "L", "P", "V", "J"}},
        {QStringLiteral("1"), {"SR", "TA", "CF", "WS", "WT", "ER", "RO", "ME"}},
        {QStringLiteral("2"), {"CU", "AL", "ZN", "RU", "FU", "AU", "RB", "WR", "PB"}},
        {QStringLiteral("3"), {"IF"}}};
    for (const auto& [key, codes] : kDefaults)
        if (!futuresMarketKeys_.contains(key)) futuresMarketKeys_.insert(key, codes);
}

std::optional<QStringList> AxSysConfig::futuresKeysOfIndex(std::int64_t index) {
    if (futuresMarketKeys_.size() <= 3) readKeysFromConfig();
    if (index > 3) index = 0;
    auto it = futuresMarketKeys_.constFind(QString::number(index));
    if (it == futuresMarketKeys_.constEnd()) return std::nullopt;
    return *it;
}

// --- stock blocks ----------------------------------------------------------------------------------

QString AxSysConfig::getBlockNameWithLevel(std::int64_t level) const {
    if (level == 1) return firstBlock_.value_or(QString());
    if (level == 2) return secondBlock_.value_or(QString());
    return QString();
}

void AxSysConfig::setBlockName(const QString& name, std::int64_t level) {
    if (level == 1) firstBlock_ = name;
    else if (level == 2) secondBlock_ = name;
}

// --- trade login inputs ----------------------------------------------------------------------------

QList<QVariantMap> AxSysConfig::getInfoFromConfig(int tradeType) {
    const char* key = tradeType == 0 ? "trade_secu_logininput"
                    : tradeType == 1 ? "trade_futs_logininput"
                    : tradeType == 2 ? "trade_margin_logininput"
                                     : nullptr;
    QString text = key ? ax::trim(configStringValue(key)) : QString();
    if (text.isEmpty()) text = kDefaultLoginInput;
    QList<QVariantMap> kinds;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString entry = ax::trim(raw);
        if (entry.isEmpty()) continue;
        const QStringList f = entry.split(QLatin1Char(':'));
        if (f.size() < 2) continue;
        const QString name = ax::trim(f[0]);
        const QString type = f[1];
        const QString value = f.size() == 3 ? ax::trim(f[2]) : f.size() == 2 ? valueForLoginName(name) : QStringLiteral("0");
        if (name.isEmpty() || type.isEmpty() || value.isEmpty()) continue;
        kinds.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("type"), type}, {QStringLiteral("value"), value}});
    }
    return kinds;
}

std::optional<QVariantMap> AxSysConfig::getInputContent(const std::optional<QString>& caption, int tradeType) {
    if (!caption) return std::nullopt;
    for (const QVariantMap& kind : getInfoFromConfig(tradeType))
        if (kind.value(QStringLiteral("name")).toString() == *caption) return kind;
    return std::nullopt;
}

AxTradeSafetyType AxSysConfig::tradeSafetyTypeOfInt(std::int64_t v) {
    switch (v) {
    case 1: return AxTradeSafetyType::CheckCode;
    case 2: return AxTradeSafetyType::CommPassword;
    case 3: return AxTradeSafetyType::DynamicToken;
    case 6: return AxTradeSafetyType::Sms;
    default: return AxTradeSafetyType::None;
    }
}

QString AxSysConfig::getTradeTypeText(AxTradeSafetyType type) {
    switch (type) {
    case AxTradeSafetyType::CheckCode: return QStringLiteral("检验码");
    case AxTradeSafetyType::CommPassword: return QStringLiteral("通讯密码");
    case AxTradeSafetyType::DynamicToken: return QStringLiteral("动态口令");
    case AxTradeSafetyType::Sms: return QStringLiteral("短信密码");
    default: return QStringLiteral("无验证");
    }
}

AxTradeSafetyType AxSysConfig::getTradeSafetyType(const QString& caption) {
    for (AxTradeSafetyType t : {AxTradeSafetyType::CheckCode, AxTradeSafetyType::CommPassword,
                                AxTradeSafetyType::DynamicToken, AxTradeSafetyType::Sms})
        if (getTradeTypeText(t) == caption) return t;
    return AxTradeSafetyType::None;
}

// --- account list ---------------------------------------------------------------------------------

QString AxSysConfig::keyOfAccount(const QVariantMap& account) {
    return account.value(QStringLiteral("fundAccount")).toString();
}

void AxSysConfig::saveAccount(const QVariantMap& account) {
    const QString key = keyOfAccount(account);
    AxConfigration::writeRtMemoryWithKey(key, account);
    QStringList list = AxConfigration::readConfigWithKey(QStringLiteral("sys-account-list")).toStringList();
    if (!list.contains(key)) list.append(key);
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys-account-list"), list);
}

void AxSysConfig::removeAccount(const QVariantMap& account) {
    const QString key = keyOfAccount(account);
    if (AxConfigration::readConfigWithKey(key).isValid()) {
        QStringList list = AxConfigration::readConfigWithKey(QStringLiteral("sys-account-list")).toStringList();
        list.removeAll(key);
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys-account-list"), list);
    }
    AxConfigration::writeRtMemoryWithKey(key, QVariant());
}

std::optional<QVariantMap> AxSysConfig::currentAccount() {
    const QVariant current = AxConfigration::readConfigWithKey(QStringLiteral("sys-current-user"));
    if (!current.isValid()) return std::nullopt;
    const QVariant record = AxConfigration::readConfigWithKey(current.toString());
    if (!record.isValid()) return std::nullopt;
    return record.toMap();
}

void AxSysConfig::setCurrentAccount(const QVariantMap& account) {
    saveAccount(account);
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys-current-user"), keyOfAccount(account));
}

// --- view and text helpers ---------------------------------------------------------------------------

axp::View* AxSysConfig::separateView(const axp::Rect& frame, double alpha) {
    return separateView(frame, AxConfigrationHelpers::uiColorFromString(QStringLiteral("#d6d6d7")), alpha);
}

axp::View* AxSysConfig::separateView(const axp::Rect& frame, const QColor& color, double alpha) {
    auto* line = new axp::View(frame);
    line->setBackgroundColor(color);
    line->setAlpha(alpha);
    return line;
}

axp::Label* AxSysConfig::generateHintLabelInSuperView(axp::View* superView) {
    auto* label = new axp::Label(axp::Rect(), superView);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15));
    return label;
}

axp::Label* AxSysConfig::generateHintLabelWithFrame(const axp::Rect& frame, const QString& text, axp::View* superView) {
    auto* label = new axp::Label(frame, superView);
    label->setText(text);
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#003f97")));
    label->setFont(AxConfigrationHelpers::systemFontOfSize(15));
    return label;
}

axp::Size AxSysConfig::sizeForString(const std::optional<QString>& text, const std::optional<QFont>& font) {
    if (!text || !font) return axp::Size(0, 0);
    return axp::sizeOfText(*text, *font);
}

axp::Size AxSysConfig::sizeForString(const QString& text, const QFont& font, double width, axp::LineBreakMode mode) {
    return axp::sizeOfText(text, font, width, mode);
}

axp::Size AxSysConfig::sizeForString(const QString& text, const QFont& font, double minFontSize, double* actualFontSize,
                                     double width, axp::LineBreakMode mode) {
    const double size = axp::fittingFontSize(text, font, width, minFontSize);
    if (actualFontSize) *actualFontSize = size;
    const axp::Size one = axp::sizeOfText(text, axp::Font::withPointSize(font, size));
    return axp::Size(std::min(one.width(), width), one.height());
}

axp::Size AxSysConfig::drawString(QPainter& painter, const QString& text, const axp::Point& at, const QFont& font) {
    return axp::drawText(painter, text, at, font, painter.pen().color());
}

axp::Size AxSysConfig::drawString(QPainter& painter, const QString& text, const axp::Point& at, double width,
                                  const QFont& font, double minFontSize, double* actualFontSize, axp::LineBreakMode mode) {
    const double size = axp::fittingFontSize(text, font, width, minFontSize);
    if (actualFontSize) *actualFontSize = size;
    return axp::drawText(painter, text, at, axp::Font::withPointSize(font, size), painter.pen().color(), width, mode);
}

axp::Size AxSysConfig::drawString(QPainter& painter, const QString& text, const axp::Rect& rect, const QFont& font,
                                  axp::LineBreakMode mode, axp::TextAlignment alignment) {
    return axp::drawText(painter, text, rect, font, painter.pen().color(), mode, alignment);
}

} // namespace ax
