#include "trade/login/AxTradeLoginPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "trade/login/AxLoginFormParts.h"
#include "trade/login/AxSecurityInformation.h"
#include "trade/login/AxTradeLoginLinks.h"
#include "trade/login/AxTradeLoginPageForDunm.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeRememberedAccounts.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/segment/AxSegmentViews.h"
#include "widgets/textfield/AxTextField.h"


namespace ax {

AX_REGISTER_FACTORY(AxTradeLoginPage, "createTradeLoginPage:", &AxTradeLoginPage::createTradeLoginPage);

namespace {
using S = AxTradeConfigration;

QString trimmed(const QString& s) { return s.trimmed(); }

QString safetyName(int type) { return AxSysConfig::getTradeTypeText(AxSysConfig::tradeSafetyTypeOfInt(type)); }
int safetyNumber(const QString& name) { return int(AxSysConfig::getTradeSafetyType(name)); }

const char* safetyKeyOf(int tradeType)
{
    switch (tradeType) {
    case S::kFutures: return "trade_futs_safety";
    case S::kMargin: return "trade_margin_safety";
    case S::kOption: return "trade_option_safety";
    default: return "trade_secu_safety";
    }
}

axp::Button* formButton(const axp::Rect& r, const QString& title, const char* bg, axp::View* parent)
{
    return AxLoginFormParts::button(r, title, bg, parent);
}
} // namespace

// The service's answers reach the page through this object, so that the page's own
// listener identity (it is a page) stays apart from the delegate's.
class AxTradeLoginPage::ServiceDelegate final : public AxTradeLoginDelegate {
public:
    explicit ServiceDelegate(AxTradeLoginPage& page) : page_(page) {}
    void loginFailed(const QString& e) override { page_.loginFailed(e); }
    void safetyTypesReplaced(const QList<int>& t) override { page_.safetyTypesReplaced(t); }
    void tradeTypeChanged(int, const QString& name) override { page_.tradeTypeChanged(name); }
    void loginSucceeded(const QString&) override { page_.showWait(false); }
    void showSecurityInformation(const QString& text) override
    {
        if (!text.isEmpty())
            AxSecurityInformationView::show(text);
    }
    void showMessage(const QString& text) override
    {
        page_.showWait(false);
        AxConfigrationHelpers::MessageBox(text);
    }
    void showNotice(int tag, const QString& title, const QString& text) override { page_.showNotice(tag, title, text); }
    void smsViewOpened(const std::shared_ptr<AxTradeFetchSMSPwdModel>& m) override { page_.smsViewOpened(m); }
    void smsViewClosed() override { page_.smsViewClosed(); }

private:
    AxTradeLoginPage& page_;
};

QObject* AxTradeLoginPage::createTradeLoginPage(const QVariant& param)
{
    // One edition logs in through its own compact page.
    if (AxSysConfig::isCustomer(QStringLiteral("dunmere")))
        return AxTradeLoginPageForDunm::createTradeLoginPage(param);
    const QVariantMap p = param.toMap();
    const QString tradeAccount = p.value(QStringLiteral("tradeaccount")).toString();
    auto* page = new AxTradeLoginPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const std::optional<QString> name = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-1"));
    page->setTitle(name && !name->isEmpty() ? *name : QStringLiteral("交易登录"));
    if (!tradeAccount.isEmpty())
        page->setParamAccount(tradeAccount);
    return page;
}

AxTradeLoginPage::AxTradeLoginPage(const axp::Rect& frame)
    : AxViewPage(frame), serviceDelegate_(std::make_unique<ServiceDelegate>(*this)),
      service_(std::make_unique<AxTradeLoginService>(serviceDelegate_.get()))
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    setBackgroundColor(uiColor("#f3f3f4"));

    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, frame.width(), 416), this);
    auto* form = new AxTradeLockActionView(axp::Rect(0, 0, frame.width(), 416), scrollView_);
    form->setDelegate(this);
    form_ = form;
    if (isLumKT()) {
        segmentControl_ = new AxCustomSegmentControl(axp::Rect(10, 10, frame.width() * 300 / 320, 30), form_);
        segmentControl_->setTitleArray(offeredTradeTypes());
    }

    const int appType = AxRequirementsConfig::sharedManager().getAppType();
    tradeType_ = appType == 2 ? S::kFutures : S::kStock;
    const QString centre = configText(appType == 2 ? "trade_futs_centertrade" : "trade_secu_centertrade");
    branchHidden_ = centre == QStringLiteral("true");
    // The branches come from the counter when the firm has several; until they are
    // known the row offers the central one.
    if (centre == QStringLiteral("false") && S::sharedManager().brachNameArray().isEmpty())
        S::sharedManager().loadAccountBracheInfo();

    layoutinit();
    readAccountArrayFromTradeType();
    setTradeSafetyType();
    dynamicSafetyLayout();

    // The wait overlay while a login is on its way.
    waitView_ = new axp::View(axp::Rect(0, 0, frame.width(), frame.height()), this);
    waitView_->setBackgroundColor(QColor(0, 0, 0, 0x80));
    auto* waitText = new axp::Label(axp::Rect((frame.width() - 120) / 2 + 30, (frame.height() - 246) / 2, 90, 30), waitView_);
    waitText->setText(QStringLiteral("正在登录..."));
    waitText->setTextColor(Qt::white);
    waitText->setFont(axp::Font::systemFont(15));
    waitText->setBackgroundColor(Qt::transparent);
    waitView_->setHidden(true);
}

