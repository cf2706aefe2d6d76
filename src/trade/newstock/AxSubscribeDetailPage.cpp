#include "trade/newstock/AxSubscribeDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/newstock/AxNewStockViews.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxSubscribeDetailPage, "createPage:", &AxSubscribeDetailPage::createPage);

namespace {


axp::Label* infoLabel(axp::View* parent, const axp::Rect& r, const QString& text, qreal size)
{
    auto* l = new axp::Label(r, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(size));
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

} // namespace

QObject* AxSubscribeDetailPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    return new AxSubscribeDetailPage(newStockPageFrame(),
                                     p.value(QStringLiteral("subscribeModel")).value<AxSubscribeModel>(),
                                     p.value(QStringLiteral("pageType")).toString());
}

AxSubscribeDetailPage::AxSubscribeDetailPage(const axp::Rect& frame, const AxSubscribeModel& model, const QString& pageType)
    : AxViewPage(frame), model_(model), pageType_(pageType)
{
    // The maximum belongs to the issue, its market, the account and the issue price.
    gate_.declare(kMaxSender, [this] {
        return AxFormKey{{AxFormKey::Security, model_.prodCode},
                         {AxFormKey::Market, model_.secuMarket},
                         {AxFormKey::Account, stockAccountOfExchange(model_.secuMarket)},
                         {AxFormKey::Price, model_.issuePrice()}};
    });
    setTitle(QStringLiteral("申购详情"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(Qt::white);
    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBackgroundColor(Qt::transparent);
    buildUI();
}

AxSubscribeDetailPage::~AxSubscribeDetailPage() { AxNetworkController::removeNetworkListener(this); }

bool AxSubscribeDetailPage::subscribes() const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    // Only a stock in subscription today: an ended or listed row's code is no order's.
    return (pageType_ == QLatin1String("todaySubscribe") || pageType_ == QLatin1String("onekey")) && model_.inSubscription() &&
           record && record->loginstatus;
}

void AxSubscribeDetailPage::buildUI()
{
    const double W = frame().width(), half = W / 2;
    infoLabel(scrollView_, axp::Rect(15, 0, half - 15, 45), QStringLiteral("%1（%2）").arg(model_.prodName, model_.prodCode), 16);
    infoLabel(scrollView_, axp::Rect(half + 15, 0, half - 15, 45), QStringLiteral("申购代码：%1").arg(model_.prodCode), 14);
    struct Row {
        const char* leftCaption;
        QString leftValue;
        const char* rightCaption;
        QString rightValue;
    };
    const Row rows[] = {
        {"发行价格：", model_.issuePrice(), "每股净资产：", model_.naps()},
        {"需配市值：", model_.worthValue(), "发行市盈率：", model_.dilutedPeRatio()},
        {"申购上限：", model_.allotMax, "网上发行量：", model_.issueVol()},
        {"申购日期：", model_.prospectusDate(), nullptr, QString()},
        {"所属行业：", model_.indurstry, nullptr, QString()},
    };
    double y = 45;
    for (int i = 0; i < 5; ++i, y += 30) {
        const Row& r = rows[i];
        infoLabel(scrollView_, axp::Rect(15, y, 60, 30), QString::fromUtf8(r.leftCaption), 12);
        axp::Label* left = infoLabel(scrollView_, axp::Rect(75, y, r.rightCaption ? 100 : 200, 30), r.leftValue, 14);
        if (i == 0)
            left->setTextColor(uiColor("#f24957"));
        if (r.rightCaption) {
            infoLabel(scrollView_, axp::Rect(half + 15, y, 80, 30), QString::fromUtf8(r.rightCaption), 12);
            axp::Label* right = infoLabel(scrollView_, axp::Rect(half + 95, y, half - 100, 30), r.rightValue, 14);
            if (i == 1)
                right->setTextColor(uiColor("#f24957"));
        }
        scrollView_->addSubview(AxSysConfig::separateView(axp::Rect(15, y, W - 30, 0.5), 0.5));
    }
    scrollView_->addSubview(AxSysConfig::separateView(axp::Rect(half, 45, 0.5, 90), 0.5));
    auto* band = new axp::View(axp::Rect(0, y, W, 30), scrollView_);
    band->setBackgroundColor(uiColor("#f3f3f4"));
    infoLabel(band, axp::Rect(15, 0, 100, 30), QStringLiteral("公司简介"), 14);
    auto* profile = new axp::Label(axp::Rect(15, y + 38, W - 30, 20), scrollView_);
    profile->setFont(axp::Font::systemFont(14));
    profile->setNumberOfLines(0);
    profile->setLineBreakMode(axp::LineBreakMode::WordWrap);
    profile->setAlpha(0.6);
    profile->setBackgroundColor(Qt::transparent);
    profile->setText(model_.briefIntroduction);
    const axp::Size fit = profile->sizeThatFits(axp::Size(W - 30, 2000));
    profile->setFrame(axp::Rect(15, y + 38, W - 30, fit.height()));
    scrollView_->setContentSize(axp::Size(W, y + 38 + fit.height() + 10));
}

void AxSubscribeDetailPage::componentWillDisplay()
{
    const double H = frame().height();
    if (!subscribes()) {
        scrollView_->setFrame(axp::Rect(0, 0, frame().width(), H));
        return;
    }
    scrollView_->setFrame(axp::Rect(0, 0, frame().width(), H - 80));
    if (!bottomView_)
        buildBar();
}

void AxSubscribeDetailPage::buildBar()
{
    const double W = frame().width();
    bottomView_ = new axp::View(axp::Rect(0, frame().height() - 80, W, 80), this);
    bottomView_->setBackgroundColor(Qt::white);
    for (int up = 0; up < 2; ++up) {
        auto* b = new axp::Button(axp::Rect(up ? W - 34 : 10, 8, 24, 24), bottomView_);
        b->setTag(1002 + up);
        b->setImage(up ? AxConfigrationHelpers::getImgFile(QStringLiteral("btn_jia"))
                       : AxConfigrationHelpers::getImgFile(QStringLiteral("btn_jian")));
        b->addTarget(axp::ControlEventTouchUpInside, [this, up](axp::Control*) { changeVolumeBtnClick(up == 1); }, this);
    }
    volumeField_ = newStockAmountField(bottomView_, axp::Rect(39, 5, W - 78, 31),
                                       QStringLiteral("最大可申购%1").arg(model_.allotMax), &digitsOnly_);
    subscribeButton_ = newStockButton(bottomView_, axp::Rect(10, 40, W - 20, 30), QStringLiteral("申购"));
    subscribeButton_->setKeptAboveKeyboard(true);
    subscribeButton_->setCornerRadius(2);
    subscribeButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButttonClicked(); }, this);
}

