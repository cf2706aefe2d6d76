#include "MainFrame/startup/AxUserActionCenter.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/startup/AxQurnOPRecord.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxDebugLog.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "platform/Misc.h"

#include <mutex>

namespace ax {

namespace {

AxUserActionRecorder::SendFunction& sendFunction() {
    static AxUserActionRecorder::SendFunction f;
    return f;
}

const QString kActionTypeKey = QStringLiteral("user_action_type");

class ShellHook final : public AxUserActionHooks {
public:
    void load() override { AxUserActionRecorder::load(); }
    void notifyUserAction(int action, const QVariant& params) override {
        AxUserActionCenter::notifyUserAction(action, params.toMap());
    }
};

} // namespace

void AxUserActionCenter::notifyUserAction(int type, const QVariantMap& params) {
    QVariantMap p = params;
    p.insert(kActionTypeKey, type);
    AxMessageCenter::notifyMessage(kAxUserActionEvent, nullptr, p);
}

void AxUserActionRecorder::load() { (void)shareManager(); }

AxUserActionRecorder& AxUserActionRecorder::shareManager() {
    // Lives for the whole process, listening to 4004 throughout.
    static AxUserActionRecorder* recorder = new AxUserActionRecorder();
    return *recorder;
}

void AxUserActionRecorder::registerWithShell() {
    static ShellHook hook; // the hooks hold it weakly: it lives as long as the process
    AxUserActionHooks::install(&hook);
}

void AxUserActionRecorder::setSendFunction(SendFunction send) { sendFunction() = std::move(send); }

AxUserActionRecorder::AxUserActionRecorder() { AxMessageCenter::registerListener(this, kAxUserActionEvent); }

AxUserActionRecorder::~AxUserActionRecorder() { AxMessageCenter::cancelAllEventsWithListener(this); }

bool AxUserActionRecorder::handleMessage(AxMessage& message) {
    if (message.number() != kAxUserActionEvent) return false;
    recodeAction(message.params().value(kActionTypeKey).toInt(), message.params());
    return true;
}

std::shared_ptr<AxQurnOPRecord> AxUserActionRecorder::buildRecord(int type, const QVariantMap& params) {
    auto record = std::make_shared<AxQurnOPRecord>();
    record->setStation(AxConfigration::readConfigWithKey(QStringLiteral("site_current")).toString());
    // The first interface that is up: interface names are not the same on every system.
    const std::optional<QString> locus = axp::deviceMacAddress();
    if (!locus) AxDebugLog("user action: no network interface is up, the record has no device location");
    record->setLocus(locus.value_or(QString()));
    record->setClientType(QStringLiteral("Iph"));
    record->setClientVersion(AxConfigration::readConfigWithKey(QStringLiteral("sys-clientver")).toString());
    record->setActionIn(1);
    record->setMobileTel(AxSysConfig::isRegActive()
                             ? AxConfigration::readConfigWithKey(QStringLiteral("user_telephone")).toString()
                             : QStringLiteral("00000000000"));
    switch (type) {
    case AxUserActionTradeLogin:
        record->setOpType(QStringLiteral("2"));
        record->setAccount(params.value(QStringLiteral("account")).toString());
        break;
    case AxUserActionBackground: record->setOpType(QStringLiteral("4")); break;
    case AxUserActionStartupFinished: record->setOpType(QStringLiteral("1")); break;
    default: break; // sent without an operation type
    }
    return record;
}

void AxUserActionRecorder::recodeAction(int type, const QVariantMap& params) {
    auto event = std::make_shared<AxNetEvent>(buildRecord(type, params));
    // Lost when it cannot be sent: no retry, nothing shown.
    if (const SendFunction& send = sendFunction()) send(std::move(event));
}


} // namespace ax