AxTradeLoginPage::~AxTradeLoginPage()
{
    if (fetchSMS_)
        fetchSMS_->deleteLater();
    if (sheet_)
        sheet_->disMissView();
}

axp::Label* AxTradeLoginPage::caption(const axp::Rect& frame, const QString& text, qreal size)
{
    return AxLoginFormParts::caption(frame, text, size, form_);
}

axp::TextField* AxTradeLoginPage::pickerField(const axp::Rect& frame, PickerKind kind)
{
    return AxLoginFormParts::pickerField(frame, kind, this, form_, [this, kind] { showPicker(kind); }, this);
}

void AxTradeLoginPage::layoutinit()
{
    const qreal fw = width() - 100;
    caption(axp::Rect(12, 15, 68, 21), segmentControl_ ? QString() : QStringLiteral("交易类型"));
    tradeTypeField_ = pickerField(axp::Rect(88, 13, fw, 28), TradeTypePicker);
    if (segmentControl_) {
        // The segments take the row; the hidden field keeps its place and the name.
        tradeTypeField_->setHidden(true);
        tradeTypeField_->setDelegate(nullptr);
        segmentControl_->setBorderColor(uiColor("#1e56b4"));
        segmentControl_->configureColorWithSelectedColor(uiColor("#C80D17"), Qt::white);
        segmentControl_->configureTextColorWithSelectedColor(Qt::white, Qt::black);
        segmentControl_->setSelectedSegmentIndex(0);
        segmentControl_->addTarget(axp::ControlEventValueChanged, [this](axp::Control*) { segmentChanged(); }, this);
        auto* line = new axp::View(axp::Rect(0, 45, axp::Screen::main().width(), 1), form_);
        QColor grey = Qt::gray;
        grey.setAlphaF(0.8);
        line->setBackgroundColor(grey);
    }
    const qreal a = branchHidden_ ? 53 : 91;
    if (!branchHidden_) {
        caption(axp::Rect(12, 53, 68, 21), QStringLiteral("营业部"));
        branchField_ = pickerField(axp::Rect(88, 51, fw, 28), BranchPicker);
        branchField_->setText(branchNames().value(0));
    }
    caption(axp::Rect(12, a, 68, 21), QStringLiteral("账号类型"));
    accountTypeField_ = pickerField(axp::Rect(88, a - 2, fw, 28), AccountKindPicker);
    accountTypeField_->setText(QStringLiteral("资金账号"));

    caption(axp::Rect(12, a + 38, 68, 21), QStringLiteral("账号"));
    accountField_ = new AxTextFieldExt(axp::Rect(88, a + 36, fw, 28), form_);
    accountField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    accountField_->setFont(axp::Font::systemFont(16));
    accountField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    accountField_->setPlaceholder(QStringLiteral("请输入账号"));
    // An account is digits: the number pad, not the stock-code keyboard.
    accountField_->setAxKeyboardType(AxKeyboardNumber);
    accountField_->setRightGap(28);
    accountField_->setDelegate(this);
    AxLoginFormParts::addDropButton(accountField_, [this] { showPicker(AccountPicker); }, this);

    caption(axp::Rect(12, a + 76, 68, 21), QStringLiteral("密码"));
    passwordField_ = new AxTextField(axp::Rect(88, a + 74, fw, 31), form_);
    passwordField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    passwordField_->setFont(axp::Font::systemFont(16));
    passwordField_->setSecureTextEntry(true);
    passwordField_->setAxKeyboardType(AxKeyboardNumber);
    passwordField_->setClearsOnBeginEditing(true);
    passwordField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    passwordField_->setPlaceholder(QStringLiteral("请输入账号密码"));
    passwordField_->setDelegate(this);

    safeTypeLabel_ = caption(axp::Rect(), QStringLiteral("安全方式"), 17);
    safeTypeField_ = pickerField(axp::Rect(), SafetyPicker);
    safeTypeBtn_ = qobject_cast<axp::Button*>(safeTypeField_->rightView());

    vCodelabel_ = new axp::Label(axp::Rect(), form_);
    vCodelabel_->setTextAlignment(axp::TextAlignment::Center);
    vCodelabel_->setBackgroundColor(uiColor("#e8e0c8"));
    vCodelabel_->setFont(axp::Font::systemFont(18));
    safetyLabel_ = caption(axp::Rect(), QString(), 17);
    validateField_ = new AxTextField(axp::Rect(), form_);
    validateField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    validateField_->setFont(axp::Font::systemFont(16));
    validateField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    validateField_->setDelegate(this);
    validateField_->setAxKeyboardType(AxKeyboardNumber);
    codeLink_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(), form_);
    codeLink_->setTitle(QStringLiteral("看不清楚,换一个"));
    codeLink_->setTitleColor(uiColor("#1e56b4"));
    codeLink_->titleLabel()->setFont(axp::Font::systemFont(16));
    codeLink_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { generateRandomValidateCode(); }, this);
    generateRandomValidateCode();

    safeSMSFetchBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(), form_);
    safeSMSFetchBtn_->setTitle(QStringLiteral("获取密码"));
    safeSMSFetchBtn_->setTitleColor(Qt::white);
    safeSMSFetchBtn_->titleLabel()->setFont(axp::Font::systemFont(14));
    safeSMSFetchBtn_->setBackgroundColor(uiColor("#C80D17"));
    safeSMSFetchBtn_->setCornerRadius(4);
    safeSMSFetchBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { fetchCertificationInfo(); }, this);

    rememberPwd_ = new AxCheckBoxWidgets(axp::Rect(), form_);
    rememberPwd_->setTitle(QStringLiteral("  记住账号"));
    rememberPwd_->setTitleColor(Qt::black);

    btnReset_ = formButton(axp::Rect(), QStringLiteral("重置"), "#5C5C5C", form_);
    btnReset_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    btnLogin_ = formButton(axp::Rect(), QStringLiteral("登录"), "#C80D17", form_);
    btnLogin_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { loginButtonPressed(); }, this);

    if (isLumKT()) {
        btnOpenAccount_ = formButton(axp::Rect(), QStringLiteral("在线开户"), "#FFFFFF", form_);
        btnOpenAccount_->setTitleColor(uiColor("#D92C36"));
        btnOpenAccount_->setTitleColor(uiColor("#971F26"), axp::ControlStateHighlighted);
        btnOpenAccount_->setBorderWidth(1);
        btnOpenAccount_->setBorderColor(uiColor("#D92C36"));
        btnOpenAccount_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { doOpenAccount(); }, this);
    }
    if (AxSysConfig::isCustomer(QStringLiteral("jrou"))) {
        // On the page itself, not on the scroll view: it stays at the foot.
        const axp::Screen& screen = axp::Screen::main();
        auto* line = new axp::View(axp::Rect(0, screen.height() - 120, screen.width(), 1), this);
        line->setBackgroundColor(uiColor("#DFDFE0"));
        changeToExperienceBtn_ = formButton(axp::Rect(15, screen.height() - 110, 290, 40),
                                            QStringLiteral("非北汀用户登录"), "#FFFFFF", this);
        changeToExperienceBtn_->setTitleColor(uiColor("#3A3A3A"));
        changeToExperienceBtn_->setBorderWidth(1);
        changeToExperienceBtn_->setBorderColor(uiColor("#5C5C5C"));
        changeToExperienceBtn_->addTarget(axp::ControlEventTouchUpInside,
                                          [this](axp::Control*) { changeToExperiencePressed(); }, this);
    }
}

