#include "trade/fund/AxOpenFundAccountPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

#include <QRegularExpression>

namespace ax {

AX_REGISTER_FACTORY(AxOpenFundAccountPage, "createPage:", &AxOpenFundAccountPage::createPage);

namespace {

AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }
QString text(const std::optional<QString>& v) { return v.value_or(QString()).trimmed(); }
void message(const QString& t) { AxConfigrationHelpers::MessageBox(t, QStringLiteral("提示")); }

template <class P>
std::unique_ptr<P> decode(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    return body && body->getDatalen() > 0 ? P::initWithStream(*body) : nullptr;
}

template <class P>
void send(const std::shared_ptr<P>& p, int sender, AxNetworkListener* listener, AxFormAnswers& answers)
{
    AxNetEvent event(p);
    event.setSenderId(sender);
    answers.send(event, sender, listener);
}

const char* const kPickerTitles[] = {"选择基金公司", "选择股东账号", "选择申请类别", "选择证件类别"};

} // namespace

const QStringList& AxOpenFundAccountPage::certificateKinds()
{
    static const QStringList kinds{
        QStringLiteral("身份证"),       QStringLiteral("外国护照"),     QStringLiteral("营业执照"),
        QStringLiteral("军官证"),       QStringLiteral("社会保障号"),   QStringLiteral("解放军文职干部证"),
        QStringLiteral("警官证"),       QStringLiteral("解放军士兵证"), QStringLiteral("户口簿"),
        QStringLiteral("港澳回乡通行证"), QStringLiteral("台湾通行证及其他有效旅行证"), QStringLiteral("本国护照"),
        QStringLiteral("武警文职干部证"), QStringLiteral("武警士兵证"),   QStringLiteral("社会团体"),
        QStringLiteral("临时身份证"),   QStringLiteral("全国组织机构代码"), QStringLiteral("海外客户编号"),
        QStringLiteral("境外身份证"),   QStringLiteral("港澳台居民身份证"), QStringLiteral("其他有效证件")};
    return kinds;
}

QObject* AxOpenFundAccountPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxOpenFundAccountPage(axp::Rect(0, 0, s.width(), s.height() - 44));
    page->setTitle(QStringLiteral("沪市TA开户"));
    if (const QVariantMap p = params.toMap(); !p.isEmpty())
        page->params_ = p;
    return page;
}

AxOpenFundAccountPage::AxOpenFundAccountPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    const axp::Size screen = axp::Screen::main().bounds().size();
    const double W = screen.width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, frame.height()), this);
    auto* white = new axp::View(axp::Rect(0, 0, W, 270), scroll_);
    white->setBackgroundColor(Qt::white);
    lists_[kCompany] = {QStringLiteral("[99]沪市TA")};
    lists_[kApply] = {QStringLiteral("首次开户"), QStringLiteral("新增开户")};
    lists_[kIdKind] = certificateKinds();
    const char* const captions[] = {"基金公司", "股东账号", "申请类别", "证件类别", "证件号码", "联系电话"};
    const QColor grey = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#c0c0c0"));
    for (int r = 0; r < 6; ++r) {
        const double y = 45 * r;
        auto* label = new axp::Label(axp::Rect(10, y, 100, 45), scroll_);
        label->setText(QString::fromUtf8(captions[r]));
        label->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
        label->setFont(axp::Font::systemFont(14));
        label->setBackgroundColor(Qt::transparent);
        auto* f = new axp::TextField(axp::Rect(120, y, W - 120, 45), scroll_);
        f->setBorderStyle(axp::TextBorderStyle::None);
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        f->setKeyboardType(4);
        f->setFont(axp::Font::systemFont(14));
        f->setDelegate(this);
        if (r <= kIdKind) {
            auto* icon = new axp::ImageView(axp::Rect(0, 0, 30, 30));
            icon->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
            f->setRightView(icon);
            f->setRightViewMode(axp::TextFieldViewMode::Always);
        }
        if (r >= kIdKind)
            f->setEnabled(false);
        fields_ << f;
        scroll_->addSubview(AxSysConfig::separateView(axp::Rect(0, y + 45, W, 1), grey, 0.3));
    }
    fields_[kCompany]->setText(lists_[kCompany].first());
    fields_[kApply]->setText(lists_[kApply].first());
    fields_[kIdKind]->setText(lists_[kIdKind].first());
    confirm_ = new axp::Button(axp::Rect(20, 290, W - 40, 30), scroll_);
    confirm_->setObjectName(QStringLiteral("openFundAccountButton"));
    confirm_->setTitle(QStringLiteral("开户"));
    confirm_->setTitleColor(Qt::red);
    confirm_->setBackgroundColor(Qt::white);
    confirm_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("btn_login")));
    confirm_->titleLabel()->setFont(axp::Font::systemFont(16));
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);

    // The Shanghai stockholder account the session holds, the client information and the
    // fund accounts.
    fillHolder();
    const AxUserTradeInfoModels* a = account();
    auto holders = std::make_shared<AxStockholderQuery>();
    auto info = std::make_shared<AxUserInfoQuery>();
    auto funds = std::make_shared<AxFundAccountInfoQuery>();
    if (a) {
        a->setLoginInfoToPacket(*holders);
        a->setLoginInfoToPacket(*info);
        a->setLoginInfoToPacket(*funds);
    }
    for (int kind : {int(kStockAccountSender), int(kClientInfoSender), int(kFundAccountSender)})
        answers_.declare(kind, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    send(holders, kStockAccountSender, this, answers_);
    send(info, kClientInfoSender, this, answers_);
    send(funds, kFundAccountSender, this, answers_);
}

