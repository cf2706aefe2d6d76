#include "trade/fund/AxFundOpen.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxFundOpen, "createPage:", &AxFundOpen::createPage);

namespace {

AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }

template <class P>
std::unique_ptr<P> decode(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    return body && body->getDatalen() > 0 ? P::initWithStream(*body) : nullptr;
}

QString text(const std::optional<QString>& v) { return v.value_or(QString()).trimmed(); }

template <class P>
void sendStamped(const std::shared_ptr<P>& p, int sender, AxNetworkListener* listener, AxFormAnswers& answers)
{
    AxNetEvent event(p);
    event.setSenderId(sender);
    answers.send(event, sender, listener);
}

AxFormKey accountNow()
{
    return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
}

} // namespace

QObject* AxFundOpen::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxFundOpen(axp::Rect(0, 0, s.width(), s.height() - 44));
    page->setTitle(QStringLiteral("基金开户"));
    return page;
}

AxFundOpen::AxFundOpen(const axp::Rect& frame) : AxViewPage(frame)
{
    answers_.declare(kCompanySender, accountNow);
    answers_.declare(kAccountSender, accountNow);
    setMenuStatus(2);
    setNavigationStatus(0);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    const double W = frame.width();
    content_ = new axp::ScrollView(axp::Rect(0, 0, W, frame.height()), this);
    content_->setContentSize(axp::Size(W, 55));
    auto* hint = new axp::Label(axp::Rect(10, 5, 80, 30), content_);
    hint->setText(QStringLiteral("登记公司"));
    hint->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
    hint->setFont(axp::Font::systemFont(16));
    field_ = new axp::TextField(axp::Rect(90, 5, W - 100, 30), content_);
    field_->setPlaceholder(QStringLiteral("请选择需要开户的公司"));
    field_->setFont(axp::Font::systemFont(14));
    field_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    field_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    field_->setAdjustsFontSizeToFitWidth(true);
    field_->setInputView(new axp::View(axp::Rect()));
    field_->setDelegate(this);
    auto* pick = new axp::Button(axp::Rect(W - 130, 0, 30, 29), field_);
    pick->setObjectName(QStringLiteral("fundCompanyPickerButton"));
    pick->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    pick->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showFundCompanyPickerView(); }, this);
    confirm_ = new axp::Button(axp::Rect(40, 55, W - 80, 38), content_);
    confirm_->setObjectName(QStringLiteral("fundOpenButton"));
    confirm_->setTitle(QStringLiteral("开户"));
    confirm_->setTitleColor(Qt::red);
    confirm_->setBackgroundColor(Qt::white);
    confirm_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("btn_login")));
    confirm_->titleLabel()->setFont(axp::Font::systemFont(16));
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    sendCompanyQuery();
}

AxFundOpen::~AxFundOpen()
{
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
}

void AxFundOpen::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxFundOpen::sendCompanyQuery()
{
    auto p = std::make_shared<AxFundCompanyQuery>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    p->setRequestNum(QStringLiteral("1000"));
    sendStamped(p, kCompanySender, this, answers_);
}

void AxFundOpen::sendAccountQuery()
{
    auto p = std::make_shared<AxFundAccountInfoQuery>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    p->setRequestNum(QStringLiteral("1000"));
    sendStamped(p, kAccountSender, this, answers_);
}

QList<AxFundCompanyItem> AxFundOpen::unopened(const QList<AxFundCompanyItem>& all, const QList<AxFundCompanyItem>& open)
{
    QList<AxFundCompanyItem> out;
    for (const AxFundCompanyItem& c : all) {
        bool held = false;
        for (const AxFundCompanyItem& o : open)
            held = held || o.fundCompanyKey == c.fundCompanyKey;
        if (!held)
            out << c;
    }
    return out;
}

void AxFundOpen::buildChoice()
{
    unopen_ = unopened(all_, open_);
    captionData_.clear();
    for (const AxFundCompanyItem& c : unopen_)
        if (!c.fundCompanyKey.isEmpty() && !c.fundCompanyValue.isEmpty())
            captionData_ << c.fundCompanyValue;
    if (picker_) {
        picker_->setDataSourceOne(captionData_);
        picker_->reloadAllComponents();
    }
    if (!captionData_.isEmpty()) {
        // The lists are read again after every outcome: the company the customer chose
        // stays chosen while it is still to open.
        const QString chosen = captionData_.contains(field_->text()) ? field_->text() : captionData_.first();
        field_->setText(chosen);
        for (const AxFundCompanyItem& c : unopen_)
            if (c.fundCompanyValue == chosen && !c.fundCompanyKey.isEmpty()) {
                curKey_ = c.fundCompanyKey;
                break;
            }
    }
}

