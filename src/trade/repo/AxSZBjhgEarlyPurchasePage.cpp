#include "trade/repo/AxSZBjhgEarlyPurchasePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/repo/AxBjhgPageSupport.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AX_REGISTER_FACTORY(AxSZBjhgEarlyPurchasePage, "createSZBjhgEarlyPurchasePage:",
                    &AxSZBjhgEarlyPurchasePage::createSZBjhgEarlyPurchasePage);

namespace {
QString earlyText(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
QString twoPlaces(const QString& v) { return axp::fixedText(axp::leadingDouble(v), 2); }
} // namespace

QObject* AxSZBjhgEarlyPurchasePage::createSZBjhgEarlyPurchasePage(const QVariant& params)
{
    return new AxSZBjhgEarlyPurchasePage(params.toMap());
}

AxSZBjhgEarlyPurchasePage::AxSZBjhgEarlyPurchasePage(const QVariantMap& params)
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }()),
      amountFilter_(AxTypingRule::of(AxTypingKind::RepoMoney))
{
    setTitle(QStringLiteral("提前购回"));
    setMenuStatus(2);
    setPageCacheType(1);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const double W = width();
    content_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    content_->setBackgroundColor(Qt::transparent);
    content_->setContentSize(axp::Size(W, 292));
    name_ = row(0, QStringLiteral("证券名称"));
    code_ = row(1, QStringLiteral("产品代码"));
    due_ = row(2, QStringLiteral("到期日期"));
    rate_ = row(3, QStringLiteral("到期年收益率"));
    earlyRate_ = row(4, QStringLiteral("提前购回年收益率"));
    available_ = row(5, QStringLiteral("可回购金额"));
    auto* hint = new axp::Label(axp::Rect(10, 15 + 6 * 32, 100, 30), content_);
    hint->setText(QStringLiteral("回购金额"));
    hint->setFont(axp::Font::systemFont(16));
    hint->setBackgroundColor(Qt::transparent);
    hint->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
    amount_ = new axp::TextField(axp::Rect(110, 15 + 6 * 32, W - 170, 30), content_);
    amount_->setObjectName(QStringLiteral("earlyPurchaseAmount"));
    amount_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    amount_->setFont(axp::Font::systemFont(16));
    amount_->setNumberInput(2);
    amount_->setDelegate(this);
    amount_->addTarget(axp::ControlEventEditingChanged,
                       [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); }, this);
    const QColor titleColor = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
    allButton_ = new axp::Button(axp::Rect(110 + W - 170 + 10, 15 + 6 * 32, 40, 30), content_);
    allButton_->setObjectName(QStringLiteral("earlyPurchaseAll"));
    allButton_->setTitle(QStringLiteral("全部"));
    allButton_->titleLabel()->setFont(axp::Font::systemFont(12));
    allButton_->setTitleColor(titleColor);
    allButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    allButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { allPurchase(); }, this);
    confirmButton_ = new axp::Button(axp::Rect(20, 252, W - 40, 30), content_);
    confirmButton_->setObjectName(QStringLiteral("earlyPurchaseConfirm"));
    confirmButton_->setKeptAboveKeyboard(true);
    confirmButton_->setTitle(QStringLiteral("确定"));
    confirmButton_->titleLabel()->setFont(axp::Font::systemFont(16));
    confirmButton_->setTitleColor(titleColor);
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    setParams(params);
}

AxSZBjhgEarlyPurchasePage::~AxSZBjhgEarlyPurchasePage() = default;

axp::Label* AxSZBjhgEarlyPurchasePage::row(int i, const QString& hintText)
{
    auto* hint = new axp::Label(axp::Rect(10, 15 + i * 32, 130, 30), content_);
    hint->setText(hintText);
    hint->setFont(axp::Font::systemFont(16));
    hint->setBackgroundColor(Qt::transparent);
    hint->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
    auto* value = new axp::Label(axp::Rect(140, 15 + i * 32, 170, 30), content_);
    value->setBackgroundColor(Qt::transparent);
    value->setAdjustsFontSizeToFitWidth(true);
    // The longest caption ("提前购回年收益率") fills its 130 points: the value keeps a little
    // room after it.
    value->setTextIndent(6);
    return value;
}

void AxSZBjhgEarlyPurchasePage::setParams(const QVariantMap& p)
{
    if (p.isEmpty())
        return;
    params_ = p;
    allPurchaseValue_ = earlyText(p, "entrust_balance");
    name_->setText(earlyText(p, "stock_name"));
    code_->setText(earlyText(p, "stock_code"));
    due_->setText(earlyText(p, "date_back"));
    // Yearly rates in per cent, as the other repo pages show them.
    for (auto [label, column] : {std::pair{rate_, "expire_year_rate"}, std::pair{earlyRate_, "preend_year_rate"}}) {
        const QString rate = earlyText(p, column);
        label->setText(rate.isEmpty() ? QString() : rate + QLatin1Char('%'));
    }
    available_->setText(twoPlaces(allPurchaseValue_));
    sendPurchaseBalanceRequest();
    amount_->setText(QString());
}

