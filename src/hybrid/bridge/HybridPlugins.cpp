#include "hybrid/bridge/HybridPlugins.h"

#include <iterator>

namespace ax {

namespace {
using H = HybridHandOn;
constexpr HybridPluginAction kActions[] = {
    {"ProvexFrame", "setTitle", H::FirstArgument, "setTitle:"},
    {"ProvexFrame", "showBottomMenu", H::FirstArgument, "showBottomMenu:"},
    {"ProvexFrame", "getStocksQuote", H::AllArguments, "getStocksQuote:"},
    {"ProvexFrame", "getStockList", H::FirstArgument, "getStockList:"},
    {"ProvexFrame", "showMarquee", H::FirstArgument, "showMarquee:"},
    {"ProvexFrame", "showProgressDialog", H::FirstArgument, "showProgressDialog:"},
    {"ProvexFrame", "getConfigParam", H::FirstArgument, "getConfigParam:"},
    {"ProvexFrame", "setConfigParam", H::FirstArgument, "setConfigParam:"},
    {"ProvexFrame", "openHtmlPage", H::Options, "openHtmlPage:"},
    {"ProvexFrame", "getClientInfo", H::FirstArgument, "getClientInfo:"},
    {"ProvexFrame", "queryStockInfo", H::FirstArgument, "queryStockInfo:"},
    {"ProvexFrame", "requestData", H::FirstArgument, "requestData:"},
    {"ProvexFrame", "TCP", H::AllArguments, "requestHomeWebData:"},
    {"ProvexFrame", "openFundTrade", H::Options, "openFundTrade:"},
    {"ProvexFrame", "redirectTrade", H::Nothing, "redirectTrade:"},
    {"ProvexFrame", "redirectZijin", H::TypeThree, "redirectZijin:"},
    {"ProvexFrame", "redirectOnlineOpenAccount", H::TypeThree, "redirectOnlineOpenAccount:"},
    {"ProvexFrame", "showAlertInfo", H::Alert, ""},
    {"BrightMarketIndex", "showBrightView", H::FirstArgument, "showBrightView:"},
    {"BrightMarketIndex", "hideBrightView", H::Nothing, "hideBrightView"},
    {"bridge", "requestData", H::FirstArgument, "requestData:"},
};
} // namespace

std::optional<HybridPluginAction> HybridPlugins::find(const QString& service, const QString& action)
{
    for (const HybridPluginAction& a : kActions)
        if (service == QLatin1String(a.service) && action == QLatin1String(a.action))
            return a;
    return std::nullopt;
}

std::optional<QVariant> HybridPlugins::handedOn(HybridHandOn kind, const QVariantList& args, const QVariantMap& options)
{
    switch (kind) {
    case H::FirstArgument:
        if (args.isEmpty())
            return std::nullopt;
        return args.first();
    case H::AllArguments: return QVariant(args);
    case H::Options: return QVariant(options);
    case H::Nothing: return QVariant();
    case H::TypeThree: return QVariant(QVariantMap{{QStringLiteral("type"), QStringLiteral("3")}});
    case H::Alert: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace ax
