#include "trade/repo/AxBjhgAgencyKit.h"

#include "MainFrame/framework/AxViewPage.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

AxBjhgSupplementaryAgreement::Gate AxBjhgSupplementaryAgreement::gate()
{
    return [this](std::function<void()> proceed, std::function<void()> abandon) {
        proceed_ = std::move(proceed);
        abandon_ = std::move(abandon);
        const axp::Size s(axp::Screen::main().width(), axp::Screen::main().height());
        auto* view = new AxSignContractView(axp::Rect(0, 0, s.width(), s.height()));
        view->setTitle(QStringLiteral("溪伴盈补充协议"));
        view->setContent(AxBusinessSupportForDUNM::readFile(QStringLiteral("agency_business_protocol"), QStringLiteral("txt")));
        view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
        view->setDelegate(this);
        view_ = view;
        view->showContract();
    };
}

void AxBjhgSupplementaryAgreement::dismiss()
{
    if (view_)
        view_->onSignContractDispose(1);
}

void AxBjhgSupplementaryAgreement::signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index)
{
    if (view != view_)
        return;
    auto proceed = std::exchange(proceed_, {});
    auto abandon = std::exchange(abandon_, {});
    if (index == 0 && proceed)
        proceed();
    else if (abandon)
        abandon();
}

AxBjhgAgencyKit::Frame AxBjhgAgencyKit::buildFrame(AxViewPage* page, const char* functionId, const QString& fallback,
                                                   AxSimpleSegmentDelegate* tabs)
{
    const QString caption = AxFunctionConfig::functionNameWithFunctionID(QString::fromLatin1(functionId)).value_or(QString());
    page->setTitle(caption.isEmpty() ? fallback : caption);
    page->setMenuStatus(2);
    page->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const double W = page->width();
    Frame f{};
    f.segment = new AxSimpleSegmentView(axp::Rect(5, 2, W - 10, 30), page);
    f.segment->setTitles({QStringLiteral("登记"), QStringLiteral("修改"), QStringLiteral("取消")});
    f.segment->setDelegate(tabs);
    f.scroll = new axp::ScrollView(axp::Rect(0, 35, W, page->height() - 35), page);
    f.scroll->setBackgroundColor(Qt::transparent);
    // A field and the page's buttons stay above the keyboard.
    f.scroll->setAvoidsKeyboard(true);
    f.form = new AxFormView(axp::Rect(0, 0, W, 400), 40, 80, f.scroll);
    return f;
}

AxBjhgAgencyKit::Buttons AxBjhgAgencyKit::buildButtons(axp::View* scroll, const QString& prefix, std::function<void()> confirm,
                                                       std::function<void()> reset, QObject* owner)
{
    Buttons b{};
    b.confirm = new axp::Button(axp::Rect(), scroll);
    b.confirm->setObjectName(prefix + QStringLiteral("ConfirmButton"));
    b.confirm->setTitleColor(Qt::white);
    b.confirm->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    b.confirm->addTarget(axp::ControlEventTouchUpInside, [confirm = std::move(confirm)](axp::Control*) { confirm(); }, owner);
    b.reset = new axp::Button(axp::Rect(), scroll);
    b.reset->setObjectName(prefix + QStringLiteral("ResetButton"));
    b.reset->setTitle(QStringLiteral("重置"));
    // The clear image is light: a dark title stays readable on it.
    b.reset->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")));
    b.reset->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    b.reset->addTarget(axp::ControlEventTouchUpInside, [reset = std::move(reset)](axp::Control*) { reset(); }, owner);
    b.confirm->setKeptAboveKeyboard(true);
    b.reset->setKeptAboveKeyboard(true);
    return b;
}

axp::Label* AxBjhgAgencyKit::buildListHead(axp::View* scroll)
{
    auto* head = new axp::Label(axp::Rect(), scroll);
    head->setFont(axp::Font::systemFont(15));
    head->setTextColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("actioncss"), QStringLiteral("fc")));
    head->setBackgroundColor(QColor(0xe6, 0xe6, 0xe6));
    return head;
}

axp::TableView* AxBjhgAgencyKit::buildTable(axp::View* scroll, const QString& name, axp::TableViewDataSource* source,
                                            axp::TableViewDelegate* delegate)
{
    auto* table = new axp::TableView(axp::Rect(), axp::TableViewStyle::Plain, scroll);
    table->setObjectName(name);
    table->setDataSource(source);
    table->setDelegate(delegate);
    return table;
}

