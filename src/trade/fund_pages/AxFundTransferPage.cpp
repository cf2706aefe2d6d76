#include "trade/fund_pages/AxFundTransferPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/fund_pages/AxFundBuyPages.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QRegularExpression>

namespace ax {

AX_REGISTER_FACTORY(AxFundTransferPage, "createPage:", &AxFundTransferPage::createPage);

namespace {

bool riskSteps() { return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")); }
AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }
void message(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

template <class P>
std::unique_ptr<P> decode(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    return body && body->getDatalen() > 0 ? P::initWithStream(*body) : nullptr;
}

} // namespace

QObject* AxFundTransferPage::createPage(const QVariant&)
{
    auto* page = new AxFundTransferPage();
    page->setTitle(QStringLiteral("基金转换"));
    return page;
}

AxFundTransferPage::AxFundTransferPage()
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }())
{
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(1);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const double W = width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, 376), this);
    scroll_->setBackgroundColor(Qt::transparent);
    scroll_->setScrollEnabled(false);
    outputCode_ = field(0, QStringLiteral("转出代码"), QStringLiteral("请输入代码"));
    inputCode_ = field(1, QStringLiteral("转入代码"), QStringLiteral("请输入代码"));
    auto* caption = new axp::Label(axp::Rect(12, 10 + 2 * 37, 68, 28), scroll_);
    caption->setText(QStringLiteral("可转份额"));
    caption->setFont(axp::Font::systemFont(17));
    caption->setTextAlignment(axp::TextAlignment::Right);
    enable_ = new axp::Label(axp::Rect(88, 10 + 2 * 37, 218, 28), scroll_);
    enable_->setFont(axp::Font::systemFont(16));
    transfer_ = field(3, QStringLiteral("转换份额"), QStringLiteral("请输入份额"));
    transfer_->setNumberInput(2);
    const double y = 10 + 3 * 37 + 28 + 30;
    const double bw = W / 2 - 9;
    confirmBtn_ = new axp::Button(axp::Rect(4, y, bw, 30), scroll_);
    confirmBtn_->setObjectName(QStringLiteral("fundTransferButton"));
    confirmBtn_->setKeptAboveKeyboard(true);
    confirmBtn_->setTitle(QStringLiteral("转换"));
    confirmBtn_->setTitleColor(Qt::white);
    confirmBtn_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f24957")));
    confirmBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirm(); }, this);
    auto* reset = new axp::Button(axp::Rect(4 + bw + 14, y, bw, 30), scroll_);
    reset->setObjectName(QStringLiteral("fundTransferResetButton"));
    reset->setTitle(QStringLiteral("重置"));
    // The clear image is light: a dark title stays readable on it.
    reset->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")));
    reset->setBackgroundColor(Qt::gray);
    reset->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetInputs(); }, this);
    resetInputs();
}

AxFundTransferPage::~AxFundTransferPage()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
}

axp::TextField* AxFundTransferPage::field(int row, const QString& caption, const QString& placeholder)
{
    const double y = 10 + row * 37;
    auto* label = new axp::Label(axp::Rect(12, y, 68, 28), scroll_);
    label->setText(caption);
    label->setFont(axp::Font::systemFont(17));
    label->setTextAlignment(axp::TextAlignment::Right);
    auto* f = new axp::TextField(axp::Rect(88, y, width() - 100, 28), scroll_);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setFont(axp::Font::systemFont(16));
    f->setPlaceholder(placeholder);
    f->setKeyboardType(2);
    f->setDelegate(this);
    return f;
}

void AxFundTransferPage::resetInputs()
{
    outputCode_->setText(QString());
    inputCode_->setText(QString());
    transfer_->setText(QString());
    enable_->setText(QStringLiteral("--"));
}

bool AxFundTransferPage::acceptsChange(bool codeField, const QString& current, const QString& replacement)
{
    if (codeField && current.size() + replacement.size() > 6)
        return false;
    if (replacement.isEmpty())
        return true;
    const QChar c = replacement.front();
    if (codeField) {
        static const QRegularExpression first(QStringLiteral("^[a-zA-Z0-9]"));
        return first.match(replacement).hasMatch();
    }
    return c.isDigit() || c == QLatin1Char('.');
}

