#include "trade/listedfund_cash/AxCashRegisterPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/listedfund_cash/AxCashProductPackets.h"
#include "widgets/button/AxLinkWidgets.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxCashRegisterPage, "createCashRegisterPage:", &AxCashRegisterPage::createCashRegisterPage);
AX_REGISTER_FACTORY(AxCashRegisterPage, "createCashRedeemPage:", &AxCashRegisterPage::createCashRedeemPage);
AX_REGISTER_FACTORY(AxCashRegisterPage, "createCashModifyPage:", &AxCashRegisterPage::createCashModifyPage);

namespace {

constexpr unsigned kRegisterMode = 1u << 0, kRedeemMode = 1u << 1, kModifyMode = 1u << 2;
const QString kAgreementConsent = QStringLiteral(
    "本人确认已阅读并理解上述所有协议,具有相应的风险承受能力，充分了解并自愿接受所选择的服务内容和该服务所对应的收费标准。");

axp::Rect cashRegisterFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

} // namespace

QObject* AxCashRegisterPage::createCashRegisterPage(const QVariant&) { return new AxCashRegisterPage(cashRegisterFrame(), 0); }
QObject* AxCashRegisterPage::createCashRedeemPage(const QVariant&) { return new AxCashRegisterPage(cashRegisterFrame(), 1); }
QObject* AxCashRegisterPage::createCashModifyPage(const QVariant& param)
{
    auto* page = new AxCashRegisterPage(cashRegisterFrame(), 2, param.toMap());
    page->setTitle(QStringLiteral("现金产品修改"));
    return page;
}

AxCashRegisterPage::AxCashRegisterPage(const axp::Rect& frame, int pageType, const QVariantMap& params)
    : AxCashFormPage(frame), pageType_(pageType), params_(params), amountFilter_(AxTypingRule::of(AxTypingKind::CashShares))
{
    AxFormView* f = form();
    codeField_ = inputField(QStringLiteral("请输入产品代码"));
    codeField_->setObjectName(QStringLiteral("cashCode"));
    codeField_->setDelegate(this);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { onCodeChanged(); }, this);
    f->addRow(QStringLiteral("产品代码"), codeField_, kRegisterMode | kRedeemMode);
    auto* codeText = valueLabel();
    codeText->setText(params_.value(QStringLiteral("fund_code")).toString());
    f->addRow(QStringLiteral("产品代码"), codeText, kModifyMode);
    dropDown_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(codeField_->frame().width() - 30, 0, 30, 30), codeField_);
    dropDown_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("accounttype_right")));
    dropDown_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showCodePicker(); }, this);
    nameLabel_ = valueLabel();
    const QString rowName = params_.value(QStringLiteral("fund_name")).toString();
    nameLabel_->setText(rowName);
    f->addRow(QStringLiteral("产品名称"), nameLabel_, rowName.isEmpty() ? (kRegisterMode | kRedeemMode) : 0u);
    redeemableLabel_ = valueLabel();
    f->addRow(QStringLiteral("可赎数量"), redeemableLabel_, kRedeemMode);
    amountField_ = inputField(pageType_ == 1 ? QStringLiteral("请输入赎回数量") : QStringLiteral("请输入保留金额"));
    amountField_->setObjectName(QStringLiteral("cashAmount"));
    amountFilter_.apply(amountField_);
    f->addRow(pageType_ == 1 ? QStringLiteral("赎回数量") : QStringLiteral("保留金额"), amountField_);
    statusField_ = pickerField();
    statusField_->setObjectName(QStringLiteral("cashStatus"));
    statusField_->setDelegate(this);
    if (pageType_ == 1)
        statusField_->setEnabled(false);
    else {
        auto* drop = new axp::Button(axp::ButtonType::Custom, axp::Rect(statusField_->frame().width() - 30, 0, 30, 30), statusField_);
        drop->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
        drop->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showStatusPicker(); }, this);
    }
    if (pageType_ == 2)
        statusField_->setText(AxCashStatus::registerText(params_.value(QStringLiteral("ofcash_status")).toString()));
    f->addRow(QStringLiteral("产品状态"), statusField_);
    f->setMode(pageType_);
    confirmButton_ = actionButton(QStringLiteral("确定"), axp::Rect(10, 12 + f->contentHeight() + 10, frame.width() - 20, 40));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    if (pageType_ == 0)
        buildAgreement();

    keyed(kListSender, [] { return AxFormKey{{AxFormKey::Client, sessionClientId()}}; }, [this](AxTablePacket& a) {
        codes_.clear();
        for (const auto& row : rowsOf(a))
            if (const QString c = row.value(QStringLiteral("fund_code")); !c.isEmpty() && !codes_.contains(c))
                codes_ << c;
        if (!codes_.isEmpty() && codeField_->text().isEmpty())
            chooseCode(codes_.first());
    });
    onProductLookUp(
        [this] {
            // A new product, or none: the previous one's values are not its.
            fundCompany_.clear();
            contractNo_.clear();
            nameLabel_->setText(QString());
            redeemableLabel_->setText(QString());
        },
        [this](const QMap<QString, QString>& row) {
            nameLabel_->setText(row.value(QStringLiteral("fund_name")));
            // The product's status stands in the field, so that the status picker opens on it
            // (an empty field opened it on "暂停", which a bare "确定" then registered).
            if (pageType_ != 2)
                statusField_->setText(row.value(QStringLiteral("status_name")));
            fundCompany_ = row.value(QStringLiteral("fund_company"));
            if (pageType_ == 1) {
                auto reg = stamped<AxCashProductRegQuery>();
                reg->setFundCompany(fundCompany_);
                reg->setFundCode(productAsked());
                query(reg, kRegQuerySender);
                auto can = stamped<AxCashRedeemableQuery>();
                can->setFundCode(productAsked());
                can->setFundCompany(fundCompany_);
                query(can, kRedeemableSender);
            }
        });
    // The contract number and the redeemable quantity are the product's asked: another
    // product's late answer is dropped.
    keyed(kRegQuerySender, [this] { return productKey(); }, [this](AxTablePacket& a) {
        const QMap<QString, QString> row = rowsOf(a).value(0);
        const QString code = row.value(QStringLiteral("fund_code"));
        contractNo_ = code.isEmpty() || code == productAsked() ? row.value(QStringLiteral("entrust_no")) : QString();
    }).clears([this] { contractNo_.clear(); });
    keyed(kRedeemableSender, [this] { return productKey(); }, [this](AxTablePacket& a) {
        redeemableLabel_->setText(rowsOf(a).value(0).value(QStringLiteral("enable_sell")));
    }).clears([this] { redeemableLabel_->setText(QString()); });
}