void AxTradeLoginPage::dynamicSafetyLayout()
{
    const qreal fw = width() - 100;
    qreal y = passwordField_->bottom() + 10;
    // The safety row and "获取密码" come and go together; the SMS button shows whenever
    // the SMS password is the chosen type, also when it is the only type offered.
    safeTypeLabel_->setHidden(!isMutilSafeType_);
    safeTypeField_->setHidden(!isMutilSafeType_);
    if (isMutilSafeType_) {
        safeTypeLabel_->setFrame(axp::Rect(12, y + 3, 68, 21));
        safeTypeField_->setFrame(axp::Rect(88, y, fw, 28));
        y = safeTypeField_->bottom() + 10;
    }
    validateField_->setSecureTextEntry(false);
    validateField_->setText(QString());
    const bool code = safetyType_ == 1;
    vCodelabel_->setHidden(!code);
    codeLink_->setHidden(!code);
    if (code) {
        vCodelabel_->setFrame(axp::Rect(88, y, 65, 28));
        codeLink_->setFrame(axp::Rect(160, y, 118, 28));
        safetyLabel_->setText(QStringLiteral("检验码"));
        safetyLabel_->setFrame(axp::Rect(12, y + 38, 68, 21));
        validateField_->setPlaceholder(QStringLiteral("请输入检验码"));
        y += 30;
    } else if (safetyType_ != 0) {
        safetyLabel_->setText(safetyName(safetyType_));
        safetyLabel_->setFrame(axp::Rect(12, y + 10, 68, 21));
        validateField_->setPlaceholder(QStringLiteral("请输入") + safetyName(safetyType_));
        validateField_->setSecureTextEntry(true);
    }
    safetyLabel_->setHidden(safetyType_ == 0);
    validateField_->setHidden(safetyType_ == 0);
    const qreal c = safetyType_ != 0 ? y + 5 : y - 5;
    const qreal fieldH = safetyType_ != 0 ? 31 : 0;
    validateField_->setFrame(axp::Rect(88, c, safetyType_ == 6 ? 150 : fw, 31));
    safeSMSFetchBtn_->setHidden(safetyType_ != 6);
    if (safetyType_ == 6)
        safeSMSFetchBtn_->setFrame(axp::Rect(245, c, 65, 31));
    rememberPwd_->setFrame(axp::Rect(95, c + fieldH + 5, 100, 30));
    const qreal t = std::max(std::floor(c + fieldH + 5), rememberPwd_->bottom() + 5);
    const qreal w = (width() - 40) / 2;
    btnReset_->setFrame(axp::Rect(15, t, w, 40));
    btnLogin_->setFrame(axp::Rect(w + 25, t, w, 40));
    if (btnOpenAccount_)
        btnOpenAccount_->setFrame(axp::Rect(15, t + 50, width() - 30, 40));
}

