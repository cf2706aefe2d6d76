#pragma once
// The text-message composer stand-in: the page fills recipients and body and asks its
// presenter to show it; the person then sends, fails or cancels, and the delegate hears
// the result. There is no messaging service here, so tests decide whether the device
// "can send text" and play the person's part (finish()); every presented composer is
// recorded for them.
//
// Ownership: whoever creates a composer owns it; presented() holds QPointers only.
#include "platform/ui/Delegate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace axp {

class SmsComposer;

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

class SmsComposerDelegate : public Observed {
public:
    virtual void messageComposeViewControllerDidFinishWithResult(SmsComposer* composer, MessageComposeResult result) = 0;
};

class SmsComposer : public QObject {
    Q_OBJECT
public:
    SmsComposer();
    ~SmsComposer() override;

    // Whether this device can send text messages (false until a test says otherwise).
    static bool canSendText();
    static void setCanSendText(bool on);

    QStringList recipients() const { return recipients_; }
    void setRecipients(const QStringList& r) { recipients_ = r; }
    QString body() const { return body_; }
    void setBody(const QString& b) { body_ = b; }
    SmsComposerDelegate* messageComposeDelegate() const { return delegate_.get(); }
    void setMessageComposeDelegate(SmsComposerDelegate* d) { delegate_ = d; }

    // Shown modally (recorded) until dismissed.
    void present();
    void dismiss();
    bool isPresented() const { return presented_; }

    // The person's answer: tells the delegate (the composer stays up until the
    // delegate dismisses it).
    void finish(MessageComposeResult result);

    // Composers on screen, oldest first.
    static QList<SmsComposer*> presented();
    // Every composer ever presented (destroyed ones read null), for tests.
    static QList<QPointer<SmsComposer>> history();
    static void clearHistory();

private:
    QStringList recipients_;
    QString body_;
    WeakRef<SmsComposerDelegate> delegate_;
    bool presented_ = false;
};

} // namespace axp
