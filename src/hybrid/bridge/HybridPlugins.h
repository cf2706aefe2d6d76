#pragma once
// The plug-ins page scripts reach through the bridge ("ProvexFrame", "BrightMarketIndex",
// "bridge"), as one table: each action names what it hands on to the host and the host
// operation that receives it.
#include <QString>
#include <QVariant>
#include <optional>

namespace ax {

enum class HybridHandOn {
    FirstArgument, // nothing happens without one
    AllArguments,
    Options,
    Nothing,
    TypeThree, // the fixed {"type": "3"}, whatever the page passed
    Alert,     // the plug-in's own: one argument shows "温馨提示"
};

struct HybridPluginAction {
    const char* service;
    const char* action;
    HybridHandOn handOn;
    const char* hostOperation;
};

class HybridPlugins {
public:
    static std::optional<HybridPluginAction> find(const QString& service, const QString& action);
    // The object the action hands on; nothing when it hands on nothing it has.
    static std::optional<QVariant> handedOn(HybridHandOn kind, const QVariantList& args, const QVariantMap& options);
};

} // namespace ax
