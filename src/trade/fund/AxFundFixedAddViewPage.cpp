#include "trade/fund/AxFundFixedAddViewPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/fund/AxFundFixedPageKit.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/pickers/AxPickerView.h"

#include <QRegularExpression>

namespace ax {

AX_REGISTER_FACTORY(AxFundFixedAddViewPage, "createPage:", &AxFundFixedAddViewPage::createPage);

using namespace fundfixed;

namespace {

// An expiry type of a plan: its title in the picker, the end field's caption and
// placeholder, the counter's ration type, and the words when the end field is empty.
struct ExpiryRow {
    const char *title, *endLabel, *placeholder;
    const char *rationType, *empty;
};
constexpr ExpiryRow kExpiry[] = {
    {"结束日期", "结束日期", "请输入结束日期", "0", "结束日期不能为空!"},
    {"累计金额", "金额上限", "请输入累计金额", "1", "累计金额不能为空!"},
    {"累计次数", "次数上限", "请输入累计成功次数上限", "2", "累计次数不能为空!"},
};

} // namespace

QObject* AxFundFixedAddViewPage::createPage(const QVariant& params)
{
    return new AxFundFixedAddViewPage(pageFrame(), params.toMap());
}

AxFundFixedAddViewPage::AxFundFixedAddViewPage(const axp::Rect& frame, const QVariantMap& p) : AxViewPage(frame)
{
    W_ = frame.width();
    H_ = frame.height();
    dressPage(this);
    setPageCacheType(0);
    type_ = param(p, "type");
    fundCode_ = param(p, "fund_code");
    serialNum_ = param(p, "serial_no");
    if (isModify()) {
        fundDate_ = param(p, "en_fund_date");
        endDate_ = param(p, "end_date");
        // A limit the plan does not carry counts as none ("0").
        maxRationTimes_ = param(p, "max_ration_times");
        maxRationBalance_ = param(p, "max_ration_balance");
        for (QString* limit : {&maxRationTimes_, &maxRationBalance_})
            if (limit->trimmed().isEmpty())
                *limit = QStringLiteral("0");
        balance_ = param(p, "balance");
    }
    startDate_ = today("yyyyMMdd");
    etcContractProcedure_ = setting("trade_etc_contract_sign_type");
    setTitle(isModify() ? QStringLiteral("修改定投") : QStringLiteral("添加定投设置"));

    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W_, H_ - 50), this);
    scroll_->setBackgroundColor(Qt::transparent);
    auto* white = new axp::View(axp::Rect(0, 0, W_, 45 * 8), scroll_);
    white->setBackgroundColor(Qt::white);
    codeField_ = row(0, QStringLiteral("基金代码"), QStringLiteral("请输入基金代码"));
    codeField_->setText(fundCode_);
    codeField_->setKeyboardType(4);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    fundNameLabel_ = labelRow(1, QStringLiteral("基金名称"));
    netValueLabel_ = labelRow(2, QStringLiteral("基金净值"));
    dayField_ = row(3, QStringLiteral("扣 款 日"), QStringLiteral("请输入扣款日"), nullptr, QStringLiteral("每月"));
    dayField_->setKeyboardType(4);
    unitLabel(3, QStringLiteral("每月"));
    moneyField_ = row(4, QStringLiteral("申购金额"), QStringLiteral("请输入每月申购定投金额"), nullptr, QStringLiteral("元"));
    moneyField_->setNumberInput(2);
    moneyField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { moneyFromFund_ = false; }, this);
    unitLabel(4, QStringLiteral("元"));
    startDayLabel_ = labelRow(5, QStringLiteral("起始日期"));
    startDayLabel_->setText(today("yyyy-MM-dd"));
    expiryField_ = row(6, QStringLiteral("期满类型"), QString());
    expiryField_->setClearButtonMode(axp::TextFieldViewMode::Never);
    endField_ = row(7, QStringLiteral("结束日期"), QStringLiteral("请选择结束日期"), &endLabel_, QStringLiteral("元"));
    endField_->setKeyboardType(4);
    moneyUnit_ = unitLabel(7, QStringLiteral("元"));
    moneyUnit_->setHidden(true);
    for (int k = 1; k < 8; ++k) {
        auto* line = new axp::View(axp::Rect(0, 45 * k, W_, 0.5), scroll_);
        line->setBackgroundColor(color("#d0d0d0"));
    }

    // The disclosure under the form, all of it above the confirm button: the box,
    // "我已仔细阅读" beside it and the document's whole title on the line below (beside
    // the box it would be cut on a narrow screen), then the line.
    checkBox_ = new AxCheckBoxWidgets(axp::Rect(15, 366, 25, 25), scroll_);
    checkBox_->setObjectName(QStringLiteral("fundFixedDisclosureBox"));
    checkBox_->setIsChecked(false);
    checkBox_->setDeletegate(this);
    disclosureRead_.reset(1);
    auto* read = new axp::Label(axp::Rect(45, 366, W_ - 60, 25), scroll_);
    read->setText(QStringLiteral("我已仔细阅读"));
    read->setFont(axp::Font::systemFont(13));
    disclosureLink_ = new axp::Button(axp::Rect(45, 389, W_ - 60, 22), scroll_);
    disclosureLink_->setObjectName(QStringLiteral("fundFixedDisclosureLink"));
    disclosureLink_->setTitle(QStringLiteral("《开放式基金定投业务风险揭示书》"));
    disclosureLink_->setTitleColor(Qt::blue);
    disclosureLink_->titleLabel()->setFont(axp::Font::systemFont(13));
    disclosureLink_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    disclosureLink_->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
    disclosureLink_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openDisclosure(); }, this);
    auto* tail = new axp::Label(axp::Rect(45, 411, W_ - 60, 38), scroll_);
    tail->setText(QStringLiteral("的相关条款,并充分了解开放式基金定投业务的相关风险提示。"));
    tail->setNumberOfLines(0);
    tail->setFont(axp::Font::systemFont(13));
    scroll_->setContentSize(axp::Size(W_, 454));

    confirmButton_ = new axp::Button(axp::Rect(0, H_ - 50, W_, 50), this);
    confirmButton_->setObjectName(QStringLiteral("fundFixedConfirmButton"));
    confirmButton_->setTitle(isModify() ? QStringLiteral("修改定投") : QStringLiteral("添加定投"));
    confirmButton_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmButton_->setBackgroundColor(color("#f24957"));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirm(); }, this);

    if (!fundCode_.isEmpty())
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(fundCode_);
}

