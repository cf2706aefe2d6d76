#pragma once
// What the order pages of the OTC quote system and the share-transfer system share besides
// the order form itself: their look, the stockholder accounts of a market, leaving the
// screen, taking a code search's one result, the head of their answers (trend, quote
// fields, the amount asked last) and the available amount they read, the share-transfer
// forms' order buttons, and the holder account on the OTC quote system (13016) that the
// agreement-price and click-deal pages ask when shown.
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace axp {
class Button;
class TextField;
class View;
} // namespace axp

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ax {

class AxAnswerGate;
class AxFormAnswers;
class AxEntrustForm;
class AxNetEvent;
class AxNetworkListener;
class AxFormValidators;
class AxFormView;
class AxStockBasicInfo;
class AxViewPage;
template <class T>
class AxFormPicker;

namespace negotiatedform {

// The look of these order pages: the navigation bar with its back button alone, no bottom
// menu, and the style sheet's "appbackbg" background (else "#f3f3f4").
void dressPage(AxViewPage& page);

// The session's stockholder accounts on `exchangeType` (all of them while it is empty), each
// market's in the session's order but with the account the session takes for the market
// (its main one, as every order page takes it) first; the markets in the order of their
// first account. Nothing without a session.
std::optional<QList<AxStockAccountModel>> accountsOn(const QString& exchangeType);
// `listener` takes the session's stockholder accounts now when they have arrived, else
// when they do.
void awaitAccounts(AxStockAccountListener& listener);
// An account as the share-transfer forms' account fields show it: its key.
QString accountText(const AxStockAccountModel& account);
// Those accounts offered by `picker`, the chosen one's `text` (else nothing) in `field`:
// how many, or nothing (the form unchanged) without a session.
std::optional<int> offerAccounts(AxFormPicker<AxStockAccountModel>& picker, axp::TextField& field, const QString& exchangeType,
                                 const std::function<QString(const AxStockAccountModel&)>& text = accountText);

// The row "股份代码" of the OTC quote system's forms in `rows`: a centred field of digits
// with its clear button while editing; each edit runs `changed` (while `owner` lives).
axp::TextField* shareCodeRow(AxFormView& rows, axp::View* owner, std::function<void()> changed);

// The first checks of an order of these forms, in `checks`: a code ("代码不能为空！"), then a
// price of three places and an amount of whole shares, both numbers above 0 (`zeroWords`).
AxFormValidators& addOrderChecks(AxFormValidators& checks, const QString& code, const axp::TextField* price,
                                 const axp::TextField* amount, const QString& zeroWords);

// Every text field of `page` gives up the keyboard.
void endEditing(axp::View& page);
// A page leaves the screen: `listener` hears no more stockholder accounts nor answers, the
// keyboard goes, and `gate` forgets what was asked (an answer that comes later is no one's).
void leaveScreen(axp::View& page, AxNetworkListener* listener, AxAnswerGate& gate);

// The enable_amount of an available-amount answer, 0 without one: the first data row's
// for a buyable amount (301), else that of the first row naming `code` (or naming no code)
// in the holdings answer (403).
double enableAmountOf(const AxNetEvent& event, bool buyable, const QString& code);

// The share-transfer forms' two buttons: "买入" or "卖出" on its picture and colour, which
// runs `confirm`, and "重置" on the light one, which runs `reset`.
struct OrderButtons {
    axp::Button* confirm;
    axp::Button* reset;
};
OrderButtons orderButtons(axp::View* page, const axp::Rect& confirmFrame, const axp::Rect& resetFrame, bool sell,
                          std::function<void()> confirm, std::function<void()> reset);

// A code search's answer taken by itself: exactly one result whose code is no longer than
// the code typed. A result without a name or an exchange type, with six digits typed, says
// "无此代码，或\n该账号不支持此类交易" and hides the search list (`announced` is told). The
// result to take comes back: one with a security type that is not the security taken.
std::optional<AxSearchCodeInfo> soleResult(const QList<AxSearchCodeInfo>& results, const QString& codeText,
                                           AxTradeSearchView* searchView, const AxStockBasicInfo* taken,
                                           const std::function<void()>& announced = {});

// The security already taken, as a search result on `exchangeType`: a row of the page's
// lists naming it is taken again without a search.
AxSearchCodeInfo searchInfoOf(const AxStockBasicInfo& taken, const QString& exchangeType);

// The head of an order page's answers: the trend (kept while a security is shown), the
// quote fields (`onField`, then the form follows the security's push) and the amounts of
// `buyableSender` and `sellableSender`, of which only the latest asked reaches `onAmount`.
// False for any other answer, which the page handles itself.
struct AnswerHead {
    AxEntrustForm& form;
    AxAnswerGate& gate;
    int buyableSender;
    int sellableSender;
    std::function<void(AxNetEvent&)> onField;
    std::function<void(AxNetEvent&, bool buyable)> onAmount;
};
bool takeHead(AxNetEvent& event, bool securityShown, const AnswerHead& head);

// The holder-account query of the OTC quote system for the logged-in account, exchange
// type empty; nothing without a session.
void sendHolderAccount(AxNetworkListener* listener, int senderId);
// The same asked through the keyed answers of a form, which declare `senderId` for the
// account logged in (its answer counts while that account is).
void sendHolderAccount(AxNetworkListener* listener, int senderId, AxFormAnswers& answers);
// Its answer: a failure shows the counter's words (or `noSupport`) and gives false; the
// accounts of an answer with a body are written into the two strings.
bool takeHolderAccount(AxNetEvent& event, const QString& noSupport, QString& fundAccount, QString& stockAccount);

} // namespace negotiatedform
} // namespace ax
