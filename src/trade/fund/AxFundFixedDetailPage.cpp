#include "trade/fund/AxFundFixedDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/fund/AxFundFixedPageKit.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxFundFixedDetailPage, "createPage:", &AxFundFixedDetailPage::createPage);

using namespace fundfixed;

QObject* AxFundFixedDetailPage::createPage(const QVariant& params)
{
    auto* page = new AxFundFixedDetailPage(pageFrame(), params.toMap());
    page->setTitle(QStringLiteral("定投详情"));
    return page;
}

AxFundFixedDetailPage::AxFundFixedDetailPage(const axp::Rect& frame, const QVariantMap& p) : AxViewPage(frame)
{
    answers_.declare(kPlanSender, [this] {
        return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                         {AxFormKey::Contract, alloTno_}};
    });
    W_ = frame.width();
    H_ = frame.height();
    dressPage(this);
    setPageCacheType(0);
    rowIndex_ = param(p, "rowIndex");
    fundCode_ = param(p, "fundcode");
    alloTno_ = param(p, "allotno");
    scroll_ = new axp::ScrollView(axp::Rect(0, 173, W_, 350), this);
    scroll_->setBackgroundColor(Qt::white);
    auto* bar = new axp::View(axp::Rect(0, H_ - 54, W_, 54), this);
    bar->setBackgroundColor(Qt::white);
    auto* cancel = new axp::Button(axp::Rect(0, 0, W_ / 2 - 1, 54), bar);
    cancel->setObjectName(QStringLiteral("fundFixedCancelButton"));
    cancel->setTitle(QStringLiteral("取消定投"));
    cancel->setTitleColor(color("#454545"));
    cancel->titleLabel()->setFont(axp::Font::systemFont(18));
    cancel->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { cancelPlan(); }, this);
    auto* divider = new axp::View(axp::Rect(W_ / 2 - 0.5, 9.5, 1, 35), bar);
    QColor d = color("#373737");
    d.setAlphaF(0.7);
    divider->setBackgroundColor(d);
    auto* modify = new axp::Button(axp::Rect(W_ / 2, 0, W_ / 2 - 1, 54), bar);
    modify->setObjectName(QStringLiteral("fundFixedModifyButton"));
    modify->setTitle(QStringLiteral("定投修改"));
    modify->setTitleColor(color("#f24957"));
    modify->titleLabel()->setFont(axp::Font::systemFont(18));
    modify->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { modifyPlan(); }, this);
}

AxFundFixedDetailPage::~AxFundFixedDetailPage()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
}

void AxFundFixedDetailPage::componentWillDisplay()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    s.setDelegate(this);
    s.fundAccountQuery();
    if (riskSteps())
        s.sendFundRiskLevelQuery();
    if (!fundCode_.isEmpty())
        s.searchFundCodeInfo(fundCode_);
}

void AxFundFixedDetailPage::componentDidDisplay() { sendFundFixedRequest(); }

void AxFundFixedDetailPage::componentDidDisappear()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
}

void AxFundFixedDetailPage::sendFundFixedRequest()
{
    AxNetEvent event = AxTitledQuery::event(AxQueryKind::StampedList, 103, kPlanSender, account());
    event.setSenderId(kPlanSender);
    answers_.send(event, kPlanSender, this);
}