AxFundFixedAddViewPage::~AxFundFixedAddViewPage()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
}

axp::TextField* AxFundFixedAddViewPage::row(int index, const QString& caption, const QString& placeholder,
                                            axp::Label** captionOut, const QString& unit)
{
    auto* label = new axp::Label(axp::Rect(15, 45 * index, 118, 45), scroll_);
    label->setText(caption);
    label->setTextColor(color("#373737"));
    label->setFont(axp::Font::systemFont(14));
    if (captionOut)
        *captionOut = label;
    // A unit's text stands right-aligned 55 points from the right edge: the field (and
    // its placeholder, drawn smaller when it is longer than the room) ends before it.
    const double right = unit.isEmpty() ? W_ - 15 : W_ - 55 - axp::sizeOfText(unit, axp::Font::systemFont(14)).width() - 6;
    auto* f = new axp::TextField(axp::Rect(133, 45 * index, right - 133, 45), scroll_);
    f->setBorderStyle(axp::TextBorderStyle::None);
    f->setFont(axp::Font::systemFont(14));
    if (!unit.isEmpty()) {
        f->setAdjustsFontSizeToFitWidth(true);
        f->setMinimumFontSize(9);
    }
    f->setPlaceholder(placeholder);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    // A value shown (a plan's in modify mode) never goes by a mis-tap: the clear button
    // empties a field on purpose.
    f->setClearsOnBeginEditing(false);
    f->setDelegate(this);
    return f;
}

axp::Label* AxFundFixedAddViewPage::labelRow(int index, const QString& caption)
{
    auto* label = new axp::Label(axp::Rect(15, 45 * index, 118, 45), scroll_);
    label->setText(caption);
    label->setTextColor(color("#373737"));
    label->setFont(axp::Font::systemFont(14));
    auto* value = new axp::Label(axp::Rect(133, 45 * index, W_ - 133 - 15, 45), scroll_);
    value->setFont(axp::Font::systemFont(14));
    return value;
}

axp::Label* AxFundFixedAddViewPage::unitLabel(int index, const QString& text)
{
    auto* unit = new axp::Label(axp::Rect(W_ - 55 - 40, 45 * index, 40, 45), scroll_);
    unit->setText(text);
    unit->setFont(axp::Font::systemFont(14));
    unit->setTextAlignment(axp::TextAlignment::Right);
    return unit;
}

