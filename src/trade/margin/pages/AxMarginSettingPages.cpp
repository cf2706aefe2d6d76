#include "trade/margin/pages/AxMarginSettingPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/margin/protocol/AxMarginLoginPackets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginRepaidTypeSetPage, "createAxMarginRepaidTypeSetPage:",
                    &AxMarginRepaidTypeSetPage::createAxMarginRepaidTypeSetPage);
AX_REGISTER_FACTORY(AxMarginLineAdjustmentApplyPage, "createAxMarginLineAdjustmentApplyPage:",
                    &AxMarginLineAdjustmentApplyPage::createAxMarginLineAdjustmentApplyPage);

namespace {

constexpr int kConfirmTag = 1000;

axp::Rect pageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

} // namespace

// --- the shared application form ------------------------------------------------------------

AxMarginApplyPage::AxMarginApplyPage(const axp::Rect& frame, std::initializer_list<Kind> kinds, const QString& kindHint,
                                     const QString& pickerTitle, qreal buttonsY)
    : AxViewPage(frame), kinds_(kinds), pickerTitle_(pickerTitle)
{
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : QColor(0xf3, 0xf3, 0xf4));
    hintLabel(20, kindHint);
    kindField_ = inputField(20);
    kindField_->setObjectName(QStringLiteral("marginKind"));
    kindField_->setFont(axp::Font::systemFont(13));
    // The longest kind ("按合约开仓日期,全部偿还负债") is drawn whole in the field.
    kindField_->setAdjustsFontSizeToFitWidth(true);
    kindField_->setMinimumFontSize(9);
    const qreal w = frame.width();
    auto button = [&](qreal x, const QString& title, const char* image, const QColor& colour) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(x, buttonsY, (w - 20) / 2, 30), this);
        b->setTitle(title);
        b->setTitleColor(colour);
        b->titleLabel()->setFont(axp::Font::systemFont(16));
        const axp::Image img = AxConfigrationHelpers::getImgFile(QString::fromLatin1(image));
        b->setBackgroundImage(img);
        if (img.isNull())
            b->setBackgroundColor(colour == QColor(Qt::white) ? QColor(0xc8, 0x0d, 0x17) : QColor(0xdd, 0xdd, 0xdd));
        return b;
    };
    button(4, QStringLiteral("提交"), "trade_btn_buy", Qt::white)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { sureButtonPressed(); }, this);
    button(w / 2 + 6, QStringLiteral("重置"), "trade_btn_clear", Qt::black)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    generateOption();
}

AxMarginApplyPage::~AxMarginApplyPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

axp::Label* AxMarginApplyPage::hintLabel(qreal y, const QString& text)
{
    auto* l = new axp::Label(axp::Rect(12, y, 120, 21), this);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(17));
    l->setAdjustsFontSizeToFitWidth(true);
    l->setText(text);
    return l;
}

axp::TextField* AxMarginApplyPage::inputField(qreal y)
{
    auto* f = new axp::TextField(axp::Rect(137, y, frame().width() - 149, 26), this);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setDelegate(this);
    return f;
}

void AxMarginApplyPage::generateOption()
{
    optionArray_.clear();
    for (const Kind& k : kinds_)
        optionArray_.append(AxKeyTitleObject(QString::fromLatin1(k.key), QString::fromUtf8(k.title)));
    chooseKind(0);
}

void AxMarginApplyPage::chooseKind(int index)
{
    // Another kind under the open confirmation: what it showed is not sent.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    optionIndex_ = index >= 0 && index < optionArray_.size() ? index : 0;
    kindField_->setText(optionArray_.value(optionIndex_).title());
}

QString AxMarginApplyPage::kindTitle(const QString& key) const
{
    for (const AxKeyTitleObject& k : optionArray_)
        if (k.key() == key)
            return k.title();
    return QString();
}

