#include "services/AxClubSignPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxLorvaneConfig.h"
#include "info/centre/AxInfoRequest.h"
#include "info/edition/AxExpansionTableWidget.h"
#include "info/requests/AxClubPackets.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "info/edition/AxInfoScrollPage.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"
#include "trade/session/AxTradeConfigration.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxQELVGoldSignPage, "createPage:", &AxQELVGoldSignPage::createPage);
extern const bool kAxQELVGoldSignPageRegistered = true;
AX_REGISTER_FACTORY(AxLorvSignPage, "createPage:", &AxLorvSignPage::createPage);
extern const bool kAxLorvSignPageRegistered = true;

namespace {
constexpr int kSignClubSender = 710114;
constexpr int kSignClientSender = 710108;
constexpr int kSignRateSender = 710115;
const AxUserTradeInfoModels* signAccount() { return AxClubActionRunner::clubCustomer(); }
} // namespace

// --- agreements -----------------------------------------------------------------------------

QObject* AxQELVGoldSignPage::createPage(const QVariant&)
{
    auto* page = new AxQELVGoldSignPage();
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    return page;
}

AxQELVGoldSignPage::AxQELVGoldSignPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    setTitle(QStringLiteral("岱舟策签约"));
    const qreal W = width(), H = axp::Screen::main().pageSize().height();
    setBackgroundColor(AxClubForm::colour("#FAFAFA"));
    table_ = new AxExpansionTableWidget(axp::Rect(0, 0, W, H - 44 - 50), 1, this);
    QVariantList sections;
    for (const QVariantMap& p : AxLorvaneConfig::sharedManager().getProtocalInfo())
        sections.append(p);
    table_->setDataList(sections);
    table_->setHidden(true);
    agree_ = AxClubForm::redOutlined(axp::Rect(10, H - 44 - 40, W - 20, 30), QStringLiteral("已阅读且同意"), this);
    agree_->setBackgroundColor(Qt::transparent);
    agree_->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { nextBtnClick(); }, this);
    agree_->setHidden(true);
}

AxQELVGoldSignPage::~AxQELVGoldSignPage() { AxNetworkController::removeNetworkListener(this); }

bool AxQELVGoldSignPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxQELVGoldSignPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxQELVGoldSignPage::componentDidDisplay()
{
    if (!asked_.declared(710114))
        asked_.declare(710114, &AxClubActionRunner::clubCustomerKey);
    ticket_ = asked_.ask(710114);
    eventId_ = AxClubActionRunner::sendMyClubRequest(this);
}

void AxQELVGoldSignPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

bool AxQELVGoldSignPage::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != eventId_)
        return false;
    if (!asked_.take(710114, ticket_))
        return false; // asked for another customer
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success || !event.getMessageBody()) {
        AxConfigrationHelpers::MessageBox(j.errorInfo);
        return false;
    }
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    answer.beforeFirst();
    productId_.reset();
    if (answer.nextRow())
        productId_ = answer.getStringValue(QStringLiteral("pdt_id"));
    table_->setHidden(false);
    agree_->setHidden(false);
    return true;
}

void AxQELVGoldSignPage::nextBtnClick()
{
    // Agreed to only once each agreement has been unfolded and its text shown.
    if (const std::optional<int> unread = table_->firstUnopened()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先阅读%1").arg(table_->sectionTitle(*unread)));
        return;
    }
    QVariantMap params;
    if (productId_)
        params.insert(QStringLiteral("productId"), *productId_);
    AxClubActionRunner::openPage(QStringLiteral("lorvSignPage"), params);
}

// --- package sign-up ---------------------------------------------------------------------------

QObject* AxLorvSignPage::createPage(const QVariant&)
{
    auto* page = new AxLorvSignPage();
    page->setNavigationStatus(3);
    page->setMenuStatus(2);
    page->setPageCacheType(1);
    return page;
}