// A deduction day is a whole day of the month from 1 to 28 (every month has it).
bool AxFundFixedAddViewPage::validDay(const QString& text)
{
    const std::optional<long long> day = axReadWholeNumber(text);
    return day && *day >= 1 && *day <= 28;
}

void AxFundFixedAddViewPage::fillFromPlan()
{
    dayField_->setText(fundDate_);
    moneyField_->setText(balance_);
    if (maxRationBalance_ == QLatin1String("0") && maxRationTimes_ == QLatin1String("0")) {
        QString shown = endDate_;
        if (shown.size() >= 6)
            shown.insert(6, QLatin1Char('-')).insert(4, QLatin1Char('-'));
        expiryRow_ = kByDate;
        endField_->setText(shown);
        endLabel_->setText(QStringLiteral("结束日期"));
        expiryField_->setText(QStringLiteral("结束日期"));
        endField_->setPlaceholder(QStringLiteral("请输入结束日期"));
    } else if (maxRationBalance_ == QLatin1String("0")) {
        expiryRow_ = kByTimes;
        endField_->setText(maxRationTimes_);
        endLabel_->setText(QStringLiteral("累计次数"));
        expiryField_->setText(QStringLiteral("累计次数"));
        endField_->setPlaceholder(QStringLiteral("请输入累计次数"));
    } else {
        expiryRow_ = kByAmount;
        endField_->setText(maxRationBalance_);
        endLabel_->setText(QStringLiteral("累计金额"));
        expiryField_->setText(QStringLiteral("累计金额"));
        endField_->setPlaceholder(QStringLiteral("请输入累计金额"));
    }
    moneyUnit_->setHidden(expiryRow_ != kByAmount);
}

void AxFundFixedAddViewPage::componentDidDisplay()
{
    auto& keyboard = axp::KeyboardNotifications::center();
    QObject::disconnect(keyboardShow_);
    QObject::disconnect(keyboardHide_);
    keyboardShow_ = QObject::connect(&keyboard, &axp::KeyboardNotifications::keyboardWillShow, this,
                                     [this](const axp::KeyboardNotice& n) { keyboardWillShow(n); });
    keyboardHide_ = QObject::connect(&keyboard, &axp::KeyboardNotifications::keyboardWillHide, this,
                                     [this](const axp::KeyboardNotice&) { keyboardWillHide(); });
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    s.setDelegate(this);
    // The fund of the form, answered to this page now that it listens.
    if (codeField_->text().size() == 6)
        s.searchFundCodeInfo(codeField_->text());
    s.fundAccountQuery();
    if (planWent_) {
        // Back from the plans over an editor whose plan went: an empty form to start anew.
        confirmButton_->setEnabled(true);
    } else if (isModify()) {
        fillFromPlan();
    } else {
        endLabel_->setText(QStringLiteral("结束日期"));
        expiryField_->setText(QStringLiteral("结束日期"));
    }
    s.sendFundRiskLevelQuery();
}

// The confirm button stays in reach above the keyboard, the form scrolling above it with the
// field being edited in view; when the keyboard goes, both take their places again.
void AxFundFixedAddViewPage::keyboardWillShow(const axp::KeyboardNotice& notice)
{
    if (!superview())
        return;
    const double pageTop = superview()->convertRectToView(frame(), nullptr).top();
    const double top = std::min(H_, notice.frameEnd.top() - pageTop) - 4;
    confirmButton_->setFrame(axp::Rect(0, top - 50, W_, 50));
    scroll_->setFrame(axp::Rect(0, 0, W_, std::max(0.0, top - 50)));
    for (axp::TextField* f : {codeField_, dayField_, moneyField_, endField_})
        if (f->isFirstResponder())
            scroll_->scrollRectToVisible(f->frame(), false);
}

void AxFundFixedAddViewPage::keyboardWillHide()
{
    confirmButton_->setFrame(axp::Rect(0, H_ - 50, W_, 50));
    scroll_->setFrame(axp::Rect(0, 0, W_, H_ - 50));
}

void AxFundFixedAddViewPage::componentDidDisappear()
{
    QObject::disconnect(keyboardShow_);
    QObject::disconnect(keyboardHide_);
    // A confirmed plan waiting for the counter in its gate goes on; one in flight is the
    // lifecycle's.
    if (flowRunning_ && proceed_)
        return;
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    s.cancleNetworkListener();
    AxNetworkController::removeNetworkListener(this);
    AxMoneyLifecycle::sharedManager().withdraw(this);
}

