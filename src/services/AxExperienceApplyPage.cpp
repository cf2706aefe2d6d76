#include "services/AxExperienceApplyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/edition/AxInfoScrollPage.h"
#include "info/requests/AxClubPackets.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"
#include "trade/login/AxLoginFormParts.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/pickers/AxPickerView.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxExperienceApplyPage, "createPage:", &AxExperienceApplyPage::createPage);
extern const bool kAxExperienceApplyPageRegistered = true;

namespace {
constexpr int kApplyRateSender = 710115;
constexpr int kApplyClientSender = 710108;
constexpr int kApplyTradeSender = 710111, kApplyTrialSender = 710112;
const AxUserTradeInfoModels* applyAccount() { return AxClubActionRunner::clubCustomer(); }
} // namespace

QObject* AxExperienceApplyPage::createPage(const QVariant& param)
{
    const bool trade = param.toMap().value(QStringLiteral("cusType")).toString() == QLatin1String("trade");
    auto* page = new AxExperienceApplyPage(trade);
    page->setTitle(QStringLiteral("体验卡申请"));
    page->setNavigationStatus(2);
    page->setMenuStatus(2);
    page->setPageCacheType(1);
    return page;
}

AxExperienceApplyPage::AxExperienceApplyPage(bool tradeForm)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)), trade_(tradeForm)
{
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, width(), height()), this);
    answers_.declare(kApplyRateSender, &AxClubActionRunner::clubCustomerKey);
    answers_.declare(kApplyClientSender, &AxClubActionRunner::clubCustomerKey);
    for (int outcome : {kApplyTradeSender, kApplyTrialSender})
        answers_.declare(outcome, [] { return AxFormKey(); });
    sendYongRequest();
    if (trade_) {
        layoutTrade();
    } else {
        cascade_ = new AxBranchCascade(false, this);
        cascade_->start();
        layoutWithExp();
    }
}

AxExperienceApplyPage::~AxExperienceApplyPage() { AxNetworkController::removeNetworkListener(this); }

bool AxExperienceApplyPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxExperienceApplyPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxExperienceApplyPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    if (cascade_)
        AxNetworkController::removeNetworkListener(cascade_);
}

void AxExperienceApplyPage::layoutWithExp()
{
    const qreal W = width();
    AxClubForm::hint(axp::Rect(12, 15, 68, 30), QStringLiteral("姓名"), 14, scroll_);
    nameField_ = AxClubForm::field(axp::Rect(88, 15, 218, 30), this, scroll_, false);
    nameField_->setPlaceholder(QStringLiteral("请输入姓名"));
    AxClubForm::hint(axp::Rect(12, 55, 68, 30), QStringLiteral("手机号码"), 14, scroll_);
    phoneField_ = AxClubForm::field(axp::Rect(88, 55, 218, 30), this, scroll_);
    phoneField_->setPlaceholder(QStringLiteral("请输入手机号码"));
    AxClubForm::hint(axp::Rect(12, 95, 68, 30), QStringLiteral("验证码"), 14, scroll_);
    codeField_ = AxClubForm::field(axp::Rect(88, 95, 138, 30), this, scroll_);
    codeField_->setPlaceholder(QStringLiteral("短信验证码"));
    auto* sms = AxClubForm::redOutlined(axp::Rect(226, 95, 80, 30), QStringLiteral("获取验证码"), scroll_);
    sms->setBackgroundColor(Qt::transparent);
    sms->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { AxClubForm::sendCheckCode(phoneField_->text(), this, answers_); }, this);
    AxClubForm::hint(axp::Rect(12, 135, 68, 30), QStringLiteral("营业部"), 14, scroll_);
    areaField_ = AxClubForm::choiceField(axp::Rect(88, 135, 218, 30), kAreaTag, scroll_, [this] { showAreaPicker(); }, this);
    areaField_->setPlaceholder(QStringLiteral("选择区域"));
    branchField_ = AxClubForm::choiceField(axp::Rect(88, 175, 218, 30), kBranchTag, scroll_, [this] { showBranchPicker(); }, this);
    branchField_->setPlaceholder(QStringLiteral("选择营业部"));
    auto* line = AxClubForm::separator(215, scroll_);
    line->setWidth(W);
    AxClubForm::heading(axp::Rect(10, 215, 115, 30), QStringLiteral("选择体验卡套餐"), 14, scroll_);
    const qreal step = qreal(float((W - 164 - 60) / 3)) + 41;
    packages_ = AxClubForm::packageButtons(245, [step](int i) { return step * i + 30; }, QString(), this, scroll_);
    AxLoginFormParts::button(axp::Rect(165, 325, 140, 40), QStringLiteral("提交"), "#C80D17", scroll_)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { loginButtonPressed(); }, this);
    AxLoginFormParts::button(axp::Rect(15, 325, 140, 40), QStringLiteral("重置"), "#5C5C5C", scroll_)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    scroll_->setContentSize(axp::Size(W, 375));
}