AxLorvSignPage::AxLorvSignPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    setTitle(QStringLiteral("岱舟策签约"));
    const qreal W = width();
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    const qreal half = std::floor(W / 2);
    const struct {
        const char* label;
        qreal x, y, vw;
        const char* column;
    } pairs[] = {
        {"姓名", 10, 15, 107, "client_name"}, {"级别", half, 15, 107, "asset_level"},
        {"手机", 10, 50, 107, "mobile_tel"},  {"电话", half, 50, 107, "telephone"},
        {"证件", 10, 85, 180, "id_no"},       {"账号", 10, 120, 107, "fund_account"},
        {"佣金", half, 120, 107, ""},
    };
    for (const auto& p : pairs) {
        AxClubForm::hint(axp::Rect(p.x, p.y, 45, 25), QString::fromUtf8(p.label), 16, scroll_);
        auto* v = AxClubForm::hint(axp::Rect(p.x + 53, p.y, p.vw, 25), QString(), 16, scroll_);
        v->setTextAlignment(axp::TextAlignment::Left);
        if (*p.column)
            values_.insert(QString::fromLatin1(p.column), v);
        else
            commission_ = v; // no column of the customer's data: the chosen package's rate
    }
    commission_->setText(QStringLiteral("--"));
    AxClubForm::hint(axp::Rect(10, 155, 65, 25), QStringLiteral("营业部"), 16, scroll_);
    auto* branch = AxClubForm::hint(axp::Rect(83, 155, W - 83, 25), QString(), 16, scroll_);
    branch->setTextAlignment(axp::TextAlignment::Left);
    branch->setAdjustsFontSizeToFitWidth(true);
    values_.insert(QStringLiteral("branch_name"), branch);

    AxClubForm::separator(190, scroll_);
    AxClubForm::heading(axp::Rect(10, 190, 120, 25), QStringLiteral("产品类别及资费"), 14, scroll_)->setTextColor(Qt::black);
    const qreal step = (W - 256) / 3 + 60;
    packages_ = AxClubForm::packageButtons(235, [step](int i) { return step * i + 8; }, QStringLiteral("test"), this, scroll_);
    AxClubForm::separator(312, scroll_);
    AxClubForm::hint(axp::Rect(10, 324, 90, 30), QStringLiteral("申请人"), 16, scroll_);
    applicant_ = AxClubForm::field(axp::Rect(108, 324, 190, 30), this, scroll_, false);
    applicant_->setPlaceholder(QStringLiteral("请输入申请人"));
    AxClubForm::hint(axp::Rect(10, 362, 90, 30), QStringLiteral("推荐人代码"), 16, scroll_);
    recommender_ = AxClubForm::field(axp::Rect(108, 362, 190, 30), this, scroll_);
    recommender_->setPlaceholder(QStringLiteral("选填"));
    const QString agreement = QStringLiteral(
        "本人确认已阅读并理解《北汀证券岱舟策产品说明》、《风险揭示书》,具有相应的风险承受能力，充分了解并自愿接受所选择的服务内容和该服务所对应的收费标准。");
    const qreal h = std::max<qreal>(24, std::ceil(AxConfigrationHelpers::getHeightSizeFormString(agreement, axp::Font::systemFont(12), int(W - 50)).height()));
    // The box, and its text beside it over as many lines as it needs.
    box_ = new AxCheckBoxWidgets(axp::Rect(10, 400, 28, 24), scroll_);
    box_->setDeletegate(this);
    auto* terms = new axp::Label(axp::Rect(40, 400, W - 50, h), scroll_);
    terms->setText(agreement);
    terms->setFont(axp::Font::systemFont(12));
    terms->setTextColor(Qt::black);
    terms->setNumberOfLines(0);
    terms->setLineBreakMode(axp::LineBreakMode::CharWrap);
    terms->setBackgroundColor(Qt::transparent);
    const qreal s = std::floor(400 + h + 8);
    submit_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(15, s, W - 30, 40), scroll_);
    submit_->setTitle(QStringLiteral("提交"));
    submit_->setTitleColor(AxClubForm::colour("#3A3A3A"));
    submit_->titleLabel()->setFont(axp::Font::systemFont(16));
    submit_->setBorderColor(AxClubForm::colour("#5C5C5C"));
    submit_->setBorderWidth(1);
    submit_->setCornerRadius(4);
    submit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitButtonPressed(); }, this);
    submit_->setKeptAboveKeyboard(true);
    scroll_->setContentSize(axp::Size(W, s + 50));

    auto* back = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    back->setObjectName(QStringLiteral("top_icon_back"));
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_back")));
    back->titleLabel()->setFont(axp::Font::systemFont(14));
    back->setTitleColor(Qt::gray, axp::ControlStateHighlighted);
    back->addTarget(axp::ControlEventTouchUpInside, [](axp::Control*) { AxViewController::sharedManager().back(); }, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(back));

    // The applicant's data and the rates are the logged-in account's; the order is drawn
    // from the package chosen and its rate now.
    const auto accountKey = [] {
        const AxUserTradeInfoModels* r = signAccount();
        return AxFormKey{{AxFormKey::Account, r ? r->account : QString()}};
    };
    gate_.on(kSignClientSender, accountKey, [this](AxTablePacket& a) { clientAnswered(a); });
    gate_.on(kSignRateSender, accountKey, [this](AxTablePacket& a) { ratesAnswered(a); });
    gate_.watch([this] { return AxFormKey{{AxFormKey::Product, productId_}, {AxFormKey::Price, chosenRate()}}; });
}