QString AxMarginApplyPage::chosenKey() const
{
    const QString key = optionArray_.value(optionIndex_).key();
    return key.isEmpty() ? QStringLiteral("0") : key;
}

void AxMarginApplyPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    pending_ = false;
}

bool AxMarginApplyPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != kindField_)
        return true;
    endEditing(true);
    showKindPicker();
    return false;
}

void AxMarginApplyPage::showKindPicker()
{
    if (sheet_)
        return;
    QStringList titles;
    for (const AxKeyTitleObject& k : optionArray_)
        titles << k.title();
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(titles);
    picker->reloadAllComponents();
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(pickerTitle_);
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    picker->selectRow(optionIndex_, 0, false);
}

bool AxMarginApplyPage::onSheetDidDone()
{
    chooseKind(picker_ ? int(picker_->currentrow()) : 0);
    return true;
}

void AxMarginApplyPage::sureButtonPressed()
{
    endEditing(true);
    if (pending_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a second tap: the application is being confirmed or answered
    if (const QString problem = checkInput(); !problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem);
        return;
    }
    std::shared_ptr<AxTablePacket> p = applyRequest();
    if (!p)
        return;
    // What is confirmed is the request that will be sent.
    const QString text = confirmText(*p);
    if (AxMoneyFunctions::find(p->getSubSystemNo(), p->getFunctionId())) {
        AxMoneyConfirmation confirmation;
        confirmation.title = QStringLiteral("确认");
        confirmation.message = text;
        auto request = std::make_unique<AxMoneyRequest>(p);
        if (const QString column = kindColumn(); !column.isEmpty())
            request->context().shown.insert(column, kindTitle(request->value(column)));
        AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
        return;
    }
    confirming_ = p;
    auto* alert = new axp::AlertView(QStringLiteral("确认"), text, this, QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
    alert->setTag(kConfirmTag);
    alert->show();
    if (!alert->isVisible()) {
        confirming_.reset();
        delete alert;
    }
}

void AxMarginApplyPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() != kConfirmTag)
        return;
    std::shared_ptr<AxTablePacket> p = std::move(confirming_);
    confirming_.reset();
    if (index != 0 || pending_ || !p)
        return;
    pending_ = true;
    send(p, kApplySender);
}

bool AxMarginApplyPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Applied, or found applied once the list was asked.
    if (o.placed())
        applied();
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, o.placed() && !o.resolved ? successText() : QString());
    return true;
}

