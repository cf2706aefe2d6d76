#include "config/AxConfigrationHelpers.h"

#include "config/AxConfigration.h"
#include "config/AxCssProc.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxStringCategories.h"
#include "config/AxStyle.h"
#include "platform/Clock.h"
#include "platform/Misc.h"
#include "platform/NumberText.h"
#include "platform/Sandbox.h"
#include "platform/TextValues.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace ax {

namespace {

double& measuredScale() {
    static double scale = 0; // below 0.01: not measured yet
    return scale;
}

bool settingIsTrue(const char* key) { return configStringValue(key) == QLatin1String("true"); }

// Leading hexadecimal digits (an optional "0x" included) as a number; 0 when none.
long long hexValue(const QString& text) {
    return axp::leadingInteger(text.trimmed(), 16);
}

} // namespace

// --- resource lookup ----------------------------------------------------------------

std::optional<QString> AxConfigrationHelpers::getFilePath(const QString& name, const QString& style, bool imgFlag) {
    if (name.isEmpty()) return QString();
    const QString relative = style.isEmpty() ? name : QStringLiteral("/") + style + QStringLiteral("/") + name;
    const QString productDir = axp::Sandbox::documentsDir() + QLatin1Char('/') + AxConfigration::sharedManager().sysProductKey();
    const QString downloaded = QDir::cleanPath(productDir + QLatin1Char('/') + relative);
    if (auto hit = checkFilePath(downloaded, imgFlag)) return imgFlag ? imageFullPathWithPath(downloaded) : downloaded;
    const QString packaged = QDir::cleanPath(axp::Sandbox::bundleDir() + QLatin1Char('/') + relative);
    if (checkFilePath(packaged, imgFlag)) return packaged;
    return std::nullopt;
}

std::optional<QString> AxConfigrationHelpers::getFilePath(const QString& name, const QString& style) {
    return getFilePath(name, style, false);
}

std::optional<QString> AxConfigrationHelpers::getFilePath(const QString& name) { return getFilePath(name, QString(), false); }

std::optional<QString> AxConfigrationHelpers::checkFilePath(const QString& path, bool imgFlag) {
    if (!imgFlag) {
        if (QFileInfo(path).isFile()) return path;
        return std::nullopt;
    }
    const QString full = imageFullPathWithPath(path);
    QImageReader reader(full);
    if (QFileInfo(full).isFile() && reader.canRead()) return full;
    return std::nullopt;
}