void AxTradeLoginPage::applySafetyList(const QStringList& elements, bool useLastChoice)
{
    isMutilSafeType_ = false;
    safetyType_ = 0;
    if (elements.isEmpty())
        return;
    const QString first = elements.first();
    if (!first.isEmpty() && QStringLiteral("01236").contains(first.at(0)))
        safetyType_ = first.at(0).digitValue();
    QStringList names;
    for (const QString& e : elements)
        names << safetyName(e.trimmed().toInt());
    safeTypeArray_ = names;
    if (safetyType_ == 0)
        return;
    isMutilSafeType_ = names.size() > 1;
    if (useLastChoice) {
        const QString last = configText("trade_select_safety");
        if (!last.isEmpty())
            safetyType_ = last.toInt();
    }
    if (!names.contains(safetyName(safetyType_)))
        safetyType_ = safetyNumber(names.first());
    safeTypeField_->setText(safetyName(safetyType_));
}

void AxTradeLoginPage::loadTradeSafetyType(const QString& key)
{
    const QString text = AxConfigration::readConfigWithKey(key).toString();
    if (text.isEmpty()) {
        isMutilSafeType_ = false;
        safetyType_ = 0;
        return;
    }
    applySafetyList(text.split(QLatin1Char('|')), true);
}

void AxTradeLoginPage::setTradeSafetyType() { loadTradeSafetyType(QString::fromLatin1(safetyKeyOf(tradeType_))); }

