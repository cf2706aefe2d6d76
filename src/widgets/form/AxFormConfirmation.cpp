#include "widgets/form/AxFormConfirmation.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/AlertView.h"

#include <QStringList>

namespace ax {

namespace {

// Owned by its alert (a Qt child): it goes with the alert and answers once.
class ConfirmLink : public QObject, public axp::AlertViewDelegate {
public:
    ConfirmLink(QObject* parent, std::function<void(bool)> answered) : QObject(parent), answered_(std::move(answered)) {}
    void alertViewDidDismissWithButtonIndex(axp::AlertView*, int index) override { answer(index == 0); }
    void answer(bool confirmed)
    {
        if (auto f = std::exchange(answered_, {}))
            f(confirmed);
    }

private:
    std::function<void(bool)> answered_;
};

} // namespace

QString AxFormConfirmation::text(const QList<AxConfirmLine>& lines, const Source& source, const QString& invalidName)
{
    QStringList out;
    for (const AxConfirmLine& l : lines)
        out << (l.key.isEmpty() ? l.label : l.label + QLatin1Char(':') + (source ? source(l.key) : QString()));
    QString t = out.join(QLatin1Char('\r'));
    if (!invalidName.isEmpty())
        t += QStringLiteral("\n%1不合法，\n交易可能不成功").arg(invalidName);
    return t;
}

axp::AlertView* AxFormConfirmation::show(const QString& title, const QString& text, std::function<void(bool)> answered)
{
    return show(title, text, std::move(answered), QStringLiteral("确定"), QStringLiteral("取消"));
}

axp::AlertView* AxFormConfirmation::show(const QString& title, const QString& text, std::function<void(bool)> answered,
                                         const QString& confirmTitle, const QString& cancelTitle, double indent)
{
    QString message = text;
    auto* alert = new axp::AlertView(title, message.replace(QLatin1Char('\r'), QLatin1Char('\n')), nullptr, QString(),
                                     {confirmTitle, cancelTitle});
    auto* link = new ConfirmLink(alert, std::move(answered));
    alert->setDelegate(link);
    if (indent > 0)
        AxConfigrationHelpers::formatMessageContent(alert, indent);
    alert->show();
    if (!alert->isVisible()) {
        link->answer(false);
        delete alert;
        return nullptr;
    }
    AxAppDelegate::addTradeConfirmAlertView(alert);
    return alert;
}

} // namespace ax