AxLorvSignPage::~AxLorvSignPage() { AxNetworkController::removeNetworkListener(this); }

bool AxLorvSignPage::respondsTo(AxSel sel) const { return axOverriddenOperation<AxLorvSignPage>(sel) || AxViewPage::respondsTo(sel); }

void AxLorvSignPage::componentDidDisplay()
{
    sendClientInfoRequest();
    sendYongRequest();
}

void AxLorvSignPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxLorvSignPage::sendClientInfoRequest()
{
    auto p = std::make_shared<AxInfoGetClientInfoPacket>();
    if (const AxUserTradeInfoModels* r = signAccount())
        p->setFundAccount(r->account);
    AxNetEvent ev(p);
    gate_.send(ev, kSignClientSender, this);
}

void AxLorvSignPage::sendYongRequest()
{
    auto p = std::make_shared<AxInfoQueryProdRatePacket>();
    if (const AxUserTradeInfoModels* r = signAccount())
        p->setFundAccount(r->account);
    AxNetEvent ev(p);
    gate_.send(ev, kSignRateSender, this);
}

bool AxLorvSignPage::onNetResponse(AxNetEvent& event) { return gate_.dispatch(event); }

AxRadioButton* AxLorvSignPage::packageOf(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (AxRadioButton* b : packages_)
        if (b->params().value(QStringLiteral("productId")).toString() == id)
            return b;
    return nullptr;
}

QString AxLorvSignPage::chosenRate() const
{
    AxRadioButton* b = packageOf(productId_);
    return b ? b->params().value(QStringLiteral("rate")).toString() : QString();
}

void AxLorvSignPage::ratesAnswered(AxTablePacket& answer)
{
    // Packages the checks did not allow cannot be chosen.
    const QStringList signable = AxTradeConfigration::sharedManager().expmodels().expSignProductIdArray;
    AxClubForm::applyRates(answer, packages_, signable);
    // The package chosen stays chosen by its product, wherever its button is now; one no
    // longer offered (or no longer allowed) is chosen no more.
    AxRadioButton* chosen = packageOf(productId_);
    if (chosen && !chosen->isEnabled())
        chosen = nullptr;
    if (!chosen)
        productId_.clear();
    for (AxRadioButton* b : packages_)
        if (b != chosen && b->checked())
            b->setChecked(false);
    if (chosen && !chosen->checked())
        chosen->setChecked(true);
    showCommission();
    // A new rate of the package chosen: a confirmation of the old one is withdrawn.
    gate_.refresh();
}