void AxSubscribeDetailPage::componentDidDisplay()
{
    if (subscribes())
        sendAvailableBuyRequest();
}

void AxSubscribeDetailPage::componentDidDisappear()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxSubscribeDetailPage::sendAvailableBuyRequest()
{
    gate_.refresh();
    maximum_ = -1;
    if (axp::leadingDouble(model_.issuePrice()) != 0)
        sendBuyableRequest(this, kMaxSender, newStockSystem(),
                           {model_.prodCode, model_.secuMarket, stockAccountOfExchange(model_.secuMarket), model_.issuePrice()},
                           &gate_, kMaxSender);
}

void AxSubscribeDetailPage::changeVolumeBtnClick(bool up)
{
    if (!volumeField_)
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    long long v = steppedAmount(wholeShares(volumeField_->text()), model_.secuMarket, up);
    // Never above the buyable maximum, in whole lots.
    const long long lot = subscriptionLot(model_.secuMarket);
    if (maximum_ >= 0 && v > maximum_)
        v = maximum_ / lot * lot;
    volumeField_->setText(QString::number(v));
}

void AxSubscribeDetailPage::confirmButttonClicked()
{
    if (!volumeField_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    endEditing(true);
    const long long amount = wholeShares(volumeField_->text());
    if (amount <= 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("申购数量不能为空或0"), QStringLiteral("提示"));
        return;
    }
    const long long lot = subscriptionLot(model_.secuMarket);
    if (amount % lot != 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("申购数量须为%1股的整数倍").arg(lot), QStringLiteral("提示"));
        return;
    }
    if (maximum_ >= 0 && amount > maximum_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("申购数量超过可申购数量%1").arg(maximum_), QStringLiteral("提示"));
        return;
    }
    const QString account = stockAccountOfExchange(model_.secuMarket);
    if (account.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"), QStringLiteral("通知"));
        return;
    }
    std::unique_ptr<AxMoneyRequest> order =
        subscriptionOrder(newStockSystem(), {model_.prodCode, model_.secuMarket, account, model_.issuePrice(), amount},
                          model_.prodName);
    if (!order)
        return;
    const auto v = [&](const char* column) { return order->value(QString::fromLatin1(column)); };
    AxMoneyConfirmation confirmation;
    confirmation.message = QStringLiteral("股票代码:%1\n股票名称:%2\n委托价格:%3\n委托数量:%4")
                               .arg(v("stock_code"), order->context().shown.value(QStringLiteral("stock_name")),
                                    v("entrust_price"), v("entrust_amount"));
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

bool AxSubscribeDetailPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the quantity goes.
    if (volumeField_ && o.placed())
        volumeField_->setText(QString());
    sendAvailableBuyRequest(); // the maximum after the order
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

bool AxSubscribeDetailPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kMaxSender || !volumeField_ || !gate_.take(event))
        return true;
    const AxAmountAnswer a = AxEntrustAnswer::readAmountAnswer(event);
    if (!a.success) {
        AxConfigrationHelpers::MessageBox(a.text, QStringLiteral("提示"));
        return false;
    }
    const double v = axp::leadingDouble(a.enableAmount);
    maximum_ = static_cast<long long>(v);
    volumeField_->setPlaceholder(QStringLiteral("最大") +
                                 (v == double(static_cast<long long>(v)) ? axp::fixedText(v, 0) : axp::fixedText(v, 2)));
    return true;
}

} // namespace ax