void AxMarginApplyPage::send(const std::shared_ptr<AxTablePacket>& p, int sender)
{
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    if (!answers_.declared(sender))
        answers_.declare(sender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(ev, sender, this);
}

bool AxMarginApplyPage::onNetResponse(AxNetEvent& event)
{
    if (!answers_.take(event))
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (event.getSenderId() != kApplySender) {
        if (verdict.transportFailure || (!verdict.success && event.getMessageBody() == nullptr))
            AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        else
            otherAnswer(event);
        return true;
    }
    pending_ = false;
    if (!verdict.success) {
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return true;
    }
    AxConfigrationHelpers::MessageBox(successText());
    applied();
    return true;
}

// --- repayment mode -------------------------------------------------------------------------

QObject* AxMarginRepaidTypeSetPage::createAxMarginRepaidTypeSetPage(const QVariant&)
{
    return new AxMarginRepaidTypeSetPage(pageFrame());
}

AxMarginRepaidTypeSetPage::AxMarginRepaidTypeSetPage(const axp::Rect& frame)
    : AxMarginApplyPage(frame,
                        {{"1", "按合约开仓日期,全部偿还负债"}, {"2", "本证券优先,全部偿还负债"}, {"3", "仅偿还本证券负债"}},
                        QStringLiteral("偿还模式"), QStringLiteral("选择偿还模式类型"), 460)
{
    setTitle(QStringLiteral("融资还款模式设置"));
    // The description scrolls between the kind and the buttons: it is longer than the
    // room on a small screen.
    auto* scroll = new axp::ScrollView(axp::Rect(0, 56, frame.width(), 396), this);
    scroll->setObjectName(QStringLiteral("repaidTypeText"));
    scroll->setBackgroundColor(Qt::transparent);
    auto* text = new axp::Label(axp::Rect(12, 0, frame.width() - 24, 396), scroll);
    text->setBackgroundColor(Qt::transparent);
    text->setFont(axp::Font::systemFont(13));
    text->setNumberOfLines(0);
    text->setText(QStringLiteral(
        "1——按合约开仓日期，全部偿还负债\n优点：偿还最先开仓的合约负债，减少合约超期发生的可能性；\n"
        "缺点：多只证券的融资和还款交叉进行，不容易计算盈亏。\n\n2——本证券优先，全部偿还负债\n"
        "卖券还款所得金额将优先偿还本证券的负债，偿还完本证券负债后的剩余金额将按时间顺序偿还其他负债，"
        "偿还完所有负债后的剩余金额将归还到资金余额。\n优点：容易计算单只证券的盈亏；\n"
        "缺点：如果最早开仓的合约负债的证券长期持有，容易合约超期。\n\n3——仅偿还本证券负债\n"
        "卖券还款所得金额将偿还本证券的负债，偿还完本证券负债后的剩余金额将归还到资金余额。\n"
        "优点：有利于计算单只证券的盈亏情况；\n"
        "缺点：如果某只证券亏损或其他原因造成卖出所有证券后合约负债未被全部偿还，将不能通过卖券还款其他证券来偿还负债，"
        "只能使用现金还款，极易产生合约超期。"));
    const double height = std::max(396.0, text->sizeThatFits(axp::Size(frame.width() - 24, 100000)).height() + 8);
    text->setFrame(axp::Rect(12, 0, frame.width() - 24, height));
    scroll->setContentSize(axp::Size(frame.width(), height));
    descriptionLabel_ = text;
}

QString AxMarginRepaidTypeSetPage::confirmText(const AxTablePacket& request) const
{
    const QString key = request.bizTable().getString(QStringLiteral("repaid_type")).value_or(QString());
    return QStringLiteral("偿还模式:%1\n\n您是否确认以上偿还模式？").arg(kindTitle(key));
}

std::shared_ptr<AxTablePacket> AxMarginRepaidTypeSetPage::applyRequest()
{
    auto p = axMarginStamped<AxMarginSellStockReturnModePacket>();
    p->setRepaidType(repaidType());
    return p;
}

// --- credit line ----------------------------------------------------------------------------

QObject* AxMarginLineAdjustmentApplyPage::createAxMarginLineAdjustmentApplyPage(const QVariant&)
{
    return new AxMarginLineAdjustmentApplyPage(pageFrame());
}

AxMarginLineAdjustmentApplyPage::AxMarginLineAdjustmentApplyPage(const axp::Rect& frame)
    : AxMarginApplyPage(frame, {{"0", "首次申请"}, {"2", "额度调整申请"}, {"3", "重新征信申请"}}, QStringLiteral("申请类型"),
                        QStringLiteral("选择申请类型"), 340)
{
    setTitle(QStringLiteral("融资融券额度申请"));
    hintLabel(60, QStringLiteral("融资申请额度"));
    financingField_ = inputField(60);
    hintLabel(100, QStringLiteral("融券申请额度"));
    marginField_ = inputField(100);
    for (axp::TextField* f : {financingField_, marginField_}) {
        f->setClearsOnBeginEditing(true);
        f->setKeyboardType(8);
        // A line changed under the open confirmation: what it showed is not sent.
        f->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); },
                     this);
    }
    hintLabel(140, QStringLiteral("信用额度系数："));
    ratioLabel_ = new axp::Label(axp::Rect(137, 140, frame.width() - 149, 21), this);
    ratioLabel_->setBackgroundColor(Qt::transparent);
    ratioLabel_->setText(QStringLiteral("--"));
    auto* principle = new axp::Label(axp::Rect(12, 180, frame.width() - 24, 147), this);
    principle->setBackgroundColor(Qt::transparent);
    principle->setFont(axp::Font::systemFont(14));
    principle->setNumberOfLines(0);
    principle->setText(QStringLiteral("授信原则:\n1.实际授信不超过申请额度;\n2.授信额度=信用净资产*信用额度系数（按级别不同，100%—200%)。\n"
                                      "*信用净资产：申请当日客户信用帐户中自有资金及担保证券市值之和"));
}

