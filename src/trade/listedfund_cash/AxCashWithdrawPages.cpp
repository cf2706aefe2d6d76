#include "trade/listedfund_cash/AxCashWithdrawPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/listedfund_cash/AxCashProductPackets.h"
#include "trade/listedfund_cash/AxCashReservePackets.h"
#include "widgets/button/AxLinkWidgets.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AX_REGISTER_FACTORY(AxPreserveFundSettingPage, "createSettingPage:", &AxPreserveFundSettingPage::createSettingPage);
AX_REGISTER_FACTORY(AxCashFastWithdrawPage, "createCashFastWithdrawPage:", &AxCashFastWithdrawPage::createCashFastWithdrawPage);
AX_REGISTER_FACTORY(AxFastWithDrawProtocolPage, "createFastWithdrawProtocolPage:",
                    &AxFastWithDrawProtocolPage::createFastWithdrawProtocolPage);

namespace {
axp::Rect cashSmallFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }
const QString kWithdrawConsent = QStringLiteral(
    "本人确认已阅读并理解上述所有协议,具有相应的风险承受能力，充分了解并自愿接受所选择的服务内容和该服务所对应的收费标准。");
} // namespace

// --- reserved funds ----------------------------------------------------------------------------

QObject* AxPreserveFundSettingPage::createSettingPage(const QVariant&) { return new AxPreserveFundSettingPage(cashSmallFrame()); }

AxPreserveFundSettingPage::AxPreserveFundSettingPage(const axp::Rect& frame)
    : AxCashFormPage(frame, 38, 108), amountFilter_(AxTypingRule::of(AxTypingKind::ReservedFunds))
{
    moneyType_ = valueLabel();
    form()->addRow(QStringLiteral("币种"), moneyType_);
    balance_ = valueLabel();
    balance_->setObjectName(QStringLiteral("cashReservedFunds"));
    form()->addRow(QStringLiteral("当前预留资金"), balance_);
    time_ = valueLabel();
    form()->addRow(QStringLiteral("设置时间"), time_);
    amountField_ = inputField(QStringLiteral("请输入预留资金"));
    amountField_->setObjectName(QStringLiteral("cashReservedAmount"));
    amountFilter_.apply(amountField_);
    form()->addRow(QStringLiteral("修改预留资金"), amountField_);
    qreal y = form()->frame().y() + form()->contentHeight() + 12;
    const QString prompt = AxConfigration::readConfigWithKey(QStringLiteral("econtract_prefund_prompt")).toString();
    if (!prompt.isEmpty()) {
        const QString text = QString(prompt).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        const qreal h = axp::sizeOfText(text, axp::Font::systemFont(12), frame.width() - 20, axp::LineBreakMode::WordWrap).height();
        prompt_ = new axp::Label(axp::Rect(10, y, frame.width() - 20, h), this);
        prompt_->setFont(axp::Font::systemFont(12));
        prompt_->setTextColor(Qt::blue);
        prompt_->setNumberOfLines(0);
        prompt_->setText(text);
        y += h + 16;
    } else {
        y += 38;
    }
    const qreal w = (frame.width() - 70) / 2;
    auto* refill = actionButton(QStringLiteral("重填"), axp::Rect(30, y, w, 34));
    refill->setBackgroundImage(axp::Image());
    refill->setBackgroundColor(QColor(0x5c, 0x5c, 0x5c));
    refill->setCornerRadius(4);
    refill->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        amountField_->setText(QString());
        amountField_->becomeFirstResponder();
    }, this);
    auto* ok = actionButton(QStringLiteral("确定"), axp::Rect(40 + w, y, w, 34));
    ok->setBackgroundImage(axp::Image());
    ok->setBackgroundColor(QColor(0xc8, 0x0d, 0x17));
    ok->setCornerRadius(4);
    ok->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);

    keyed(kQuerySender, [] { return clientKey(); }, [this](AxTablePacket& a) {
        const auto rows = rowsOf(a);
        // The session's own row, else the only one there is.
        const QString client = sessionClientId();
        std::optional<QMap<QString, QString>> mine;
        for (const auto& r : rows)
            if (!client.isEmpty() && r.value(QStringLiteral("client_id")) == client) {
                mine = r;
                break;
            }
        if (!mine && rows.size() == 1)
            mine = rows.first();
        if (!mine)
            return;
        moneyType_->setText(mine->value(QStringLiteral("money_type")));
        balance_->setText(mine->value(QStringLiteral("ofcash_balance")));
        const QString date = mine->value(QStringLiteral("modify_date")), t = mine->value(QStringLiteral("modify_time"));
        time_->setText(!date.isEmpty() ? date + QLatin1Char(' ') + t : t);
    });
}