void AxTradeLoginPage::setTradeType()
{
    if (segmentControl_) {
        const QStringList titles = segmentControl_->titleArray();
        const auto k = segmentControl_->selectedSegmentIndex();
        // Without titles (an application type that offers none) the field's name stays.
        if (k >= 0 && k < titles.size())
            tradeTypeField_->setText(titles.at(int(k)));
    }
    tradeType_ = S::tradeType(tradeTypeField_->text());
}

bool AxTradeLoginPage::isLumKT() { return configText("business_type_flag") == QStringLiteral("lumKT"); }

void AxTradeLoginPage::segmentChanged() { setupAccount(false); }

void AxTradeLoginPage::changeToExperiencePressed()
{
    if (configText("experience_customer") != QStringLiteral("experience_customer"))
        AxConfigration::writeConfigWithKey(QStringLiteral("experience_customer"), QStringLiteral("experience_customer"));
    AxTradeNavigator& nav = S::sharedManager().navigator();
    if (QObject* page = nav.createPage(QStringLiteral("experienceloginpage"), {}))
        nav.addPageToTop(page, 1);
}

void AxTradeLoginPage::doOpenAccount()
{
    AxTradeNavigator& nav = S::sharedManager().navigator();
    if (AxSysConfig::isCustomer(QStringLiteral("fesk"))) {
        AxTradeLoginLinks::openWebPage(configText("trade_open_account_url_normal"));
        return;
    }
    if (isLumKT()) {
        QVariantMap params{{QStringLiteral("btnTag"), QStringLiteral("0")}};
        QObject* page = nav.createPage(QStringLiteral("onlineopenaccountlmkt"), params);
        if (!page)
            return;
        params.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
        // The application's "back" (its tag 0) returns here, so the login is lent to the stack below it.
        nav.insertPageToTop(this);
        AxMessageCenter::sendMessage(S::kMsgOpenPage, this, nullptr, params);
        return;
    }
    if (QObject* page = nav.createPage(QStringLiteral("onlineopenaccount"), {}))
        nav.addPageToTop(page, 1);
}

QStringList AxTradeLoginPage::branchNames() const
{
    const QStringList names = S::sharedManager().brachNameArray();
    return names.isEmpty() ? QStringList{QStringLiteral("集中交易")} : names;
}

QStringList AxTradeLoginPage::offeredTradeTypes() const
{
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    const int appType = req.getAppType();
    QStringList list;
    if (appType == 2) {
        list << QStringLiteral("期货");
    } else {
        list << QStringLiteral("普通交易");
        if (req.checkFunctionAddedWithId(QStringLiteral("1-21-9")))
            list << QStringLiteral("融资融券");
        if (req.checkFunctionAddedWithId(QStringLiteral("1-21-24")))
            list << QStringLiteral("股票期权");
    }
    return list;
}

void AxTradeLoginPage::loadTradeTypeInfo()
{
    S& s = S::sharedManager();
    if (!paramAccount_.isEmpty()) {
        const QStringList parts = paramAccount_.split(QLatin1Char('-'));
        paramAccount_.clear();
        if (parts.size() < 2 || trimmed(parts[0]).isEmpty() || trimmed(parts[1]).isEmpty())
            return;
        tradeTypeField_->setText(trimmed(parts[0]));
        tradeTypeFixed_ = true;
        tradeTypeField_->rightView()->setHidden(true);
        const QString second = trimmed(parts[1]);
        if (second == QStringLiteral("null"))
            accountField_->setText(QString());
        else if (second != QStringLiteral("disappear"))
            accountField_->setText(second);
        return;
    }
    if (s.appointTypeForLogin() == S::kAnyType && tradeTypeField_->text().isEmpty()) {
        const QStringList offered = offeredTradeTypes();
        const QString last = configText("trade_select_type");
        tradeTypeField_->setText(!last.isEmpty() && offered.contains(last) ? last : offered.value(0));
    } else if (s.appointTypeForLogin() != S::kAnyType) {
        tradeTypeField_->setText(S::tradeTypeNameForType(s.appointTypeForLogin()));
        s.setAppointTypeForLogin(S::kAnyType);
    }
    if (segmentControl_) {
        const int k = segmentControl_->titleArray().indexOf(tradeTypeField_->text());
        if (k >= 0)
            segmentControl_->setSelectedSegmentIndex(k);
    }
}

