#include "trade/repo/AxBjhgXibanyingApply.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"

namespace ax {

AX_REGISTER_FACTORY(AxBjhgXibanyingApply, "createPage:", &AxBjhgXibanyingApply::createPage);

namespace {
void applyMessage(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }
constexpr int kApplyK = 251, kApplyO = 225;
} // namespace

QObject* AxBjhgXibanyingApply::createPage(const QVariant& params) { return new AxBjhgXibanyingApply(params.toMap()); }

AxBjhgXibanyingApply::AxBjhgXibanyingApply(const QVariantMap& params)
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }())
{
    const QString caption = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-11-15")).value_or(QString());
    setTitle(caption.isEmpty() ? QStringLiteral("溪伴盈权限申请") : caption);
    setMenuStatus(2);
    setNavigationStatus(2);
    setPageCacheType(1);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const double W = width();
    const double H = std::max(100.0, height() - 44 - 5);
    textView_ = new axp::ScrollView(axp::Rect(0, 0, W, H), this);
    textView_->setBackgroundColor(Qt::white);
    text_ = new axp::Label(axp::Rect(), textView_);
    const QFont font = axp::Font::systemFont(14);
    const QString agreement = AxBusinessSupportForDUNM::readFile(QStringLiteral("agency_protocol"), QStringLiteral("txt"));
    text_->setText(agreement);
    text_->setFont(font);
    text_->setNumberOfLines(0);
    text_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    const axp::Size s = axp::sizeOfText(agreement, font, W - 16, axp::LineBreakMode::WordWrap, 99999);
    text_->setFrame(axp::Rect(8, 8, W - 16, s.height()));
    textView_->setContentSize(axp::Size(W, s.height() + 16));
    apply_ = new axp::Button(axp::Rect(W / 320 * 10, H, W / 320 * 300, 44), this);
    apply_->setObjectName(QStringLiteral("xibanyingApplyButton"));
    apply_->setTitle(QStringLiteral("同意"));
    apply_->setTitleColor(Qt::white);
    apply_->setBackgroundColor(Qt::red);
    apply_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { applyAction(); }, this);
    setparam(params);
}

void AxBjhgXibanyingApply::setparam(const QVariantMap& params)
{
    fromService_ = params.value(QStringLiteral("isFromXBSH")).toString() == QLatin1String("YES");
    pageName_ = params.value(QStringLiteral("pageName")).toString();
}

void AxBjhgXibanyingApply::componentDidDisplay() { showAgencyRisk(); }

void AxBjhgXibanyingApply::componentDidDisappear()
{
    if (risk_)
        risk_->dispose();
}

void AxBjhgXibanyingApply::showAgencyRisk()
{
    if (risk_)
        return;
    axp::View* window = axp::Window::keyWindow();
    const axp::Size s(axp::Screen::main().width(), axp::Screen::main().height());
    auto* view = new AxSignContractView(axp::Rect(0, 0, s.width(), s.height()));
    view->setTitle(QStringLiteral("风险揭示书"));
    view->setContent(AxBusinessSupportForDUNM::readFile(QStringLiteral("agency_risk"), QStringLiteral("txt")));
    view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
    view->setTag(kRiskTag);
    view->setDelegate(this);
    risk_ = view;
    (void)window;
    view->showContract();
}

void AxBjhgXibanyingApply::signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index)
{
    if (!view || view->tag() != kRiskTag)
        return;
    if (index == 1)
        leave(); // declined: nothing to apply for
}

void AxBjhgXibanyingApply::leave() { AxViewController::sharedManager().back(); }

void AxBjhgXibanyingApply::applyAction()
{
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    if (lifecycle.isBusyOnTap(this))
        return;
    AxBusinessSupportForDUNM& s = AxBusinessSupportForDUNM::sharedManager();
    std::unique_ptr<AxMoneyRequest> r = s.isStockUserHask ? AxBusinessSupportForDUNM::privilegeRequest(QStringLiteral("O"))
                                                          : s.kPrivilegeRequest();
    if (!r)
        return;
    r->setTag(s.isStockUserHask ? kApplyO : kApplyK);
    r->setLabel(s.isStockUserHask ? QStringLiteral("开通溪伴盈权限") : QStringLiteral("沪市账户登记"));
    // What is confirmed is what goes: the account the registration names, and each request.
    AxMoneyConfirmation c;
    c.title = QStringLiteral("溪伴盈权限申请");
    const QString account = r->value(QStringLiteral("stock_account"));
    c.message = account.isEmpty() ? r->label() : QStringLiteral("股东账户:%1\n%2").arg(account, r->label());
    if (!s.isStockUserHask && !s.isUserHasO) {
        // "O" follows the registration of the Shanghai account in one tap: the lifecycle
        // sends it once "k" is granted, also when the page has gone.
        std::unique_ptr<AxMoneyRequest> o = AxBusinessSupportForDUNM::privilegeRequest(QStringLiteral("O"));
        if (o) {
            o->setTag(kApplyO);
            o->setLabel(QStringLiteral("开通溪伴盈权限"));
            c.message += QLatin1Char('\n') + o->label();
            std::vector<std::unique_ptr<AxMoneyRequest>> parts;
            parts.push_back(std::move(r));
            parts.push_back(std::move(o));
            r = AxMoneyRequest::sequence(std::move(parts));
        }
    }
    lifecycle.confirm(std::move(r), std::move(c), this);
}

void AxBjhgXibanyingApply::moneyPartDidFinish(const AxMoneyOutcome& o)
{
    // "O" granted is the business support's to know, whether or not the page still shows.
    if (o.placed() && o.parts.back().tag.toInt() == kApplyO)
        AxBusinessSupportForDUNM::sharedManager().isUserHasO = true;
}

bool AxBjhgXibanyingApply::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return false; // the page went on: the lifecycle's notice names both privileges
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o, o.text.isEmpty() && !o.unknown() ? QStringLiteral("申请失败") : QString());
        return true;
    }
    if (o.resolved) {
        // Found granted once the list was asked.
        AxMoneyLifecycle::notify(o);
        leave();
        return true;
    }
    AxBusinessSupportForDUNM& s = AxBusinessSupportForDUNM::sharedManager();
    if (o.parts.back().tag.toInt() == kApplyK) {
        // "k" alone: "O" was granted earlier in this run.
        applyMessage(QStringLiteral("已开通溪伴盈权限，次日生效"));
        return true;
    }
    s.isUserHasO = true;
    applyMessage(s.isStockUserHask ? QStringLiteral("已开通溪伴盈权限") : QStringLiteral("已开通溪伴盈权限，次日生效"));
    if (fromService_ && s.isStockUserHask && !pageName_.isEmpty()) {
        AxBusinessSupportForDUNM::directToXiBanying(pageName_);
        return true;
    }
    leave();
    return true;
}

} // namespace ax