axp::TextField* AxExperienceApplyPage::dataField(const axp::Rect& r, const QString& name)
{
    axp::TextField* f = AxClubForm::field(r, this, scroll_, false);
    f->setObjectName(name);
    f->setHidden(true);
    f->setAdjustsFontSizeToFitWidth(true);
    dataFields_.append(f);
    return f;
}

void AxExperienceApplyPage::layoutTrade()
{
    const qreal W = width();
    AxClubForm::heading(axp::Rect(10, 20, W - 20, 20), QStringLiteral("申请人个人信息"), 14, scroll_);
    const struct {
        const char* label;
        qreal lx, y, lw, fx, fw;
        const char* column;
    } rows[] = {
        {"姓名", 10, 45, 30, 48, 90, "client_name"},   {"证件", 160, 45, 30, 198, 90, "id_no"},
        {"手机", 10, 80, 30, 48, 90, "mobile_tel"},    {"电话", 160, 80, 30, 198, 90, "telephone"},
        {"账号", 10, 115, 30, 48, 90, "fund_account"}, {"营业部", 10, 150, 50, 68, W - 78, "branch_name"},
    };
    for (const auto& r : rows) {
        AxClubForm::hint(axp::Rect(r.lx, r.y, r.lw, 30), QString::fromUtf8(r.label), 14, scroll_);
        dataField(axp::Rect(r.fx, r.y, r.fw, 30), QString::fromLatin1(r.column));
    }
    AxClubForm::separator(185, scroll_);
    AxClubForm::heading(axp::Rect(10, 190, W, 30), QStringLiteral("体验说明"), 14, scroll_);
    const QString notes = QStringLiteral("1.体验期为审核通过后的一个月  2.体验期结束后，可以选择‘升级’享受岱舟策财富管理的更高级别服务");
    const qreal h = std::ceil(AxConfigrationHelpers::getHeightSizeFormString(notes, axp::Font::systemFont(14), int(W - 20)).height());
    auto* n = new axp::Label(axp::Rect(10, 225, W - 20, h), scroll_);
    n->setText(notes);
    n->setFont(axp::Font::systemFont(14));
    n->setNumberOfLines(0);
    n->setLineBreakMode(axp::LineBreakMode::CharWrap);
    n->setBackgroundColor(Qt::transparent);
    const qreal A = 235 + h;
    auto* who = AxClubForm::hint(axp::Rect(10, A, 42, 30), QStringLiteral("申请人"), 14, scroll_);
    who->setTextAlignment(axp::TextAlignment::Left);
    applicantField_ = AxClubForm::field(axp::Rect(55, A, W - 65, 30), this, scroll_, false);
    AxClubForm::separator(A + 35, scroll_);
    AxClubForm::heading(axp::Rect(10, A + 35, W - 20, 30), QStringLiteral("选择体验卡套餐"), 16, scroll_);
    const qreal step = qreal(float((W - 164 - 60) / 3)) + 41;
    packages_ = AxClubForm::packageButtons(A + 75, [step](int i) { return step * i + 30; }, QString(), this, scroll_);
    AxLoginFormParts::button(axp::Rect(10, A + 171, W - 20, 40), QStringLiteral("提交"), "#C80D17", scroll_)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { loginButtonPressed(); }, this);
    scroll_->setContentSize(axp::Size(W, A + 221));
    sendClientInfoRequest();
}

void AxExperienceApplyPage::sendYongRequest()
{
    auto p = std::make_shared<AxInfoQueryProdRatePacket>();
    if (const AxUserTradeInfoModels* r = applyAccount(); r && !r->account.isEmpty())
        p->setFundAccount(r->account);
    axSendInfoRequest(p, this, kApplyRateSender, answers_);
}

void AxExperienceApplyPage::sendClientInfoRequest()
{
    auto p = std::make_shared<AxInfoGetClientInfoPacket>();
    if (const AxUserTradeInfoModels* r = applyAccount())
        p->setFundAccount(r->account);
    axSendInfoRequest(p, this, kApplyClientSender, answers_);
}

void AxExperienceApplyPage::removeFocus()
{
    for (axp::TextField* f : {nameField_, phoneField_, codeField_, applicantField_})
        if (f)
            f->resignFirstResponder();
}

void AxExperienceApplyPage::showAreaPicker()
{
    removeFocus();
    auto* sheet = new AxPickerViewSheet(cascade_->makePicker());
    sheet->currentView()->setTag(kAreaTag);
    sheet->setSheetTitle(QStringLiteral("选择区域"));
    sheet->setSheetDelegate(this);
    sheet->show();
}

void AxExperienceApplyPage::showBranchPicker()
{
    removeFocus();
    QStringList names;
    for (const BranchData& b : cascade_->branchesOfSelectedCity())
        names.append(b.branchName);
    if (names.isEmpty())
        names.append(QStringLiteral("--"));
    AxLoginFormParts::showPicker(kBranchTag, names, branchRow_, QStringLiteral("选择营业部"), this);
}

