#include "trade/otc/pages/AxOTCOpenAccountPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/otc/AxOtcAccountPackets.h"
#include "trade/otc/pages/AxOtcPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormConfirmation.h"

namespace ax {

namespace {

template <int N>
QObject* createOpening(const QVariant& params)
{
    return AxOTCOpenAccountPage::create(N, params);
}

AX_REGISTER_FACTORY(AxOTCOpenAccountPage, "createOTCStockOpenAccountPage:", &createOpening<0>);
AX_REGISTER_FACTORY(AxOTCOpenAccountPage, "createOTCProtocolOpenAccountPage:", &createOpening<1>);
AX_REGISTER_FACTORY(AxOTCOpenAccountPage, "createOTCBankOpenAccountPage:", &createOpening<2>);

const char* const kOpeningTargets[] = {"OTCStockOpenAccountPage", "OTCProtocolOpenAccountPage", "OTCBankOpenAccountPage"};
const QString kNoCompany = QStringLiteral("无可开户产品公司！");

void sendStamped(const std::shared_ptr<AxTablePacket>& p, int kind, AxFormAnswers& answers, AxNetworkListener* listener)
{
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    AxNetEvent ev(p);
    ev.setSenderId(kind);
    answers.send(ev, kind, listener);
}

// The customer's accounts, companies and information are the logged-in account's asked.
AxFormKey clientKey()
{
    return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
}

} // namespace

QObject* AxOTCOpenAccountPage::create(int pageType, const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxOTCOpenAccountPage(axp::Rect(0, 0, s.width(), s.height()), pageType);
}

AxOTCOpenAccountPage::AxOTCOpenAccountPage(const axp::Rect& frame, int pageType) : AxViewPage(frame), pageType_(pageType)
{
    targetName_ = QString::fromLatin1(kOpeningTargets[std::clamp(pageType, 0, 2)]);
    setTitle(QStringLiteral("开户"));
    setNavigationStatus(0);
    setMenuStatus(2);
    setBackgroundColor(axOtcPageBackground());
    const double W = width();
    auto* label = new axp::Label(axp::Rect(10, 15, 85, 40), this);
    label->setText(QStringLiteral("产品公司"));
    label->setFont(axp::Font::systemFont(16));
    label->setTextColor(uiColor("#373737"));
    label->setBackgroundColor(Qt::transparent);
    field_ = new axp::TextField(axp::Rect(95, 20, W - 105, 30), this);
    field_->setObjectName(QStringLiteral("otcCompanyField"));
    field_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    field_->setFont(axp::Font::systemFont(16));
    auto* drop = new axp::ImageView(axp::Rect(0, 0, 30, 30));
    drop->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    field_->setRightView(drop);
    field_->setRightViewMode(axp::TextFieldViewMode::Always);
    picker_ = new AxFormPicker<Company>(field_, QStringLiteral("选择产品公司"), [](const Company& c) { return c.name; });
    open_ = new axp::Button(axp::Rect(10, 80, W - 20, 36), this);
    open_->setObjectName(QStringLiteral("otcOpenButton"));
    open_->setTitle(QStringLiteral("开户"));
    open_->setTitleColor(Qt::red);
    open_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("btn_login")));
    open_->titleLabel()->setFont(axp::Font::systemFont(16));
    open_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openPressed(); }, this);
    setOpenEnabled(false);

    answers_.on(kAccountsSender, clientKey, [this](AxTablePacket& a) {
        const QList<QMap<QString, QString>> rows = axOtcRows(a);
        for (const QMap<QString, QString>& r : rows)
            opened_.insert(r.value(QStringLiteral("prodta_no")));
        if (product() != AxOtcProduct::Bank)
            axOtcKeepSessionAccounts(rows);
        auto p = AxOtcChannel::makeRequest(AxOtcProduct::Securities, AxOtcOperation::Registrars);
        AxOtcChannel::set(*p, "prod_type", QStringLiteral("5"));
        sendStamped(p, kRegistrarSender, answers_, this);
    });
    answers_.on(kRegistrarSender, clientKey, [this](AxTablePacket& a) {
        QList<Company> choices;
        for (const QMap<QString, QString>& r : axOtcRows(a)) {
            const QString ta = r.value(QStringLiteral("prodta_no"));
            if (!ta.isEmpty() && !opened_.contains(ta))
                choices << Company{ta, r.value(QStringLiteral("ta_shortname"))};
        }
        picker_->setItems(choices);
        setOpenEnabled(!choices.isEmpty());
        if (choices.isEmpty()) {
            field_->setText(QString());
            AxConfigrationHelpers::MessageBox(kNoCompany, QStringLiteral("提示"));
        }
    });
    answers_.on(kClientInfoSender, clientKey, [this](AxTablePacket& a) {
        organProp_ = axOtcRows(a).value(0).value(QStringLiteral("organ_prop"));
    });
}