AxOpenFundAccountPage::~AxOpenFundAccountPage()
{
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
}

void AxOpenFundAccountPage::fillHolder()
{
    lists_[kHolder].clear();
    if (const AxUserTradeInfoModels* a = account())
        if (const std::optional<QString> sh = a->stockAccountWithExchangeType(QStringLiteral("1")); sh && !sh->isEmpty())
            lists_[kHolder] << *sh;
    if (!lists_[kHolder].isEmpty())
        fields_[kHolder]->setText(lists_[kHolder].first());
}

void AxOpenFundAccountPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

bool AxOpenFundAccountPage::checkInputTextIsNumber(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^(([1-9.]\\d*)|0|00|000|002)(\\.\\d{1,9})?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(t).hasMatch();
}

bool AxOpenFundAccountPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange,
                                                                                   const QString& replacement)
{
    if (f == fields_[kPhone] && !replacement.isEmpty())
        return checkInputTextIsNumber(replacement);
    return true;
}

bool AxOpenFundAccountPage::textFieldShouldBeginEditing(axp::TextField* f)
{
    const int row = int(fields_.indexOf(f));
    if (row < 0 || row > kIdKind)
        return true;
    f->resignFirstResponder();
    showPicker(row);
    return false;
}

bool AxOpenFundAccountPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxOpenFundAccountPage::showPicker(int row)
{
    if (row < 0 || row > kIdKind)
        return;
    fields_[kIdNo]->resignFirstResponder();
    fields_[kPhone]->resignFirstResponder();
    if (lists_[row].isEmpty())
        return;
    openRow_ = row;
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(lists_[row]);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QString::fromUtf8(kPickerTitles[row]));
    sheet->setSheetDelegate(this);
    sheet->show();
    picker->selectRow(selected_[row], 0, false);
    picker_ = picker;
}

void AxOpenFundAccountPage::pick(int row, int index)
{
    if (row < 0 || row > kIdKind || index < 0 || index >= lists_[row].size())
        return;
    selected_[row] = index;
    fields_[row]->setText(lists_[row][index]);
    AxMoneyLifecycle::sharedManager().withdraw(this); // a new choice under an open confirmation
}

void AxOpenFundAccountPage::OnMultiSheetDidDone(axp::View* contentView)
{
    if (auto* p = dynamic_cast<AxPickerView*>(contentView))
        pick(openRow_, p->selectedRowInComponent(0));
}