bool AxExperienceApplyPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxExperienceApplyPage::OnMultiSheetDidDone(axp::View* contentView)
{
    if (!contentView)
        return;
    const QList<BranchData> list = cascade_->branchesOfSelectedCity();
    if (contentView->tag() == kAreaTag) {
        areaField_->setText(cascade_->getSelectArea());
        if (!list.isEmpty()) {
            branchField_->setText(list.first().branchName);
            branchNo_ = QString::number(list.first().lDepartNo);
        }
        return;
    }
    auto* picker = dynamic_cast<axp::PickerView*>(contentView);
    if (!picker)
        return;
    branchRow_ = picker->selectedRowInComponent(0);
    if (branchRow_ >= 0 && branchRow_ < list.size()) {
        branchField_->setText(list[branchRow_].branchName);
        branchNo_ = QString::number(list[branchRow_].lDepartNo);
    }
}

void AxExperienceApplyPage::didSelectedRadioButtonGroupId(AxRadioButton* button, const QString&)
{
    productId_ = button->params().value(QStringLiteral("productId")).toString();
}

void AxExperienceApplyPage::loginButtonPressed()
{
    removeFocus();
    if (!trade_) {
        const char* failure = nameField_->text().isEmpty()    ? "请输入姓名!"
                              : phoneField_->text().isEmpty() ? "请输入手机号码!"
                              : codeField_->text().isEmpty()  ? "请输入验证码!"
                                                              : nullptr;
        if (failure) {
            AxConfigrationHelpers::MessageBox(QString::fromUtf8(failure));
            return;
        }
    }
    // A question the customer can decline, naming the package and the branch applied for.
    QString package;
    for (AxRadioButton* b : packages_)
        if (!productId_.isEmpty() && b->params().value(QStringLiteral("productId")).toString() == productId_)
            package = b->params().value(QStringLiteral("packageName")).toString();
    QString branch;
    if (trade_) {
        for (axp::TextField* f : dataFields_)
            if (f->objectName() == QLatin1String("branch_name"))
                branch = f->text();
    } else {
        branch = branchField_->text();
    }
    const QString message = QStringLiteral("确定申请体验卡\n套餐：%1\n营业部：%2")
                                .arg(package.isEmpty() ? QStringLiteral("未选择") : package,
                                     branch.isEmpty() ? QStringLiteral("未选择") : branch);
    confirm_ = new axp::AlertView(QStringLiteral("交易提示"), message, this, QString(),
                                  {QStringLiteral("确定"), QStringLiteral("取消")});
    confirm_->setTag(101);
    confirm_->show();
}

void AxExperienceApplyPage::sendApply()
{
    if (trade_) {
        auto p = std::make_shared<AxInfoApplyPacket>();
        p->setProductId(productId_);
        if (const AxUserTradeInfoModels* r = applyAccount()) {
            p->setCustomerNo(r->account);
            p->setBranchNo(r->branchNo);
        }
        axSendInfoRequest(p, this, kApplyTradeSender, answers_);
        return;
    }
    auto p = std::make_shared<AxApplyTrialPacket>();
    p->setCustomerName(nameField_->text());
    p->setMobileTel(phoneField_->text());
    p->setAuthCheckCode(codeField_->text());
    p->setProductId(productId_);
    if (!branchNo_.isEmpty())
        p->setBranchId(branchNo_);
    axSendInfoRequest(p, this, kApplyTrialSender, answers_);
}

void AxExperienceApplyPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    // Only the button sends: an alert closed by the system (index −1) does nothing.
    if (alert == confirm_ && index == 0)
        sendApply();
    else if (alert == done_ && index == 0)
        AxClubActionRunner::openPage(QStringLiteral("qelvgoldlevelpage"));
}

bool AxExperienceApplyPage::onNetResponse(AxNetEvent& event)
{
    // Only each query's latest answer, for the customer it was asked for.
    if (bool handled = false; !AxClubForm::taken(answers_, event, handled))
        return handled;
    const int sender = event.getSenderId();
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    switch (sender) {
    case AxClubForm::kCheckCodeSender: AxConfigrationHelpers::MessageBox(QStringLiteral("验证码发送成功")); break;
    case kApplyRateSender: AxClubForm::applyRates(answer, packages_, std::nullopt); break;
    case kApplyClientSender:
        answer.beforeFirst();
        if (answer.nextRow())
            for (axp::TextField* f : dataFields_) {
                f->setText(answer.getStringValue(f->objectName()).value_or(QString()));
                // The server's data, shown as text: no border, nothing to edit.
                f->setBorderStyle(axp::TextBorderStyle::None);
                f->setBackgroundColor(Qt::transparent);
                f->setUserInteractionEnabled(false);
                f->setHidden(false);
            }
        break;
    default:
        done_ = new axp::AlertView(QStringLiteral("提示"),
                                   QStringLiteral("您的申请已经发送成功，申请通过后，体验卡号和密码将发送到您的手机。"), this,
                                   QString(), {QStringLiteral("财富管理产品详情"), QStringLiteral("关闭")});
        done_->setTag(sender);
        done_->show();
        break;
    }
    return true;
}

void AxExperienceApplyPage::resetButtonPressed()
{
    for (axp::TextField* f : {nameField_, phoneField_, codeField_, areaField_, branchField_})
        if (f)
            f->setText(QString());
}

} // namespace ax