AxOtcProduct AxOTCOpenAccountPage::product() const
{
    return pageType_ == 1 ? AxOtcProduct::Trust : pageType_ == 2 ? AxOtcProduct::Bank : AxOtcProduct::Securities;
}

QString AxOTCOpenAccountPage::taNo() const { return picker_->chosen() ? picker_->chosen()->taNo : QString(); }

void AxOTCOpenAccountPage::setOpenEnabled(bool on)
{
    open_->setEnabled(on);
    open_->setTitle(on ? QStringLiteral("开户") : QString());
    open_->setAlpha(on ? 1.0 : 0.5);
}

void AxOTCOpenAccountPage::refresh()
{
    // Read again on every display and after every outcome: a company opened since is not
    // offered again; the one chosen stays chosen while it is still offered.
    opened_.clear();
    setOpenEnabled(false);
    sendStamped(std::make_shared<AxUserInfoQuery>(), kClientInfoSender, answers_, this);
    const AxOtcProduct accounts = product() == AxOtcProduct::Bank ? AxOtcProduct::Bank : AxOtcProduct::Securities;
    sendStamped(AxOtcChannel::makeRequest(accounts, AxOtcOperation::Accounts), kAccountsSender, answers_, this);
}

void AxOTCOpenAccountPage::componentDidDisplay() { refresh(); }

void AxOTCOpenAccountPage::componentDidDisappear() { AxMoneyLifecycle::sharedManager().withdraw(this); }

bool AxOTCOpenAccountPage::onNetResponse(AxNetEvent& event) { return answers_.dispatch(event); }

void AxOTCOpenAccountPage::openPressed()
{
    if (!picker_->chosen() || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    std::shared_ptr<AxTablePacket> p = AxOtcChannel::makeRequest(product(), AxOtcOperation::OpenAccount);
    if (!p)
        return;
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    AxOtcChannel::set(*p, "prodta_no", picker_->chosen()->taNo);
    if (product() == AxOtcProduct::Securities)
        AxOtcChannel::set(*p, "prodholder_kind", organProp_.isEmpty() ? QStringLiteral("0") : organProp_);
    AxMoneyContext c;
    c.security = picker_->chosen()->taNo;
    c.shown.insert(QStringLiteral("prodta_no"), picker_->chosen()->name); // the words of the company code sent
    auto request = std::make_unique<AxMoneyRequest>(p, c);
    AxMoneyConfirmation conf;
    conf.title = QStringLiteral("确认开户");
    conf.message = AxFormConfirmation::text({{QStringLiteral("产品公司"), QStringLiteral("prodta_no")}},
                                            [&](const QString& k) { return c.shown.value(k); }) +
                   QStringLiteral("\r");
    conf.messageIndent = 50;
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(conf), this);
}

bool AxOTCOpenAccountPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool onScreen = !isHidden() && window();
    if (onScreen)
        refresh();
    if (!onScreen)
        return false;
    AxMoneyLifecycle::notify(o, axOtcOutcomeText(o, o.number));
    return true;
}

} // namespace ax
