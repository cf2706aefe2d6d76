#include "trade/holding/AxTradeHoldingPage.h"

#include "platform/ui/ActivityIndicatorView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtime.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/tabbar/AxPageControl.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxTradeHoldingPage, "createPage:", &AxTradeHoldingPage::createPage);

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

constexpr double kSummaryHeight = 169, kPlainSummaryHeight = 139;

bool profitHidden() { return configText("today_profit_loss_value_visibility") == QLatin1String("false"); }
bool pagesCurrencies() { return configText("custumer_type_flag") == QLatin1String("rosk"); }

// Per currency: money type, the top hint with and without the profit row.
struct Currency {
    const char* moneyType;
    const char* hint;
    const char* hintWithoutProfit;
};
constexpr Currency kCurrencies[] = {
    {"0", "参考当日盈亏(人民币)", "人民币"},
    {"1", "美元", "美元"},
    {"2", "港币", "港币"},
};

// Which answer column fills a block of that title, and the summary cell it also fills.
struct BlockColumn {
    const char* title;
    const char* column;
    int cell;
};
constexpr BlockColumn kBlockColumns[] = {
    {"资产余额", "current_balance", 1}, {"股票市值", "market_value", 2}, {"市值", "market_value", 2},
    {"资金可用", "enable_balance", -1}, {"资金可取", "fetch_balance", -1},
};

double number(const QString& text) { return axp::leadingDouble(text); }

} // namespace

QObject* AxTradeHoldingPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const QString frameText = p.value(QStringLiteral("frame")).toString();
    const axp::Rect frame = frameText.isEmpty() ? axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize())
                                                : axp::rectFromString(frameText);
    auto* page = new AxTradeHoldingPage(frame);
    page->setTitle(QStringLiteral("持仓"));
    if (p.value(QStringLiteral("EntrustTradeType")).toString() == QLatin1String("2"))
        page->changeIntoMargin();
    return page;
}

AxTradeHoldingPage::AxTradeHoldingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    const double W = frame.width(), H = frame.height();
    totalScrollView_ = new axp::ScrollView(axp::Rect(0, 0, W, H), this);
    totalScrollView_->setBackgroundColor(hex("#F3F3F4"));
    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, W, kSummaryHeight), totalScrollView_);
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize(axp::Size(W * 3, kSummaryHeight));
    scrollView_->setDelegate(this);
    pageControl_ = new AxPageControl(axp::Rect(0, kSummaryHeight + 1, W, 10), totalScrollView_);
    pageControl_->setControlType(2);
    pageControl_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("home_new_point")));
    pageControl_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("home_new_point_selected")));
    pageControl_->setNumberOfPages(3);
    pageControl_->setCurrentPage(0);
    pageControl_->setBackgroundColor(Qt::transparent);
    pageControl_->setUserInteractionEnabled(false);
    positionView_ = new AxStockPositionView(axp::Rect(0, kSummaryHeight + 1, W, H - kSummaryHeight - 1), totalScrollView_);
    positionView_->setCanShowMenuOfRow(true);
    positionView_->setFieldNameForShowColor(QStringLiteral("income_balance"));
    positionView_->setDelegate(this);
    // A refresh asks the capital, a positions answer starts a cycle of codes and prices:
    // each answer counts only for the round that asked it.
    refreshGate_.declare(kCapitalSender, [this] { return AxFormKey{{AxFormKey::List, QString::number(refreshRound_)}}; });
    const auto cycleKey = [this] { return AxFormKey{{AxFormKey::List, QString::number(cycleRound_)}}; };
    cycleGate_.declare(kTypesSender, cycleKey);
    cycleGate_.declare(kPreCloseSender, cycleKey);
}

AxTradeHoldingPage::~AxTradeHoldingPage()
{
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
}

void AxTradeHoldingPage::changeIntoMargin()
{
    isForMargin_ = true;
    positionView_->setSubSystemID(112);
}

QString AxTradeHoldingPage::convertStringForWithNum(double x)
{
    if (x <= -100000000 || x >= 100000000)
        return axp::fixedText(x / 100000000, 2) + QStringLiteral("亿");
    if (x <= -10000 || x >= 10000)
        return axp::fixedText(x / 10000, 2) + QStringLiteral("万");
    return axp::fixedText(x, 2);
}

