#include "trade/repo/AxNelkProtocolSignPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/repo/AxSZBjhgPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxAmountRule.h"

#include <QUrl>

namespace ax {

AX_REGISTER_FACTORY(AxNelkProtocolSignPage, "createBjhgProtolSignPage:", &AxNelkProtocolSignPage::createBjhgProtolSignPage);
AX_REGISTER_FACTORY(AxNelkProtocolSignPage, "createBalanceAutoSwitchPage:", &AxNelkProtocolSignPage::createBalanceAutoSwitchPage);

namespace {

axp::Rect nelkSignFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

} // namespace

QObject* AxNelkProtocolSignPage::createBjhgProtolSignPage(const QVariant& params)
{
    std::optional<AxStockAccountModel> account;
    const QVariant v = params.toMap().value(QStringLiteral("accountModel"));
    if (v.canConvert<AxStockAccountModel>())
        account = v.value<AxStockAccountModel>();
    auto* page = new AxNelkProtocolSignPage(nelkSignFrame(), 0, account);
    page->setTitle(QStringLiteral("报价回购协议签署"));
    return page;
}

QObject* AxNelkProtocolSignPage::createBalanceAutoSwitchPage(const QVariant&)
{
    auto* page = new AxNelkProtocolSignPage(nelkSignFrame(), 1, std::nullopt);
    page->setTitle(QStringLiteral("余额自动转入"));
    return page;
}

QList<QPair<QString, QString>> AxNelkProtocolSignPage::agreementsOf(const QString& setting)
{
    QList<QPair<QString, QString>> out;
    for (const QString& entry : setting.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() == 2)
            out << qMakePair(parts[0].trimmed(), parts[1].trimmed());
    }
    return out;
}

AxNelkProtocolSignPage::AxNelkProtocolSignPage(const axp::Rect& frame, int pageType, std::optional<AxStockAccountModel> account)
    : AxViewPage(frame), pageType_(pageType), given_(std::move(account)), filter_(AxTypingRule::of(AxTypingKind::RepoMoney))
{
    alertRelay_.page = this;
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor(nelk::kPageBackground));
    const qreal W = frame.width();
    nelk::rowLabel(this, axp::Rect(10, 15, 100, 30), QStringLiteral("股东账号"));
    accountField_ = nelk::rowField(this, axp::Rect(110, 15, W - 120, 30), true);
    accountField_->setObjectName(QStringLiteral("nelkSignAccountField"));
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账号"),
                                                      [](const AxStockAccountModel& a) { return AxStockAccountModel(a).accountKey(); });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    accounts_->setOnChosen([this](int) { accountChosen(); });

    agreements_ = agreementsOf(AxConfigration::readConfigWithKey(QStringLiteral("nelk_agreement_url")).toString());
    reads_.reset(int(agreements_.size()));
    for (int i = 0; i < agreements_.size(); ++i) {
        auto* row = new axp::View(axp::Rect(), this);
        auto* title = nelk::rowLabel(row, axp::Rect(10, 0, W - 90, 28), agreements_[i].first);
        title->setTextColor(uiColor("#1a5fb4"));
        auto* read = new axp::Button(axp::Rect(W - 75, 0, 60, 28), row);
        read->setTag(2 * (i + 1));
        read->setTitle(QStringLiteral("阅读"));
        read->setTitleColor(Qt::white);
        read->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_button1")));
        read->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_button2")), axp::ControlStateHighlighted);
        read->setBackgroundColor(uiColor("#3a7bd5"));
        read->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { readAgreement(i); }, this);
        readButtons_ << read;
        agreementRows_ << row;
    }
    consent_ = new AxCheckBoxWidgets(axp::Rect(), false, this);
    consent_->setRepeat(true);
    consent_->setDeletegate(this);
    consentLabel_ = nelk::rowLabel(this, axp::Rect(), QStringLiteral("已阅读同意上述内容"));
    consent_->setHidden(agreements_.isEmpty());
    consentLabel_->setHidden(agreements_.isEmpty());

    if (pageType_ == 1) {
        oldLabel_ = nelk::rowLabel(this, axp::Rect(), QStringLiteral("原触发金额"));
        oldAmount_ = nelk::rowField(this, axp::Rect(), false);
        change_ = new AxCheckBoxWidgets(axp::Rect(), false, this);
        change_->setRepeat(true);
        change_->setDeletegate(this);
        changeLabel_ = nelk::rowLabel(this, axp::Rect(), QStringLiteral("修改触发额度"));
        newLabel_ = nelk::rowLabel(this, axp::Rect(), QStringLiteral("新触发金额"));
        newAmount_ = nelk::rowField(this, axp::Rect(), true);
        newAmount_->setObjectName(QStringLiteral("nelkNewTriggerField"));
        filter_.apply(newAmount_);
        sign_ = nelk::formButton(this, axp::Rect(), QStringLiteral("开通"), true);
        sign_->setTag(303);
        cancel_ = nelk::formButton(this, axp::Rect(), QStringLiteral("注销"), false);
        cancel_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(cancel_); }, this);
        cancel_->setEnabled(false);
    } else {
        sign_ = nelk::formButton(this, axp::Rect(), QStringLiteral("签署协议"), true);
    }
    sign_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(sign_); }, this);
    sign_->setEnabled(false);
    sign_->setKeptAboveKeyboard(true);

    list_ = new AxStockPositionView(axp::Rect(), this);
    list_->setFuctionID(28524);
    list_->params().insert(QStringLiteral("agreement_type"), pageType_ == 1 ? QStringLiteral("701") : QStringLiteral("702"));
    list_->setCanSelectRow(false);
    list_->setDelegate(this);
    layoutForm();

    answers_.on(kStatusSender, nelk::clientKey, [this](AxTablePacket& a) { statusAnswered(a); }, QStringLiteral("协议状态查询失败"));
}