QString AxConfigrationHelpers::imageFullPathWithPath(const QString& path) {
    if (QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
    QString full = path;
    if (screenScale() > 1.1) full += QStringLiteral("@2x");
    return full + QStringLiteral(".png");
}

axp::Image AxConfigrationHelpers::getImgFile(const QString& name, const QString& style) {
    if (name.isEmpty()) return {};
    if (auto path = getFilePath(name, style, true); path && !path->isEmpty()) {
        axp::Image img = axp::Image::fromFile(imageFullPathWithPath(*path));
        if (!img.isNull()) return img;
    }
    return axp::Image::named(QFileInfo(name).fileName());
}

axp::Image AxConfigrationHelpers::getImgFile(const QString& name) { return getImgFile(name, QString()); }

double AxConfigrationHelpers::screenScale() {
    double& scale = measuredScale();
    if (scale < 0.01) {
        const axp::Image icon = axp::Image::named(QStringLiteral("Icon"));
        scale = icon.isNull() ? axp::Screen::main().scale() : icon.scale();
    }
    return scale;
}

void AxConfigrationHelpers::resetScreenScaleForTesting() { measuredScale() = 0; }

// --- fonts and colours ----------------------------------------------------------------

QFont AxConfigrationHelpers::systemFontOfSize(double size, const QString& style) {
    if (style == QLatin1String("bold")) return axp::Font::fontWithName(QStringLiteral("HelveticaNeue-Bold"), size);
    return axp::Font::systemFont(size);
}

QFont AxConfigrationHelpers::systemFontOfSize(double size) { return systemFontOfSize(size, QString()); }

std::optional<QString> AxConfigrationHelpers::valueOfCSS(const QString& classList, const QString& key) {
    const AxCssProc* sheet = AxConfigration::sharedManager().cssProc();
    if (!sheet) return std::nullopt;
    return sheet->valueOfCSS(classList, key);
}

QColor AxConfigrationHelpers::uiColorOfCSS(const QString& classList, const QString& key) {
    return uiColorFromString(valueOfCSS(classList, key).value_or(QStringLiteral("#000000")));
}

QColor AxConfigrationHelpers::uiColorFromString(const QString& text) {
    return QColor::fromRgba(AxStyle::uiColorFromString(text).argb());
}

QString AxConfigrationHelpers::getColorString(double value, double base) {
    if (value > base) return QStringLiteral("#C23640");
    if (value < base) return QStringLiteral("#0b9a00");
    return QStringLiteral("#6c6c6c");
}

// --- device tests and switches ------------------------------------------------------

bool AxConfigrationHelpers::isIOS5() { return axp::Device::current().systemVersionNumber() < 6; }
bool AxConfigrationHelpers::isIOS7() { return axp::Device::current().systemVersionNumber() > 6.9; }
bool AxConfigrationHelpers::isIOS8() { return axp::Device::current().systemVersionNumber() > 7.9; }
bool AxConfigrationHelpers::isLoadBalance() { return settingIsTrue("site_use_load_balance_protocol"); }
bool AxConfigrationHelpers::isVolume64() { return settingIsTrue("quote_use_volume64_protocol"); }
bool AxConfigrationHelpers::isAnydoorEnabled() { return settingIsTrue("anydoor_enable"); }
bool AxConfigrationHelpers::isTalkingDataEnabled() { return settingIsTrue("talkingdata_enabled"); }

int AxConfigrationHelpers::connectionType() {
    const QString type = configStringValue("sys-connecttype");
    if (type.contains(QLatin1String("WAP2"), Qt::CaseInsensitive)) return 2;
    if (type.contains(QLatin1String("WAP"), Qt::CaseInsensitive)) return 1;
    return 0;
}

QString AxConfigrationHelpers::terminalOS() {
    const QString os = configStringValue("terminal_os");
    return os.isEmpty() ? QStringLiteral("MI;UUID") : os;
}

bool AxConfigrationHelpers::supportQuote64(int marketType) {
    const int bourse = (marketType >> 8) & 0xFF;
    return bourse == 0x11 || bourse == 0x12;
}

std::uint32_t AxConfigrationHelpers::getSearchViewType() {
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    std::uint32_t mask = 0;
    const int appType = req.getAppType();
    if (appType == 0 || appType == 1 || appType == 3) mask |= 0x40004;
    else if (appType == 2) mask |= 0x10001;
    if (req.checkFunctionAddedWithId(QStringLiteral("2-11"))) mask |= 0x0004;
    if (req.checkFunctionAddedWithId(QStringLiteral("1-13"))) mask |= 0x0001;
    if (req.checkFunctionAddedWithId(QStringLiteral("1-14"))) mask |= 0x0002;
    const bool outerSource = configStringValue("outer_disc_futures_data_source") == QLatin1String("1") ||
                             configStringValue("foreign_exchange_data_source") == QLatin1String("1");
    if (outerSource && req.checkFunctionAddedWithId(QStringLiteral("1-15"))) mask |= 0x0008;
    if (outerSource && req.checkFunctionAddedWithId(QStringLiteral("1-16"))) mask |= 0x0020;
    if (req.checkFunctionAddedWithId(QStringLiteral("1-17"))) mask |= 0x0040;
    if (req.checkFunctionAddedWithId(QStringLiteral("1-35"))) mask |= 0x0080;
    return mask;
}

void AxConfigrationHelpers::resetNetcount() {
    const QString zero = QStringLiteral("0.000");
    AxConfigration::writeConfigWithKey(QStringLiteral("sys-sentcounth"), zero);
    AxConfigration::writeConfigWithKey(QStringLiteral("sys-recvcounth"), zero);
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys-sentcountn"), zero);
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys-recvcountn"), zero);
}

void AxConfigrationHelpers::showHomePageAffiche() {
    AxConfigration& store = AxConfigration::sharedManager();
    if (!store.bFirstLoad()) return;
    store.setBFirstLoad(false);
    // The store is no bus object; the root controller takes messages without a sender.
    AxMessageCenter::postMessage(2013, nullptr, nullptr, QVariantMap());
}

// --- text, time and numbers ---------------------------------------------------------

QString AxConfigrationHelpers::currentSystemTime() {
    return axp::formatDate(axp::Clock::current().wallNow(), QStringLiteral("HH:mm:ss"));
}

QString AxConfigrationHelpers::getLasNDate(std::int64_t n) {
    const QDateTime then = axp::Clock::current().wallNow().addSecs(-n * 86400);
    if (!then.isValid()) return QString();
    return axp::formatDate(then, QStringLiteral("yyyyMMdd"));
}

QSizeF AxConfigrationHelpers::getHeightSizeFormString(const QString& text, const QFont& font, int width) {
    if (!text.contains(QLatin1Char('\n')))
        return axp::sizeOfText(text, font, width, axp::LineBreakMode::WordWrap);
    qint64 height = 0;
    qint64 widthSum = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QSizeF s = axp::sizeOfText(line, font, width, axp::LineBreakMode::WordWrap);
        height = qint64(height + s.height());
        widthSum = qint64(widthSum + width + s.width());
    }
    return QSizeF(double(widthSum - width), double(height));
}