void AxPreserveFundSettingPage::sendRequestForPreserveFund() { query(stamped<AxCashProductWithdrawQuery>(), kQuerySender, true); }

void AxPreserveFundSettingPage::confirmPressed()
{
    endEditing(true);
    AxFormValidators checks;
    checks.addAmount(amountField_, QStringLiteral("请输入预留资金额度"), QStringLiteral("预留资金额度必须大于0"), 3);
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    // The amount goes before the session's columns.
    auto p = std::make_shared<AxCashProductWithdrawPacket>();
    p->setOfcashBalance(axReadAmount(amountField_->text(), 3).normalised);
    stamp(*p);
    confirmMoney(std::make_unique<AxMoneyRequest>(p), QStringLiteral("交易确认"),
                 {{QStringLiteral("修改预留资金"), QStringLiteral("ofcash_balance")}});
}

void AxPreserveFundSettingPage::placed(const AxMoneyOutcome&)
{
    amountField_->setText(QString());
    if (!isHidden() && window())
        sendRequestForPreserveFund();
}

void AxPreserveFundSettingPage::moneyFailed(const AxMoneyOutcome& o)
{
    AxCashFormPage::moneyFailed(o);
    if (o.unknown() && !isHidden() && window())
        sendRequestForPreserveFund();
}

// --- fast withdrawal ---------------------------------------------------------------------------

QObject* AxCashFastWithdrawPage::createCashFastWithdrawPage(const QVariant&) { return new AxCashFastWithdrawPage(cashSmallFrame()); }

AxCashFastWithdrawPage::AxCashFastWithdrawPage(const axp::Rect& frame)
    : AxCashFormPage(frame, 38, 110), shareFilter_(AxTypingRule::of(AxTypingKind::PriceOrAmount))
{
    codeField_ = inputField(QStringLiteral("请输入产品代码"));
    codeField_->setObjectName(QStringLiteral("cashFastCode"));
    // A product code is digits only (leading zeros kept): the number pad.
    codeField_->setKeyboardType(axp::KeyboardTypeNumberPad);
    codeField_->setDelegate(this);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { onCodeChanged(); }, this);
    form()->addRow(QStringLiteral("产品代码"), codeField_);
    nameLabel_ = valueLabel();
    form()->addRow(QStringLiteral("产品名称"), nameLabel_);
    shareLabel_ = valueLabel();
    shareLabel_->setObjectName(QStringLiteral("cashFastShare"));
    form()->addRow(QStringLiteral("可取现份额"), shareLabel_);
    shareField_ = inputField(QStringLiteral("请输入取现份额"));
    shareField_->setObjectName(QStringLiteral("cashFastAmount"));
    shareFilter_.apply(shareField_);
    form()->addRow(QStringLiteral("实时取现份额"), shareField_);
    if (axp::Label* l = form()->labelOf(shareField_)) {
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumFontSize(10);
    }
    confirmButton_ = actionButton(QStringLiteral("实时取现"),
                                  axp::Rect(10, form()->frame().y() + form()->contentHeight() + 12, frame.width() - 20, 40));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);

    onProductLookUp(
        [this] {
            // A new product, or none: nothing of the previous one can be withdrawn.
            fundCompany_.clear();
            nameLabel_->setText(QString());
            shareLabel_->setText(QString());
        },
        [this](const QMap<QString, QString>& row) {
            nameLabel_->setText(row.value(QStringLiteral("fund_name")));
            fundCompany_ = row.value(QStringLiteral("fund_company"));
            auto q = stamped<AxCashRedeemableQuery>();
            q->setFundCode(productAsked());
            q->setFundCompany(fundCompany_);
            query(q, kShareSender);
        });
    keyed(kShareSender, [this] { return productKey(); }, [this](AxTablePacket& a) {
        shareLabel_->setText(rowsOf(a).value(0).value(QStringLiteral("enable_sell")));
    }).clears([this] { shareLabel_->setText(QString()); });
    keyed(kAgreementSender, [] { return clientKey(); }, [this](AxTablePacket& a) {
        const auto rows = rowsOf(a);
        agreementAnswered(std::any_of(rows.cbegin(), rows.cend(), [](const QMap<QString, QString>& row) {
            return row.value(QStringLiteral("agree_type")) == QLatin1String("m");
        }));
    });
}