AxNelkProtocolSignPage::~AxNelkProtocolSignPage() { AxNetworkController::removeNetworkListener(this); }

void AxNelkProtocolSignPage::layoutForm()
{
    const qreal W = frame().width();
    qreal y = 60;
    for (axp::View* row : agreementRows_) {
        row->setFrame(axp::Rect(0, y, W, 28));
        y += 32;
    }
    if (!agreements_.isEmpty()) {
        consent_->setFrame(axp::Rect(10, y + 2, 24, 24));
        consentLabel_->setFrame(axp::Rect(40, y, W - 50, 28));
        y += 35;
    }
    const qreal bw = (W - 40) / 2;
    if (pageType_ == 1) {
        oldLabel_->setFrame(axp::Rect(10, y, 100, 30));
        oldAmount_->setFrame(axp::Rect(110, y, W - 120, 30));
        y += 35;
        change_->setFrame(axp::Rect(10, y + 3, 24, 24));
        changeLabel_->setFrame(axp::Rect(40, y, W - 50, 30));
        y += 35;
        const bool changing = change_->isChecked();
        newLabel_->setHidden(!changing);
        newAmount_->setHidden(!changing);
        if (changing) {
            newLabel_->setFrame(axp::Rect(10, y, 100, 30));
            newAmount_->setFrame(axp::Rect(110, y, W - 120, 30));
            y += 35;
        }
        sign_->setFrame(axp::Rect(10, y, bw, 30));
        cancel_->setFrame(axp::Rect(bw + 30, y, bw, 30));
    } else {
        sign_->setFrame(axp::Rect((W - bw) / 2, y, bw, 30));
    }
    y += 40;
    list_->setFrame(axp::Rect(0, y, W, std::max<qreal>(120, frame().height() - y)));
}

bool AxNelkProtocolSignPage::readAgreement(int index)
{
    if (index < 0 || index >= agreements_.size())
        return false;
    // Read in the client; a consent given while a text has not loaded is taken back.
    reads_.open(index, agreements_[index].first, agreements_[index].second, this, [this] {
        if (consent_->isChecked() && !reads_.allRead()) {
            consent_->setIsChecked(false);
            onCheckBoxClick(consent_);
        }
    });
    return true;
}

void AxNelkProtocolSignPage::componentDidDisplay()
{
    const QList<AxStockAccountModel> all = nelk::shenzhenAccounts();
    accounts_->setItems(all);
    if (given_) {
        for (int i = 0; i < all.size(); ++i)
            if (all[i].stockAccount == given_->stockAccount && accounts_->selectedIndex() != i) {
                // The account the opener gave: chosen as by the picker.
                QList<AxStockAccountModel> reordered = all;
                reordered.move(i, 0);
                accounts_->setItems(reordered);
            }
    }
    accountChosen();
}

void AxNelkProtocolSignPage::componentDidDisappear()
{
    endEditing(true);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    list_->pageWillDisappear();
    AxNetworkController::removeNetworkListener(this);
}

void AxNelkProtocolSignPage::accountChosen()
{
    const AxStockAccountModel* a = accounts_->chosen();
    if (!a)
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    accountField_->setText(AxStockAccountModel(*a).accountKey());
    list_->params().insert(QStringLiteral("exchange_type"), a->exchangeType);
    list_->params().insert(QStringLiteral("stock_account"), a->stockAccount);
    list_->sendRequest();
}

void AxNelkProtocolSignPage::getReturnPacket(AxTablePacket&)
{
    if (pageType_ != 1)
        return;
    const AxPositionQueryModel& m = list_->model();
    for (int i = 0; i < m.count(); ++i)
        oldAmount_->setText(nelk::rowValue(m, i, QStringLiteral("reserve_balance")));
}

void AxNelkProtocolSignPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (box == consent_ && consent_->isChecked() && !reads_.allRead()) {
        consent_->setIsChecked(false);
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先阅读上述协议"));
    }
    if (box == consent_) {
        sign_->setEnabled(consent_->isChecked());
        if (cancel_)
            cancel_->setEnabled(consent_->isChecked());
    } else if (box == change_) {
        layoutForm();
    }
}