QString AxConfigrationHelpers::trimString(const QString& text) {
    qsizetype b = 0, e = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.mid(b, e - b);
}

bool AxConfigrationHelpers::isNullString(const std::optional<QString>& text) {
    return !text || ax::trim(*text).isEmpty();
}

QString AxConfigrationHelpers::doubleToFormatStr(double value) {
    if (std::isfinite(value) && value == std::floor(value)) return axp::fixedText(value, 0);
    return axp::fixedText(value, 2);
}

int AxConfigrationHelpers::hexStringToDecimal(const std::optional<QString>& hex) {
    if (!hex) return 0;
    return int(hexValue(*hex));
}

QString AxConfigrationHelpers::sxAmountToString(double x) {
    // No number, or a whole number beyond the 64-bit range (a counter's "-1e19"): no figure
    // to show, and never a cast out of range.
    if (!std::isfinite(x) || x < -9223372036854775808.0) return QStringLiteral("--");
    if (x > -1 && x < 1) return QStringLiteral("--");
    if (x > 100000000000.0) return axp::fixedText(x / 100000000000.0, 2) + QStringLiteral("千亿");
    if (x > 100000000.0) return axp::fixedText(x / 100000000.0, 2) + QStringLiteral("亿");
    if (x > 1000000.0) return axp::fixedText(x / 10000.0, 0) + QStringLiteral("万");
    return QString::number(static_cast<long long>(x));
}

int AxConfigrationHelpers::selectPickViewIndex(const std::optional<QStringList>& list, const std::optional<QString>& text) {
    if (!list || !text) return 0;
    const qsizetype i = list->indexOf(*text);
    return i < 0 ? 0 : int(i);
}

std::optional<QMap<QString, QString>> AxConfigrationHelpers::getDicWithStr(const QString& text, int type,
                                                                          const QString& separator) {
    if (text.isEmpty()) return std::nullopt;
    const QString sep = separator.isEmpty() ? QStringLiteral(";") : separator;
    QMap<QString, QString> out;
    for (const QString& raw : text.split(sep)) {
        const QString element = ax::trim(raw);
        if (element.isEmpty()) continue;
        const QStringList parts = element.split(QLatin1Char('-'));
        if (parts.size() < 2) continue;
        QString key = type == 1 ? parts[1] : parts[0];
        const QString value = type == 1 ? parts[0] : parts[1];
        if (key.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) key = QString::number(hexValue(key));
        if (key.isEmpty()) continue;
        out.insert(key, value);
    }
    return out;
}

// --- validators -------------------------------------------------------------------------

bool AxConfigrationHelpers::validRegex(const QString& text, const QString& pattern) {
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid()) return false;
    qsizetype lastEnd = -1;
    auto it = re.globalMatch(text);
    while (it.hasNext()) lastEnd = it.next().capturedEnd();
    return lastEnd >= 0 && lastEnd == text.size();
}

bool AxConfigrationHelpers::validTelNumExp(const QString& text) { return validRegex(text, QStringLiteral("^[0-9]{11}$")); }

bool AxConfigrationHelpers::validDigitOfDecimalPointMaxTwoExp(const QString& text) {
    return validRegex(text, QStringLiteral("^[0-9]{0,10}([.]{1}[0-9]{0,2})?$"));
}

bool AxConfigrationHelpers::validNonNegativeInteger(const QString& text) {
    return validRegex(text, QStringLiteral("^[0-9]{0,10}$"));
}

