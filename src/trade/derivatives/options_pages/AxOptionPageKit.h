#pragma once
// What the option screens share: the option session (requests never go out with another
// business's account), the stamped send, the input rules and the form pieces.
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxKeyboardForm.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace ax {

class AxAnswerGate;
class AxNetworkListener;
class AxTablePacket;
class AxUserTradeInfoModels;
class AxStockAccountModel;

// The exercise and covered forms: still while no keyboard is up; while one is shown the
// content is 320 wide and the screen's height less 44 plus 220 high, scrolling is on and
// the band (0, 263, 320, 7) is scrolled into view; when it hides the offset goes back to
// the top and scrolling off.
class AxOptionKeyboardForm : public AxKeyboardForm {
    Q_OBJECT
public:
    explicit AxOptionKeyboardForm(const axp::Rect& frame, axp::View* superview);
};

class AxOptionPageKit {
public:
    // The current account when it is a logged-in option session, else null.
    static AxUserTradeInfoModels* optionSession();
    // The option account of an exchange ("1" Shanghai, "2" Shenzhen), or null.
    static AxStockAccountModel* accountOf(const QString& exchangeType);
    // A new request P stamped with the option session, given its columns by `fill` and
    // sent to `listener` under `senderId`: its event id, or 0 (nothing sent) without an
    // option session. With a gate, the request is its latest of the kind `senderId`.
    template <class P>
    static int sendStamped(int senderId, AxNetworkListener* listener, const std::function<void(P&)>& fill = {},
                           AxAnswerGate* gate = nullptr)
    {
        auto p = std::make_shared<P>();
        if (!stamp(*p))
            return 0;
        if (fill)
            fill(*p);
        return send(p, senderId, listener, gate);
    }
    static bool stamp(AxTablePacket& packet);
    static int send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener,
                    AxAnswerGate* gate = nullptr);
    // The key of the option account's record in the session (the order's account key).
    static QString accountKey();

    // What a field of the option forms takes: the six digits of a code, the digits of an
    // amount, the digits and point of a price.
    enum Typing { kCodeTyping, kAmountTyping, kPriceTyping };
    // Whether `field` takes the edit of `range` by `inserted` by the rule `rules` give it
    // (a field they do not name takes every edit).
    static bool takesTyping(axp::TextField* field, axp::TextRange range, const QString& inserted,
                            std::initializer_list<std::pair<axp::TextField*, Typing>> rules);
    // The text a field will hold after an edit of `range` by `inserted`.
    static QString textAfter(const QString& text, axp::TextRange range, const QString& inserted);
    // An inserted text is taken when empty or made only of characters of `allowed`.
    static bool onlyOf(const QString& inserted, const QString& allowed);
    // A price above 0 with at most four decimals; an amount a whole number above 0.
    static bool isPositivePrice(const QString& text);
    static bool isPositiveAmount(const QString& text);

    // Before a request is confirmed: a failed check's `problem` is shown, else without a
    // request (no option session) "请先登录期权账户"; true when either was shown.
    static bool refused(const QString& problem, const AxMoneyRequest* request);
    // The confirmation "确认信息" of `message`: once the customer confirms, `wait` runs (the
    // form's buttons wait for the outcome) while `page` lives, and the request goes.
    static AxMoneyConfirmation confirmation(const QString& message, QObject* page, std::function<void()> wait);

    // Form pieces: a caption, a custom-keyboard entry field, a value label, a tap field
    // that opens a picker (with the "trade_accountbtn" picture at its right).
    static axp::Label* caption(axp::View* parent, const axp::Rect& frame, const QString& text, qreal points);
    static axp::TextField* entryField(axp::View* parent, const axp::Rect& frame, const QString& placeholder,
                                      qreal points, bool border);
    static axp::Label* valueLabel(axp::View* parent, const axp::Rect& frame, qreal points);
    static axp::TextField* choiceField(axp::View* parent, const axp::Rect& frame, qreal points, bool centred);
    // A row strip of the exercise and covered forms: white, a grey line at its foot.
    static void strip(axp::View* parent, double y, double width, double lineHeight);
    static axp::Button* formButton(axp::View* parent, const axp::Rect& frame, const QString& title, const char* image);
};

} // namespace ax