void AxNelkProtocolSignPage::confirmPressed(axp::Button* button)
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !consent_->isChecked() || !reads_.allRead())
        return;
    if (!accounts_->chosen() || accountField_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("股东账号不能为空！"));
        return;
    }
    if (change_ && change_->isChecked() && axReadAmount(newAmount_->text()).kind != AxAmount::Valid) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("新触发金额不能为空或0！"));
        return;
    }
    if (pageType_ == 1 && button == sign_) {
        // Opening the switch needs the quote-repo agreement first.
        const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
        if (!record)
            return;
        auto p = std::make_shared<AxSZBjhgNewAgreementQuery>();
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(accounts_->chosen()->exchangeType);
        p->setStockAccount(accounts_->chosen()->stockAccount);
        p->setAgreementType(QStringLiteral("702"));
        AxNetEvent ev(p);
        ev.setSenderId(kStatusSender);
        answers_.send(ev, kStatusSender, this);
        return;
    }
    submit(button == cancel_);
}

void AxNelkProtocolSignPage::statusAnswered(AxTablePacket& answer)
{
    if (nelk::agreementSigned(answer)) {
        submit(false);
        return;
    }
    nelk::askToSign(&alertRelay_, kUnsignedTag);
}

void AxNelkProtocolSignPage::AlertRelay::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == kUnsignedTag && index == 0)
        page->openQuoteRepoPage();
}

void AxNelkProtocolSignPage::openQuoteRepoPage()
{
    const AxStockAccountModel* account = accounts_->chosen();
    if (!account)
        return;
    nelk::openAgreementSigning(this, *account);
}

void AxNelkProtocolSignPage::submit(bool cancel)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* account = accounts_->chosen();
    if (!record || !account)
        return;
    auto p = std::make_shared<AxSZBjhgNewAgreementSign>();
    record->setLoginInfoToPacket(*p);
    p->setStockAccount(account->stockAccount);
    p->setExchangeType(account->exchangeType);
    p->setAgreementType(pageType_ == 1 ? QStringLiteral("701") : QStringLiteral("702"));
    p->setActionIn(cancel ? QStringLiteral("2") : QStringLiteral("1"));
    if (pageType_ == 1 && !cancel)
        p->setReserveBalance(change_->isChecked() ? axReadAmount(newAmount_->text()).normalised : oldAmount_->text());
    const QString action = cancel ? QStringLiteral("注销") : (pageType_ == 1 ? QStringLiteral("开通") : QStringLiteral("签署协议"));
    std::unique_ptr<AxMoneyRequest> request = nelk::stamped(p, account->stockAccount);
    // After an unknown outcome the lifecycle asks the page's own list too: the account's
    // agreements of the type signed.
    request->setPageList({103, 28524,
                          {{QStringLiteral("agreement_type"), request->value(QStringLiteral("agreement_type"))},
                           {QStringLiteral("exchange_type"), account->exchangeType},
                           {QStringLiteral("stock_account"), account->stockAccount}}});
    AxMoneyConfirmation c;
    c.message = pageType_ == 1 && !title().isEmpty() ? QStringLiteral("%1\r%2\r").arg(action, title()) : action;
    c.message += QStringLiteral("\r股东账号:%1").arg(request->value(QStringLiteral("stock_account")));
    // The trigger amount an opening sends is confirmed with it.
    if (p->isExistsColumn(QStringLiteral("reserve_balance")))
        c.message += QStringLiteral("\r触发金额:%1").arg(request->value(QStringLiteral("reserve_balance")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

void AxNelkProtocolSignPage::resetForm()
{
    consent_->setIsChecked(false);
    sign_->setEnabled(false);
    if (cancel_)
        cancel_->setEnabled(false);
    if (change_) {
        change_->setIsChecked(false);
        newAmount_->setText(QString());
    }
    layoutForm();
    endEditing(true);
}

bool AxNelkProtocolSignPage::onNetResponse(AxNetEvent& event) { return answers_.dispatch(event), true; }

void AxNelkProtocolSignPage::moneyListDidAnswer(const AxMoneyFunction&)
{
    // What the counter did of a signing whose outcome was unknown shows in the list.
    if (window())
        list_->sendRequest();
}

bool AxNelkProtocolSignPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    QString text = AxMoneyLifecycle::noticeText(o);
    // Signed, or found signed once the list was asked: the form lets go of it and the
    // agreements are asked again.
    // The status the words of an unknown outcome name is the list under the form.
    if (o.unknown())
        list_->sendRequest();
    if (o.placed()) {
        resetForm();
        list_->sendRequest();
        if (o.answer && !o.resolved) {
            o.answer->locateRow(1);
            text = o.answer->getStringValue(QStringLiteral("op_remark")).value_or(QString()).trimmed();
        }
        if (text.isEmpty())
            text = QStringLiteral("签署成功");
    } else if (o.resolved) {
        list_->sendRequest();
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