QColor AxTradeHoldingPage::readColorForYyWithNum(double x)
{
    const int status = x > 0.00001 ? 3 : x < -0.00001 ? 1 : 6;
    const AxColor c = AxStockBasicInfo::readColorForDataStatus(status);
    return QColor::fromRgba(c.argb());
}

void AxTradeHoldingPage::componentDidDisplay()
{
    if (!pagesCurrencies()) {
        scrollView_->setScrollEnabled(false);
        pageControl_->setHidden(true);
    }
    totalScrollView_->setFrame(axp::Rect(0, 0, frame().width(), frame().height()));
    scrollView_->setContentOffset(axp::Point(currentMoneyType_ * frame().width(), 0), false);
    loadBaseInfo();
    sendRequest();
}

void AxTradeHoldingPage::componentDidDisappear()
{
    // Its answers are dropped from here on: shown again, the page asks anew.
    waitingCapital_ = waitingPositions_ = false;
    if (waitBox_)
        waitBox_->setHidden(true);
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
    positionView_->pageWillDisappear();
    tradeQueryOp_.reset();
}

void AxTradeHoldingPage::loadBaseInfo()
{
    if (!dataInfoArray_.isEmpty())
        return;
    const bool wenk = configText("custumer_type_flag") == QLatin1String("wenk");
    static const char* const kWenk[] = {"资金可用", "股票市值", "资金可取"};
    static const char* const kOthers[] = {"资产余额", "股票市值", "资金可用"};
    for (const char* title : wenk ? kWenk : kOthers) {
        auto block = std::make_shared<AxInfoBlockData>();
        block->title = QString::fromUtf8(title);
        block->numStr = QStringLiteral("0.00");
        block->titleColor = QStringLiteral("#999999");
        block->numStrColor = QStringLiteral("#383838");
        dataInfoArray_ << block;
    }
}

void AxTradeHoldingPage::createSummary()
{
    const double W = frame().width();
    double h = profitHidden() ? kPlainSummaryHeight : kSummaryHeight;
    widgetEx_ = new AxInfoBlockWidgetEx(axp::Rect(0, 0, W, h), scrollView_);
    widgetEx_->setBackgroundColor(Qt::transparent);
    widgetEx_->setBottomGirdCount(4);
    widgetEx_->topHintLabel()->setText(QStringLiteral("当日盈亏"));
    widgetEx_->resetBottomHintTextArray({QStringLiteral("总资产"), QStringLiteral("资金余额"), QStringLiteral("总市值"),
                                         QStringLiteral("浮动盈亏")});
    widgetEx_->setDelegate(this);
    scrollView_->setFrame(axp::Rect(0, 0, W, h));
    scrollView_->setContentSize(axp::Size(W * 3, h));
    if (!pageControl_->isHidden()) {
        pageControl_->setFrame(axp::Rect(0, h + 1, W, 10));
        h += 12;
    }
    positionView_->setFrame(axp::Rect(0, h + 1, W, frame().height() - (h + 1)));
}

void AxTradeHoldingPage::sendRequest()
{
    if (!widgetEx_)
        createSummary();
    deleteSubView();
    // Answers asked for an earlier refresh (another currency) are not this one's.
    ++refreshRound_;
    refreshGate_.refresh();
    capitalMarket_.reset();
    capitalAsset_.reset();
    waitingCapital_ = AxTradeConfigration::sharedManager().usermodels() != nullptr;
    waitingPositions_ = true;
    showWait();
    bankCapitalQuery(QString::number(std::clamp(currentMoneyType_, 0, 2)));
    positionView_->setDelegate(this);
    positionView_->sendRequest();
}

void AxTradeHoldingPage::showWait()
{
    if (!waitBox_) {
        // The system's wait view, the page's own so that no other wait takes it away.
        waitBox_ = new axp::View(axp::Rect(0, 0, 40, 40), this);
        waitBox_->setObjectName(QStringLiteral("holdingWait"));
        waitBox_->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.3));
        waitBox_->setCornerRadius(4);
        waitBox_->setUserInteractionEnabled(false);
        auto* spinner = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::White, waitBox_);
        spinner->setFrame(axp::Rect(10, 10, 20, 20));
        spinner->startAnimating();
    }
    const bool waiting = isWaiting();
    waitBox_->setHidden(!waiting);
    if (!waiting)
        return;
    waitBox_->setFrame(axp::Rect((width() - 40) / 2, height() / 3, 40, 40));
    bringSubviewToFront(waitBox_);
}

