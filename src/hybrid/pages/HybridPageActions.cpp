#include "hybrid/pages/HybridPageActions.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxFileCoder.h"
#include "config/AxMessageCenter.h"
#include "config/AxStringCategories.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "info/requests/AxInfoPacket.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Misc.h"
#include "platform/ui/WebView.h"
#include "quote/selfstock/AxSelfStockStore.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace ax {

namespace {

QString jsonText(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

QString decoded(const QString& v) { return QUrl::fromPercentEncoding(v.toUtf8()); }

} // namespace

HybridPageActions::HybridPageActions(HybridBridgeMainViewController* controller, QObject* lifetime)
    : controller_(controller), lifetime_(lifetime)
{
}

HybridPageActions::~HybridPageActions()
{
    if (searchService_)
        searchService_->setDelegate(nullptr, nullptr);
}

void HybridPageActions::addOperations(Operations& ops)
{
    ops.insert(QStringLiteral("getConfigParam:"), [this](const QVariant& v) { getConfigParam(v); });
    ops.insert(QStringLiteral("setConfigParam:"), [this](const QVariant& v) { setConfigParam(v); });
    ops.insert(QStringLiteral("openHtmlPage:"), [this](const QVariant& v) { openHtmlPage(v); });
    ops.insert(QStringLiteral("getClientInfo:"), [this](const QVariant& v) { getClientInfo(v); });
    ops.insert(QStringLiteral("queryStockInfo:"), [this](const QVariant& v) { queryStockInfo(v); });
    ops.insert(QStringLiteral("requestData:"), [this](const QVariant& v) { requestData(v); });
}

QString HybridPageActions::withHttp(const QString& url)
{
    return url.startsWith(QLatin1String("http://")) ? url : QStringLiteral("http://") + url;
}

QObject* HybridPageActions::openComponent(const QString& name, const QVariant& params, const QString& title)
{
    QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
    if (!page)
        return nullptr;
    if (!title.isEmpty())
        if (auto* p = dynamic_cast<AxPage*>(page))
            p->setTitle(title);
    AxViewController::sharedManager().addPageToTop(page);
    return page;
}

// --- links ---------------------------------------------------------------------------

std::optional<bool> HybridPageActions::handleLink(const QUrl& url)
{
    if (url.isLocalFile() || url.scheme() != QLatin1String("axpage"))
        return std::nullopt;
    if (url.host() == QLatin1String("ref"))
        return false;
    if (url.host() != QLatin1String("open"))
        return std::nullopt;
    const QString text = url.toString(QUrl::FullyEncoded);
    const qsizetype q = text.indexOf(QLatin1Char('?'));
    QMap<QString, QString> params;
    if (q >= 0) {
        for (const QString& part : text.mid(q + 1).split(QLatin1Char('&'))) {
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            params.insert(part.left(eq), part.mid(eq + 1));
        }
    }
    const QString operation = params.value(QStringLiteral("operation"));
    if (operation == QLatin1String("browse")) {
        const QString address = withHttp(decoded(params.value(QStringLiteral("url"))));
        if (axp::WebView::isWebAddress(QUrl(address)))
            openComponent(QStringLiteral("webpage"), QVariantMap{{QStringLiteral("webUrl"), address}}, QStringLiteral("浏览"));
    } else if (operation == QLatin1String("colligate") || operation == QLatin1String("trend")) {
        const AxCodeInfo code(decoded(params.value(QStringLiteral("code"))),
                              static_cast<std::int16_t>(params.value(QStringLiteral("markettype")).toInt()));
        int index = returnOrderWithCodeInfo(code);
        // The stock page walks a list of codes (a "type-code" text names nothing to it).
        QVariantList list;
        for (const AxCodeInfo& c : AxSelfStockStore::myStocks())
            list.append(QVariant::fromValue(c));
        // A security that is no self stock is shown on its own.
        if (!AxSelfStockStore::isMyStockContainCode(code)) {
            list = {QVariant::fromValue(code)};
            index = 0;
        }
        openComponent(QStringLiteral("compositepage"),
                      QVariantMap{{QStringLiteral("codeList"), list}, {QStringLiteral("codeIndex"), QString::number(index)}});
    } else if (operation == QLatin1String("info_content")) {
        openInfoContent(params);
    }
    return false;
}

void HybridPageActions::openInfoContent(const QMap<QString, QString>& params)
{
    dataArray_.clear();
    const QStringList dates = decoded(params.value(QStringLiteral("date"))).split(QLatin1Char(','));
    const QStringList serials = decoded(params.value(QStringLiteral("serial"))).split(QLatin1Char(','));
    const QStringList titles = decoded(params.value(QStringLiteral("title"))).split(QLatin1Char(','));
    const int position = params.value(QStringLiteral("position")).toInt();
    const int total = params.value(QStringLiteral("totalnum")).toInt();
    QVariantList group;
    for (int i = 0; i < total && i < dates.size() && i < serials.size() && i < titles.size(); ++i)
        group.append(QVariantMap{{QStringLiteral("title"), titles[i]},
                                 {QStringLiteral("time-string"), dates[i]},
                                 {QStringLiteral("serial-no"), serials[i]}});
    dataArray_.append(group);
    if (position < 0 || position >= dates.size() || position >= serials.size() || position >= titles.size())
        return;
    const QVariantMap record{{QStringLiteral("title"), titles[position]},
                             {QStringLiteral("time-string"), dates[position]},
                             {QStringLiteral("serial-no"), serials[position]}};
    QVariantList groups;
    for (const QVariantList& g : dataArray_)
        groups.append(QVariant(g));
    QObject* page = AxComponentFactory::createAndRegComponent(
        QStringLiteral("stockinformationDetailPageEx"),
        QVariantMap{{QStringLiteral("dataSource"), record},
                    {QStringLiteral("dataArray"), groups},
                    {QStringLiteral("indexPath"), QVariantList{0, position}}},
        QStringLiteral("stockinformationDetailPageEx"));
    if (page)
        AxMessageCenter::sendMessage(2003, lifetime_.data(), nullptr,
                                     QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

int HybridPageActions::returnOrderWithCodeInfo(const AxCodeInfo& code)
{
    const QList<AxCodeInfo> mine = AxSelfStockStore::myStocks();
    for (int i = 0; i < mine.size(); ++i)
        if (mine[i].getCode() == code.getCode() && mine[i].getCodeType() == code.getCodeType())
            return i;
    return 0;
}

// --- actions ---------------------------------------------------------------------------

bool HybridPageActions::isReadableSetting(const QString& key)
{
    // Never a password, key, certificate or token, whatever the list says.
    static const QRegularExpression secret(QStringLiteral("pass|pwd|key|cert|secret|token"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (key.isEmpty() || secret.match(key).hasMatch())
        return false;
    const QString wanted = AxConfigration::encodeKey(key);
    for (const QString& n : configText("hybrid_readable_config").split(QLatin1Char(',')))
        if (!n.trimmed().isEmpty() && AxConfigration::encodeKey(n.trimmed()) == wanted)
            return true;
    return false;
}

void HybridPageActions::getConfigParam(const QVariant& keys)
{
    if (!controller_ || !controller_->isLocalPage())
        return;
    QJsonObject o;
    for (const QString& raw : keys.toString().split(QLatin1Char(','))) {
        const QString key = raw.trimmed();
        if (!isReadableSetting(key))
            continue;
        const QString value = AxConfigration::readConfigWithKey(key).toString();
        if (!value.isEmpty())
            o.insert(key, value);
    }
    controller_->scriptCall(QStringLiteral("getConfig"), jsonText(o));
}

void HybridPageActions::setConfigParam(const QVariant& json)
{
    if (!controller_ || !controller_->isLocalPage())
        return;
    QStringList writable;
    for (const QString& n : configText("hybrid_writable_config").split(QLatin1Char(',')))
        if (!n.trimmed().isEmpty())
            writable.append(n.trimmed());
    const QJsonArray items = QJsonDocument::fromJson(json.toString().toUtf8()).array();
    for (const QJsonValue& item : items) {
        const QString name = item.toObject().value(QLatin1String("name")).toString();
        // The edition's list never opens a protected setting to pages.
        if (!name.isEmpty() && writable.contains(name))
            AxConfigration::writeOutsideValueWithKey(name, item.toObject().value(QLatin1String("value")).toVariant().toString());
    }
}

void HybridPageActions::openHtmlPage(const QVariant& options)
{
    const QVariantMap o = options.toMap();
    const QString url = withHttp(o.value(QStringLiteral("url")).toString());
    const int type = o.value(QStringLiteral("type")).toInt();
    if (type == 1) {
        // Handed to the system only as a web address.
        if (axp::WebView::isWebAddress(QUrl(url)))
            QDesktopServices::openUrl(QUrl(url));
    } else if (type == 2) {
        if (axp::WebView::isWebAddress(QUrl(url)))
            openComponent(QStringLiteral("webpage"), QVariantMap{{QStringLiteral("webUrl"), url}}, QStringLiteral("浏览"));
    } else if (type == 3) {
        // A page of the web folder only, opened as the package's own.
        const QString file = QStringLiteral(".") + url.mid(19);
        if (file.startsWith(QLatin1String("./")) && !HybridStartPage::resolve(file, QStringLiteral("www")).isEmpty())
            openComponent(QStringLiteral("infoPage"), QVariantMap{{QStringLiteral("fileUrl"), file}}, QStringLiteral("远见宝盒"));
    }
}

void HybridPageActions::getClientInfo(const QVariant& name)
{
    if (!controller_)
        return;
    const QString n = name.toString();
    QString answer;
    if (n == QLatin1String("apptype"))
        answer = QStringLiteral("iPhone");
    else if (n == QLatin1String("mac") && controller_->isLocalPage())
        answer = axp::deviceMacAddress().value_or(QString());
    else if (n == QLatin1String("version"))
        answer = configText("sys-clientver");
    controller_->scriptCall(QStringLiteral("getClientInfo"), HybridBridgeMainViewController::scriptString(answer));
}

bool HybridPageActions::isMarketTypeNumber(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(([1-9.]\\d*)|0|00|000|002)(\\.\\d{1,9})?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

void HybridPageActions::queryStockInfo(const QVariant& text)
{
    const QStringList parts = text.toString().split(QLatin1Char(','));
    if (text.toString().isEmpty() || parts.size() != 2)
        return;
    if (!searchService_) {
        searchService_ = std::make_unique<AxCodeSearchService>();
        searchService_->setDelegate(this, lifetime_.data());
    }
    searchService_->setHaveHotKeyResult(false);
    searchService_->setSearchMarketType(0);
    if (isMarketTypeNumber(parts[0]))
        searchService_->setSearchMarketType(parts[0].toInt());
    searchService_->searchWithText(parts[1]);
}

void HybridPageActions::searchResultWithArray(const QList<AxSearchResult>& results)
{
    if (!controller_)
        return;
    QList<AxSearchCodeInfo> codes;
    for (const AxSearchResult& r : results)
        if (const auto* c = std::get_if<AxSearchCodeInfo>(&r))
            codes.append(*c);
    controller_->scriptCall(QStringLiteral("getSearchStockInfo"), AxCodeSearchService::jsonStringWithArray(codes));
}

void HybridPageActions::requestData(const QVariant& function)
{
    const QString fn = function.toString();
    if (!controller_ || !controller_->isLocalPage() || !HybridBridgeMainViewController::isScriptFunctionName(fn))
        return;
    const QString userNo = configText("user_no");
    QString encoded;
    const QByteArray key = configText("page_exchange_key").toUtf8();
    if (!userNo.isEmpty() && !key.isEmpty())
        encoded = QString::fromLatin1(AxFileCoder::encode(userNo.toUtf8(), key));
    QJsonObject o;
    o.insert(QStringLiteral("user_no"), encoded.isEmpty() ? userNo : encoded);
    o.insert(QStringLiteral("fund_account"), configText("fund_account"));
    o.insert(QStringLiteral("branch_no"), configText("branch_no"));
    o.insert(QStringLiteral("mac_addr"), configText("mac_addr"));
    controller_->scriptCall(fn, jsonText(o));
}

// --- product list ------------------------------------------------------------------------

std::shared_ptr<AxTradePacket> HybridPageActions::productListRequest(const QVariant& args)
{
    const QVariantList list = args.toList();
    if (list.size() < 2)
        return nullptr;
    QJsonObject o = QJsonDocument::fromJson(list[1].toString().toUtf8()).object();
    const auto number = [&o](const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isString() ? v.toString().trimmed().toInt() : v.toInt();
    };
    if (number("subsys_id") != 115 && number("function_id") != 720011)
        return nullptr;
    o.remove(QStringLiteral("subsys_id"));
    o.remove(QStringLiteral("function_id"));
    auto packet = std::make_shared<AxProductPacket>(720011);
    if (packet->getRowCount() < 2)
        packet->appendRow();
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        packet->insertValue(it.value().isString() ? it.value().toString() : it.value().toVariant().toString(), it.key());
    return packet;
}

bool HybridPageActions::sendProductListRequest(const QVariant& args, AxNetworkListener* listener)
{
    std::shared_ptr<AxTradePacket> packet = productListRequest(args);
    if (!packet)
        return false;
    AxNetEvent event(packet);
    event.setSenderId(kProductSenderId);
    return AxNetworkController::sendRequest(event, listener);
}

QVariantMap HybridPageActions::productListRow(AxTradePacket& answer, bool dropEmpty)
{
    QVariantMap row;
    if (answer.getRowCount() < 2)
        return row;
    answer.locateRow(1);
    for (int c = 0; c < answer.getColumnCount(); ++c) {
        const QString name = answer.getColumnNameWithIndex(c);
        if (name == QLatin1String("prod_risk_level")) {
            row.insert(name, QString::number(answer.getIntValue(name)));
            continue;
        }
        const QString value = answer.getStringValue(name).value_or(QString());
        if (dropEmpty && value.isEmpty())
            continue;
        row.insert(name, value);
    }
    return row;
}

} // namespace ax