void AxTradeLoginPage::loadAccountTypeDataFromTradeType()
{
    accountKinds_ = AxSysConfig::getInfoFromConfig(tradeType_ == S::kOption ? -1 : tradeType_);
    if (!accountKinds_.isEmpty())
        accountTypeField_->setText(accountKinds_.first().value(QStringLiteral("name")).toString());
}

void AxTradeLoginPage::readAccountArrayFromTradeType()
{
    const QString key = AxTradeRememberedAccounts::listKeyForTradeType(tradeType_);
    accountArray_ = key.isEmpty() ? QStringList()
                                  : AxTradeRememberedAccounts::accountsOfList(AxConfigration::readConfigWithKey(key).toString());
}

void AxTradeLoginPage::loadUserInformation()
{
    // Ticked only when the last login asked to remember the account.
    rememberPwd_->setIsChecked(configText("remember_account") == QStringLiteral("1"));
    if (!rememberPwd_->isChecked())
        return;
    readAccountArrayFromTradeType();
    if (!accountArray_.isEmpty())
        accountField_->setText(accountArray_.last());
}

void AxTradeLoginPage::setupAccount(bool firstRemembered)
{
    setTradeType();
    setTradeSafetyType();
    loadAccountTypeDataFromTradeType();
    dynamicSafetyLayout();
    if (accountKinds_.isEmpty())
        accountTypeField_->setText(QString());
    readAccountArrayFromTradeType();
    if (accountArray_.isEmpty())
        accountField_->setText(QString());
    else if (firstRemembered)
        accountField_->setText(accountArray_.first());
    passwordField_->setText(QString());
    if (!safeTypeArray_.isEmpty())
        safeTypeField_->setText(safetyName(safetyType_));
}

void AxTradeLoginPage::componentWillDisplay()
{
    if (branchField_ && !branchNames().contains(branchField_->text()))
        branchField_->setText(branchNames().value(0));
    loadTradeTypeInfo();
    if (!accountField_->text().isEmpty())
        rememberPwd_->setIsChecked(configText("remember_account") == QStringLiteral("1"));
    else
        loadUserInformation();
    setupAccount(false);
}

void AxTradeLoginPage::componentDidDisplay() { AxTradeLoginService::loginPageDidDisplay(); }

void AxTradeLoginPage::componentDidDisappear()
{
    passwordField_->setText(QString());
    validateField_->setText(QString());
    const QStringList parts = paramAccount_.split(QLatin1Char('-'));
    if (parts.size() >= 2)
        paramAccount_ = trimmed(parts[0]) + QStringLiteral("-disappear");
    service_->abandon();
    showWait(false);
    AxMessage gone(5609);
    gone.setSender(this);
    AxMessageCenter::notifyMessage(gone);
    AxTradeLoginService::loginPageDidDisappear();
}

void AxTradeLoginPage::generateRandomValidateCode()
{
    // Four distinct digits.
    vCode_ = AxLoginFormParts::drawValidateCode().toLower();
    vCodelabel_->setText(vCode_);
}

QString AxTradeLoginPage::validateCode() const { return vCode_; }

int AxTradeLoginPage::validateInputFiledStatus() const
{
    if (accountField_->text().isEmpty())
        return -1;
    if (passwordField_->text().isEmpty())
        return -2;
    const bool empty = validateField_->text().isEmpty();
    if (empty && safetyType_ == 1)
        return -3;
    if (empty && safetyType_ == 2)
        return -5;
    if (empty && safetyType_ == 3)
        return -6;
    if (empty && safetyType_ == 6)
        return -7;
    if (safetyType_ == 1 && validateField_->text().toLower() != vCode_)
        return -4;
    return 0;
}

QString AxTradeLoginPage::geterrorInfo(int code)
{
    switch (code) {
    case -1: return QStringLiteral("请输入账号!");
    case -2: return QStringLiteral("请输入密码!");
    case -3: return QStringLiteral("请输入检验码!");
    case -4: return QStringLiteral("检验码输入错误!");
    case -5: return QStringLiteral("请输入通讯密码!");
    case -6: return QStringLiteral("请输入动态口令!");
    case -7: return QStringLiteral("请输入短信密码!");
    default: return QString();
    }
}

