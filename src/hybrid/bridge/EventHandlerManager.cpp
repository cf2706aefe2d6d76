#include "hybrid/bridge/EventHandlerManager.h"

#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/ui/WebView.h"

#include <QHash>
#include <QLoggingCategory>

namespace ax {

namespace {
Q_LOGGING_CATEGORY(lcEvents, "ax.hybrid.events")

QHash<QString, BaseEventHandler::Factory>& handlerClasses()
{
    static QHash<QString, BaseEventHandler::Factory> classes;
    return classes;
}

[[maybe_unused]] const bool kCommonRegistered = BaseEventHandler::registerHandlerClass(
    QStringLiteral("CommonEventHandler"), [] { return std::make_unique<CommonEventHandler>(); });
} // namespace

bool BaseEventHandler::registerHandlerClass(const QString& className, Factory factory)
{
    handlerClasses().insert(className, std::move(factory));
    return true;
}

std::unique_ptr<BaseEventHandler> BaseEventHandler::create(const QString& className)
{
    const auto it = handlerClasses().constFind(className);
    return it == handlerClasses().constEnd() ? nullptr : (*it)();
}

bool CommonEventHandler::canHandlerEvent(const QString& name) const
{
    return name.toLower() == QLatin1String("back");
}

bool CommonEventHandler::handleEvent(const BaseEvent& event, const QVariant&)
{
    if (event.eventName.toLower() != QLatin1String("back") || !viewCtl)
        return false;
    axp::WebView* web = viewCtl->webView();
    if (!web || !web->canGoBack())
        return false;
    web->goBack();
    return true;
}

EventHandlerManager::EventHandlerManager(const std::optional<QVariantMap>& infoDic,
                                         HybridBridgeMainViewController* viewCtl)
{
    if (!infoDic)
        return;
    infoDic_ = infoDic;
    viewCtl_ = viewCtl;
    if (infoDic->isEmpty())
        qCInfo(lcEvents) << "event info file empty!";
}

std::optional<QVariantMap> EventHandlerManager::packageEventList()
{
    const QString path = axp::Sandbox::pathForResource(QStringLiteral("hybridevent"), QStringLiteral("plist"));
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<QVariant> v = axp::PropertyList::readFile(path);
    if (!v || v->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v->toMap();
}

std::unique_ptr<BaseEventHandler> EventHandlerManager::getHandlerWithEventName(const QString& name) const
{
    if (!infoDic_) {
        qCInfo(lcEvents) << "event info list is empty";
        return nullptr;
    }
    const QString wanted = name.toLower();
    QString found;
    for (auto it = infoDic_->constBegin(); it != infoDic_->constEnd(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantList)
            continue;
        for (const QVariant& entry : it.value().toList()) {
            if (entry.toString().toLower() == wanted) {
                found = it.key();
                break;
            }
        }
    }
    if (found.isEmpty())
        return nullptr;
    std::unique_ptr<BaseEventHandler> handler = BaseEventHandler::create(found);
    if (handler)
        handler->viewCtl = viewCtl_;
    return handler;
}

bool EventHandlerManager::handleEventWithEvent(const BaseEvent& event, const QVariant& ret) const
{
    std::unique_ptr<BaseEventHandler> handler = getHandlerWithEventName(event.eventName);
    if (!handler) {
        qCInfo(lcEvents) << "can't get handler with event :" << event.eventName;
        return false;
    }
    if (!handler->canHandlerEvent(event.eventName)) {
        qCInfo(lcEvents) << "handler can't handle event" << event.eventName;
        return false;
    }
    return handler->handleEvent(event, ret);
}

bool EventHandlerManager::handleEventWithName(const QString& name, const QVariant& ret) const
{
    return handleEventWithEvent(BaseEvent::eventWithName(name), ret);
}

} // namespace ax