axp::Label* AxBjhgAgencyKit::valueLabel()
{
    auto* l = new axp::Label(axp::Rect(), nullptr);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

std::shared_ptr<AxTradePacket> AxBjhgAgencyKit::stamped(std::shared_ptr<AxTradePacket> p)
{
    const AxUserTradeInfoModels* a = AxTradeConfigration::sharedManager().usermodels();
    if (!a || !p)
        return nullptr;
    p->setSubSystemNo(103);
    if (p->getRowCount() < 2)
        p->appendRow();
    a->setLoginInfoToPacket(*p);
    return p;
}

AxFormKey AxBjhgAgencyKit::clientKey()
{
    return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
}

void AxBjhgAgencyKit::sendCapitalQuery(AxNetworkListener* listener, AxFormAnswers& answers, int kind)
{
    auto p = stamped(std::make_shared<AxTradePacket>(405));
    if (!p)
        return;
    p->insertValue(QStringLiteral("0"), QStringLiteral("money_type"));
    AxNetEvent e(p);
    e.setSenderId(kind);
    answers.send(e, kind, listener);
}

void AxBjhgAgencyKit::layoutButtons(axp::Button* confirm, axp::Button* reset, double W, double y, bool confirmOnly)
{
    const double half = (W - 16) / 2;
    reset->setHidden(confirmOnly);
    if (confirmOnly) {
        confirm->setFrame(axp::Rect((W - half) / 2, y, half, 30));
    } else {
        reset->setFrame(axp::Rect(4, y, half, 30));
        confirm->setFrame(axp::Rect(half + 12, y, half, 30));
    }
}

namespace {
// The follow-ups' tags: the privilege's opening and its withdrawal.
constexpr int kPrivilegeOpen = 2255, kPrivilegeCancel = 226;
} // namespace

void AxBjhgAgencyKit::confirm(std::unique_ptr<AxMoneyRequest> r, AxMoneyConfirmation c, int step, const Outcomes& outcomes,
                              AxBjhgSupplementaryAgreement& agreement, AxMoneyObserver* observer)
{
    if (!r || step < kRegister || step > kCancel)
        return;
    r->setTag(outcomes.steps[step].function);
    r->setLabel(c.title);
    if (step == kRegister) {
        // "确定" shows the supplementary agreement; accepting it sends the registration.
        c.gate = agreement.gate();
    }
    // The privilege is part of what is confirmed: it goes once the request is placed.
    std::unique_ptr<AxMoneyRequest> privilege;
    if (step == kRegister && (privilege = AxBusinessSupportForDUNM::privilegeRequest(outcomes.letter))) {
        privilege->setTag(kPrivilegeOpen);
        privilege->setLabel(QStringLiteral("开通%1权限").arg(outcomes.service));
    } else if (step == kCancel && (privilege = AxBusinessSupportForDUNM::cancelPrivilegeRequest(outcomes.letter))) {
        privilege->setTag(kPrivilegeCancel);
        privilege->setLabel(QStringLiteral("取消%1权限").arg(outcomes.service));
    }
    if (privilege) {
        std::vector<std::unique_ptr<AxMoneyRequest>> parts;
        parts.push_back(std::move(r));
        parts.push_back(std::move(privilege));
        r = AxMoneyRequest::sequence(std::move(parts));
    }
    AxMoneyLifecycle::sharedManager().confirm(std::move(r), std::move(c), observer);
}

void AxBjhgAgencyKit::finish(const AxMoneyOutcome& o, const Outcomes& outcomes, AxMoneyObserver*)
{
    const AxMoneyPart* first = o.parts.empty() ? nullptr : &o.parts.front();
    if (!first || first->kind != AxMoneyPart::Placed) {
        // The page's own request: its words, and the privilege that was therefore not sent.
        QString text = first && !first->text.isEmpty() ? first->text : o.text;
        if (text.isEmpty() && !o.unknown())
            text = QStringLiteral("请求失败");
        for (const AxMoneyPart& p : o.unsent)
            text += QLatin1Char('\n') + p.label + QStringLiteral("：") + AxMoneyLifecycle::kNotSentText;
        AxMoneyLifecycle::notify(o, text);
        return;
    }
    int step = kRegister;
    while (step <= kCancel && outcomes.steps[step].function != first->tag.toInt())
        ++step;
    if (step > kCancel)
        return;
    const Step& s = outcomes.steps[step];
    // Placed, or found placed once the list was asked: said, and followed as when placed.
    AxMoneyLifecycle::notify(o, o.resolved ? o.text : s.words.arg(first->number));
    const AxMoneyPart* privilege = o.parts.size() > 1 ? &o.parts[1] : nullptr;
    if (privilege && privilege->kind != AxMoneyPart::Placed)
        // The request stays registered or cancelled; the privilege's failure is told.
        message(privilege->text.isEmpty() ? QStringLiteral("请求失败") : privilege->text);
    // A cancel whose privilege was withdrawn too, or one found placed once the list was
    // asked (the list tells what is left): the page reads its list again and lets go of it.
    if (step == kCancel && ((privilege && privilege->kind == AxMoneyPart::Placed) || o.resolved)) {
        if (outcomes.withdrawn)
            outcomes.withdrawn();
        return;
    }
    if (s.then)
        s.then();
}

void AxBjhgAgencyKit::message(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

} // namespace ax