void AxTradeHoldingPage::deleteSubView()
{
    widgetEx_->removeFromSuperview();
    if (axp::Label* top = widgetEx_->topValueLabel())
        top->setText(QStringLiteral("--"));
    for (int i = 0; i < 4; ++i)
        widgetEx_->resetBottomValueText(QStringLiteral("--"), i);
}

void AxTradeHoldingPage::bankCapitalQuery(const QString& moneyType)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto q = std::make_shared<AxBankCapitalQuery>();
    if (isForMargin_)
        q->setSubSystemNo(112);
    record->setLoginInfoToPacket(*q);
    q->setMoneyType(moneyType);
    AxNetEvent ev(q);
    ev.setSenderId(kCapitalSender);
    refreshGate_.asked(ev, kCapitalSender);
    AxNetworkController::sendRequest(ev, this);
}

bool AxTradeHoldingPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender != kCapitalSender && sender != kTypesSender && sender != kPreCloseSender)
        return true;
    // A late answer of an earlier refresh or cycle would complete this one with old figures.
    if (!(sender == kCapitalSender ? refreshGate_ : cycleGate_).take(event))
        return true;
    if (sender == kCapitalSender) {
        waitingCapital_ = false;
        showWait();
    }
    // The quote server's field answer carries no error number of its own.
    const bool failed = sender == kPreCloseSender ? event.getReturnCode() != 0 || !event.getMessageBody()
                                                  : !AxTradeAnswer::isSuccess(event);
    if (failed) {
        nobackResponse();
        if (sender != kCapitalSender)
            branchFailed();
        return false;
    }
    switch (sender) {
    case kCapitalSender: responseBankCapitalQuery(event); break;
    case kTypesSender: responseForTypes(event); break;
    case kPreCloseSender: responseForStockCodePreClosePrice(event); break;
    default: break;
    }
    return true;
}

void AxTradeHoldingPage::responseBankCapitalQuery(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return;
    AxBankCapitalQuery answer(AxFromStream{}, *body);
    answer.locateRow(1);
    QString moneyType = answer.getMoneyType().value_or(QString());
    if (moneyType.isEmpty())
        moneyType = QString::number(currentMoneyType_);
    totalAsssetBalance_ = axp::fixedText(number(answer.getAssetBalance().value_or(QString())), 2);
    capitalAsset_ = number(answer.getAssetBalance().value_or(QString()));
    capitalMarket_ = number(answer.bizTable().getString(QStringLiteral("market_value")).value_or(QString()));
    answer.locateRow(1);
    for (const std::shared_ptr<AxInfoBlockData>& block : dataInfoArray_)
        for (const BlockColumn& b : kBlockColumns) {
            if (block->title != QString::fromUtf8(b.title))
                continue;
            // Figures keep their decimals.
            answer.locateRow(1);
            const QString value = answer.bizTable().getString(QString::fromLatin1(b.column)).value_or(QString());
            block->numStr = convertStringForWithNum(number(value));
            if (b.cell >= 0)
                widgetEx_->resetBottomValueText(block->numStr, b.cell);
            break;
        }
    doMoneyTypeData(moneyType);
}

void AxTradeHoldingPage::doMoneyTypeData(const QString& moneyType)
{
    for (int i = 0; i < 3; ++i) {
        if (moneyType != QLatin1String(kCurrencies[i].moneyType))
            continue;
        createWidgetWithIndex(i);
        widgetEx_->topHintLabel()->setText(QString::fromUtf8(profitHidden() ? kCurrencies[i].hintWithoutProfit
                                                                             : kCurrencies[i].hint));
        addTransBtn();
        return;
    }
}

void AxTradeHoldingPage::createWidgetWithIndex(int index)
{
    // Moved whole onto the currency's page (setX would keep the right edge and squeeze it).
    axp::Rect f = widgetEx_->frame();
    f.moveLeft(index * scrollView_->frame().width());
    widgetEx_->setFrame(f);
    if (widgetEx_->superview() != scrollView_)
        scrollView_->addSubview(widgetEx_);
    widgetEx_->resetBottomValueText(totalAsssetBalance_ ? convertStringForWithNum(number(*totalAsssetBalance_))
                                                        : QStringLiteral("--"),
                                    0);
}