void AxFundFixedAddViewPage::codeChanged()
{
    const QString t = codeField_->text();
    if (t.size() == 6) {
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(t);
    } else if (!t.isEmpty()) {
        fundNameLabel_->setText(QString());
        netValueLabel_->setText(QString());
    }
}

void AxFundFixedAddViewPage::dictionaryDataCallBack(const QVariantMap& fund)
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    fundNameLabel_->setText(fund.value(QStringLiteral("fundName")).toString());
    netValueLabel_->setText(fund.value(QStringLiteral("nav")).toString());
    // The fund's least plan amount is offered for the fund shown, and only where the customer
    // has typed no amount: a look-up asked again (the page shown again, a confirmation)
    // never replaces the customer's amount.
    const QString least = fund.value(QStringLiteral("min_timer_balance")).toString();
    if (!isModify() && fund.value(QStringLiteral("fund_code")).toString() == codeField_->text() &&
        (moneyField_->text().isEmpty() || moneyFromFund_) && !least.isEmpty()) {
        moneyField_->setText(least);
        moneyFromFund_ = true;
    }
    fundRiskName_ = s.riskName;
    fundCompany_ = fund.value(QStringLiteral("fund_company")).toString();
    contracttype_ = fund.value(QStringLiteral("contract_type")).toString();
    fundCompanyName_ = fund.value(QStringLiteral("company_name")).toString();
    exchangeName_ = fund.value(QStringLiteral("exchange_type")).toString();
    if (!codeField_->text().isEmpty() && !fundNameLabel_->text().isEmpty() && contracttype_ == QLatin1String("1"))
        s.sendFundEContractStatus(codeField_->text(), fundCompany_);
}

void AxFundFixedAddViewPage::propertiesDataCallBack(const QString& value) { availableMoney_ = value; }

bool AxFundFixedAddViewPage::textFieldShouldBeginEditing(axp::TextField* f)
{
    if (f == expiryField_) {
        endEditing(true);
        axp::after(0, this, [this] {
            pickerViewType_ = 1;
            QStringList rows;
            for (const ExpiryRow& r : kExpiry)
                rows << QString::fromUtf8(r.title);
            AxPickerViewSheet* sheet = AxPickerViewSheet::showOneColumn(rows, expiryRow_, QStringLiteral("期满类型"), this);
            expiryPicker_ = dynamic_cast<AxPickerView*>(sheet->currentView());
        });
        return false;
    }
    if (f == endField_ && expiryRow_ == kByDate) {
        endEditing(true);
        if (!datePicker_) {
            datePicker_ = new axp::DatePicker();
            datePicker_->setDatePickerMode(axp::DatePickerMode::Date);
        }
        datePicker_->setDate(axp::exchangeNow());
        pickerViewType_ = 2;
        auto* sheet = new AxPickerViewSheet(datePicker_);
        sheet->setSheetTitle(QStringLiteral("选择日期"));
        sheet->setSheetDelegate(this);
        sheet->show();
        return false;
    }
    return true;
}

void AxFundFixedAddViewPage::textFieldDidEndEditing(axp::TextField* f)
{
    if (f == dayField_ && !validDay(f->text()))
        showAlert(QStringLiteral("提示"), QStringLiteral("请填写正确日期"), kDayTag);
}

bool AxFundFixedAddViewPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange,
                                                                                    const QString& replacement)
{
    if (f != codeField_ || replacement.isEmpty())
        return true;
    static const QRegularExpression first(QStringLiteral("^[a-zA-Z0-9]"));
    return first.match(replacement).hasMatch();
}

bool AxFundFixedAddViewPage::textFieldShouldClear(axp::TextField* f)
{
    if (f == codeField_)
        endEditing(true);
    return true;
}

bool AxFundFixedAddViewPage::textFieldShouldReturn(axp::TextField* f)
{
    if (f != codeField_)
        f->resignFirstResponder();
    return true;
}

void AxFundFixedAddViewPage::chooseExpiry(int r)
{
    if (r < 0 || r > 2)
        return;
    expiryRow_ = r;
    expiryField_->setText(QString::fromUtf8(kExpiry[r].title));
    endLabel_->setText(QString::fromUtf8(kExpiry[r].endLabel));
    endField_->setPlaceholder(QString::fromUtf8(kExpiry[r].placeholder));
    moneyUnit_->setHidden(r != kByAmount);
    if (r == kByAmount) {
        AxFundBusinessSupport::sharedManager().fundAccountQuery();
        endField_->setText(availableMoney_);
    } else {
        endField_->setText(QString());
    }
}