void AxCashFastWithdrawPage::onCodeChanged()
{
    QString text = codeField_->text();
    if (text.size() < 6) {
        // A code not finished names no product: nothing of the last one stays beside it.
        if (!productAsked().isEmpty() || !fundCompany_.isEmpty() || !nameLabel_->text().isEmpty()) {
            AxMoneyLifecycle::sharedManager().withdraw(this);
            forgetProduct();
            fundCompany_.clear();
            nameLabel_->setText(QString());
            shareLabel_->setText(QString());
            refreshAnswers();
        }
        return;
    }
    if (text.size() > 6)
        codeField_->setText(text = text.left(6));
    codeField_->resignFirstResponder();
    if (text == productAsked())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    lookUpProduct(text);
}

bool AxCashFastWithdrawPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange,
                                                                                     const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

bool AxCashFastWithdrawPage::formIsSound() const
{
    AxFormValidators checks;
    checks.add([this] { return !codeField_->text().isEmpty(); }, QStringLiteral("产品代码不能为空！"));
    // A code not finished is no product to look up yet.
    checks.add([this] { return codeField_->text().size() == 6; }, QStringLiteral("请输入完整的产品代码！"));
    checks.add([this] { return !fundCompany_.isEmpty() && productAsked() == codeField_->text(); }, QStringLiteral("基金代码表记录不存在"));
    checks.add([this] { return axReadAmount(shareField_->text(), 3).kind != AxAmount::Zero; }, QStringLiteral("实时取现份额不能为0！"));
    checks.addAmount(shareField_, QStringLiteral("实时取现份额不能为空！"), QStringLiteral("实时取现份额不合法！"), 3);
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return false;
    }
    return true;
}

void AxCashFastWithdrawPage::confirmButtonPressed()
{
    endEditing(true);
    if (agreementAsked_ || !formIsSound())
        return;
    // The withdrawal is the service of its agreement: the counter's record of the agreement
    // is asked first, and an unsigned one refuses the withdrawal before anything is confirmed.
    auto q = stamped<AxCashProtocolSignQuery>();
    q->setAgreeType(QStringLiteral("m"));
    agreementAsked_ = true;
    query(q, kAgreementSender);
}

void AxCashFastWithdrawPage::agreementAnswered(bool signedAgreement)
{
    agreementAsked_ = false;
    if (!signedAgreement) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("您尚未签署快速取现协议，请先在“快速取现协议”中签署"));
        return;
    }
    // The form as it is now: what the confirmation shows is what is sent.
    if (!formIsSound())
        return;
    auto p = std::make_shared<AxFundQuickTakePacket>();
    p->setFundCode(codeField_->text());
    p->setFundCompany(fundCompany_);
    p->setEntrustAmount(axReadAmount(shareField_->text(), 3).normalised);
    stamp(*p);
    AxMoneyContext context;
    context.security = codeField_->text();
    context.shown.insert(QStringLiteral("fund_name"), nameLabel_->text());
    const bool asked = confirmMoney(std::make_unique<AxMoneyRequest>(p, std::move(context)), QStringLiteral("交易确认"),
                                    {{QStringLiteral("产品代码"), QStringLiteral("fund_code")},
                                     {QStringLiteral("产品名称"), QStringLiteral("fund_name")},
                                     {QStringLiteral("实时取现份额"), QStringLiteral("entrust_amount")}},
                                    [page = QPointer<AxCashFastWithdrawPage>(this)] {
                                        if (page)
                                            page->confirmButton_->setEnabled(true);
                                    });
    if (asked)
        confirmButton_->setEnabled(false);
}

