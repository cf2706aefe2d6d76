#include "trade/fund/AxFundBasePage.h"
#include "trade/fund/AxOpenFundCellData.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxTypingRule.h"

namespace ax {

axp::Rect fundPageFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

AxFundBasePage::AxFundBasePage(const axp::Rect& frame) : AxViewPage(frame)
{
    W_ = frame.width();
    H_ = frame.height();
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(6);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ececec")));
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W_, H_), this);
    scroll_->setBackgroundColor(Qt::transparent);
    bgView_ = new axp::View(axp::Rect(0, 0, W_, 225), scroll_);
    bgView_->setBackgroundColor(Qt::white);
    codeField_ = createLabelTitle(QStringLiteral("基金代码"), 0, true, true, kCodeTag);
    codeField_->setPlaceholder(QStringLiteral("请输入基金代码"));
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeEditingChanged(); }, this);
    fundNameField_ = createLabelTitle(QStringLiteral("基金名称"), 45, false, false, kNameTag);
    fundNavField_ = createLabelTitle(QStringLiteral("基金净值"), 90, false, false, kNavTag);

    confirmBtn_ = new axp::Button(axp::Rect(20, 245, W_ - 40, 30), scroll_);
    confirmBtn_->setObjectName(QStringLiteral("fundOrderButton"));
    confirmBtn_->setKeptAboveKeyboard(true);
    confirmBtn_->setTitle(QStringLiteral("下单"));
    confirmBtn_->setTitleColor(Qt::red);
    confirmBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("btn_login")));
    confirmBtn_->setBackgroundColor(Qt::white);
    confirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { inputFieldValidate(); }, this);

    etcContractProcedure_ = configText("trade_etc_contract_sign_type").trimmed();
    ignoreETCProcedure_ = etcContractProcedure_ == QLatin1String("2");
}

AxFundBasePage::~AxFundBasePage()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
}

axp::TextField* AxFundBasePage::createLabelTitle(const QString& title, double y, bool numeric, bool enabled, int tag)
{
    auto* label = new axp::Label(axp::Rect(10, y, 100, 45), scroll_);
    label->setText(title);
    label->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
    label->setFont(axp::Font::systemFont(14));
    label->setBackgroundColor(Qt::transparent);
    auto* field = new axp::TextField(axp::Rect(120, y, W_ - 120, 45), scroll_);
    field->setBackgroundColor(Qt::transparent);
    field->setBorderStyle(axp::TextBorderStyle::None);
    field->setFont(axp::Font::systemFont(14));
    field->setTextAlignment(axp::TextAlignment::Left);
    field->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    field->setDelegate(this);
    field->setEnabled(enabled);
    field->setKeyboardType(numeric ? 4 : 2);
    field->setTag(tag);
    if (enabled)
        field->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { formChanged(); }, this);
    return field;
}

void AxFundBasePage::placeConfirmButton(double y) { confirmBtn_->setFrame(axp::Rect(20, y, W_ - 40, 30)); }

void AxFundBasePage::createDividendsType(const axp::Rect& r)
{
    const bool dunmere = configText("custumer_type_flag") == QLatin1String("dunmere");
    const struct {
        int tag;
        QString title;
        double dy;
        bool checked;
    } boxes[] = {{kCashBoxTag, QStringLiteral("  现金分红"), 0, true},
                 {kOtherBoxTag, dunmere ? QStringLiteral("  份额分红") : QStringLiteral("  红利转投资"), 30, false}};
    for (const auto& b : boxes) {
        auto* box = new AxCheckBoxWidgets(axp::Rect(r.x(), r.y() + b.dy, r.width(), r.height()), scroll_);
        box->setTag(b.tag);
        box->setTitle(b.title);
        box->setTitleColor(Qt::black);
        box->titleLabel()->setFont(axp::Font::systemFont(16));
        box->setIsChecked(b.checked);
        box->setDeletegate(this);
        placeConfirmButton(r.y() + b.dy + r.height() + 20);
    }
    hasDividend_ = true;
}

AxCheckBoxWidgets* AxFundBasePage::dividendBox(int tag) const
{
    return dynamic_cast<AxCheckBoxWidgets*>(scroll_->viewWithTag(tag));
}