bool AxFundTransferPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange,
                                                                                const QString& replacement)
{
    return acceptsChange(f != transfer_, f->text(), replacement);
}

void AxFundTransferPage::textFieldDidBeginEditing(axp::TextField* f)
{
    if (f == transfer_) {
        scroll_->setContentSize(axp::Size(width(), 576));
        scroll_->setScrollEnabled(true);
        scroll_->setContentOffset(axp::Point(0, 80), true);
    }
}

void AxFundTransferPage::textFieldDidEndEditing(axp::TextField* f)
{
    if (f == outputCode_ && f->text().size() == 6) {
        auto p = std::make_shared<AxFundQuotaQuery>();
        if (const AxUserTradeInfoModels* a = account())
            a->setLoginInfoToPacket(*p);
        p->setFundCode(f->text());
        AxNetEvent event(p);
        event.setSenderId(kSharesSender);
        AxNetworkController::sendRequest(event, this);
    } else if (f == inputCode_ && f->text().size() == 6 && riskSteps()) {
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(f->text());
    }
}

bool AxFundTransferPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    scroll_->setContentOffset(axp::Point(0, 0), true);
    scroll_->setScrollEnabled(false);
    return true;
}

void AxFundTransferPage::componentDidDisplay()
{
    AxFundBusinessSupport::sharedManager().setDelegate(this);
    if (riskSteps())
        AxFundBusinessSupport::sharedManager().sendFundRiskLevelQuery();
}

void AxFundTransferPage::componentDidDisappear()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
}

void AxFundTransferPage::dictionaryDataCallBack(const QVariantMap&)
{
    fundRiskName_ = AxFundBusinessSupport::sharedManager().riskName;
}

QString AxFundTransferPage::confirmationText() const
{
    const QString base = QStringLiteral("转出代码:%1\r转入代码:%2\r转换份额:%3").arg(outputCode_->text(), inputCode_->text(), transfer_->text());
    if (!riskSteps())
        return base;
    return base + QStringLiteral("\r客户风险等级:\r%1\r基金风险等级:\r%2")
                      .arg(AxFundBusinessSupport::sharedManager().fundRiskmodel().clientRisklevelName, fundRiskName_);
}

void AxFundTransferPage::confirm()
{
    endEditing(true);
    if (outputCode_->text().isEmpty())
        return message(QStringLiteral("基金转出代码不能为0或空，请确认并重新输入!"));
    if (inputCode_->text().isEmpty())
        return message(QStringLiteral("基金转入代码不能为0或空，请确认并重新输入!"));
    if (transfer_->text().isEmpty())
        return message(QStringLiteral("基金转换份额不能为0或空，请确认并重新输入!"));
    auto* alert = new axp::AlertView(QStringLiteral("基金转换"), confirmationText(), this, QStringLiteral("确定"),
                                     {QStringLiteral("取消")});
    alert->setTag(kConfirmTag);
    alerts_ << alert;
    alert->show();
}

void AxFundTransferPage::willPresentAlertView(axp::AlertView* alert) { AxConfigrationHelpers::formatMessageContent(alert); }

void AxFundTransferPage::showAlert(const QString& text, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alerts_ << alert;
    alert->show();
}

void AxFundTransferPage::sendConversion()
{
    // One conversion per confirmation: a second tap waits for the answer.
    if (sending_)
        return;
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    auto p = std::make_shared<AxFundConvertPacket>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    p->setFundCode(outputCode_->text());
    p->setTransCode(inputCode_->text());
    p->setTransAmount(transfer_->text());
    p->setFundCompany(s.fundCompany);
    p->setRiskFlag(s.riskFlag);
    p->insertValue(s.fundRiskmodel().clientRisklevel, QStringLiteral("client_risklevel"));
    p->insertValue(s.fundRiskLevel, QStringLiteral("fund_risklevel"));
    AxNetEvent event(p);
    event.setSenderId(kConvertSender);
    sending_ = true;
    confirmBtn_->setEnabled(false);
    AxNetworkController::sendRequest(event, this);
}