bool AxFundOpen::textFieldShouldBeginEditing(axp::TextField* f)
{
    if (f != field_)
        return true;
    axp::after(0, this, [this] { showFundCompanyPickerView(); });
    return false;
}

void AxFundOpen::showFundCompanyPickerView()
{
    endEditing(true);
    AxPickerViewSheet* sheet = AxPickerViewSheet::showOneColumn(captionData_, 0, QString(), this);
    picker_ = dynamic_cast<AxPickerView*>(sheet->currentView());
}

bool AxFundOpen::onSheetDidDone()
{
    if (!picker_)
        return true;
    const int row = picker_->selectedRowInComponent(0);
    if (row != -1 && row < captionData_.size())
        field_->setText(captionData_[row]);
    AxMoneyLifecycle::sharedManager().withdraw(this); // another company under an open confirmation
    return true;
}

void AxFundOpen::confirmPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    QString key;
    for (const AxFundCompanyItem& c : unopen_)
        if (c.fundCompanyValue == field_->text()) {
            key = c.fundCompanyKey;
            break;
        }
    if (field_->text().isEmpty() || key.isEmpty()) {
        auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("请选择需要开户的公司"), this, QStringLiteral("确定"), {});
        alert->setTag(kEmptyTag);
        alerts_ << alert;
        alert->show();
        return;
    }
    curKey_ = key;
    auto p = std::make_shared<AxFundOpenAccountPakcet>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    // The same opening the fund support sends before an order.
    p->setActionIn(QStringLiteral("1"));
    p->setFundCompany(key);
    AxMoneyContext ctx;
    ctx.security = key;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    ctx.shown.insert(QStringLiteral("company_name"), field_->text());
    auto request = std::make_unique<AxMoneyRequest>(p, std::move(ctx));
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("开户提示");
    confirmation.message = QStringLiteral("%1是否开户").arg(request->context().shown.value(QStringLiteral("company_name")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxFundOpen::alertViewClickedButtonAtIndex(axp::AlertView*, int) {}

bool AxFundOpen::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // The accounts as the counter holds them now, whatever the outcome.
    sendAccountQuery();
    if (o.placed()) {
        if (picker_)
            picker_->selectRow(0, 0, false);
        field_->setText(QString());
    }
    if (isHidden() || !window())
        return false;
    QString text;
    if (o.placed() && !o.resolved)
        text = o.number.isEmpty() ? QStringLiteral("开户请求已提交") : QStringLiteral("开户请求已提交，流水号：") + o.number;
    AxMoneyLifecycle::notify(o, text);
    return true;
}

bool AxFundOpen::onNetResponse(AxNetEvent& event)
{
    // The latest list of each, for the account that asked it.
    if (!answers_.take(event))
        return true;
    const int sender = event.getSenderId();
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("请求失败") : v.errorInfo, QStringLiteral("提示"));
        return true;
    }
    if (sender == kCompanySender) {
        all_.clear();
        if (auto p = decode<AxFundCompanyQuery>(event))
            for (int r = 1; r < p->getRowCount(); ++r) {
                p->locateRow(r);
                const QString exchange = text(p->getExchangeName());
                all_ << AxFundCompanyItem{text(p->getFundCompany()), exchange.isEmpty() ? text(p->getCompanyName()) : exchange};
            }
        sendAccountQuery();
        return true;
    }
    if (sender == kAccountSender) {
        open_.clear();
        if (auto p = decode<AxFundAccountInfoQuery>(event))
            for (int r = 1; r < p->getRowCount(); ++r) {
                p->locateRow(r);
                open_ << AxFundCompanyItem{text(p->getFundCompany()), text(p->getExchangeName())};
            }
        if (!all_.isEmpty())
            buildChoice();
        return true;
    }
    return true;
}

} // namespace ax
