#include "widgets/form/AxFormAnswers.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"

namespace ax {

void AxFormAnswers::on(int senderId, Success success, const QString& fallbackText, Failure failed)
{
    rows_[senderId] = {std::move(success), fallbackText, std::move(failed)};
}

bool AxFormAnswers::dispatch(AxNetEvent& event) const
{
    const auto it = rows_.find(event.getSenderId());
    if (it == rows_.end())
        return false;
    const Row& row = it->second;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTablePacket> answer =
        verdict.success && body && body->getDatalen() > 0 ? AxTablePacket::initWithStream(*body) : nullptr;
    if (!answer || answer->isBrokenAnswer()) {
        AxTradeAnswerVerdict v = verdict;
        if (v.success) { // judged a success, but there is no dataset to read: not a success
            v.success = false;
            v.errorInfo = AxTablePacket::textBrokenData();
        }
        showFailure(v, row.fallback);
        if (row.failed)
            row.failed(v);
        return true;
    }
    if (row.success)
        row.success(*answer);
    return true;
}

QString AxFormAnswers::failureText(const AxTradeAnswerVerdict& verdict, const QString& fallbackText)
{
    const QString words = verdict.errorInfo.trimmed();
    return words.isEmpty() ? fallbackText : words;
}

void AxFormAnswers::showFailure(const AxTradeAnswerVerdict& verdict, const QString& fallbackText)
{
    const QString t = failureText(verdict, fallbackText);
    if (!t.isEmpty())
        AxConfigrationHelpers::MessageBox(t, QStringLiteral("提示"));
}

} // namespace ax