void AxFundTransferPage::exceedTradeRiskAlert(const QString& text) { showAlert(text, kTradeRiskTag); }

void AxFundTransferPage::confirmTradeRiskSumbit() { sendConversion(); }

void AxFundTransferPage::fundFlowFailed()
{
    sending_ = false;
    confirmBtn_->setEnabled(true);
}

void AxFundTransferPage::fundRiskVosKel(qint64 opStatus)
{
    vosKelOpStatus_ = opStatus;
    const char* text = opStatus == 0 ? "V0" : opStatus == 2 ? "V2" : opStatus == 3 ? "E" : nullptr;
    if (text)
        showAlert(AxFundBuyPage::riskText(text), kVosKelTag);
}

void AxFundTransferPage::systemDefalutFundRiskAlert()
{
    if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27")))
        showAlert(AxFundBuyPage::riskText("U1"), kDefaultRiskTag);
    else if (configText("fund_risk_never_done").trimmed() == QLatin1String("1"))
        showAlert(AxFundBuyPage::riskText("U2"), kNeverDoneTag, {});
    else
        showAlert(AxFundBuyPage::riskText("U3"), kDefaultRiskTag);
}

void AxFundTransferPage::showFundRiskAlert() { showAlert(AxFundBuyPage::riskText("E"), kExpiredTag); }

void AxFundTransferPage::leave()
{
    confirmBtn_->setEnabled(false);
    AxViewController::sharedManager().back();
}

void AxFundTransferPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const bool ok = index == 0;
    switch (alert->tag()) {
    case kNeverDoneTag: AxViewController::sharedManager().back(); break;
    case kDefaultRiskTag:
        if (!ok) {
            leave();
        } else if (configText("fund_risk_never_done").trimmed() == QLatin1String("1")) {
            AxViewController::sharedManager().back();
        } else if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27"))) {
            AxMessage m(AxTradeConfigration::kMsgTradePage);
            QObject* test = AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeSuitableTestPage"), QVariant());
            m.params().insert(QStringLiteral("targetpage"), QVariant::fromValue(test));
            AxTradeConfigration::sharedManager().distributeTradeMessage(m);
        } else {
            s.sendFundRiskSetting();
        }
        break;
    case kExpiredTag:
        if (ok)
            s.sendFundRiskSetting();
        else
            leave();
        break;
    case kVosKelTag:
        if (!ok)
            leave();
        else if (vosKelOpStatus_ == 0 || vosKelOpStatus_ == 3)
            s.sendFundRiskSetting();
        else if (AxUserTradeInfoModels* a = account())
            a->defaultRiskTested = true;
        break;
    case kTradeRiskTag:
        if (ok) {
            sendConversion();
        } else {
            confirmBtn_->setEnabled(true);
            resetInputs();
        }
        break;
    case kConfirmTag:
    default:
        if (!ok)
            break;
        if (riskSteps())
            s.sendFundTradeRisk(inputCode_->text(), QStringLiteral("36"));
        else
            sendConversion();
        break;
    }
}

bool AxFundTransferPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender != kSharesSender && sender != kConvertSender)
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (sender == kConvertSender) {
        sending_ = false;
        confirmBtn_->setEnabled(true);
    }
    if (!v.success) {
        message(v.errorInfo.isEmpty() ? QStringLiteral("请求失败") : v.errorInfo);
        return true;
    }
    if (sender == kSharesSender) {
        auto p = decode<AxFundQuotaQuery>(event);
        QString shares;
        if (p && p->getRowCount() > 1) {
            p->locateRow(1);
            shares = p->getStringValue(QStringLiteral("enable_shares")).value_or(QString()).trimmed();
        }
        enable_->setText(shares.isEmpty() ? QStringLiteral("--") : shares);
        return true;
    }
    auto p = decode<AxFundConvertPacket>(event);
    QString serial;
    if (p && p->getRowCount() > 1) {
        p->locateRow(1);
        serial = p->getStringValue(QStringLiteral("serial_no")).value_or(QString()).trimmed();
    }
    message(serial.isEmpty() ? QStringLiteral("基金转换成功") : QStringLiteral("基金转换成功,合同号:") + serial);
    resetInputs();
    return true;
}

} // namespace ax