void AxFundFixedAddViewPage::pickEndDate(const QDate& date)
{
    const QString shown = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (today("yyyy-MM-dd") > shown) {
        endField_->setText(QString());
        showAlert(QString(), QStringLiteral("结束日期不能早于当前日期"), kDateTag);
        return;
    }
    endField_->setText(shown);
    endDate_ = date.toString(QStringLiteral("yyyyMMdd"));
}

bool AxFundFixedAddViewPage::onSheetDidDone()
{
    if (pickerViewType_ == 1) {
        if (expiryPicker_)
            chooseExpiry(expiryPicker_->selectedRowInComponent(0));
    } else if (pickerViewType_ == 2 && datePicker_) {
        pickEndDate(datePicker_->date().date());
    }
    return true;
}

void AxFundFixedAddViewPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    // The box is the customer's word that the disclosure was read: it ticks once its text
    // has been opened and has loaded.
    if (box->isChecked() && !disclosureRead_.allRead()) {
        box->setIsChecked(false);
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先阅读%1").arg(disclosureLink_->currentTitle()), QStringLiteral("提示"));
    }
    isChecked_ = box->isChecked();
}

QString AxFundFixedAddViewPage::disclosureAddress() const
{
    QString url;
    for (const QString& entry : setting("trade_electronic_contract").split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() != 2)
            continue;
        url = parts[1];
        url.replace(QStringLiteral("xxxx"), codeField_->text());
        break;
    }
    return url;
}

void AxFundFixedAddViewPage::openDisclosure()
{
    // The disclosure opens in the agreement reader the other agreement gates use; a text
    // that failed to load leaves the box unticked.
    endEditing(true);
    QString title = disclosureLink_->currentTitle();
    title.remove(QStringLiteral("《")).remove(QStringLiteral("》"));
    disclosureRead_.open(0, title, disclosureAddress(), this, [this] {
        if (checkBox_->isChecked() && !disclosureRead_.allRead()) {
            checkBox_->setIsChecked(false);
            isChecked_ = false;
        }
    });
}

bool AxFundFixedAddViewPage::validate()
{
    const auto fail = [](const QString& text) {
        AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示"));
        return false;
    };
    if (codeField_->text().isEmpty())
        return fail(QStringLiteral("基金代码不能为空!"));
    if (fundNameLabel_->text().isEmpty())
        return fail(QStringLiteral("基金名称不能为空!"));
    if (netValueLabel_->text().isEmpty())
        return fail(QStringLiteral("基金净值不能为空!"));
    if (dayField_->text().isEmpty())
        return fail(QStringLiteral("扣款日不能为空!"));
    if (moneyField_->text().isEmpty())
        return fail(QStringLiteral("申购金额不能为空!"));
    if (endField_->text().isEmpty())
        return fail(QString::fromUtf8(kExpiry[expiryRow_].empty));
    // The figures as the counter will read them: a day of 1 to 28, an amount above zero with
    // at most two decimals, a whole count above zero.
    if (!validDay(dayField_->text()))
        return fail(QStringLiteral("请填写正确日期"));
    if (axReadAmount(moneyField_->text()).kind != AxAmount::Valid)
        return fail(QStringLiteral("请输入正确的申购金额"));
    if (expiryRow_ == 1 && axReadAmount(endField_->text()).kind != AxAmount::Valid)
        return fail(QStringLiteral("请输入正确的累计金额"));
    if (expiryRow_ == 2 && !axReadWholeNumber(endField_->text()))
        return fail(QStringLiteral("请输入正确的累计次数"));
    if (!isChecked_)
        return fail(QStringLiteral("请先阅读基金定投业务风险揭示书!"));
    return true;
}

QString AxFundFixedAddViewPage::confirmationText(const AxMoneyRequest& plan)
{
    const auto shown = [&](const char* key) { return plan.context().shown.value(QString::fromLatin1(key)); };
    // The plan's day, start and end as it carries them.
    QString text = QStringLiteral("基金代码:%1\r基金名称:%2\r申购金额:%3\r扣款日:%4\r起始日期:%5")
                       .arg(plan.value(QStringLiteral("fund_code")), shown("fund_name"), plan.value(QStringLiteral("balance")),
                            plan.value(QStringLiteral("en_fund_date")), plan.value(QStringLiteral("start_date")));
    static const std::pair<const char*, const char*> kEnds[] = {
        {"end_date", "终止日期"}, {"max_ration_balance", "累计金额"}, {"max_ration_times", "累计次数"}};
    for (const auto& [column, label] : kEnds)
        if (const QString v = plan.value(QString::fromLatin1(column)); !v.isEmpty())
            text += QStringLiteral("\r%1:%2").arg(QString::fromUtf8(label), v);
    return text + QStringLiteral("\r客户风险等级:%1\r基金风险等级:%2").arg(shown("client_risk_name"), shown("fund_risk_name"));
}

