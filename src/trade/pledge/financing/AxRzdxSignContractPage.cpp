#include "trade/pledge/financing/AxRzdxSignContractPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/pledge/financing/AxPledgeFinanceProduct.h"
#include "trade/repo/AxSZBjhgPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormConfirmation.h"

#include <QUrl>
#include <cmath>

namespace ax {

namespace {

const QString kRzdxAgreementType = QStringLiteral("093");

QColor rzdxHex(const char* c) { return QColor(QString::fromLatin1(c)); }

std::shared_ptr<AxTablePacket> rzdxSignStamped(std::shared_ptr<AxTablePacket> p)
{
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        record->setLoginInfoToPacket(*p);
    return p;
}

axp::Button* rzdxRowButton(const QString& title, axp::View* parent, const axp::Rect& frame)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitle(title);
    b->setBackgroundImage(axp::Image::named(QStringLiteral("alert_button1")));
    b->setBackgroundImage(axp::Image::named(QStringLiteral("alert_button2")), axp::ControlStateHighlighted);
    b->setTitleColor(rzdxHex("#373737"));
    b->titleLabel()->setFont(axp::Font::systemFont(15));
    return b;
}

} // namespace

AX_REGISTER_FACTORY(AxRzdxSignContractPage, "createVyxoSignContractPage:", &AxRzdxSignContractPage::createPage);
AX_REGISTER_FACTORY(AxRzdxSignContractPage, "createDuxaSignContractPage:", &AxRzdxSignContractPage::createPage);

QObject* AxRzdxSignContractPage::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxRzdxSignContractPage(axp::Rect(0, 0, s.width(), s.height() - 44));
}

QStringList AxRzdxSignContractPage::agreementList(const QString& setting)
{
    QStringList out;
    for (const QString& entry : setting.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() == 2)
            out << parts[0].trimmed() << parts[1].trimmed();
    }
    return out;
}

AxRzdxSignContractPage::AxRzdxSignContractPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setBackgroundColor(rzdxHex("#f3f3f4"));
    protocols_ = agreementList(AxConfigration::readConfigWithKey(QStringLiteral("vyxo_agreement_url")).toString());
    reads_.reset(int(protocols_.size() / 2));
    build();
}

void AxRzdxSignContractPage::build()
{
    const qreal W = width();
    content_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    content_->setBackgroundColor(Qt::transparent);
    qreal y = 15;
    auto row = [&](const QString& name, const QString& button) {
        auto* label = new axp::Label(axp::Rect(15, y, W - 110, 34), content_);
        label->setText(name);
        label->setFont(axp::Font::systemFont(16));
        label->setTextColor(rzdxHex("#373737"));
        label->setNumberOfLines(2);
        axp::Button* b = rzdxRowButton(button, content_, axp::Rect(W - 85, y + 2, 70, 30));
        y += 46;
        return b;
    };
    if (protocols_.size() >= 2) {
        for (int i = 0; i + 1 < protocols_.size(); i += 2) {
            axp::Button* b = row(protocols_[i], QStringLiteral("阅读"));
            b->setTag(i);
            const int pair = i / 2;
            b->addTarget(axp::ControlEventTouchUpInside, [this, pair](axp::Control*) { readAgreement(pair); }, this);
            readButtons_ << b;
        }
        testButton_ = row(QStringLiteral("风险评估答题"), QStringLiteral("答题"));
        testButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openQuestionnaire(); }, this);
        checkBox_ = new AxCheckBoxWidgets(axp::Rect(15, y + 4, W - 30, 30), content_);
        checkBox_->setTitle(QStringLiteral("已阅读上述协议并完成答题"));
        checkBox_->setTitleColor(rzdxHex("#373737"));
        checkBox_->setDeletegate(this);
        y += 50;
    }
    signButton_ = new axp::Button(axp::Rect(20, y, W - 40, 40), content_);
    signButton_->setTitle(QStringLiteral("协议签署"));
    signButton_->setBackgroundImage(axp::Image::named(QStringLiteral("trade_btn_buy")));
    signButton_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    signButton_->titleLabel()->setFont(axp::Font::boldSystemFont(18));
    enableSigning(false);
    signButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { startSigning(); }, this);
    // Each account's signing status as the counter last told it (after an outcome the
    // signing could not learn).
    statusLabel_ = new axp::Label(axp::Rect(20, y + 50, W - 40, 0), content_);
    statusLabel_->setFont(axp::Font::systemFont(14));
    statusLabel_->setTextColor(rzdxHex("#373737"));
    statusLabel_->setNumberOfLines(0);
    statusLabel_->setHidden(true);
    content_->setContentSize(axp::Size(W, y + 60));
}