void AxOpenFundAccountPage::confirmPressed()
{
    if (accepted_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (fields_[kIdNo]->text().isEmpty())
        return message(QStringLiteral("证件号码不能为空！"));
    if (fields_[kPhone]->text().isEmpty())
        return message(QStringLiteral("联系电话不能为空！"));
    std::unique_ptr<AxMoneyRequest> request = openRequest();
    const auto v = [&](const char* column) { return request->value(QString::fromLatin1(column)); };
    const auto shown = [&](const char* key) { return request->context().shown.value(QString::fromLatin1(key)); };
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("提示");
    confirmation.message = QStringLiteral("基金公司:%1\r股东账号:%2\r申请类别:%3\r证件类别:%4\r证件号码:%5\r联系电话:%6")
                               .arg(shown("fund_company"), v("shstock_account"), shown("action_in"), shown("id_kind"), v("id_no"),
                                    v("phonecode"));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

std::unique_ptr<AxMoneyRequest> AxOpenFundAccountPage::openRequest() const
{
    auto p = std::make_shared<AxFundPeripheryOpenAccount>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    p->setPhonecode(fields_[kPhone]->text());
    p->setIdKind(idKind_);
    p->setIdNo(idNo_);
    p->setFundCompany(QStringLiteral("99"));
    p->setClientName(clientName_);
    p->setContact(clientName_);
    p->setActionIn(QString::number(selected_[kApply]));
    p->setShstockAccount(fields_[kHolder]->text());
    p->setMobiletelephone(mobiletelephone_);
    p->setContactMobile(mobiletelephone_);
    p->setClientType(clientType_);
    AxMoneyContext ctx;
    ctx.security = QStringLiteral("99");
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The words of the codes the request carries, under their columns.
    ctx.shown.insert(QStringLiteral("fund_company"), fields_[kCompany]->text());
    ctx.shown.insert(QStringLiteral("action_in"), fields_[kApply]->text());
    ctx.shown.insert(QStringLiteral("id_kind"), fields_[kIdKind]->text());
    return std::make_unique<AxMoneyRequest>(p, std::move(ctx));
}

void AxOpenFundAccountPage::alertViewClickedButtonAtIndex(axp::AlertView*, int) {}

bool AxOpenFundAccountPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Opened, or found opened once the accounts were asked.
    if (o.placed()) {
        accepted_ = true;
        confirm_->setEnabled(false);
        confirm_->setTitleColor(Qt::gray);
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, o.placed() && !o.resolved ? QStringLiteral("开户委托成功!") : QString());
    return true;
}

bool AxOpenFundAccountPage::onNetResponse(AxNetEvent& event)
{
    if (!answers_.take(event))
        return true;
    const int sender = event.getSenderId();
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        message(v.errorInfo.isEmpty() ? QStringLiteral("请求失败") : v.errorInfo);
        return true;
    }
    switch (sender) {
    case kClientInfoSender: {
        auto p = decode<AxUserInfoQuery>(event);
        if (!p || p->getRowCount() < 2)
            return true;
        p->locateRow(1);
        clientName_ = text(p->getClientName());
        idKind_ = text(p->getIdKind());
        idNo_ = text(p->getIdNo());
        phoneCode_ = p->getPhonecode().value_or(QString());
        const qint64 kind = axp::leadingInteger(idKind_);
        if (kind >= 0 && kind < certificateKinds().size())
            pick(kIdKind, int(kind));
        fields_[kIdNo]->setText(idNo_);
        mobiletelephone_ = text(p->getMobiletelephone());
        fields_[kPhone]->setText(phoneCode_.trimmed().isEmpty() ? mobiletelephone_ : phoneCode_);
        clientType_ = text(p->getOrganProp());
        return true;
    }
    case kFundAccountSender: {
        auto p = decode<AxFundAccountInfoQuery>(event);
        bool held = false;
        if (p)
            for (int r = 1; r < p->getRowCount(); ++r) {
                p->locateRow(r);
                held = held || text(p->getFundCompany()) == QLatin1String("99");
            }
        if (held) {
            confirm_->setTitleColor(Qt::gray);
            message(QStringLiteral("沪市TA账号已开"));
        }
        return true;
    }
    default: {
        // The stockholder accounts: the Shanghai ones (exchange type "1") are offered, the
        // main one first and proposed: the session's, else the one the answer marks main
        // (the page may be made before the session's accounts arrive, as after a login).
        auto p = decode<AxStockholderQuery>(event);
        QStringList shanghai;
        QString main;
        if (p)
            for (int r = 1; r < p->getRowCount(); ++r) {
                p->locateRow(r);
                const QString sh = text(p->getStockAccount());
                if (text(p->getExchangeType()) != QLatin1String("1") || sh.isEmpty() || shanghai.contains(sh))
                    continue;
                shanghai << sh;
                if (main.isEmpty() && text(p->getMainFlag()) == QLatin1String("1"))
                    main = sh;
            }
        if (const AxUserTradeInfoModels* a = account())
            if (const std::optional<QString> sh = a->stockAccountWithExchangeType(QStringLiteral("1")); sh && !sh->isEmpty())
                main = *sh;
        const QString proposed = fields_[kHolder]->text();
        const bool chosen = !proposed.isEmpty() && proposed != lists_[kHolder].value(0);
        for (const QString& sh : std::as_const(lists_[kHolder]))
            if (!shanghai.contains(sh))
                shanghai << sh;
        if (!main.isEmpty()) {
            shanghai.removeAll(main);
            shanghai.prepend(main);
        }
        lists_[kHolder] = shanghai;
        // What the customer picked stays; the proposal follows the main account.
        if (!lists_[kHolder].isEmpty() && !chosen)
            fields_[kHolder]->setText(lists_[kHolder].first());
        return true;
    }
    }
}

} // namespace ax