void AxCashRegisterPage::buildAgreement()
{
    const QString setting = AxConfigration::readConfigWithKey(QStringLiteral("cash_register_protocol_content")).toString();
    judgeConfirm_ = setting.trimmed().isEmpty();
    if (judgeConfirm_)
        return;
    qreal y = confirmButton_->frame().y();
    const qreal w = frame().width();
    for (const QString& piece : setting.split(QLatin1Char(','))) {
        const QStringList parts = piece.split(QLatin1Char(';'));
        if (parts.size() != 2)
            continue;
        auto* link = new AxUnderlineButton(axp::Rect(10, y, w - 20, 20), this);
        link->setTitle(parts[0]);
        link->setTitleColor(Qt::blue);
        link->titleLabel()->setFont(axp::Font::systemFont(14));
        link->setTag(1001 + int(links_.size()));
        const int index = int(links_.size());
        link->addTarget(axp::ControlEventTouchUpInside, [this, index](axp::Control*) { openLink(index); }, this);
        links_ << link;
        linkAddresses_ << parts[1];
        y += 30;
    }
    reads_.reset(int(links_.size()));
    const qreal textHeight = axp::sizeOfText(kAgreementConsent, axp::Font::systemFont(12), 275, axp::LineBreakMode::CharWrap).height();
    consentBox_ = new AxCheckBoxWidgets(axp::Rect(10, y, w - 20, std::max<qreal>(textHeight, 54)), this);
    consentBox_->setTitle(kAgreementConsent);
    consentBox_->titleLabel()->setNumberOfLines(0);
    consentBox_->setTitleColor(Qt::black);
    consentBox_->titleLabel()->setFont(axp::Font::systemFont(12));
    consentBox_->setDeletegate(this);
    confirmButton_->setFrame(axp::Rect(10, consentBox_->frame().bottom() + 10, w - 20, 40));
}

void AxCashRegisterPage::openLink(int index)
{
    if (index < 0 || index >= links_.size())
        return;
    // Read in the client; a consent given while a text has not loaded is taken back.
    reads_.open(index, links_[index]->currentTitle(), linkAddresses_[index].trimmed(), this, [this] {
        if (consentBox_ && consentBox_->isChecked() && !reads_.allRead())
            consentBox_->setIsChecked(false);
        judgeConfirm_ = consentBox_ && consentBox_->isChecked() && reads_.allRead();
    });
}

void AxCashRegisterPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box->isChecked() && !reads_.allRead()) {
        box->setIsChecked(false);
        for (int i = 0; i < links_.size(); ++i)
            if (!reads_.isRead(i)) {
                AxConfigrationHelpers::MessageBox(QStringLiteral("请先阅读%1").arg(links_[i]->currentTitle()));
                break;
            }
    }
    judgeConfirm_ = box->isChecked() && reads_.allRead();
}

void AxCashRegisterPage::componentDidDisplay()
{
    dropDown_->setHidden(pageType_ == 2);
    // The modify mode works on its row alone.
    if (pageType_ == 2)
        return;
    auto list = stamped<AxFundQuoteQuery>();
    list->setOfundType(QStringLiteral("m"));
    query(list, kListSender);
}

void AxCashRegisterPage::chooseCode(const QString& code)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    codeField_->setText(code);
    sendInfo(code);
}

void AxCashRegisterPage::sendInfo(const QString& code) { lookUpProduct(code); }

void AxCashRegisterPage::onCodeChanged()
{
    QString text = codeField_->text();
    if (text.size() < 6)
        return;
    if (text.size() > 6)
        codeField_->setText(text = text.left(6));
    codeField_->resignFirstResponder();
    if (text != productAsked())
        sendInfo(text);
}

bool AxCashRegisterPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field == statusField_) {
        showStatusPicker();
        return false;
    }
    AxMoneyLifecycle::sharedManager().withdraw(this);
    return true;
}

bool AxCashRegisterPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange,
                                                                                 const QString& text)
{
    if (field != codeField_)
        return true;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

void AxCashRegisterPage::showCodePicker()
{
    endEditing(true);
    if (codes_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("您没有相关产品代码"));
        return;
    }
    sheetKind_ = 1;
    sheet_ = AxPickerViewSheet::showOneColumn(codes_, std::max<qsizetype>(0, codes_.indexOf(codeField_->text())),
                                              QStringLiteral("代码选择"), this);
}

void AxCashRegisterPage::showStatusPicker()
{
    if (pageType_ == 1 || sheet_)
        return;
    endEditing(true);
    sheetKind_ = 2;
    sheet_ = AxPickerViewSheet::showOneColumn({QStringLiteral("正常开放"), QStringLiteral("暂停")},
                                              statusField_->text() == QStringLiteral("正常开放") ? 0 : 1, QString(), this);
}

bool AxCashRegisterPage::onSheetDidDone()
{
    auto* picker = sheet_ ? dynamic_cast<AxPickerView*>(sheet_->currentView()) : nullptr;
    const int row = picker ? int(picker->currentrow()) : -1;
    if (sheetKind_ == 1 && row >= 0 && row < codes_.size()) {
        chooseCode(codes_[row]);
    } else if (sheetKind_ == 2) {
        if (row == 0 || row == 1) {
            AxMoneyLifecycle::sharedManager().withdraw(this);
            statusField_->setText(row == 0 ? QStringLiteral("正常开放") : QStringLiteral("暂停"));
        } else {
            AxConfigrationHelpers::MessageBox(QStringLiteral("您没有相关产品状态"));
        }
    }
    sheetKind_ = 0;
    return true;
}