void AxRzdxSignContractPage::enableSigning(bool on)
{
    signButton_->setEnabled(on);
    signButton_->setAlpha(on ? 1.0 : 0.5); // a disabled button looks so
}

void AxRzdxSignContractPage::componentDidDisplay()
{
    accounts_.clear();
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        for (AxStockAccountModel* a : record->allStockAccountModels()) {
            Account acc{a->exchangeType, a->stockAccount, a->accountKey()};
            if ((a->exchangeType == QLatin1String("1") || a->exchangeType == QLatin1String("2")) && a->mainFlag == QLatin1String("1"))
                accounts_ << acc;
        }
}

void AxRzdxSignContractPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    statuses_.forgetAsked();
    cursor_ = -1;
}

void AxRzdxSignContractPage::readAgreement(int pair)
{
    const int at = pair * 2 + 1;
    if (at >= protocols_.size())
        return;
    // Read in the client: it counts once its text has loaded; a consent given while a text
    // is unread (its load failed since) is taken back.
    reads_.open(pair, protocols_[at - 1], protocols_[at], this, [this] {
        if (checkBox_ && checkBox_->isChecked() && (!firstRead() || !secondRead())) {
            checkBox_->setIsChecked(false);
            enableSigning(false);
        }
    });
}

void AxRzdxSignContractPage::openQuestionnaire()
{
    const QString name = QStringLiteral("rzdxRiskTestPage");
    QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), name);
    auto* test = qobject_cast<AxRzdxRiskTestPage*>(page);
    if (!test)
        return;
    test->setDelegate(this);
    AxMessage m(AxTradeConfigration::kMsgTradePage, this);
    m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    AxShellServices::distributeTradeMessage(m);
}

void AxRzdxSignContractPage::testSuccess(const QString& totalScore)
{
    totalScore_ = totalScore;
    if (!totalScore.isEmpty() && totalScore != QLatin1String("0"))
        testDone_ = true;
}

void AxRzdxSignContractPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (!box->isChecked()) {
        enableSigning(false);
        return;
    }
    QString missing;
    if (!firstRead())
        missing = QStringLiteral("请返回阅读客户协议");
    else if (!secondRead())
        missing = QStringLiteral("请返回阅读风险揭示书");
    else if (!testDone_)
        missing = QStringLiteral("请返回完成风险评估答题");
    if (!missing.isEmpty()) {
        // No consent before everything is read and answered: the box is ticked again then.
        box->setIsChecked(false);
        enableSigning(false);
        axPledgeAlert(QString(), missing, {QStringLiteral("确定")});
        return;
    }
    enableSigning(true);
}

QStringList AxRzdxSignContractPage::unsignedAccounts() const
{
    QStringList out;
    for (int i : unsigned_)
        out << accounts_.value(i).stockAccount;
    return out;
}