void AxLorvSignPage::showCommission()
{
    // The commission the customer signs for: the chosen package's rate as its button shows it.
    const QString rate = chosenRate();
    commission_->setText(rate.isEmpty() ? QStringLiteral("--") : rate);
}

void AxLorvSignPage::clientAnswered(AxTablePacket& answer)
{
    answer.beforeFirst();
    if (answer.nextRow()) {
        for (auto it = values_.begin(); it != values_.end(); ++it)
            it.value()->setText(answer.getStringValue(it.key()).value_or(QString()));
        branchId_ = answer.getStringValue(QStringLiteral("branch_id")).value_or(QString());
    }
}

void AxLorvSignPage::didSelectedRadioButtonGroupId(AxRadioButton* button, const QString&)
{
    productId_ = button->params().value(QStringLiteral("productId")).toString();
    showCommission();
    gate_.refresh();
}

void AxLorvSignPage::onCheckBoxClick(AxCheckBoxWidgets* box) { judgeConfimClick_ = box->isChecked(); }

bool AxLorvSignPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

int AxLorvSignPage::validateInputFiledStatus() const
{
    if (applicant_->text().isEmpty())
        return -1;
    if (productId_.isEmpty())
        return -2;
    return 0;
}

QString AxLorvSignPage::geterrorInfo(int code)
{
    return code == -1 ? QStringLiteral("请输入申请人!") : code == -2 ? QStringLiteral("请选择套餐!") : QString();
}

void AxLorvSignPage::submitButtonPressed()
{
    applicant_->resignFirstResponder();
    recommender_->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (!judgeConfimClick_) {
        (new axp::AlertView(QStringLiteral("提示"), QStringLiteral("请阅读协议并确定是否同意协议"), nullptr, QString(),
                            {QStringLiteral("确定")}))
            ->show();
        return;
    }
    if (const int status = validateInputFiledStatus()) {
        AxConfigrationHelpers::MessageBox(geterrorInfo(status));
        return;
    }
    sendSignRequset();
}

void AxLorvSignPage::sendSignRequset()
{
    auto p = std::make_shared<AxInfoDoOrderPacket>();
    const AxUserTradeInfoModels* r = signAccount();
    if (r)
        r->setLoginInfoToPacket(*p);
    // The package chosen and its rate as its button shows it now.
    AxRadioButton* package = packageOf(productId_);
    p->setProductId(productId_);
    p->setAfterCommision(chosenRate());
    // The package being replaced (order_pdt_id, former_commision) is not named: no answer
    // gives its commission, and the server knows the customer's current package.
    if (r)
        p->setAppClientId(r->clientID);
    p->setProductRecommender(recommender_->text());
    // The branch number of the customer's data, not its name.
    p->setBranchId(branchId_);
    p->setMobileTel(values_.value(QStringLiteral("mobile_tel"))->text());
    p->setTelePhone(values_.value(QStringLiteral("telephone"))->text());
    AxMoneyContext context;
    gate_.stamp(context);
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    request->setSenderId(kOrderSender);
    AxMoneyConfirmation c;
    c.title = QStringLiteral("交易提示");
    // The package by its level's name; the number it goes by is the counter's.
    const QString name = package ? package->params().value(QStringLiteral("packageName")).toString() : QString();
    c.message = QStringLiteral("确定提交\n套餐：%1\n资费：%2")
                    .arg(name.isEmpty() ? request->value(QStringLiteral("pdt_id")) : name,
                         request->value(QStringLiteral("after_commision")));
    gate_.confirm(std::move(request), std::move(c));
}

bool AxLorvSignPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = !isHidden() && window();
    // A package ordered (or found ordered once the list was asked) opens the member's
    // products; the words of a settled outcome are told first.
    if (shown && (o.resolved || !o.placed()))
        AxMoneyLifecycle::notify(o);
    if (o.placed()) {
        AxClubActionRunner::openPage(QStringLiteral("qelvmyGoldinfopage"));
        return shown || !o.resolved;
    }
    return shown;
}

} // namespace ax