QString AxCashFastWithdrawPage::placedText(const AxMoneyOutcome& o) const
{
    return o.number.isEmpty() ? QStringLiteral("委托请求已提交") : QStringLiteral("委托请求已提交，委托编号：%1").arg(o.number);
}

void AxCashFastWithdrawPage::moneyFailed(const AxMoneyOutcome& o)
{
    if (o.unknown()) {
        shareField_->setText(QString());
        shareLabel_->setText(QString());
        if (!productAsked().isEmpty() && !isHidden() && window())
            lookUpProduct(productAsked());
    }
    AxCashFormPage::moneyFailed(o);
}

void AxCashFastWithdrawPage::placed(const AxMoneyOutcome&)
{
    codeField_->setText(QString());
    nameLabel_->setText(QString());
    shareLabel_->setText(QString());
    shareField_->setText(QString());
    forgetProduct();
    fundCompany_.clear();
    confirmButton_->setEnabled(true);
}

// --- fast-withdrawal agreement -----------------------------------------------------------------

QObject* AxFastWithDrawProtocolPage::createFastWithdrawProtocolPage(const QVariant&)
{
    auto* page = new AxFastWithDrawProtocolPage(cashSmallFrame());
    page->setTitle(AxFunctionConfig::getMainFunctionNameWithFunctionID(QStringLiteral("1-21-17-11")).value_or(QStringLiteral("快速取现协议")));
    return page;
}

AxFastWithDrawProtocolPage::AxFastWithDrawProtocolPage(const axp::Rect& frame) : AxCashFormPage(frame)
{
    form()->setHidden(true);
    const qreal w = frame.width();
    auto* hint = new axp::Label(axp::Rect(10, 15, 80, 24), this);
    hint->setFont(axp::Font::systemFont(15));
    hint->setText(QStringLiteral("签署状态:"));
    status_ = new axp::Label(axp::Rect(90, 15, w - 100, 24), this);
    status_->setFont(axp::Font::systemFont(15));
    status_->setObjectName(QStringLiteral("cashAgreementStatus"));
    const QString setting = AxConfigration::readConfigWithKey(QStringLiteral("cash_register_protocol_content")).toString();
    link_ = new AxUnderlineButton(axp::Rect(10, 50, w - 20, 22), this);
    link_->setTitle(setting.split(QLatin1Char(';')).value(0));
    link_->setTitleColor(Qt::blue);
    link_->titleLabel()->setFont(axp::Font::systemFont(14));
    link_->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { underlineBtnClick(); }, this);
    const qreal h = axp::sizeOfText(kWithdrawConsent, axp::Font::systemFont(12), 275, axp::LineBreakMode::CharWrap).height();
    link_->setHidden(link_->currentTitle().isEmpty());
    // An agreement with an address is accepted only once its text has loaded.
    reads_.reset(setting.split(QLatin1Char(';')).value(1).trimmed().isEmpty() ? 0 : 1);
    box_ = new AxCheckBoxWidgets(axp::Rect(10, 85, w - 20, std::max<qreal>(h, 54)), this);
    box_->setTitle(kWithdrawConsent);
    box_->titleLabel()->setNumberOfLines(0);
    box_->setTitleColor(Qt::black);
    box_->titleLabel()->setFont(axp::Font::systemFont(12));
    box_->setDeletegate(this);
    confirm_ = actionButton(QStringLiteral("开通权限"), axp::Rect(10, box_->frame().bottom() + 20, w - 20, 40));
    confirm_->setEnabled(false);
    confirm_->setAlpha(0.5);
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    keyed(kStatusSender, [] { return clientKey(); }, [this](AxTablePacket& a) {
        signFlag_ = false;
        for (const auto& row : rowsOf(a))
            if (row.value(QStringLiteral("agree_type")) == QLatin1String("m")) {
                signFlag_ = true;
                break;
            }
        status_->setText(signFlag_ ? QStringLiteral("已签署") : QStringLiteral("未签署"));
        if (signFlag_) {
            confirm_->setEnabled(false);
            confirm_->setAlpha(0.5);
        } else if (std::exchange(statusWithdrawn_, false)) {
            onCheckBoxClick(box_); // the button as the box has it again
        }
    });
}