AxTradeLoginForm AxTradeLoginPage::form() const
{
    AxTradeLoginForm f;
    f.tradeType = tradeType_;
    f.tradeTypeName = tradeTypeField_->text();
    f.account = accountField_->text();
    f.password = passwordField_->text();
    f.accountTypeName = accountTypeField_->text();
    f.inputContent.clear();
    f.contentType.clear();
    for (const QVariantMap& k : accountKinds_)
        if (k.value(QStringLiteral("name")).toString() == f.accountTypeName) {
            f.inputContent = k.value(QStringLiteral("type")).toString();
            f.contentType = k.value(QStringLiteral("value")).toString();
        }
    f.safetyType = safetyType_;
    f.secondField = validateField_->text();
    f.branchHidden = branchHidden_;
    f.branchName = branchField_ ? branchField_->text() : QString();
    f.remember = rememberPwd_->isChecked();
    f.webAction = webAction_;
    f.isCaoPanEntry = isCaoPanEntry_;
    return f;
}

void AxTradeLoginPage::removeTextFieldFocus()
{
    for (axp::TextField* f : {static_cast<axp::TextField*>(accountField_), static_cast<axp::TextField*>(passwordField_),
                              static_cast<axp::TextField*>(validateField_), safeTypeField_})
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

void AxTradeLoginPage::showWait(bool on)
{
    waitView_->setHidden(!on);
    if (on)
        bringSubviewToFront(waitView_);
}

void AxTradeLoginPage::loginButtonPressed()
{
    removeTextFieldFocus();
    if (const int code = validateInputFiledStatus()) {
        AxConfigrationHelpers::MessageBox(geterrorInfo(code));
        return;
    }
    if (!AxNetworkController::isNetWorkReachable()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("未检测到可用网络,请检查网络是否畅通"));
        return;
    }
    if (service_->submit(form()))
        showWait(true);
}

void AxTradeLoginPage::resetButtonPressed()
{
    rememberPwd_->setIsChecked(false);
    const int appType = AxRequirementsConfig::sharedManager().getAppType();
    tradeType_ = appType == 2 ? S::kFutures : S::kStock;
    if (!tradeTypeFixed_)
        tradeTypeField_->setText(S::tradeTypeNameForType(tradeType_));
    if (branchField_)
        branchField_->setText(branchNames().value(0));
    accountTypeField_->setText(accountKinds_.isEmpty() ? QStringLiteral("资金账号")
                                                       : accountKinds_.first().value(QStringLiteral("name")).toString());
    accountField_->setText(QString());
    passwordField_->setText(QString());
    validateField_->setText(QString());
}

void AxTradeLoginPage::fetchCertificationInfo()
{
    removeTextFieldFocus();
    service_->fetchCertificationInfo(form());
}

void AxTradeLoginPage::showPicker(PickerKind kind)
{
    removeTextFieldFocus();
    if (sheet_)
        return;
    QStringList rows;
    QString title;
    axp::TextField* field = nullptr;
    switch (kind) {
    case TradeTypePicker:
        if (tradeTypeFixed_)
            return;
        rows = offeredTradeTypes(), title = QStringLiteral("选择交易类型"), field = tradeTypeField_;
        break;
    case AccountKindPicker:
        for (const QVariantMap& k : accountKinds_)
            rows << k.value(QStringLiteral("name")).toString();
        title = QStringLiteral("选择账号类型"), field = accountTypeField_;
        break;
    case AccountPicker:
        if (accountArray_.isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("无历史账号记录!"));
            return;
        }
        rows = accountArray_, title = QStringLiteral("选择账号"), field = accountField_;
        break;
    case SafetyPicker:
        rows = safeTypeArray_, title = QStringLiteral("选择安全验证类型"), field = safeTypeField_;
        break;
    case BranchPicker:
        rows = branchNames(), title = QStringLiteral("选择营业部"), field = branchField_;
        break;
    }
    sheet_ = AxLoginFormParts::showPicker(kind, rows, kind == BranchPicker ? 0 : int(rows.indexOf(field->text())),
                                          title, this);
}

