#include "platform/ui/SmsComposer.h"

namespace axp {

namespace {
bool& canSend()
{
    static bool on = false;
    return on;
}
QList<QPointer<SmsComposer>>& historyList()
{
    static QList<QPointer<SmsComposer>> list;
    return list;
}
} // namespace

SmsComposer::SmsComposer() = default;
SmsComposer::~SmsComposer() = default;

bool SmsComposer::canSendText() { return canSend(); }
void SmsComposer::setCanSendText(bool on) { canSend() = on; }

void SmsComposer::present()
{
    if (presented_)
        return;
    presented_ = true;
    historyList().append(QPointer<SmsComposer>(this));
}

void SmsComposer::dismiss() { presented_ = false; }

void SmsComposer::finish(MessageComposeResult result)
{
    if (SmsComposerDelegate* d = delegate_.get())
        d->messageComposeViewControllerDidFinishWithResult(this, result);
}

QList<SmsComposer*> SmsComposer::presented()
{
    QList<SmsComposer*> out;
    for (const QPointer<SmsComposer>& c : historyList())
        if (c && c->presented_)
            out.append(c.data());
    return out;
}

QList<QPointer<SmsComposer>> SmsComposer::history() { return historyList(); }
void SmsComposer::clearHistory() { historyList().clear(); }

} // namespace axp
