#pragma once
// Reporting a user action (start-up finished, going to the background, a trading
// login) and recording it on the mobile access server.
//
// Reporters call AxUserActionCenter::notifyUserAction, which only notifies bus
// event 4004. AxUserActionRecorder, one per process, listens to 4004 and sends one
// operation record (104/229) per action without waiting for an answer.
//
// The recorder sends through a function given to it (setSendFunction), so that it
// can be wired to the network controller at start; until then records are built
// and dropped.
#include "config/AxMessage.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace ax {

class AxNetEvent;
class AxQurnOPRecord;

// User action types (the integer "user_action_type").
enum AxUserActionType : int {
    AxUserActionStartupFinished = 0, // either result; sent as operation type "1"
    AxUserActionBackground = 1,      // "4"
    AxUserActionTradeLogin = 2,      // "2", parameter "account"
};

inline constexpr std::uint64_t kAxUserActionEvent = 4004;

class AxUserActionCenter {
public:
    // Notifies 4004 without a sender; the parameters are `params` plus
    // "user_action_type" = `type`. Delivered at once on the caller's thread.
    static void notifyUserAction(int type, const QVariantMap& params = QVariantMap());
};

class AxUserActionRecorder : public QObject, public AxMessageHandleDelegate {
    Q_OBJECT
public:
    // Sends a built request without a listener (AxNetworkController::sendRequest).
    using SendFunction = std::function<void(std::shared_ptr<AxNetEvent>)>;

    // Creates the shared recorder when there is none.
    static void load();
    static AxUserActionRecorder& shareManager();
    // Makes the recorder the shell's user-action hook (AxUserActionHooks): the
    // shell's load() creates it and its reports go through AxUserActionCenter.
    static void registerWithShell();

    // The transport's send; an empty function drops records.
    static void setSendFunction(SendFunction send);

    // Registers for 4004.
    AxUserActionRecorder();
    // Cancels every event of the recorder.
    ~AxUserActionRecorder() override;

    // false unless the number is 4004; otherwise records the action.
    bool handleMessage(AxMessage& message) override;
    // Builds and sends one request.
    void recodeAction(int type, const QVariantMap& params);
    // The request recodeAction sends.
    static std::shared_ptr<AxQurnOPRecord> buildRecord(int type, const QVariantMap& params);
};

} // namespace ax