std::unique_ptr<AxMoneyRequest> AxFundFixedAddViewPage::planRequest() const
{
    const int fn = isModify() ? kModifySender : kAddSender;
    AxTradeQueryPacket query(103, fn);
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToQuery([&](const QString& value, const QString& column) { query.setValue(value, column); });
    for (const auto& [column, value] : planColumns())
        query.setValue(value, column);
    const AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    AxMoneyContext ctx;
    ctx.security = codeField_->text();
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    ctx.shown.insert(QStringLiteral("fund_name"), fundNameLabel_->text());
    ctx.shown.insert(QStringLiteral("nav"), netValueLabel_->text());
    ctx.shown.insert(QStringLiteral("client_risk_name"), s.fundRiskmodel().clientRisklevelName);
    ctx.shown.insert(QStringLiteral("fund_risk_name"), fundRiskName_);
    return std::make_unique<AxMoneyRequest>(query.tablePacket(), std::move(ctx));
}

void AxFundFixedAddViewPage::confirm()
{
    endEditing(true);
    if (flowRunning_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !validate())
        return;
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.fundCode != codeField_->text()) {
        // The fund's company and risk belong to the code shown: ask it again.
        s.searchFundCodeInfo(codeField_->text());
        AxConfigrationHelpers::MessageBox(QStringLiteral("正在查询基金信息，请稍候"), QStringLiteral("提示"));
        return;
    }
    std::unique_ptr<AxMoneyRequest> plan = planRequest();
    AxMoneyConfirmation confirmation;
    confirmation.title = isModify() ? QStringLiteral("修改定投") : QStringLiteral("添加定投");
    confirmation.message = confirmationText(*plan);
    QPointer<AxFundFixedAddViewPage> self(this);
    confirmation.gate = [self](std::function<void()> proceed, std::function<void()> abandon) {
        if (!self) {
            abandon();
            return;
        }
        self->proceed_ = std::move(proceed);
        self->abandon_ = std::move(abandon);
        self->keepAlive_ = AxComponentRef::of(self.data());
        AxFundBusinessSupport::sharedManager().setFlowOwner(self.data());
        // One plan at a time: the button waits for the end of the flow.
        self->flowRunning_ = true;
        self->waitingContract_ = false;
        self->confirmButton_->setEnabled(false);
        AxFundBusinessSupport::sharedManager().sendFundTradeRisk(self->codeField_->text(), QStringLiteral("22"));
    };
    AxMoneyLifecycle::sharedManager().confirm(std::move(plan), std::move(confirmation), this);
}

void AxFundFixedAddViewPage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(title, message, this, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alerts_ << alert;
    alert->show();
}

void AxFundFixedAddViewPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (alert->tag() == kDayTag)
        dayField_->setText(QString());
}

void AxFundFixedAddViewPage::showPanel(const QString& title, const QString& message, const QString& button,
                                       const std::function<void()>& action)
{
    closePanel();
    // Both panels close with the package's close picture.
    const Panel p = makePanel(this, W_, H_, title, message, button, QStringLiteral("quote_horiclose"), action, [this] {
                                  closePanel();
                                  endFlow();
                              });
    layer_ = p.layer;
    panel_ = p.panel;
}

void AxFundFixedAddViewPage::closePanel() { dropPanel(layer_, panel_); }

void AxFundFixedAddViewPage::exceedTradeRiskAlert(const QString&)
{
    if (!flowRunning_)
        return;
    const QString text = QStringLiteral("本产品要求『%1』风险等级承受能力，您为『%2』。您是否确定要继续购买")
                             .arg(fundRiskName_, AxFundBusinessSupport::sharedManager().fundRiskmodel().clientRisklevelName);
    showPanel(QStringLiteral("您的风险等级与产品不符"), text, QStringLiteral("继续添加"), [this] { continueAfterRisk(); });
}

void AxFundFixedAddViewPage::confirmTradeRiskSumbit()
{
    if (flowRunning_)
        continueAfterRisk();
}

