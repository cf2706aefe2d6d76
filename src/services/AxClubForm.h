#pragma once
// The pieces the club's forms share: the red outlined buttons, captions, fields and
// separators, the four package buttons with their rates, and the SMS check code request
// (710002) with its phone checks.
#include "platform/ui/Geometry.h"
#include "widgets/form/AxFormAnswers.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace axp {
class Button;
class Label;
class TextField;
class TextFieldDelegate;
class View;
} // namespace axp

namespace ax {

class AxNetEvent;
class AxNetworkListener;
class AxRadioButton;
class AxRadioButtonDelegate;
class AxTablePacket;

struct AxClubForm {
    static QColor colour(const char* hex);
    // Title "#D92C36" ("#971F26" while highlighted), 14 points, a 1-point red border,
    // corner radius 4.
    static axp::Button* redOutlined(const axp::Rect& frame, const QString& title, axp::View* parent);
    // A right-aligned caption on a clear background.
    static axp::Label* hint(const axp::Rect& frame, const QString& text, qreal size, axp::View* parent);
    // A left-aligned heading in "#a24a33".
    static axp::Label* heading(const axp::Rect& frame, const QString& text, qreal size, axp::View* parent);
    // A rounded field with a clear button while editing, 16 points.
    static axp::TextField* field(const axp::Rect& frame, axp::TextFieldDelegate* delegate, axp::View* parent,
                                 bool numberPad = true);
    // A field chosen from a sheet, never typed: its drop button, and a tap anywhere on it
    // opens the sheet (`open`, while `context` lives).
    static axp::TextField* choiceField(const axp::Rect& frame, int tag, axp::View* parent, std::function<void()> open,
                                       QObject* context);
    // A light grey line of the parent's width at `y`.
    static axp::View* separator(qreal y, axp::View* parent);
    // The four package buttons of group "groupId1" (tags 1000 to 1003) at `y`, button i
    // at x(i), with the level images; the group registry is emptied first.
    static QList<AxRadioButton*> packageButtons(qreal y, const std::function<qreal(int)>& x, const QString& title,
                                                AxRadioButtonDelegate* delegate, axp::View* parent);
    // A rate answer (710115): row i (0 to 3) gives button i "productId" and "rate" and its
    // title; with `signable`, a package outside it is disabled and greyed.
    static void applyRates(AxTablePacket& answer, const QList<AxRadioButton*>& buttons,
                           const std::optional<QStringList>& signable);
    // Checks the phone ("请输入手机号", "输入的手机号码有误") and asks for the SMS code with
    // business type "2"; false when nothing was sent.
    // Asked as the query kCheckCodeSender of `answers` (declared here when the page did not).
    static bool sendCheckCode(const QString& phone, AxNetworkListener* listener, AxFormAnswers& answers);
    static constexpr int kCheckCodeSender = 710002;
    // An answer to one of the queries of `answers`: true when it answers the latest ask of
    // its query and succeeded with a body. Otherwise `handled` is what the page's
    // onNetResponse gives back: whether the event was one of the form's (a stale answer is
    // dropped), and false after a refusal, whose words are shown.
    static bool taken(AxFormAnswers& answers, AxNetEvent& event, bool& handled);
};

} // namespace ax