void AxSZBjhgEarlyPurchasePage::sendPurchaseBalanceRequest()
{
    AxQueryParams q{{QStringLiteral("prod_type"), QStringLiteral("5")},
                    {QStringLiteral("trans_type"), QString()},
                    {QStringLiteral("prod_code"), QString()}};
    for (const char* k : {"serial_no", "entrust_date"})
        if (params_.contains(QString::fromLatin1(k)))
            q.append({QString::fromLatin1(k), earlyText(params_, k)});
    amountQuery_ = std::make_unique<AxTradeQueryOperation>();
    amountQuery_->sendRequestWithSubSysNo(103, 7721, 0, this, q);
}

void AxSZBjhgEarlyPurchasePage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) {}

void AxSZBjhgEarlyPurchasePage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op,
                                                                           AxTradeQueryPacket& r)
{
    // Only the answer of this one contract counts.
    if (amountQuery_.get() != &op || r.contentRowCount() != 1)
        return;
    const std::optional<QString> v = r.contentAtRow(0, QStringLiteral("entrust_balance"));
    if (!v)
        return;
    allPurchaseValue_ = *v;
    available_->setText(*v);
}

void AxSZBjhgEarlyPurchasePage::allPurchase() { amount_->setText(twoPlaces(allPurchaseValue_)); }

std::optional<QString> AxSZBjhgEarlyPurchasePage::checkInput() const
{
    const AxAmount a = axReadAmount(amount_->text());
    if (a.kind != AxAmount::Valid)
        return QStringLiteral("回购金额必须大于0！");
    // Compared in cents: the amount may not exceed the contract's by one cent.
    const qint64 typed = qRound64(axp::leadingDouble(a.normalised) * 100);
    const qint64 all = qRound64(axp::leadingDouble(allPurchaseValue_) * 100);
    if (typed > all)
        return QStringLiteral("回购金额不能大于可回购金额！");
    return std::nullopt;
}

void AxSZBjhgEarlyPurchasePage::confirmPressed()
{
    amount_->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (const std::optional<QString> failed = checkInput())
        return AxConfigrationHelpers::MessageBox(*failed, QStringLiteral("提示"));
    QVariantMap row = params_;
    row.insert(QStringLiteral("entrust_balance"), axReadAmount(amount_->text()).normalised);
    std::unique_ptr<AxMoneyRequest> request = AxBjhgPageSupport::aheadCommitRequest(row);
    if (!request)
        return;
    // The contract is bought back, not bought: the business is named as it is.
    request->context().shown.insert(QStringLiteral("business_name"), QStringLiteral("提前购回"));
    request->context().shown.insert(QStringLiteral("stock_name"), name_->text());
    AxMoneyConfirmation c;
    c.title = QStringLiteral("交易确认");
    c.message = QStringLiteral("尊敬的投资者，报价回购业务的约定利率可能与其他市场利率存在偏差，请注意其中的风险。\r业务类型:%1\r"
                               "品种代码:%2\r品种名称:%3\r股东账号:%4\r回购金额:%5")
                    .arg(request->context().shown.value(QStringLiteral("business_name")), request->value(QStringLiteral("stock_code")),
                         name_->text(), request->value(QStringLiteral("stock_account")), request->value(QStringLiteral("entrust_balance")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxSZBjhgEarlyPurchasePage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (!o.placed()) {
        // Perhaps bought back (unknown): the contract's amount as it is now.
        if (o.unknown())
            sendPurchaseBalanceRequest();
        AxMoneyLifecycle::notify(o, o.text.isEmpty() && !o.unknown() ? QStringLiteral("提前购回失败") : QString());
        return true;
    }
    // Bought back, or found so once the contracts were asked: the amount goes.
    const QString no = o.answer ? o.answer->getStringValue(QStringLiteral("entrust_no")).value_or(QString()).trimmed() : o.number;
    AxMoneyLifecycle::notify(o,
                             o.resolved ? o.text : AxBjhgPageSupport::sharedManager().successText(AxBjhgPageSupport::AheadCommit, no));
    amount_->setText(QString());
    amount_->resignFirstResponder();
    sendPurchaseBalanceRequest();
    return true;
}

void AxSZBjhgEarlyPurchasePage::componentDidDisappear()
{
    amount_->resignFirstResponder();
    AxMoneyLifecycle::sharedManager().withdraw(this);
}

bool AxSZBjhgEarlyPurchasePage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f,
                                                                                       axp::TextRange range,
                                                                                       const QString& replacement)
{
    return amountFilter_.shouldChange(f, range, replacement);
}

bool AxSZBjhgEarlyPurchasePage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

} // namespace ax