void AxFundFixedAddViewPage::continueAfterRisk()
{
    closePanel();
    if (AxFundBusinessSupport::sharedManager().accountHasOpen) {
        agreementStep();
        return;
    }
    const QString doc = setting("fund_open_account_doc_details");
    if (!doc.isEmpty()) {
        auto* view = new AxSignContractView(axp::Rect(0, 0, W_, H_));
        view->setTitle(QStringLiteral("%1开户").arg(fundCompanyName_));
        view->setContent(paragraphs(doc));
        view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
        view->setTag(kOpenAccountTag);
        view->setDelegate(this);
        view->showContract();
        return;
    }
    showPanel(QStringLiteral("您未开通%1账户!").arg(exchangeName_),
              QStringLiteral("添加%1需要开通%2账户").arg(fundNameLabel_->text(), exchangeName_),
              QStringLiteral("开通账户 继续添加"), [this] {
                  if (fundCompany_.isEmpty() || !AxFundBusinessSupport::sharedManager().sendFundAuthorizeOpenAccount(fundCompany_))
                      endFlow();
              });
}

void AxFundFixedAddViewPage::fundOpenAccountSuccess()
{
    closePanel();
    if (flowRunning_)
        agreementStep();
}

void AxFundFixedAddViewPage::agreementStep()
{
    closePanel();
    if (contracttype_ == QLatin1String("0")) {
        sendPlan();
        return;
    }
    // The agreement is the account's: once signed (in this session or on record at the
    // login), a plan goes on to its fund's e-contract without asking it again.
    if (const AxUserTradeInfoModels* a = account(); a && a->authorityStatus == QLatin1String("1")) {
        contractStep();
        return;
    }
    auto* view = new AxSignContractView(axp::Rect(0, 0, W_, H_));
    view->setTitle(QStringLiteral("电子签名约定书"));
    view->setContent(paragraphs(setting("etc_agreement_doc_details")));
    view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
    view->setTag(kAgreementTag);
    view->setDelegate(this);
    view->showContract();
}

void AxFundFixedAddViewPage::signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index)
{
    if (index != 0) {
        endFlow();
        return;
    }
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    bool sent = false;
    if (view->tag() == kOpenAccountTag)
        sent = !fundCompany_.isEmpty() && s.sendFundAuthorizeOpenAccount(fundCompany_);
    else
        sent = s.sendAddAuthorityRequest(); // the contract step waits for its answer
    if (!sent)
        endFlow();
}

void AxFundFixedAddViewPage::contractStep()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.fundProductType == QLatin1String("1") && !s.eContractStatusKnown()) {
        // Without the fund's e-contract status nothing says it is signed: wait for it.
        waitingContract_ = true;
        if (!s.eContractStatusPending())
            s.sendFundEContractStatus(codeField_->text(), fundCompany_);
        return;
    }
    waitingContract_ = false;
    if (!AxFundBusinessSupport::shouldSignContract()) {
        sendPlan();
        return;
    }
    const double kw = axp::Window::keyWindow() ? axp::Window::keyWindow()->bounds().width() : W_;
    auto* view = new AxFundSignContractView(axp::Rect(20, 60, kw - 40, 380));
    view->setDelegate(this);
    view->setFundCode(codeField_->text());
    if (etcContractProcedure_ == QLatin1String("1")) {
        view->setEContractShowType(1);
        view->setContentURL(s.eContractUrls);
    }
    view->setFundType(s.oFundType == QLatin1String("m") ? 'm' : '0');
    contractView_ = view;
    view->showInFront();
}

void AxFundFixedAddViewPage::fundEContractStatusKnown()
{
    if (flowRunning_ && waitingContract_)
        contractStep();
}

void AxFundFixedAddViewPage::SignContract(AxFundSignContractViewBase*, int tag)
{
    if (tag != AxFundSignContractView::kAgree) {
        endFlow();
        return;
    }
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const bool sent = s.eContractStatus == QLatin1String("3") ? s.sendReSignContractPacket(codeField_->text(), fundCompany_)
                                                              : s.sendSignContractPacket(codeField_->text(), fundCompany_);
    if (!sent)
        endFlow();
}

void AxFundFixedAddViewPage::etcContractSignSuccess()
{
    if (flowRunning_)
        sendPlan();
}

