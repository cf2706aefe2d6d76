#pragma once
// A small listener that sends three requests for the transport: the token
// authentication of the mobile access link once the trading link is back (sender id
// 233), the renewal of an invalid session token by repeating the current account's
// login (sender id 200), and the server date (sender id 203), which it stores as the
// setting "quote_init_date" (the calendar day in the device's time zone, "yyyyMMdd").
//
// All three go through AxNetworkController::sendRequest(request, listener), so they
// are stamped where their system calls for it and their answers pass the controller's
// interception, which keeps any token an answer brings. Main thread only.
#include "network/AxNetworkListener.h"

namespace ax {

class AxNetEventController final : public AxNetworkListener {
public:
    static constexpr int kSenderTokenAuthen = 233;
    static constexpr int kSenderNewToken = 200;
    static constexpr int kSenderServerDate = 203;

    static AxNetEventController& sharedInstance();
    ~AxNetEventController() override;

    void sendRequestForQurnTokenAuthen();
    // Repeats the current account's cached login; false (nothing sent) when there is
    // no current account or no cached login. Its answer ends the renewal.
    bool sendRequestForNewToken();
    void sendRequestForQurnDate();
    // Always true.
    bool onNetResponse(AxNetEvent& event) override;

private:
    AxNetEventController() = default;
};

} // namespace ax