void AxFundFixedDetailPage::dictionaryDataCallBack(const QVariantMap& fund)
{
    if (header_)
        header_->deleteLater(), header_->setHidden(true);
    companyCode_ = fund.value(QStringLiteral("fund_company")).toString().trimmed();
    companyName_ = fund.value(QStringLiteral("company_name")).toString().trimmed();
    if (planListed_)
        layoutPlan();
    auto* h = new axp::View(axp::Rect(0, 0, W_, 173), this);
    h->setObjectName(QStringLiteral("fundFixedHeader"));
    h->setBackgroundColor(color("#f24957"));
    header_ = h;
    const auto label = [&](const QString& text, double x, double y, double w, double hgt, int font, double alpha) {
        auto* l = new axp::Label(axp::Rect(x, y, w, hgt), h);
        l->setText(text);
        l->setTextColor(Qt::white);
        l->setFont(axp::Font::systemFont(font));
        l->setTextAlignment(axp::TextAlignment::Center);
        l->setAlpha(alpha);
        return l;
    };
    // Each line as high as its font needs, so that no glyph is cut.
    label(fund.value(QStringLiteral("fundName")).toString(), 0, 18, W_, 26, 18, 1);
    label(fundCode_, 0, 52, W_, 22, 16, 1);
    label(fund.value(QStringLiteral("exchange_type")).toString(), 0, 84, W_, 18, 12, 0.7);
    for (int k = 1; k <= 2; ++k) {
        auto* line = new axp::View(axp::Rect(W_ * k / 3, 125, 1, 39), h);
        line->setBackgroundColor(Qt::white);
        line->setAlpha(0.7);
    }
    const QString figures[] = {AxFundBusinessSupport::sharedManager().riskName, fund.value(QStringLiteral("nav")).toString(),
                               fund.value(QStringLiteral("status_name")).toString()};
    const char* captions[] = {"风险", "净值", "状态"};
    for (int k = 0; k < 3; ++k) {
        label(figures[k], W_ * k / 3, 122, W_ / 3, 22, 16, 1);
        label(QString::fromUtf8(captions[k]), W_ * k / 3, 144, W_ / 3, 18, 12, 0.7);
    }
}

void AxFundFixedDetailPage::showPlan(const AxTradeQueryPacket& answer)
{
    // The plan tapped, by its number and fund (the list's order may have changed since); a
    // list row only when the tap handed no number.
    int r = -1;
    for (int i = 0; i < answer.contentRowCount(); ++i) {
        const QString no = answer.contentAtRow(i, QStringLiteral("allotno")).value_or(QString()).trimmed();
        const QString code = answer.contentAtRow(i, QStringLiteral("fund_code")).value_or(QString()).trimmed();
        if (!alloTno_.isEmpty() ? no == alloTno_ && (fundCode_.isEmpty() || code == fundCode_)
                                : i == int(axp::leadingInteger(rowIndex_))) {
            r = i;
            break;
        }
    }
    planListed_ = r >= 0;
    if (!planListed_) {
        for (axp::View* v : scroll_->subviews())
            v->deleteLater(), v->setHidden(true);
        titleValue_.clear();
        fullValue_.clear();
        AxConfigrationHelpers::MessageBox(QStringLiteral("该定投计划已不存在"), QStringLiteral("提示"));
        return;
    }
    const auto at = [&](const char* column) { return answer.contentAtRow(r, QString::fromLatin1(column)).value_or(QString()); };
    alloTno_ = at("allotno");
    fundDate_ = at("en_fund_date");
    endDate_ = at("end_date");
    maxRationBalance_ = at("max_ration_balance");
    maxRationTimes_ = at("max_ration_times");
    balance_ = at("balance");
    if (fundCode_.isEmpty())
        fundCode_ = at("fund_code");
    // The titled columns only (a column without a title, such as the position, is not shown).
    const QStringList titles = answer.fullTitles().value_or(QStringList());
    const QStringList values = answer.fullContentsAtRow(r).value_or(QStringList());
    const QStringList names = answer.columnNames();
    titleValue_.clear();
    fullValue_.clear();
    columns_.clear();
    for (qsizetype i = 0; i < titles.size(); ++i)
        if (!titles[i].trimmed().isEmpty()) {
            titleValue_ << titles[i];
            fullValue_ << values.value(i);
            columns_ << names.value(i);
        }
    layoutPlan();
}

void AxFundFixedDetailPage::layoutPlan()
{
    // The counter gives the plan's company as its code: the customer reads the name the
    // fund's code information gives for that code, the code only while none is known.
    const auto shown = [&](qsizetype i) {
        const QString value = fullValue_.value(i);
        if (columns_.value(i) == QLatin1String("fund_company") && !companyName_.isEmpty() &&
            value.trimmed() == companyCode_)
            return companyName_;
        return value;
    };
    for (axp::View* v : scroll_->subviews())
        v->deleteLater(), v->setHidden(true);
    const double colW = W_ / 2 - 15;
    double bottom[2] = {20, 20};
    double last = 0;
    for (qsizetype i = 0; i < titleValue_.size(); ++i) {
        const int col = int(i % 2);
        auto* l = new axp::Label(axp::Rect(col == 0 ? 15 : W_ / 2, bottom[col], colW, 20), scroll_);
        l->setTag(int(i));
        l->setNumberOfLines(0);
        l->setFont(axp::Font::systemFont(14));
        l->setText(QStringLiteral("%1: %2").arg(titleValue_[i], shown(i)));
        const double h = l->sizeThatFits(axp::Size(colW, 10000)).height();
        l->setFrame(axp::Rect(l->frame().x(), bottom[col], colW, h));
        last = bottom[col] + h;
        bottom[col] += h + 20;
    }
    scroll_->setContentSize(axp::Size(W_, last + 40));
}