void AxTradeHoldingPage::nobackResponse()
{
    for (const std::shared_ptr<AxInfoBlockData>& block : dataInfoArray_)
        block->numStr = QStringLiteral("--");
    totalAsssetBalance_.reset();
    if (currentMoneyType_ >= 0 && currentMoneyType_ <= 2) {
        createWidgetWithIndex(currentMoneyType_);
        addTransBtn();
    }
}

bool AxTradeHoldingPage::addTransBtn()
{
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    const bool bank = req.checkFunctionAddedWithId(QStringLiteral("1-21-6"));
    const bool multiBank = req.checkFunctionAddedWithId(QStringLiteral("1-21-7"));
    if (!bank && !multiBank)
        return false;
    if (isForMargin_ && !AxFunctionConfig::isExistDataWithFunctionID(QStringLiteral("1-21-6"), QStringLiteral("margin")))
        return false;
    if (!transBtn_) {
        transBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(axp::Screen::main().width() - 40, 0, 30, 30));
        transBtn_->setObjectName(QStringLiteral("holdingTransfer"));
        transBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_zhuangzhang")));
        transBtn_->setCornerRadius(4);
        transBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { transBtnClick(); }, this);
    }
    if (transBtn_->superview() != widgetEx_)
        widgetEx_->addSubview(transBtn_);
    return true;
}

void AxTradeHoldingPage::transBtnClick()
{
    QString component;
    QVariantMap params;
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    if (isForMargin_) {
        component = QStringLiteral("marginTradeBankTransferListPage");
        if (const std::optional<QString> caption = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-6"));
            caption && !caption->isEmpty())
            params.insert(QStringLiteral("pagetitle"), *caption);
    } else {
        params = {{QStringLiteral("transferName"), QStringLiteral("transToStock")},
                  {QStringLiteral("fromPage"), QStringLiteral("tradeHomePage")}};
        const bool bank = req.checkFunctionAddedWithId(QStringLiteral("1-21-6"));
        const bool multiBank = req.checkFunctionAddedWithId(QStringLiteral("1-21-7"));
        const auto items = [](const char* id) {
            const std::optional<QList<AxFunctionConfig::Item>> list =
                AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QString::fromLatin1(id));
            return list && !list->isEmpty();
        };
        if (bank && multiBank && !items("1-21-6") && items("1-21-7"))
            component = QStringLiteral("multiBankMgrPage");
        else if (bank)
            component = QStringLiteral("tradeBankTransferListPage");
        else if (multiBank)
            component = QStringLiteral("multiBankMgrPage");
        else
            return;
    }
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params.isEmpty() ? QVariant() : QVariant(params),
                                                                  component))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

// --- the profit-and-loss cycle -----------------------------------------------------------

AxTradeHoldingPage::Holding* AxTradeHoldingPage::holdingOf(const QString& code, const QString& exchangeType)
{
    if (auto it = curPositionData_.find({code, exchangeType}); it != curPositionData_.end())
        return &it->second;
    // A row that names no market joins the code's holding; a holding that names none takes
    // a market's row of its code.
    // The holdings of one code lie together, from its market-less key on.
    for (auto it = curPositionData_.lower_bound({code, QString()}); it != curPositionData_.end() && it->first.first == code; ++it)
        if (exchangeType.isEmpty() || it->first.second.isEmpty())
            return &it->second;
    return nullptr;
}

void AxTradeHoldingPage::positionQueryDidFail()
{
    waitingPositions_ = false;
    showWait();
}

void AxTradeHoldingPage::getReturnPacket(AxTablePacket& answer)
{
    waitingPositions_ = false;
    showWait();
    // A new cycle: neither branch has reported, whatever the last cycle left, and no answer
    // asked for the last one counts.
    curPositionData_.clear();
    flag_ = 0;
    cycleFailed_ = false;
    cycleComputed_ = false;
    ++cycleRound_;
    cycleGate_.refresh();
    AxNetworkController::unregisterAutoPush(this);
    const QStringList codes = answerColumn(answer, QStringLiteral("stock_code"));
    const QStringList exchanges = answerColumn(answer, QStringLiteral("exchange_type"));
    const QStringList current = answerColumn(answer, QStringLiteral("current_amount"));
    const QStringList market = answerColumn(answer, QStringLiteral("market_value"));
    const QStringList income = answerColumn(answer, QStringLiteral("income_balance"));
    double floating = 0;
    rowsMarketAtAnswer_ = 0;
    // The titled answer leads with its full and short title records.
    for (qsizetype i = 2; i < codes.size(); ++i) {
        if (!income.value(i).isEmpty())
            floating += number(income.value(i));
        rowsMarketAtAnswer_ += number(market.value(i));
        if (codes[i].isEmpty())
            continue;
        // Several seats of one stock on one market: one holding of the whole.
        Holding& h = curPositionData_[{codes[i], exchanges.value(i)}];
        h.currentAmount = QString::number(number(h.currentAmount) + number(current.value(i)), 'f', 0);
        h.marketValue = axp::fixedText(number(h.marketValue) + number(market.value(i)), 2);
    }
    showFloating(floating);
    tradeQueryOp_ = std::make_unique<AxTradeQueryOperation>();
    tradeQueryOp_->sendRequestWithSubSysNo(isForMargin_ ? 112 : 103, 402, 8, this);
    getTypesWithStocks();
}