void AxFastWithDrawProtocolPage::componentDidDisplay() { sendStatusQuery(); }

void AxFastWithDrawProtocolPage::sendStatusQuery()
{
    auto q = stamped<AxCashProtocolSignQuery>();
    q->setAgreeType(QStringLiteral("m"));
    query(q, kStatusSender);
}

std::optional<AxMoneyRequest::List> AxFastWithDrawProtocolPage::pageList() const
{
    return AxMoneyRequest::List{103, 271, {{QStringLiteral("agree_type"), QStringLiteral("m")}}};
}

void AxFastWithDrawProtocolPage::moneyFailed(const AxMoneyOutcome& o)
{
    AxCashFormPage::moneyFailed(o);
    if (!o.unknown())
        return;
    // The agreement may be signed: neither status nor button is shown until the counter's
    // status has answered.
    statusWithdrawn_ = true;
    status_->setText(QString());
    confirm_->setEnabled(false);
    confirm_->setAlpha(0.5);
}

void AxFastWithDrawProtocolPage::moneyListDidAnswer(const AxMoneyFunction&)
{
    if (statusWithdrawn_)
        sendStatusQuery();
}

void AxFastWithDrawProtocolPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box->isChecked() && !reads_.allRead()) {
        box->setIsChecked(false);
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先阅读%1").arg(link_->currentTitle()));
    }
    confirm_->setEnabled(box->isChecked() && !signFlag_);
    // A button that cannot be tapped looks so.
    confirm_->setAlpha(confirm_->isEnabled() ? 1.0 : 0.5);
}

void AxFastWithDrawProtocolPage::confirmPressed()
{
    if (signFlag_ || !box_->isChecked() || !reads_.allRead())
        return;
    auto p = stamped<AxCashEcontactSignPacket>();
    p->setAgreeType(QStringLiteral("m"));
    AxMoneyContext context;
    context.shown.insert(QStringLiteral("agree_type"), QStringLiteral("快速取现协议"));
    confirmMoney(std::make_unique<AxMoneyRequest>(p, std::move(context)), QStringLiteral("交易确认"),
                 {{QStringLiteral("签署协议"), QStringLiteral("agree_type")}});
}

void AxFastWithDrawProtocolPage::placed(const AxMoneyOutcome&)
{
    signFlag_ = true;
    status_->setText(QStringLiteral("已签署"));
    confirm_->setEnabled(false);
    confirm_->setAlpha(0.5);
}

void AxFastWithDrawProtocolPage::underlineBtnClick()
{
    const QStringList parts = AxConfigration::readConfigWithKey(QStringLiteral("cash_register_protocol_content")).toString().split(QLatin1Char(';'));
    // Without an address there is nothing to open.
    if (parts.size() < 2 || parts[1].trimmed().isEmpty())
        return;
    // Read in the client; a consent given while the text has not loaded is taken back.
    reads_.open(0, link_->currentTitle(), parts[1].trimmed(), this, [this] {
        if (box_->isChecked() && !reads_.allRead())
            box_->setIsChecked(false);
        confirm_->setEnabled(box_->isChecked() && reads_.allRead() && !signFlag_);
        confirm_->setAlpha(confirm_->isEnabled() ? 1.0 : 0.5);
    });
}

} // namespace ax