void AxTradeLoginPage::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    if (!picker || !picker->dataSourceOne() || picker->dataSourceOne()->isEmpty())
        return;
    const QStringList rows = *picker->dataSourceOne();
    const QString chosen = rows.value(int(picker->currentrow()));
    switch (picker->tag()) {
    case TradeTypePicker:
        if (chosen != tradeTypeField_->text()) {
            tradeTypeField_->setText(chosen);
            setupAccount(true);
        }
        break;
    case AccountKindPicker:
        accountTypeField_->setText(chosen);
        break;
    case AccountPicker:
        accountField_->setText(chosen);
        break;
    case BranchPicker:
        if (branchField_)
            branchField_->setText(chosen);
        break;
    case SafetyPicker:
        if (chosen != safeTypeField_->text()) {
            safeTypeField_->setText(chosen);
            safetyType_ = safetyNumber(chosen);
            dynamicSafetyLayout();
        }
        break;
    default: break;
    }
}

bool AxTradeLoginPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    const int tag = field->tag();
    if (field == tradeTypeField_ || field == accountTypeField_ || field == safeTypeField_ ||
        (branchField_ && field == branchField_)) {
        // Touching a picker's field opens the picker on the next turn, without a keyboard.
        if (field == tradeTypeField_ && tradeTypeFixed_)
            return false;
        axp::postToMain([this, tag] { showPicker(PickerKind(tag)); }, this);
        return false;
    }
    return true;
}

bool AxTradeLoginPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange,
                                                                               const QString& text)
{
    return field != accountField_ || AxLoginFormParts::accountTextAllowed(text);
}

void AxTradeLoginPage::textFieldDidBeginEditing(axp::TextField* field)
{
    if (field != accountField_ && field != passwordField_ && field != validateField_)
        return;
    scrollView_->setContentSize(axp::Size(width(), height() + 200));
    const qreal bottom = field->top() + 246 + 7;
    if (field->top() + 246 > 410)
        scrollView_->setContentOffset(axp::Point(0, bottom - 416), true);
}

void AxTradeLoginPage::textFieldDidEndEditing(axp::TextField*)
{
    scrollView_->setContentSize(axp::Size(width(), height()));
    scrollView_->setContentOffset(axp::Point(0, 0), true);
}

bool AxTradeLoginPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == accountField_)
        passwordField_->becomeFirstResponder();
    else if (field == passwordField_ && !validateField_->isHidden())
        validateField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

// --- answers --------------------------------------------------------------------------

void AxTradeLoginPage::loginFailed(const QString& errorInfo)
{
    showWait(false);
    passwordField_->setText(QString());
    validateField_->setText(QString());
    generateRandomValidateCode();
    if (!errorInfo.isEmpty())
        AxConfigrationHelpers::MessageBox(errorInfo);
}

void AxTradeLoginPage::safetyTypesReplaced(const QList<int>& types)
{
    QStringList elements;
    for (int t : types)
        elements << axp::fixedText(double(t), 0);
    applySafetyList(elements, false);
    passwordField_->setText(QString());
    validateField_->setText(QString());
    dynamicSafetyLayout();
}

void AxTradeLoginPage::tradeTypeChanged(const QString& name) { tradeTypeField_->setText(name); }

void AxTradeLoginPage::smsViewOpened(const std::shared_ptr<AxTradeFetchSMSPwdModel>& model)
{
    if (fetchSMS_)
        fetchSMS_->deleteLater();
    auto* view = new AxTradeFetchSMSPwdView(axp::Rect(), model);
    view->setDelegate(this);
    fetchSMS_ = view;
    if (axp::Window* w = axp::Window::keyWindow()) {
        w->addSubview(view);
        w->bringSubviewToFront(view);
    }
}

void AxTradeLoginPage::smsViewClosed()
{
    if (fetchSMS_) {
        fetchSMS_->removeFromSuperview();
        fetchSMS_->deleteLater();
    }
    fetchSMS_.clear();
}

void AxTradeLoginPage::sendSpecialUserVerify()
{
    service_->setCurrentForm(form());
    service_->sendSpecialUserVerify();
}

void AxTradeLoginPage::smsViewCancelled() { fetchSMS_.clear(); }

void AxTradeLoginPage::showNotice(int tag, const QString& title, const QString& text)
{
    showWait(false);
    auto* alert = new axp::AlertView(title, text, this, QStringLiteral("确定"));
    alert->setTag(tag);
    alert->show();
}

void AxTradeLoginPage::alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int)
{
    const int tag = alert->tag();
    if (tag == 355 || tag == 296 || tag == 100 || tag == 101)
        service_->noticeDismissed(tag);
}

} // namespace ax