void AxTradeHoldingPage::showFloating(double floating)
{
    if (axp::Label* cell = widgetEx_ ? widgetEx_->readBottomValueLabelAtIndex(3) : nullptr) {
        cell->setText(currentMoneyType_ == 0 ? convertStringForWithNum(floating) : QStringLiteral("--"));
        cell->setTextColor(currentMoneyType_ == 0 ? readColorForYyWithNum(floating) : QColor(Qt::black));
    }
}

void AxTradeHoldingPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response)
{
    if (op.getFunctionID() != 402)
        return;
    for (int row = 0; row < response.contentRowCount(); ++row) {
        Holding* h = holdingOf(response.contentAtRow(row, QStringLiteral("stock_code")).value_or(QString()),
                               response.contentAtRow(row, QStringLiteral("exchange_type")).value_or(QString()));
        if (!h)
            continue;
        const QString bs = response.contentAtRow(row, QStringLiteral("entrust_bs")).value_or(QString());
        const auto amount = static_cast<long long>(number(response.contentAtRow(row, QStringLiteral("business_amount")).value_or(QString())));
        const double price = number(response.contentAtRow(row, QStringLiteral("business_price")).value_or(QString()));
        if (bs == QLatin1String("2")) {
            h->sellAmount += amount;
            h->sales += double(amount) * price;
        } else if (bs == QLatin1String("1")) {
            h->buyAmount += amount;
            h->buys += double(amount) * price;
        }
    }
    branchReported(kDealsReported);
}

void AxTradeHoldingPage::tradeQueryOperationDidFail(AxTradeQueryOperation& op)
{
    if (op.getFunctionID() == 402)
        branchFailed();
}

