#include "services/AxClubForm.h"

#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxClubPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/login/AxLoginFormParts.h"
#include "widgets/button/AxRadioButton.h"

namespace ax {

namespace {
const char* const kClubLevelNames[4] = {"岱珂", "岱璋", "岱琮", "岱瑜"};
const char* const kClubPackageImages[4] = {"lorvan_bexo", "lorvan_bexa", "lorvan_bexu", "lorvan_bexy"};
// There is no greyed picture of the fourth level: it borrows the third's.
const char* const kClubPackageGreyImages[4] = {"lorvan_bexo_hui", "lorvan_bexa_hui", "lorvan_bexu_hui", "lorvan_bexy_hui"};
} // namespace

QColor AxClubForm::colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }

axp::Button* AxClubForm::redOutlined(const axp::Rect& r, const QString& title, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setTitle(title);
    b->setTitleColor(colour("#D92C36"));
    b->setTitleColor(colour("#971F26"), axp::ControlStateHighlighted);
    b->titleLabel()->setFont(axp::Font::systemFont(14));
    b->setBorderColor(colour("#D92C36"));
    b->setBorderWidth(1);
    b->setCornerRadius(4);
    b->setBackgroundColor(Qt::white);
    return b;
}

axp::Label* AxClubForm::hint(const axp::Rect& r, const QString& text, qreal size, axp::View* parent)
{
    auto* l = new axp::Label(r, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(size));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setTextColor(Qt::black);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

axp::Label* AxClubForm::heading(const axp::Rect& r, const QString& text, qreal size, axp::View* parent)
{
    axp::Label* l = hint(r, text, size, parent);
    l->setTextAlignment(axp::TextAlignment::Left);
    l->setTextColor(colour("#a24a33"));
    return l;
}

axp::TextField* AxClubForm::field(const axp::Rect& r, axp::TextFieldDelegate* delegate, axp::View* parent, bool numberPad)
{
    // The system's number pad: card numbers, phones and codes are no security codes.
    auto* f = new axp::TextField(r, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setFont(axp::Font::systemFont(16));
    if (numberPad)
        f->setKeyboardType(axp::KeyboardTypeNumberPad);
    else
        f->setReturnKeyType(axp::TextField::ReturnKeyDone); // its Return ends the editing
    f->setDelegate(delegate);
    return f;
}

axp::TextField* AxClubForm::choiceField(const axp::Rect& frame, int tag, axp::View* parent, std::function<void()> open,
                                        QObject* context)
{
    axp::TextField* f = AxLoginFormParts::pickerField(frame, tag, nullptr, parent, open, context);
    auto* cover = new axp::Control(frame, parent);
    cover->setBackgroundColor(Qt::transparent);
    cover->setObjectName(QStringLiteral("choice_%1").arg(tag));
    cover->addTarget(axp::ControlEventTouchUpInside, [open = std::move(open)](axp::Control*) { open(); }, context);
    return f;
}

axp::View* AxClubForm::separator(qreal y, axp::View* parent)
{
    auto* v = new axp::View(axp::Rect(0, y, parent->width(), 1), parent);
    v->setBackgroundColor(QColor(223, 223, 224));
    return v;
}

QList<AxRadioButton*> AxClubForm::packageButtons(qreal y, const std::function<qreal(int)>& x, const QString& title,
                                                 AxRadioButtonDelegate* delegate, axp::View* parent)
{
    AxRadioButton::removeFormRaidoDic();
    QList<AxRadioButton*> out;
    for (int i = 0; i < 4; ++i) {
        auto* b = new AxRadioButton(delegate, QStringLiteral("groupId1"), parent);
        b->setTag(1000 + i);
        b->setFrame(axp::Rect(x(i), y, 60, 76));
        b->setTitle(title);
        b->setTitleColor(Qt::red);
        b->titleLabel()->setFont(axp::Font::systemFont(12));
        b->titleLabel()->setTextAlignment(axp::TextAlignment::Center);
        // The level's picture in every state: the chosen one is marked by its red border.
        const axp::Image level = AxConfigrationHelpers::getImgFile(QString::fromLatin1(kClubPackageImages[i]));
        for (int state : {axp::ControlStateNormal, axp::ControlStateSelected, axp::ControlStateHighlighted})
            b->setImage(level, state);
        b->setObjectName(QString::fromLatin1(kClubPackageImages[i]));
        // The level's name, as a confirmation shows the package chosen.
        b->params().insert(QStringLiteral("packageName"), QString::fromUtf8(kClubLevelNames[i]));
        b->setBorderColor(Qt::transparent);
        b->setBorderWidth(1);
        b->setCornerRadius(4);
        out.append(b);
    }
    return out;
}

void AxClubForm::applyRates(AxTablePacket& answer, const QList<AxRadioButton*>& buttons,
                            const std::optional<QStringList>& signable)
{
    answer.beforeFirst();
    int i = 0;
    while (answer.nextRow() && i < buttons.size()) {
        const QString id = answer.getStringValue(QStringLiteral("pdt_id")).value_or(QString());
        const QString rate = answer.getStringValue(QStringLiteral("rate")).value_or(QString());
        AxRadioButton* b = buttons[i];
        b->params().insert(QStringLiteral("productId"), id);
        b->params().insert(QStringLiteral("rate"), rate);
        b->setTitle(rate);
        if (signable && !signable->contains(id)) {
            b->setEnabled(false);
            const axp::Image grey = AxConfigrationHelpers::getImgFile(QString::fromLatin1(kClubPackageGreyImages[i]));
            for (int state : {axp::ControlStateNormal, axp::ControlStateDisabled})
                b->setImage(grey, state);
        }
        ++i;
    }
}

bool AxClubForm::taken(AxFormAnswers& answers, AxNetEvent& event, bool& handled)
{
    handled = answers.owns(event);
    if (!answers.take(event))
        return false;
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success || !event.getMessageBody()) {
        AxConfigrationHelpers::MessageBox(j.errorInfo);
        handled = false;
        return false;
    }
    return true;
}

bool AxClubForm::sendCheckCode(const QString& phone, AxNetworkListener* listener, AxFormAnswers& answers)
{
    if (phone.trimmed().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入手机号"));
        return false;
    }
    if (!AxConfigrationHelpers::validTelNumExp(phone)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("输入的手机号码有误"));
        return false;
    }
    auto p = std::make_shared<AxQueryPhoneAuthCheckCodePacket>();
    p->setMobileTelePhone(phone);
    p->setBusinessType(QStringLiteral("2"));
    // The code's outcome is told whatever the field shows by then: only a later ask replaces it.
    if (!answers.declared(kCheckCodeSender))
        answers.declare(kCheckCodeSender, [] { return AxFormKey(); });
    axSendInfoRequest(p, listener, kCheckCodeSender, answers);
    return true;
}

} // namespace ax