bool AxConfigrationHelpers::validPureNumberString(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool AxConfigrationHelpers::isInvalidateExchange(const QString& exchangeType, const QString& name) {
    return name.isEmpty() || exchangeType.isEmpty() || exchangeType == QLatin1String("0");
}

bool AxConfigrationHelpers::showTopRank(const QString& code) {
    static const QStringList kCodes = {QStringLiteral("1A0001"), QStringLiteral("2A01"), QStringLiteral("399006"),
                                       QStringLiteral("1B0159"), QStringLiteral("399005"), QStringLiteral("HSI")};
    return kCodes.contains(code, Qt::CaseInsensitive);
}

// --- name tables ---------------------------------------------------------------------------

QString AxConfigrationHelpers::getRiskLevelName(int level) {
    static const QHash<int, QString> k = {{1, QStringLiteral("低")}, {2, QStringLiteral("中低")}, {3, QStringLiteral("中")},
                                          {4, QStringLiteral("中高")}, {5, QStringLiteral("高")}};
    return k.value(level, QStringLiteral("未知"));
}

QString AxConfigrationHelpers::getFundTypeName(int type) {
    static const QHash<int, QString> k = {{3, QStringLiteral("股票型")}, {4, QStringLiteral("混合型")},
                                          {5, QStringLiteral("货币型")}, {6, QStringLiteral("债券型")}};
    return k.value(type, QStringLiteral("未知"));
}

QString AxConfigrationHelpers::getFinancialType(int type) {
    static const QHash<int, QString> k = {{1, QStringLiteral("小集合")}, {2, QStringLiteral("大集合")},
                                          {3, QStringLiteral("专项计划")}, {4, QStringLiteral("定向理财")},
                                          {5, QStringLiteral("报价回购")}};
    return k.value(type, QStringLiteral("未知"));
}

QString AxConfigrationHelpers::getProductStatus(const QString& status) {
    static const QHash<QString, QString> k = {
        {QStringLiteral("z"), QStringLiteral("预售期")},   {QStringLiteral("0"), QStringLiteral("认购")},
        {QStringLiteral("1"), QStringLiteral("开放期")},   {QStringLiteral("2"), QStringLiteral("封闭期")},
        {QStringLiteral("3"), QStringLiteral("暂停赎回")}, {QStringLiteral("4"), QStringLiteral("暂停申购")},
        {QStringLiteral("5"), QStringLiteral("暂停交易")}, {QStringLiteral("6"), QStringLiteral("已终止")},
        {QStringLiteral("9"), QStringLiteral("发行失败")}};
    return k.value(status, QStringLiteral("未知"));
}

QString AxConfigrationHelpers::getSortColumnByName(const QString& title) {
    static const QList<std::pair<QString, QString>> kPrefixes = {
        {QStringLiteral("七日年化"), QStringLiteral("prod_year_yield_rate")},
        {QStringLiteral("预期收益"), QStringLiteral("prod_year_yield_rate")},
        {QStringLiteral("万份收益"), QStringLiteral("gain")},
        {QStringLiteral("风险等级"), QStringLiteral("prod_risk_level")},
        {QStringLiteral("单位净值"), QStringLiteral("prod_nav")},
        {QStringLiteral("累计净值"), QStringLiteral("prod_nav_total")},
        {QStringLiteral("起购金额"), QStringLiteral("prod_start_balance")}};
    for (const auto& [prefix, column] : kPrefixes)
        if (title.startsWith(prefix)) return column;
    return QStringLiteral("PROD_CODE");
}

QMap<QString, QString> AxConfigrationHelpers::getClientRiskLevelNameDic() {
    QString text = configStringValue("risk_level_name_relationship");
    if (text.isEmpty()) text = QStringLiteral("0=保守型;1=相对保守型;2=稳健型;3=相对积极型;4=激进型");
    QMap<QString, QString> out;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const QStringList kv = part.split(QLatin1Char('='));
        if (kv.size() == 2) out.insert(kv[0], kv[1]);
    }
    return out;
}

QString AxConfigrationHelpers::getClientRiskNameWithLevel(const QString& level) {
    return getClientRiskLevelNameDic().value(level, QStringLiteral("未知类型"));
}