void AxCashRegisterPage::confirmPressed()
{
    endEditing(true);
    const QString amountEmpty = pageType_ == 1 ? QStringLiteral("赎回数量不能为空！") : QStringLiteral("保留金额不能为空！");
    const QString amountBad = pageType_ == 1 ? QStringLiteral("赎回数量必须大于0！") : QStringLiteral("保留金额必须大于0！");
    AxFormValidators checks;
    if (pageType_ != 2)
        checks.add([this] { return !codeField_->text().isEmpty(); }, QStringLiteral("产品代码不能为空！"));
    checks.addAmount(amountField_, amountEmpty, amountBad, 9);
    checks.add([this] { return !statusField_->text().isEmpty(); }, QStringLiteral("产品状态不能为空！"));
    if (pageType_ != 2)
        checks.add([this] { return !fundCompany_.isEmpty() && productAsked() == codeField_->text(); },
                   QStringLiteral("基金代码表记录不存在"));
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    if (pageType_ == 0 && (!judgeConfirm_ || !reads_.allRead())) {
        (new axp::AlertView(QStringLiteral("提示"), QStringLiteral("请阅读协议并同意协议"), nullptr, QStringLiteral("确定"), {}))->show();
        return;
    }
    const QString amount = axReadAmount(amountField_->text(), 9).normalised;
    std::optional<QString> status;
    if (pageType_ != 1) {
        status = AxCashStatus::codeOfChoice(statusField_->text());
        if (!status) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("您没有相关产品状态"));
            return;
        }
    }
    std::shared_ptr<AxTablePacket> packet;
    QList<AxConfirmLine> lines{{QStringLiteral("产品代码"), QStringLiteral("fund_code")}};
    AxMoneyContext context;
    context.shown.insert(QStringLiteral("fund_name"), nameLabel_->text());
    if (status)
        context.shown.insert(QStringLiteral("ofcash_status"), statusField_->text());
    if (pageType_ == 0) {
        auto p = stamped<AxCashProductRegPacket>();
        p->setFundCompany(fundCompany_);
        p->setFundCode(codeField_->text());
        p->setOfcashBalance(amount);
        p->setOfcashStatus(*status);
        lines << AxConfirmLine{QStringLiteral("产品名称"), QStringLiteral("fund_name")}
              << AxConfirmLine{QStringLiteral("保留金额"), QStringLiteral("ofcash_balance")}
              << AxConfirmLine{QStringLiteral("产品状态"), QStringLiteral("ofcash_status")};
        packet = p;
    } else if (pageType_ == 1) {
        // A redemption carries no status: the confirmation names none.
        auto p = stamped<AxCashProductRedeemPacket>();
        p->setFundCode(codeField_->text());
        p->setFundCompany(fundCompany_);
        p->setEntrustAmount(amount);
        p->setEntrustNo(contractNo_);
        lines << AxConfirmLine{QStringLiteral("产品名称"), QStringLiteral("fund_name")}
              << AxConfirmLine{QStringLiteral("赎回数量"), QStringLiteral("entrust_amount")};
        packet = p;
    } else {
        auto p = stamped<AxCashProductInfoEditPacket>();
        const QString code = params_.value(QStringLiteral("fund_code")).toString();
        p->setFundCode(code);
        for (const char* key : {"fund_company", "stock_account", "trans_account"})
            if (const QString v = params_.value(QString::fromLatin1(key)).toString(); !v.isEmpty())
                p->insertValue(v, QString::fromLatin1(key));
        p->setOfcashBalance(amount);
        p->setOfcashStatus(*status);
        lines << AxConfirmLine{QStringLiteral("保留金额"), QStringLiteral("ofcash_balance")}
              << AxConfirmLine{QStringLiteral("产品状态"), QStringLiteral("ofcash_status")};
        packet = p;
    }
    confirmMoney(std::make_unique<AxMoneyRequest>(packet, std::move(context)), QStringLiteral("提示"), lines);
}

QString AxCashRegisterPage::placedText(const AxMoneyOutcome& o) const
{
    const QString done =
        pageType_ == 0 ? QStringLiteral("登记成功") : pageType_ == 1 ? QStringLiteral("委托成功") : QStringLiteral("修改成功");
    // The counter's number of what was placed, as the customer may be asked for it.
    const QStringList numbers = o.numbers();
    if (numbers.isEmpty() || !o.function)
        return done;
    return done + QStringLiteral("，") + AxMoneyFunctions::numberLabel(*o.function) + QStringLiteral("：") + numbers.first();
}

void AxCashRegisterPage::placed(const AxMoneyOutcome&)
{
    if (pageType_ != 2)
        reset();
}

void AxCashRegisterPage::moneyFailed(const AxMoneyOutcome& o)
{
    if (o.unknown() && pageType_ == 1) {
        amountField_->setText(QString());
        redeemableLabel_->setText(QString());
        if (!productAsked().isEmpty() && !isHidden() && window())
            lookUpProduct(productAsked());
    }
    AxCashFormPage::moneyFailed(o);
}

void AxCashRegisterPage::reset()
{
    codeField_->setText(QString());
    nameLabel_->setText(QString());
    redeemableLabel_->setText(QString());
    amountField_->setText(QString());
    statusField_->setText(QString());
    // What was consented to went with the registration: the next one is consented anew.
    if (consentBox_)
        consentBox_->setIsChecked(false);
    forgetProduct();
}

} // namespace ax