void AxTradeHoldingPage::getTypesWithStocks()
{
    if (curPositionData_.empty()) {
        branchReported(kPricesReported);
        return;
    }
    // Each code once, also when it is held on two markets.
    // The holdings of one code lie together (the keys order by code first).
    QStringList held;
    for (const auto& [key, h] : curPositionData_)
        if (held.isEmpty() || held.back() != key.first)
            held << key.first;
    QString codes;
    for (const QString& code : held)
        codes += code + QLatin1Char(',');
    auto q = std::make_shared<AxQurnCodeQuery>();
    q->setType(0);
    q->setCode(codes);
    q->setCount(1000);
    AxNetEvent ev(q);
    ev.setSenderId(kTypesSender);
    cycleGate_.asked(ev, kTypesSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxTradeHoldingPage::responseForTypes(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return;
    AxQurnCodeQuery answer(AxFromStream{}, *body);
    for (int row = 1; row < answer.getRowCount(); ++row) {
        answer.locateRow(row);
        const QString code = answer.getStockCode().value_or(QString());
        const std::int64_t type = answer.getStockType();
        if (code.isEmpty() || type < 1)
            continue;
        // The security type names the market: a code of another market is another stock.
        const QString market = entrustform::exchangeTypeOfCodeType(std::int32_t(type));
        auto it = curPositionData_.find({code, market});
        if (it == curPositionData_.end())
            it = curPositionData_.find({code, QString()});
        if (it == curPositionData_.end())
            continue;
        it->second.codeInfo = AxCodeInfo(code, static_cast<std::int16_t>(type));
    }
    getStockCodePreClosePrice();
    // The held stocks' prices move the rows and the figures from now on.
    AxNetworkController::registerAutoPush(this);
}

void AxTradeHoldingPage::getStockCodePreClosePrice()
{
    auto ask = std::make_shared<AxQuoteFieldPacket>();
    bool any = false;
    for (const auto& [key, h] : curPositionData_)
        if (h.codeInfo) {
            ask->addReqData(*h.codeInfo);
            any = true;
        }
    if (!any) {
        branchReported(kPricesReported);
        return;
    }
    ask->addReqField(2);
    AxNetEvent ev(ask);
    ev.setSenderId(kPreCloseSender);
    cycleGate_.asked(ev, kPreCloseSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxTradeHoldingPage::responseForStockCodePreClosePrice(AxNetEvent& event)
{
    AxQuoteFieldPacket answer(AxFromStream{}, *event.getMessageBody());
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    for (auto& [key, h] : curPositionData_) {
        if (!h.codeInfo || !data || !data->rowOf(*h.codeInfo))
            continue;
        const std::int64_t close = data->getLastClosePriceWidthEx(*h.codeInfo);
        if (close <= 0)
            continue; // no previous close is an unknown one, never 0
        // The price as the stock's type writes it, so that the sum counts what is shown.
        const AxStockBasicInfo kind(QString(), h.codeInfo->getCode(), h.codeInfo->getCodeType());
        h.preClosePrice = number(kind.stringOfPrice(close));
    }
    branchReported(kPricesReported);
}

void AxTradeHoldingPage::branchReported(int bit)
{
    flag_ |= bit;
    if (flag_ == (kDealsReported | kPricesReported))
        calProfitLoss();
}

void AxTradeHoldingPage::branchFailed()
{
    // Without both answers of this cycle there is no figure to show.
    cycleFailed_ = true;
    cycleComputed_ = false;
    flag_ = 0;
    showTopValue(std::nullopt);
}

void AxTradeHoldingPage::calProfitLoss()
{
    flag_ = 0;
    if (cycleFailed_)
        return;
    cycleComputed_ = true;
    double total = 0;
    int known = 0, unknown = 0;
    for (const auto& [key, h] : curPositionData_) {
        const auto yesterday = static_cast<long long>(number(h.currentAmount)) + h.sellAmount - h.buyAmount;
        // Held yesterday at an unknown close: the day's figure of this holding is unknown,
        // not its whole market value.
        if (yesterday != 0 && !h.preClosePrice) {
            ++unknown;
            continue;
        }
        total += h.sales - h.buys + number(h.marketValue) - double(yesterday) * h.preClosePrice.value_or(0);
        ++known;
    }
    if (unknown > 0 && known == 0)
        showTopValue(std::nullopt);
    else
        showTopValue(total, unknown > 0);
}

void AxTradeHoldingPage::showTopValue(const std::optional<double>& value, bool partial)
{
    axp::Label* top = widgetEx_ ? widgetEx_->topValueLabel() : nullptr;
    if (!top)
        return;
    const bool shown = value && currentMoneyType_ == 0;
    const QString figure = shown ? convertStringForWithNum(*value) : QStringLiteral("--");
    top->setText(shown && partial ? partialText(figure) : figure);
    top->setTextColor(shown ? readColorForYyWithNum(*value) : QColor(Qt::black));
    top->sizeToFit();
    // The figure is centred again and the help button follows its right end.
    widgetEx_->setNeedsLayout();
}

std::optional<QList<AxPushCode>> AxTradeHoldingPage::getAutoPushDataWithPushType(int)
{
    QList<AxPushCode> codes;
    for (const auto& [key, h] : curPositionData_)
        if (h.codeInfo)
            codes << AxQuotePushDecoders::pushCodeOf(*h.codeInfo);
    return codes;
}

void AxTradeHoldingPage::onAutoPushDataArrived(const AxPushRecords& records)
{
    bool moved = false;
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(r);
        if (!rt || !rt->getData() || rt->getData()->getNewPrice() <= 0)
            continue;
        for (const auto& [key, h] : curPositionData_) {
            if (!h.codeInfo || !(*h.codeInfo == rt->getCodeInfo()))
                continue;
            const AxStockBasicInfo kind(QString(), h.codeInfo->getCode(), h.codeInfo->getCodeType());
            positionView_->updateLastPrice(key.first, key.second, kind.stringOfPrice(rt->getData()->getNewPrice()));
            moved = true;
        }
    }
    if (moved)
        followRows();
}

void AxTradeHoldingPage::followRows()
{
    const AxPositionQueryModel& model = positionView_->model();
    const int value = int(model.columnNames().indexOf(QStringLiteral("market_value")));
    const int income = int(model.columnNames().indexOf(QStringLiteral("income_balance")));
    std::map<HoldingKey, double> values;
    double floating = 0, rowsMarket = 0;
    for (int i = 0; i < model.count(); ++i) {
        const AxPositionRowData* row = model.rowDataOfRow(i);
        const double v = number(row->valueOfColumn(value));
        rowsMarket += v;
        floating += number(row->valueOfColumn(income));
        if (!row->codeValue.isEmpty())
            values[{row->codeValue, row->exchangType}] += v;
    }
    for (auto& [key, h] : curPositionData_)
        if (auto it = values.find(key); it != values.end())
            h.marketValue = axp::fixedText(it->second, 2);
    showFloating(floating);
    // The summary's market value and total assets move by what the rows moved since the
    // counter reported them.
    if (widgetEx_ && currentMoneyType_ == 0 && capitalMarket_ && capitalAsset_) {
        const double moved = rowsMarket - rowsMarketAtAnswer_;
        widgetEx_->resetBottomValueText(convertStringForWithNum(*capitalAsset_ + moved), 0);
        widgetEx_->resetBottomValueText(convertStringForWithNum(*capitalMarket_ + moved), 2);
    }
    if (cycleComputed_)
        calProfitLoss();
}

// --- rows, summary and pager -------------------------------------------------------------

void AxTradeHoldingPage::userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row)
{
    if (row.codeValue.isEmpty() && row.exchangType.isEmpty())
        return;
    const QVariantMap order{{QStringLiteral("EntrustDirection"), QString::number(action)},
                            {QStringLiteral("stock_code"), row.codeValue},
                            {QStringLiteral("exchange_type"), row.exchangType}};
    // The holdings' own account current: its trade home opens its order tab on the row.
    // Otherwise (another account became current since they were shown) the order goes
    // through the router, which makes an account of the holdings' trade type current, or
    // asks its login, before an order page opens: never an order of the other account.
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    const int type = isForMargin_ ? AxTradeConfigration::kMargin : AxTradeConfigration::kStock;
    if (session.currentTradeType() == type && session.currentAccountLoginstatus()) {
        AxTradeNotificationCenter::defaultCenter().postNotification(QLatin1String(AxTradeNotificationForSwitchToStockEntrust),
                                                                    order);
        return;
    }
    session.enterTradePageWithComponent(isForMargin_ ? QStringLiteral("newtrademarginlistpage")
                                                     : QStringLiteral("tradestocklistpage"),
                                        order, QString(), type);
}

void AxTradeHoldingPage::userSelectedRowData(const AxPositionRowData& row)
{
    const QString component = QStringLiteral("tradeSearchDetailPage");
    const QVariantMap params{{QStringLiteral("cellValues"), row.dataArray},
                             {QStringLiteral("fullTitle"), row.titles},
                             {QStringLiteral("stockCodeValue"), row.codeValue},
                             {QStringLiteral("detail"), QStringLiteral("1")}};
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxTradeHoldingPage::expandInfoBtn(axp::Button* button)
{
    const double W = frame().width();
    const double h = button && button->isSelected() ? kSummaryHeight : 69;
    const double g = pageControl_->isHidden() ? 0 : 12;
    axp::ViewAnimation::animate(0.2, [=, this] {
        axp::Rect f = widgetEx_->frame();
        widgetEx_->setFrame(axp::Rect(f.x(), 0, W, h));
        pageControl_->setFrame(axp::Rect(0, h + 1, W, 10));
        positionView_->setFrame(axp::Rect(0, h + g + 1, W, frame().height() - (h + g + 1)));
    });
}

void AxTradeHoldingPage::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* view, bool decelerate)
{
    if (view == scrollView_ && !decelerate)
        dealWithScollEndAciton();
}

void AxTradeHoldingPage::scrollViewDidEndDecelerating(axp::ScrollView* view)
{
    if (view == scrollView_)
        dealWithScollEndAciton();
}

void AxTradeHoldingPage::dealWithScollEndAciton()
{
    const int page = int((scrollView_->contentOffset().x() + 1) / axp::Screen::main().width());
    if (page == pageControl_->currentPage())
        return;
    pageControl_->setCurrentPage(page);
    currentMoneyType_ = page;
    sendRequest();
}

} // namespace ax