int AxConfigrationHelpers::changToNewQuoteColTypeWithOldType(int oldType) {
    static const QHash<int, int> k = {
        {10047, 4},  {10048, 6},  {10049, 9},  {10050, 23}, {10051, 10}, {10052, 17}, {10053, 7},
        {10054, 8},  {10057, 25}, {10058, 3},  {10059, 5},  {10060, 28}, {10061, 14}, {10062, 12},
        {10063, 15}, {10064, 13}, {10065, 18}, {10066, 19}, {10067, 11}, {10068, 20}, {10078, 20},
        {10069, 22}, {10070, 24}, {10071, 26}, {10072, 27}, {10122, 10033}, {10124, 10034}};
    return k.value(oldType, oldType);
}

std::optional<QString> AxConfigrationHelpers::imgNameWithreqID(const QString& reqId, int type) {
    using Table = QHash<QString, QString>;
    static const Table kHome = {
        {"1-7", "home_mystock"},    {"1-8", "home_stockindex"},   {"1-9", "home_sort"},        {"1-37", "home_sort"},
        {"1-10", "home_blockstock"}, {"1-13", "home_qihuo"},      {"1-14", "home_hk"},         {"1-15", "home_waipan"},
        {"1-16", "home_waihui"},    {"1-17", "home_fund"},        {"1-27", "home_delisting"},  {"1-35", "home_geguqiquan"},
        {"1-36", "home_hugangtong"}, {"1-48", "home_rank_gz"},    {"1-60", "home_kaihu"},      {"1-62", "home_kaihu"}};
    static const Table kTrade = {
        {"1-21-2", "trade_password_modify"}, {"1-21-4", "mi_zhengquan"},
        {"1-21-4-27", "trade_appropriate_management"}, {"1-21-5", "trade_fund"},
        {"1-21-6", "trade_yinzheng"},       {"1-21-7", "trade_more_bank"},
        {"1-21-11", "trade_bjhg"},          {"1-21-13", "trade_hbjj"},
        {"1-21-17", "mi_xianjinbao"},       {"1-21-23", "mi_xianjinbao"},
        {"1-21-20", "menu_credit_agreement"}, {"1-21-21", "trade_otc"},
        {"1-21-22-1", "mi_zhuanrongtongchujie"}, {"1-21-25", "mi_yinzhengzhuanzhang"},
        {"1-21-30", "trade_gzxt"},          {"1-21-39", "trade_hugangtong"},
        {"1-21-44", "mi_xieshangyijia"},    {"1-21-45", "mi_weituo"},
        {"1-21-46", "mi_baojia"},           {"1-21-49", "trade_duxa"},
        {"1-21-50", "trade_vyxo"},          {"1-21-51", "trade_lof"},
        {"1-21-52", "trade_new_stock"},     {"1-21-53", "trade_dzjy"},
        {"1-21-54", "trade_jjdt"},          {"1-51", "trade_gpzy"}};
    static const Table kMargin = {
        {"1-21-2", "trade_password_modify"}, {"1-21-6", "ax_trade_yz"},     {"1-21-9", "mi_rzrq"},
        {"1-21-9-2", "ax_margin_rz"},       {"1-21-9-3", "ax_margin_rq"},  {"1-21-9-4", "ax_margin_dbp"},
        {"1-21-9-5", "ax_margin_zhcx"},     {"1-21-20", "menu_credit_agreement"},
        {"1-21-22-3", "mi_zhuanxiangrongzirongquan"}, {"1-21-24", "mi_btn_geguqiquan"},
        {"1-21-22-2", "mi_zhuanrongtongyueding"},
        {"1-21-52", "trade_new_stock"}};
    static const Table kOption = {
        {"1-21-2", "mi_mimaiugai"}, {"1-21-6", "mi_yinzhengzhuanzhang"}, {"1-21-24", "mi_btn_geguqiquan"}};
    auto pick = [&](const Table& t, std::optional<QString> fallback) -> std::optional<QString> {
        auto it = t.constFind(reqId);
        if (it != t.constEnd()) return *it;
        return fallback;
    };
    switch (type) {
    case 0: return pick(kHome, QStringLiteral("home_wangting"));
    case 1: return pick(kTrade, QStringLiteral("mi_etf"));
    case 2: return pick(kMargin, std::nullopt);
    case 3: return pick(kOption, std::nullopt);
    default: return std::nullopt;
    }
}

} // namespace ax
