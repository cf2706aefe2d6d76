#pragma once
// The answers of a business form's requests: dispatched by the sender id the form gave
// each request, judged by the one rule (network/AxTradeAnswer: the event and the
// dataset's "error_no" together, so a body that refuses is never a success), and every
// failure taken down one path: the counter's "error_info" (else the event's text, else the
// row's own words) in a message box.
//
//   answers_.on(kSenderQuery, [this](AxTablePacket& a) { fill(a); }, QStringLiteral("查询失败"));
//   bool Page::onNetResponse(AxNetEvent& e) { return answers_.dispatch(e); }
//
// Money-moving requests are not answered here: AxMoneyLifecycle judges them.
#include "network/AxTradeAnswer.h"

#include <QString>
#include <functional>
#include <map>

namespace ax {

class AxNetEvent;
class AxTablePacket;

class AxFormAnswers {
public:
    using Success = std::function<void(AxTablePacket& answer)>;
    using Failure = std::function<void(const AxTradeAnswerVerdict& verdict)>;

    // The answer of `senderId`: `success` with its dataset when the answer succeeded,
    // else the failure path with `fallbackText` where neither the counter nor the event
    // gave words. `failed` (optional) runs after the message (a form re-enables a button).
    void on(int senderId, Success success, const QString& fallbackText = {}, Failure failed = {});
    // Dispatches `event` by its sender id; false when no row has that sender id.
    bool dispatch(AxNetEvent& event) const;
    // The one failure path: the words of `verdict`, else `fallbackText`, in a message box
    // titled "提示". Nothing is shown when there are no words at all.
    static void showFailure(const AxTradeAnswerVerdict& verdict, const QString& fallbackText = {});
    // The text showFailure shows.
    static QString failureText(const AxTradeAnswerVerdict& verdict, const QString& fallbackText = {});

private:
    struct Row {
        Success success;
        QString fallback;
        Failure failed;
    };
    std::map<int, Row> rows_;
};

} // namespace ax