void AxRzdxSignContractPage::startSigning()
{
    if (cursor_ >= 0 || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a round is running
    startRound(true);
}

void AxRzdxSignContractPage::startRound(bool thenSign)
{
    unsigned_.clear();
    statuses_.forgetAsked();
    status_.clear();
    // The statuses shown are of the last round: they go while this one is asked.
    statusLabel_->setHidden(true);
    signAfterRound_ = thenSign;
    cursor_ = 0;
    queryNext();
}

void AxRzdxSignContractPage::showStatuses()
{
    QStringList lines{QStringLiteral("签署状态：")};
    for (int i = 0; i < accounts_.size(); ++i) {
        const auto it = status_.constFind(i);
        const QString state = it == status_.cend() ? QStringLiteral("查询失败") : *it ? QStringLiteral("已签署") : QStringLiteral("未签署");
        lines << QStringLiteral("%1  %2").arg(accounts_[i].key, state);
    }
    statusLabel_->setText(lines.join(QLatin1Char('\n')));
    const qreal h = std::ceil(AxConfigrationHelpers::getHeightSizeFormString(statusLabel_->text(), statusLabel_->font(),
                                                                             int(statusLabel_->width()))
                                  .height());
    statusLabel_->setHeight(h);
    statusLabel_->setHidden(false);
    content_->setContentSize(axp::Size(width(), std::max(content_->contentSize().height(), statusLabel_->frame().bottom() + 20)));
}

void AxRzdxSignContractPage::queryNext()
{
    if (cursor_ >= accounts_.size()) {
        statusDone();
        return;
    }
    const Account& a = accounts_[cursor_];
    auto p = std::make_shared<AxSZBjhgAgreementQuery>();
    rzdxSignStamped(p);
    p->setExchangeType(a.exchangeType);
    p->setStockAccount(a.stockAccount);
    p->setAgreementType(kRzdxAgreementType);
    unsigned_ << cursor_; // until the counter says it is signed
    if (!statuses_.declared(kStatusSender))
        statuses_.declare(kStatusSender, [this] {
            const bool at = cursor_ >= 0 && cursor_ < accounts_.size();
            return AxFormKey{{AxFormKey::Account, at ? accounts_[cursor_].exchangeType + QLatin1Char('/') + accounts_[cursor_].stockAccount
                                                     : QString()}};
        });
    AxNetEvent ev(p);
    ev.setSenderId(kStatusSender + cursor_);
    statuses_.asked(ev, kStatusSender);
    AxNetworkController::sendRequest(ev, this);
}

bool AxRzdxSignContractPage::onNetResponse(AxNetEvent& event)
{
    // Only the status asked last, while the round still stands at the account it asked for.
    if (cursor_ < 0 || !statuses_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (v.success && event.getMessageBody())
        if (auto a = AxSZBjhgAgreementQuery::initWithStream(*event.getMessageBody())) {
            const bool isSigned = a->getAgreementStatus().value_or(QString()).trimmed() == QLatin1String("1");
            status_.insert(cursor_, isSigned);
            if (isSigned)
                unsigned_.removeAll(cursor_);
        }
    ++cursor_;
    queryNext();
    return true;
}

void AxRzdxSignContractPage::statusDone()
{
    cursor_ = -1;
    if (!signAfterRound_) {
        showStatuses(); // what the signing of unknown outcome left, account by account
        return;
    }
    if (unsigned_.isEmpty()) {
        axPledgeAlert(QStringLiteral("已签署"), QStringLiteral("您当前的签署已提交，无需重复提交"), {QStringLiteral("确定")});
        return;
    }
    AxFormConfirmation::show(QStringLiteral("交易确认"), QStringLiteral("签署协议"), [p = QPointer<AxRzdxSignContractPage>(this)](bool yes) {
        if (yes && p)
            p->sign();
    });
}

void AxRzdxSignContractPage::sign()
{
    std::vector<std::unique_ptr<AxMoneyRequest>> requests;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    for (int i : unsigned_) {
        const Account& a = accounts_.value(i);
        auto p = std::make_shared<AxSZBjhgAgreementSet>();
        rzdxSignStamped(p);
        p->setAgreementType(kRzdxAgreementType);
        p->setStockAccount(a.stockAccount);
        p->setExchangeType(a.exchangeType);
        p->setOpType(QStringLiteral("1"));
        AxMoneyContext context;
        context.security = kRzdxAgreementType;
        context.account = record ? record->account : QString();
        auto r = std::make_unique<AxMoneyRequest>(p, context);
        r->setLabel(a.key);
        requests.push_back(std::move(r));
    }
    AxMoneyLifecycle::sharedManager().submitBatch(std::move(requests), this);
}

bool AxRzdxSignContractPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    bool unknownPart = o.unknown();
    for (const AxMoneyPart& part : o.parts)
        unknownPart = unknownPart || part.kind == AxMoneyPart::Unknown;
    // A signing of unknown outcome may have been made: the page asks each account's status
    // and shows it, and the box stays ticked, so that "协议签署" signs what is still unsigned.
    if (checkBox_ && !unknownPart) {
        checkBox_->setIsChecked(false);
        enableSigning(false);
    }
    if (unknownPart && cursor_ < 0 && !isHidden() && window())
        startRound(false);
    if (isHidden() || !window())
        return false;
    if (o.resolved || o.sessionRenewed || o.notSent || o.parts.empty()) {
        AxMoneyLifecycle::notify(o);
        return true;
    }
    QStringList failed, unknown;
    for (const AxMoneyPart& part : o.parts)
        if (part.kind == AxMoneyPart::Refused)
            failed << (part.text.isEmpty() ? part.label : QStringLiteral("%1：%2").arg(part.label, part.text));
        else if (part.kind == AxMoneyPart::Unknown)
            unknown << part.label;
    if (failed.isEmpty() && unknown.isEmpty()) {
        AxMoneyLifecycle::notify(o, QStringLiteral("协议签署已提交"));
        return true;
    }
    // Which accounts did not sign, and why: never "submitted" while one is missing.
    QStringList text;
    if (!failed.isEmpty())
        text << QStringLiteral("以下账户签署失败：") << failed;
    if (!unknown.isEmpty() && o.function)
        text << AxMoneyFunctions::unknownText(*o.function) << unknown;
    AxMoneyLifecycle::notify(o, text.join(QLatin1Char('\n')));
    return true;
}

} // namespace ax
