#pragma once
// What a container asks of the page or view that hosts it. The plug-ins turn script
// calls into host operations by name; a host that lacks an operation answers false and
// the call does nothing.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

namespace ax {

// Answers a native event ("back"); the container controller implements it.
class Client2HybridDelegate {
public:
    virtual ~Client2HybridDelegate() = default;
    // true when the event was handled.
    virtual bool handlerEventWithName(const QString& name, const QVariant& ret) = 0;
};

class HybridHost {
public:
    virtual ~HybridHost() = default;
    // Runs the host operation `operation` ("getConfigParam:", "TCP" answers through
    // "requestHomeWebData:") with the object the plug-in hands on; false when the host
    // has no such operation.
    virtual bool performHostOperation(const QString& operation, const QVariant& arg) = 0;
    // The host's word on a navigation before the container's: nothing lets the
    // container decide.
    virtual std::optional<bool> hostShouldStartLoad(const QUrl& url) { return std::nullopt; }
    virtual void hostDidFinishLoad() {}
};

} // namespace ax