bool AxFundFixedAddViewPage::fundStepDidFinish(const AxMoneyOutcome& o)
{
    if (!flowRunning_)
        return false;
    // The flow goes on (or stops) also for a page that was left; the lifecycle words the
    // step's outcome then.
    const bool shown = !isHidden() && window();
    if (!o.placed()) {
        if (shown)
            AxMoneyLifecycle::notify(o);
        endFlow();
        return shown;
    }
    const QString key = QString::fromLatin1(o.function->key);
    if (key == QLatin1String("fund.openAccount")) {
        if (shown)
            AxShellServices::displayNotification(QStringLiteral("开户申请已提交"));
        fundOpenAccountSuccess();
    } else if (key == QLatin1String("suit.addRight")) {
        contractStep();
    } else if (key == QLatin1String("fund.eContractSign") || key == QLatin1String("fund.eContractResign")) {
        if (shown)
            AxShellServices::displayNotification(QStringLiteral("电子合同签署成功"));
        etcContractSignSuccess();
    } else {
        return false;
    }
    return shown;
}

void AxFundFixedAddViewPage::fundFlowFailed() { endFlow(); }

void AxFundFixedAddViewPage::letGo()
{
    // Its inputs go, and the button waits until the plans' home is on top: neither in the
    // two seconds before it comes up nor from this editor left under it does a tap confirm
    // the plan that went. A modify editor is not filled from its plan again.
    planWent_ = true;
    for (axp::TextField* f : {codeField_, dayField_, moneyField_, endField_})
        f->setText(QString());
    fundNameLabel_->setText(QString());
    netValueLabel_->setText(QString());
    endDate_.clear();
    moneyFromFund_ = false;
    isChecked_ = false;
    checkBox_->setIsChecked(false);
    confirmButton_->setEnabled(false);
}

void AxFundFixedAddViewPage::endFlow()
{
    const bool wasRunning = flowRunning_;
    flowRunning_ = false;
    waitingContract_ = false;
    proceed_ = nullptr;
    std::function<void()> abandon = std::move(abandon_);
    abandon_ = nullptr;
    confirmButton_->setEnabled(true);
    if (wasRunning && abandon)
        abandon();
    if (AxFundBusinessSupport::sharedManager().gateTarget() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        AxFundBusinessSupport::sharedManager().setFlowOwner(nullptr);
    const AxComponentRef drop = std::move(keepAlive_);
}

QList<std::pair<QString, QString>> AxFundFixedAddViewPage::planColumns() const
{
    QList<std::pair<QString, QString>> c{{QStringLiteral("fund_code"), codeField_->text()},
                                         {QStringLiteral("en_fund_date"), dayField_->text()},
                                         {QStringLiteral("balance"), axReadAmount(moneyField_->text()).normalised},
                                         {QStringLiteral("start_date"), startDate_}};
    if (isModify())
        c << std::pair{QStringLiteral("allotno"), serialNum_};
    c << std::pair{QStringLiteral("ration_type"), QString::fromLatin1(kExpiry[expiryRow_].rationType)};
    if (expiryRow_ == kByDate)
        c << std::pair{QStringLiteral("end_date"), endDate_};
    else if (expiryRow_ == kByAmount)
        c << std::pair{QStringLiteral("max_ration_balance"), axReadAmount(endField_->text()).normalised};
    else
        c << std::pair{QStringLiteral("max_ration_times"), endField_->text()};
    return c;
}

void AxFundFixedAddViewPage::sendPlan()
{
    if (!flowRunning_ || !proceed_)
        return;
    std::function<void()> proceed = std::move(proceed_);
    proceed_ = nullptr;
    abandon_ = nullptr;
    proceed();
    if (AxFundBusinessSupport::sharedManager().gateTarget() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        AxFundBusinessSupport::sharedManager().setFlowOwner(nullptr);
    const AxComponentRef drop = std::move(keepAlive_);
}

bool AxFundFixedAddViewPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    flowRunning_ = false;
    confirmButton_->setEnabled(true);
    const bool shown = !isHidden() && window();
    if (o.placed()) {
        // Added or changed, or found so once the plans were asked: the form lets go of the
        // plan at once and the page goes back to the plans, so that the same plan is not
        // added twice.
        const bool modify = o.function && o.function->function == kModifySender;
        letGo();
        if (!shown)
            return false;
        if (o.resolved)
            AxMoneyLifecycle::notify(o);
        else
            AxShellServices::displayNotification(modify ? QStringLiteral("修改定投成功,2s后自动返回")
                                                        : QStringLiteral("添加定投成功,2s后自动返回"));
        axOpenFundFixedHomeLater(this);
        return true;
    }
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