void AxMarginLineAdjustmentApplyPage::componentDidDisplay()
{
    generateOption();
    send(axMarginStamped<AxMarginContractQuery>(), kRatioSender);
}

void AxMarginLineAdjustmentApplyPage::resetButtonPressed()
{
    financingField_->setText(QString());
    marginField_->setText(QString());
    generateOption();
}

bool AxMarginLineAdjustmentApplyPage::acceptsAmount(const QString& current, const QString& added)
{
    for (const QChar c : added)
        if (!(c.isDigit() || c == u'.'))
            return false;
    const QString next = current + added;
    if (next.startsWith(u'.'))
        return false;
    const int point = int(next.indexOf(u'.'));
    if (point >= 0 && (next.indexOf(u'.', point + 1) >= 0 || next.size() - point - 1 > 2))
        return false;
    // No "00" or "01": a leading zero is followed by the point only.
    if (next.size() > 1 && next.startsWith(u'0') && next[1] != u'.')
        return false;
    return true;
}

bool AxMarginLineAdjustmentApplyPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                             axp::TextRange,
                                                                                             const QString& text)
{
    if ((field != financingField_ && field != marginField_) || text.isEmpty())
        return true;
    return acceptsAmount(field->text(), text);
}

bool AxMarginLineAdjustmentApplyPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == financingField_)
        marginField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

QString AxMarginLineAdjustmentApplyPage::checkInput() const
{
    auto bad = [](const QString& t) {
        for (const QChar c : t)
            if (!(c.isDigit() || c == u'.' || c == u'\n'))
                return true;
        return false;
    };
    if (financingField_->text().isEmpty())
        return QStringLiteral("请输入融资申请额度！");
    if (bad(financingField_->text()))
        return QStringLiteral("输入的融资申请额度有误,请重新输入额度!");
    if (marginField_->text().isEmpty())
        return QStringLiteral("请输入融券申请额度！");
    if (bad(marginField_->text()))
        return QStringLiteral("输入的融券申请额度有误,请重新输入额度!");
    return QString();
}

QString AxMarginLineAdjustmentApplyPage::confirmText(const AxTablePacket& request) const
{
    auto value = [&](const char* column) {
        return request.bizTable().getString(QString::fromLatin1(column)).value_or(QString());
    };
    return QStringLiteral("申请类型:%1\n融资申请额度:%2\n融券申请额度:%3\n\n您是否确认以上申请？")
        .arg(kindTitle(value("crquota_type")), value("fin_apply_quota"), value("slo_apply_quota"));
}

std::shared_ptr<AxTablePacket> AxMarginLineAdjustmentApplyPage::applyRequest()
{
    auto p = axMarginStamped<AxMarginClientLimitAdjustPacket>();
    p->setCrquotaType(chosenKey());
    p->setFinApplyQuota(financingField_->text());
    p->setSloApplyQuota(marginField_->text());
    return p;
}

void AxMarginLineAdjustmentApplyPage::otherAnswer(AxNetEvent& event)
{
    if (event.getSenderId() != kRatioSender || !AxTradeAnswer::isSuccess(event) || !event.getMessageBody())
        return;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    if (const std::optional<QString> ratio = answer.getStringValue(QStringLiteral("credit_ratio")))
        ratioLabel_->setText(*ratio);
}

} // namespace ax