void AxFundFixedDetailPage::cancelPlan()
{
    if (panel_)
        return;
    const Panel p = makePanel(this, W_, H_, QStringLiteral("您确定要取消本次基金定投吗？"),
                              QStringLiteral("基金定投是兼具稳健和成长性的理财方式，取消后不再继续自动申购。"),
                              QStringLiteral("取消本基金定投"), QStringLiteral("quote_horiclose"), [this] { confirmCancel(); },
                              [this] { dropPanel(layer_, panel_); });
    layer_ = p.layer;
    panel_ = p.panel;
}

void AxFundFixedDetailPage::confirmCancel()
{
    if (!planListed_ || alloTno_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("该定投计划已不存在"), QStringLiteral("提示"));
        return;
    }
    AxTradeQueryPacket query(103, kCancelSender);
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToQuery([&](const QString& value, const QString& column) { query.setValue(value, column); });
    query.setValue(fundCode_, QStringLiteral("fund_code"));
    query.setValue(alloTno_, QStringLiteral("allotno"));
    AxMoneyContext ctx;
    ctx.security = fundCode_;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The panel of this plan was the confirmation: the cancel names the plan shown. The
    // panel closes whether it went or the lifecycle held it (and said why).
    AxMoneyLifecycle::sharedManager().submit(std::make_unique<AxMoneyRequest>(query.tablePacket(), std::move(ctx)), this);
    dropPanel(layer_, panel_);
}

bool AxFundFixedDetailPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    dropPanel(layer_, panel_);
    const bool shown = !isHidden() && window();
    if (!o.placed()) {
        // The plans as the counter has them now (after an unknown outcome, once the
        // lifecycle's own look at them has answered).
        if (o.refused())
            sendFundFixedRequest();
        if (!shown)
            return false;
        AxMoneyLifecycle::notify(o);
        return true;
    }
    // The plan went: nothing on this page cancels it again (the plans, read anew, may list
    // it again).
    planListed_ = false;
    if (!shown)
        return false;
    // Cancelled, or found cancelled once the plans were asked.
    if (o.resolved)
        AxMoneyLifecycle::notify(o);
    else
        AxShellServices::displayNotification(QStringLiteral("取消成功,2s后自动返回"));
    axOpenFundFixedHomeLater(this);
    return true;
}

void AxFundFixedDetailPage::moneyListDidAnswer(const AxMoneyFunction&) { sendFundFixedRequest(); }

QVariantMap AxFundFixedDetailPage::modifyParams() const
{
    return {{QStringLiteral("serial_no"), alloTno_},          {QStringLiteral("fund_code"), fundCode_},
            {QStringLiteral("en_fund_date"), fundDate_},      {QStringLiteral("end_date"), endDate_},
            {QStringLiteral("balance"), balance_},            {QStringLiteral("max_ration_balance"), maxRationBalance_},
            {QStringLiteral("max_ration_times"), maxRationTimes_}, {QStringLiteral("type"), QStringLiteral("1")}};
}

void AxFundFixedDetailPage::modifyPlan()
{
    if (!planListed_ || alloTno_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("该定投计划已不存在"), QStringLiteral("提示"));
        return;
    }
    push(AxComponentFactory::createAndRegComponent(kEditor, modifyParams(), kEditor));
}

bool AxFundFixedDetailPage::onNetResponse(AxNetEvent& event)
{
    if (!answers_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        showError(v);
        return true;
    }
    if (std::unique_ptr<AxTradeQueryPacket> answer = AxTradeQueryPacket::initWithStream(event.getMessageBody()))
        showPlan(*answer);
    return true;
}

} // namespace ax
