#include "trade/derivatives/options_pages/AxOptionPageKit.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/derivatives/futures_pages/AxFutsDecimal.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/textfield/AxTextField.h"

#include <QPointer>

namespace ax {

AxOptionKeyboardForm::AxOptionKeyboardForm(const axp::Rect& frame, axp::View* superview)
    : AxKeyboardForm(frame, superview)
{
    setGrownContentSize([](qreal) { return axp::Size(320, axp::Screen::main().height() - 44 + 220); });
    setLift([this] { scrollRectToVisible(axp::Rect(0, 263, 320, 7), true); });
}

AxUserTradeInfoModels* AxOptionPageKit::optionSession()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    if (s.currentTradeType() != AxTradeConfigration::kOption || !s.currentAccountLoginstatus())
        return nullptr;
    return s.usermodels();
}

AxStockAccountModel* AxOptionPageKit::accountOf(const QString& exchangeType)
{
    const AxUserTradeInfoModels* record = optionSession();
    return record && !exchangeType.isEmpty() ? record->accountModelWithExchangeType(exchangeType) : nullptr;
}

bool AxOptionPageKit::stamp(AxTablePacket& packet)
{
    const AxUserTradeInfoModels* record = optionSession();
    if (!record)
        return false;
    record->setLoginInfoToPacket(packet);
    return true;
}

QString AxOptionPageKit::accountKey() { return AxTradeConfigration::sharedManager().currentAccount().value_or(QString()); }

int AxOptionPageKit::send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener,
                          AxAnswerGate* gate)
{
    AxNetEvent ev(packet);
    ev.setSenderId(senderId);
    // Through a gate, the kind the page declared is asked for its key.
    if (gate) {
        gate->send(ev, senderId, listener);
        return ev.getEventID();
    }
    AxNetworkController::sendRequest(ev, listener);
    return ev.getEventID();
}

QString AxOptionPageKit::textAfter(const QString& text, axp::TextRange range, const QString& inserted)
{
    const int at = std::clamp(range.location, 0, int(text.size()));
    const int len = std::clamp(range.length, 0, int(text.size()) - at);
    QString out = text;
    out.replace(at, len, inserted);
    return out;
}

bool AxOptionPageKit::takesTyping(axp::TextField* field, axp::TextRange range, const QString& inserted,
                                  std::initializer_list<std::pair<axp::TextField*, Typing>> rules)
{
    const QString digits = QStringLiteral("0123456789");
    for (const auto& [f, typing] : rules) {
        if (f != field)
            continue;
        switch (typing) {
        case kCodeTyping: return onlyOf(inserted, digits) && textAfter(field->text(), range, inserted).size() <= 6;
        case kAmountTyping: return onlyOf(inserted, digits);
        case kPriceTyping: return onlyOf(inserted, QStringLiteral("0123456789."));
        }
    }
    return true;
}

bool AxOptionPageKit::onlyOf(const QString& inserted, const QString& allowed)
{
    for (QChar c : inserted)
        if (!allowed.contains(c))
            return false;
    return true;
}

bool AxOptionPageKit::isPositivePrice(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (!AxFutsDecimal::isDecimal(t) || (dot >= 0 && t.size() - dot - 1 > 4))
        return false;
    return AxFutsDecimal::units(t, 10000).value_or(0) > 0;
}

bool AxOptionPageKit::isPositiveAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !onlyOf(t, QStringLiteral("0123456789")))
        return false;
    return AxFutsDecimal::units(t, 1).value_or(0) > 0;
}

bool AxOptionPageKit::refused(const QString& problem, const AxMoneyRequest* request)
{
    if (!problem.isEmpty()) {
        AxFutsPageKit::message(problem);
        return true;
    }
    if (!request) {
        AxFutsPageKit::message(QStringLiteral("请先登录期权账户"));
        return true;
    }
    return false;
}

AxMoneyConfirmation AxOptionPageKit::confirmation(const QString& message, QObject* page, std::function<void()> wait)
{
    AxMoneyConfirmation c;
    c.title = QStringLiteral("确认信息");
    c.message = message;
    c.gate = [guard = QPointer<QObject>(page), wait = std::move(wait)](std::function<void()> proceed, std::function<void()>) {
        if (guard)
            wait();
        proceed();
    };
    return c;
}

axp::Label* AxOptionPageKit::caption(axp::View* parent, const axp::Rect& frame, const QString& text, qreal points)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(points));
    l->setTextColor(QColor(QStringLiteral("#373737")));
    l->setAdjustsFontSizeToFitWidth(true);
    l->setText(text);
    return l;
}

axp::TextField* AxOptionPageKit::entryField(axp::View* parent, const axp::Rect& frame, const QString& placeholder,
                                            qreal points, bool border)
{
    auto* f = new AxTextField(frame, parent);
    f->setBorderStyle(border ? axp::TextBorderStyle::RoundedRect : axp::TextBorderStyle::None);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(points));
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setAxKeyboardType(AxKeyboardStockKeypad);
    f->setPlaceholder(placeholder);
    return f;
}

axp::Label* AxOptionPageKit::valueLabel(axp::View* parent, const axp::Rect& frame, qreal points)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(points));
    l->setTextColor(QColor(QStringLiteral("#373737")));
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

axp::TextField* AxOptionPageKit::choiceField(axp::View* parent, const axp::Rect& frame, qreal points, bool centred)
{
    auto* f = new axp::TextField(frame, parent);
    f->setBorderStyle(centred ? axp::TextBorderStyle::RoundedRect : axp::TextBorderStyle::None);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(points));
    f->setTextAlignment(centred ? axp::TextAlignment::Center : axp::TextAlignment::Left);
    auto* arrow = new axp::ImageView(axp::Rect(0, 0, 30, 30));
    arrow->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    f->setRightView(arrow);
    f->setRightViewMode(axp::TextFieldViewMode::Always);
    return f;
}

void AxOptionPageKit::strip(axp::View* parent, double y, double width, double lineHeight)
{
    auto* s = new axp::View(axp::Rect(0, y, width, 45), parent);
    s->setBackgroundColor(Qt::white);
    auto* line = new axp::View(axp::Rect(0, 44, width, lineHeight), s);
    QColor grey(Qt::lightGray);
    grey.setAlphaF(0.5);
    line->setBackgroundColor(grey);
}

axp::Button* AxOptionPageKit::formButton(axp::View* parent, const axp::Rect& frame, const QString& title, const char* image)
{
    auto* b = new axp::Button(frame, parent);
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(image)));
    b->setTitle(title);
    // White on the red picture, dark on the light one of the reset buttons.
    b->setTitleColor(QLatin1String(image) == QLatin1String("trade_btn_clear") ? QColor(QStringLiteral("#333333"))
                                                                               : QColor(Qt::white));
    b->titleLabel()->setFont(axp::Font::boldSystemFont(20));
    b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    return b;
}

} // namespace ax
