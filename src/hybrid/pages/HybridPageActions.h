#pragma once
// What hybrid pages and the embedded hybrid view answer alike: the `axpage` link scheme
// and the bridge actions getConfigParam, setConfigParam, openHtmlPage, getClientInfo,
// queryStockInfo and requestData, plus the product list request of the action "TCP".
//
// The container runs these only for the package's own pages (see
// HybridBridgeMainViewController). getConfigParam answers only the settings the edition
// lets web pages read ("hybrid_readable_config"), and never one whose name says it is a
// password, key, certificate or token; setConfigParam writes only the settings the
// edition lets web pages change ("hybrid_writable_config"), and never a protected one
// (AxConfigration::isProtectedKey), listed or not. openHtmlPage's local page
// (type 3) is a page of the web folder; addresses opened outside the application are
// http(s) only.
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "network/AxTradePacket.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/selfstock/AxCodeSearchService.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

namespace ax {

class HybridPageActions final : public AxCodeSearchServiceDelegate {
public:
    using Operation = std::function<void(const QVariant&)>;
    using Operations = QHash<QString, Operation>;

    // `controller` and `lifetime` (the host) outlive this object.
    HybridPageActions(HybridBridgeMainViewController* controller, QObject* lifetime);
    ~HybridPageActions() override;

    // Enters the shared operations into a host's table.
    void addOperations(Operations& ops);

    // An `axpage` link: true when it was one (it never loads); nothing otherwise.
    std::optional<bool> handleLink(const QUrl& url);

    void getConfigParam(const QVariant& keys);
    void setConfigParam(const QVariant& json);
    void openHtmlPage(const QVariant& options);
    void getClientInfo(const QVariant& name);
    void queryStockInfo(const QVariant& text);
    void requestData(const QVariant& function);
    void searchResultWithArray(const QList<AxSearchResult>& results) override;

    // The title list of the last "info_content" link (one group).
    const QList<QVariantList>& dataArray() const { return dataArray_; }
    AxCodeSearchService* searchService() const { return searchService_.get(); }

    // Position of the first self stock with that code and type; 0 when there is none.
    static int returnOrderWithCodeInfo(const AxCodeInfo& code);
    // A setting getConfigParam may answer.
    static bool isReadableSetting(const QString& key);
    // The market-type part of a queryStockInfo text is a number.
    static bool isMarketTypeNumber(const QString& text);
    // The product list query (115/720011) a script asks for with TCP(fn, json); nothing
    // for another request or a malformed one.
    static std::shared_ptr<AxTradePacket> productListRequest(const QVariant& args);
    // Sends that query for `listener` with the sender id 720011; false when not sent.
    static bool sendProductListRequest(const QVariant& args, AxNetworkListener* listener);
    static constexpr int kProductSenderId = 720011;
    // The first answer row as column -> text ("prod_risk_level" as a decimal integer);
    // columns without text are left out when `dropEmpty`.
    static QVariantMap productListRow(AxTradePacket& answer, bool dropEmpty);
    // Creates a component and puts it on top of the current stack.
    static QObject* openComponent(const QString& name, const QVariant& params, const QString& title = QString());
    // "http://" in front unless the address begins with it.
    static QString withHttp(const QString& url);

private:
    void openInfoContent(const QMap<QString, QString>& params);

    QPointer<HybridBridgeMainViewController> controller_;
    QPointer<QObject> lifetime_;
    QList<QVariantList> dataArray_;
    std::unique_ptr<AxCodeSearchService> searchService_;
};

} // namespace ax