void AxFundBasePage::getPageType(int type)
{
    pageType_ = type;
    int separators = 5;
    double height = 225;
    switch (type) {
    case kSubscribe:
        if (auto* f = dynamic_cast<axp::TextField*>(scroll_->viewWithTag(kMoneyTag)))
            f->setPlaceholder(QStringLiteral("请输入认购金额"));
        break;
    case kPurchase:
        if (auto* f = dynamic_cast<axp::TextField*>(scroll_->viewWithTag(kMoneyTag)))
            f->setPlaceholder(QStringLiteral("请输入申购金额"));
        break;
    case kRedeem:
        if (auto* f = dynamic_cast<axp::TextField*>(scroll_->viewWithTag(kRedeemTag)))
            f->setPlaceholder(QStringLiteral("请输入赎回数量"));
        break;
    default: separators = 3, height = 135; break;
    }
    bgView_->setFrame(axp::Rect(0, 0, W_, height));
    const QColor grey = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#c0c0c0"));
    for (int k = 1; k <= separators; ++k) {
        axp::View* line = AxSysConfig::separateView(axp::Rect(0, 45 * k, axp::Screen::main().width(), 1), grey, 0.3);
        scroll_->addSubview(line);
    }
}

void AxFundBasePage::setFundData(const QVariant& data)
{
    const std::optional<AxOpenFundCellData> fund = AxOpenFundCellData::fromVariant(data);
    if (!fund)
        return;
    formChanged();
    codeField_->setText(fund->fundCode.left(6));
    fundNameField_->setText(fund->fundName);
    fundNavField_->setText(fund->fundPrice);
}

void AxFundBasePage::formChanged() { AxMoneyLifecycle::sharedManager().withdraw(this); }

bool AxFundBasePage::fundStateMatches()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.fundCode == codeField_->text() && !s.fundCode.isEmpty())
        return true;
    // The fund's company, charge type and risk belong to the code shown: ask it again.
    s.searchFundCodeInfo(codeField_->text());
    showMessage(QStringLiteral("正在查询基金信息，请稍候"));
    return false;
}

void AxFundBasePage::showMessage(const QString& text) const { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

bool AxFundBasePage::inputFieldValidate()
{
    if (codeField_->text().isEmpty()) {
        showMessage(QStringLiteral("基金代码不能为空！"));
        return false;
    }
    if (fundNameField_->text().isEmpty()) {
        showMessage(QStringLiteral("基金名称不能为空！"));
        return false;
    }
    if (fundNavField_->text().isEmpty()) {
        showMessage(QStringLiteral("基金净值不能为空！"));
        return false;
    }
    if (hasDividend_) {
        AxCheckBoxWidgets* cash = dividendBox(kCashBoxTag);
        AxCheckBoxWidgets* other = dividendBox(kOtherBoxTag);
        if (!(cash && cash->isChecked()) && !(other && other->isChecked())) {
            showMessage(QStringLiteral("请选择分红设置方式！"));
            return false;
        }
    }
    return true;
}

void AxFundBasePage::resetInputField()
{
    codeField_->setText(QString());
    fundNameField_->setText(QString());
    fundNavField_->setText(QString());
    lastCode_.clear();
}

void AxFundBasePage::resetLabels()
{
    fundNameField_->setText(QString());
    fundNavField_->setText(QString());
    if (moneyField_)
        moneyField_->setText(QString());
}

void AxFundBasePage::codeEditingChanged()
{
    QString t = codeField_->text();
    if (t.size() > 6) {
        t = t.left(6);
        codeField_->setText(t);
    }
    if (t.size() < lastCode_.size() || (t.size() == 6 && t != lastCode_ && !lastCode_.isEmpty()))
        resetLabels();
    lastCode_ = t;
    if (t.size() == 6) {
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(t);
        textFieldShouldReturn(codeField_);
    }
}

void AxFundBasePage::componentDidDisplay()
{
    AxFundBusinessSupport::sharedManager().setDelegate(this);
    displayRequests();
}

void AxFundBasePage::componentDidDisappear()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    s.cancleNetworkListener();
}

bool AxFundBasePage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                           const QString& replacement)
{
    if (f->tag() == amountTag()) {
        // The amounts' typing rule: the whole resulting text a decimal of two places.
        static const AxNumberFilter amounts(AxTypingRule{});
        return amounts.shouldChange(f, range, replacement);
    }
    return true;
}

bool AxFundBasePage::textFieldShouldClear(axp::TextField* f)
{
    if (f == codeField_)
        resetInputField();
    return true;
}

bool AxFundBasePage::textFieldShouldReturn(axp::TextField* f)
{
    if (f == codeField_) {
        if (auto* next = dynamic_cast<axp::TextField*>(scroll_->viewWithTag(amountTag()))) {
            next->becomeFirstResponder();
            return true;
        }
    }
    f->resignFirstResponder();
    return true;
}

void AxFundBasePage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    AxCheckBoxWidgets* cash = dividendBox(kCashBoxTag);
    AxCheckBoxWidgets* other = dividendBox(kOtherBoxTag);
    if (!cash || !other)
        return;
    if (box == cash && cash->isChecked()) {
        dividendFlag_ = 1;
        other->setIsChecked(false);
    } else if (box == other && other->isChecked()) {
        dividendFlag_ = 0;
        cash->setIsChecked(false);
    }
}

} // namespace ax
