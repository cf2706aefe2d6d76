#include "quote/selfstock/AxCodeSearchService.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxDebugLog.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "quote/selfstock/AxHotKeyDatabase.h"
#include "quote/selfstock/AxNumberTextUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ax {

namespace {

int appType()
{
    try {
        return AxRequirementsConfig::sharedManager().getAppType();
    } catch (...) {
        return 0;
    }
}

} // namespace

AxCodeSearchService::AxCodeSearchService() = default;

AxCodeSearchService::~AxCodeSearchService()
{
    answers_.dropAll();
    AxNetworkController::removeNetworkListener(this);
}

void AxCodeSearchService::setDelegate(AxCodeSearchServiceDelegate* delegate, QObject* lifetime)
{
    delegate_ = delegate;
    delegateLife_ = lifetime;
}

void AxCodeSearchService::deliver(const QList<AxSearchResult>& results)
{
    if (delegate_ && delegateLife_)
        delegate_->searchResultWithArray(results);
}

void AxCodeSearchService::searchWithText(const QString& text)
{
    searchText_ = text.trimmed();
    if (searchText_.isEmpty()) {
        answers_.drop(kSearchKind);
        axp::postToMain([this] { deliver({}); }, this);
        return;
    }
    auto query = std::make_shared<AxQurnCodeQuery>();
    query->setType(appType() == AxRequirementsConfig::AppTypeCultural ? 256 : searchMarketType_);
    query->setCode(searchText_);
    query->setPageNo(1);
    query->setStartIndex(1);
    query->setCount(20);
    if (searchViewSenderId_ > kLastSenderId) {
        // Wrapping the ids: nothing sent before may pass the stale test afterwards.
        answers_.drop(kSearchKind);
        searchViewSenderId_ = kFirstSenderId;
    }
    latestSenderId_ = searchViewSenderId_;
    AxNetEvent event(query);
    event.setSenderId(searchViewSenderId_);
    ++searchViewSenderId_;
    answers_.send(event, kSearchKind, searchText_);
}

void AxCodeSearchService::stopSearch()
{
    searchText_.clear();
    answers_.drop(kSearchKind);
}

void AxCodeSearchService::toolForSearchServerSite(const QString& command)
{
    int sender = 0, connType = 0;
    if (command == QLatin1String(".help.site.quote")) {
        if (!AxNetworkController::isNetWorkAvailable()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("TCP无连接！"));
            return;
        }
        sender = kQuoteSiteSender;
        connType = 1;
    } else if (command == QLatin1String(".help.site.trade")) {
        if (!AxNetworkController::isSSLNetWorkAvailableLocal()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("SSL无连接！"));
            return;
        }
        sender = kTradeSiteSender;
        connType = 2;
    } else {
        AxConfigrationHelpers::MessageBox(QStringLiteral("命令输入有误，查询行情服务器命令为：.help.site.quote, "
                                                         "查询交易服务器命令为：.help.site.trade ！"));
        return;
    }
    AxNetEvent event(std::make_shared<AxQurnSiteInfoePacket>());
    event.setSenderId(sender);
    AxNetworkController::sendRequest(event, this, connType);
}

bool AxCodeSearchService::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    const AxByteData* body = event.getMessageBody();
    if (sender == kQuoteSiteSender || sender == kTradeSiteSender) {
        QString name;
        if (body) {
            AxQurnSiteInfoePacket site(AxFromStream{}, *body);
            name = site.getSiteName().value_or(QString());
        }
        const bool quote = sender == kQuoteSiteSender;
        AxDebugLog(quote ? "quote site:%s" : "trade site:%s", qPrintable(name));
        AxConfigrationHelpers::MessageBox(name, quote ? QStringLiteral("行情服务器名称") : QStringLiteral("交易服务器名称"));
        return true;
    }
    if (sender < kFirstSenderId || sender < latestSenderId_ || !answers_.takeFor(event, searchText_))
        return false;
    QList<AxSearchResult> results;
    if (!searchText_.isEmpty() && haveHotKeyResult_ && appType() != AxRequirementsConfig::AppTypeCultural) {
        if (auto keys = AxHotKeyDatabase::queryHotkey(searchText_, 10))
            for (const AxHotKey& k : *keys)
                results.append(k);
    }
    if (body && event.getReturnCode() == 0) {
        AxQurnCodeQuery answer(AxFromStream{}, *body);
        const int rows = answer.getRowCount();
        for (int n = 1; n < rows; ++n) {
            answer.locateRow(n);
            const QString code = answer.getStockCode().value_or(QString());
            if (code.isEmpty())
                continue;
            const std::int64_t type = answer.getStockType();
            if (type == 0xA0000 || type == 0)
                continue;
            AxSearchCodeInfo info;
            info.type = static_cast<std::int32_t>(type);
            info.name = answer.getStockName().value_or(QString()).trimmed();
            info.code = code;
            info.pinyin = answer.getStockPy().value_or(QString());
            results.append(info);
        }
    }
    deliver(results);
    return true;
}

QString AxCodeSearchService::jsonStringWithArray(const QList<AxSearchCodeInfo>& list)
{
    QJsonArray array;
    for (const AxSearchCodeInfo& s : list) {
        QJsonObject o;
        o.insert(QStringLiteral("stock_code"), s.code);
        o.insert(QStringLiteral("stock_name"), s.name);
        o.insert(QStringLiteral("stock_type"), decimalText(s.type));
        o.insert(QStringLiteral("stock_py"), s.pinyin);
        array.append(o);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace ax
