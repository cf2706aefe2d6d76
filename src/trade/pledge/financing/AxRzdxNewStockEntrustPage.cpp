#include "trade/pledge/financing/AxRzdxNewStockEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/newstock/AxNewStockPackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/pledge/financing/AxPledgeFinanceProduct.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxNewStockEntrustPage, "createVyxoNewstockEntrustPage:", &AxRzdxNewStockEntrustPage::createPage);
AX_REGISTER_FACTORY(AxNewStockEntrustPage, "createDuxaNewstockEntrustPage:", &AxRzdxNewStockEntrustPage::createPage);

namespace {

constexpr qreal kRzdxPitch = 34;
QColor rzdxStockHex(const char* c) { return QColor(QString::fromLatin1(c)); }

QString rzdxAccountKey(const AxStockAccountModel& a)
{
    return a.exchangeName.isEmpty() ? a.stockAccount : QStringLiteral("%1-%2").arg(a.exchangeName, a.stockAccount);
}

QString rzdxCell(AxTablePacket& a, const char* column)
{
    return a.getStringValue(QString::fromLatin1(column)).value_or(QString());
}

std::int32_t rzdxCodeTypeOfExchange(const QString& exchangeType)
{
    return exchangeType == QLatin1String("2") ? 0x1201 : exchangeType == QLatin1String("1") ? 0x1101 : 0;
}

} // namespace

bool axRzdxVolumeValid(const QString& text, long long hand, double available)
{
    const std::optional<qint64> v = axPledgeWholeAmount(text);
    if (!v || *v == 0 || text.trimmed().startsWith(QLatin1Char('0')))
        return false;
    const long long h = std::max<long long>(1, hand);
    if (available < double(*v))
        return *v == h * static_cast<long long>(std::floor(available / double(h)));
    return *v == std::max<long long>(h * (*v / h), h);
}

QObject* AxRzdxNewStockEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const axp::Size s = axp::Screen::main().pageSize();
    axp::Rect frame(0, 0, s.width(), s.height() - 44);
    if (const QString f = p.value(QStringLiteral("frame")).toString(); !f.isEmpty())
        frame = axp::rectFromString(f);
    bool given = false;
    const int d = p.value(QStringLiteral("EntrustDirection")).toString().toInt(&given);
    auto* page = new AxRzdxNewStockEntrustPage(frame, given && d >= 0 && d <= 3 ? d : 0);
    // The security: a quote page's own, or a map of a code (and its name, type, market).
    std::shared_ptr<AxStockBasicInfo> info = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    QString exchange = p.value(QStringLiteral("exchange_type")).toString();
    if (!info) {
        const QVariantMap stock = p.value(QStringLiteral("basicInfo")).toMap();
        if (const QString code = stock.value(QStringLiteral("stock_code")).toString().trimmed(); !code.isEmpty()) {
            info = std::make_shared<AxStockBasicInfo>(stock.value(QStringLiteral("stock_name")).toString(), code,
                                                      std::int32_t(stock.value(QStringLiteral("stock_type")).toString().toInt(nullptr, 0)));
            if (exchange.isEmpty())
                exchange = stock.value(QStringLiteral("exchange_type")).toString();
        }
    }
    if (!info || info->code().isEmpty())
        return page;
    if (info->type() == 0) {
        page->codeField_->blockSignals(true);
        page->codeField_->setText(info->code());
        page->codeField_->blockSignals(false);
    } else {
        page->setBasicInfo(std::make_shared<AxStockBasicInfo>(info->name(), info->code(), info->type()), exchange);
    }
    // "EntrustPrice" in quote units, else the text "PriceString".
    if (p.contains(QStringLiteral("EntrustPrice"))) {
        const qint64 quoted = p.value(QStringLiteral("EntrustPrice")).toString().toLongLong();
        if (quoted >= 1)
            page->setGivenPrice(page->security_ ? page->security_->stringOfPrice(quoted) : QString::number(quoted));
    } else if (const QString price = p.value(QStringLiteral("PriceString")).toString(); !price.isEmpty()) {
        page->setGivenPrice(price);
    }
    return page;
}

AxRzdxNewStockEntrustPage::AxRzdxNewStockEntrustPage(const axp::Rect& frame, int direction)
    : AxViewPage(frame), type_(direction)
{
    setNavigationStatus(0);
    setMenuStatus(0);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const qreal W = frame.width(), H = frame.height();
    const qreal R = W * 120 / 320, L = W - R - 4;
    // The whole page scrolls by the keyboard's height while one is up; the quantity being
    // edited is brought up to 100 points up, never past the top.
    scroll_->setFrame(axp::Rect(0, 0, W, H));
    scroll_->setRestingContentSize(axp::Size(W, H));
    scroll_->setLift([this] {
        if (volumeField_ && volumeField_->isFirstResponder())
            scroll_->scrollUp(volumeField_, 100);
    });
    auto* rows = new AxFormView(axp::Rect(0, 2, L, 0), kRzdxPitch, 66, scroll_);
    auto field = [](const QString& placeholder) {
        auto* f = entrustform::field(nullptr, axp::Rect(), placeholder);
        f->setTextAlignment(axp::TextAlignment::Center);
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        return f;
    };
    accountField_ = field(QStringLiteral("股东账户"));
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账户"),
                                                       [](const AxStockAccountModel& a) { return rzdxAccountKey(a); });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    accounts_->setOnChosen([this](int) {
        const AxStockAccountModel* a = chosenAccount();
        if (a && !exchangeType_.isEmpty() && a->exchangeType != exchangeType_) {
            // An account of another market: the code is chosen again.
            codeField_->setText(QString());
            priceField_->setText(QString());
            volumeField_->setText(QString());
            buyable_->setText(QStringLiteral("--"));
            balance_->setText(QStringLiteral("--"));
        }
        gate_.refresh();
        askAmounts();
    });
    rows->addRow(QStringLiteral("账户"), accountField_);
    codeField_ = entrustform::codeField(nullptr, axp::Rect(), QStringLiteral("股票名称/代码"));
    codeField_->setTextAlignment(axp::TextAlignment::Center);
    codeField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    codeField_->setDelegate(this);
    // "code name" fits the narrow field.
    codeField_->setAdjustsFontSizeToFitWidth(true);
    codeField_->setMinimumFontSize(9);
    rows->addRow(QStringLiteral("代码"), codeField_);
    priceField_ = stepperRow(rows, QStringLiteral("价格"), 100, 2);
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        autoFill_ = false;
        autoRequest_ = true;
        gate_.refresh();
    }, this);
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        if (!autoRequest_)
            return;
        autoRequest_ = false;
        askAmounts();
    }, this);
    auto value = [&](const QString& label) {
        auto* l = entrustform::insideLabel(nullptr, axp::Rect());
        l->setText(QStringLiteral("--"));
        rows->addRow(label, l);
        return l;
    };
    buyable_ = value(QStringLiteral("可买"));
    volumeField_ = stepperRow(rows, QStringLiteral("数量"), 102, 0);
    volumeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        if (volumeField_->text().size() > 12)
            volumeField_->setText(volumeField_->text().left(12));
    }, this);
    volumeField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) { colourVolume(); }, this);
    volumeField_->addTarget(axp::ControlEventEditingDidBegin, [this](axp::Control*) { scroll_->lift(); }, this);
    balance_ = value(QStringLiteral("可用"));
    selfBalance_ = value(QStringLiteral("自有可用"));
    ipoBalance_ = value(QStringLiteral("专项可用"));
    for (axp::View* control : rows->subviews())
        if (axp::Label* hint = rows->labelOf(control)) {
            hint->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
            hint->setTextColor(rzdxStockHex("#373737"));
        }
    rows->setFrame(axp::Rect(0, 2, L, rows->contentHeight()));
    const qreal formBottom = 2 + rows->contentHeight();
    buyButton_ = entrustform::confirmButton(scroll_, axp::Rect(10, formBottom + 4, L - 14, 32), [this] { buyButtonPressed(); });
    // Only the subscription names its direction.
    buyButton_->setTitle(type_ == 0 ? QStringLiteral("买入") : QStringLiteral("委托"));
    buyButton_->setBackgroundImage(axp::Image::named(QStringLiteral("trade_btn_buy")));
    buyButton_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    buyButton_->titleLabel()->setFont(axp::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 20));
    pagerTop_ = std::max<qreal>(formBottom + 42, 282);
    form_.setBookFrames(axp::Rect(W - R, 4, R - 2, 236), axp::Rect(W - R, 242, R - 2, 18), axp::Rect(W - R, 260, R - 2, 18));
    form_.setPagerFrame(axp::Rect(0, pagerTop_, W, std::max(0.0, H - pagerTop_)));
    form_.positions()->setSubSystemID(103);
    form_.positions()->setFuctionID(107);
    form_.positions()->setParams({{QStringLiteral("collect_date"), QString()}});
    searchView_ = new AxTradeSearchView(axp::Rect(62, 2 + 2 * kRzdxPitch - 4, L - 64, 120), scroll_);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    // The issue price of the code, the amounts of the code, market, account and price.
    gate_.declare(kIssueSender, [this] { return AxFormKey{{AxFormKey::Security, security_ ? security_->code() : QString()}}; });
    gate_.declare(kAmountSender, [this] {
             const AxStockAccountModel* a = chosenAccount();
             return AxFormKey{{AxFormKey::Security, entrustform::codePart(codeField_->text())},
                              {AxFormKey::Market, exchangeType_},
                              {AxFormKey::Account, a ? a->exchangeType + QLatin1Char('/') + a->stockAccount : QString()},
                              {AxFormKey::Price, priceField_->text().trimmed()}};
         })
        .clears([this] {
            availableVolume_ = 0;
            for (axp::Label* l : {buyable_, balance_, selfBalance_, ipoBalance_})
                l->setText(QStringLiteral("--"));
        });
}

AxRzdxNewStockEntrustPage::~AxRzdxNewStockEntrustPage()
{
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
}

axp::TextField* AxRzdxNewStockEntrustPage::stepperRow(AxFormView* rows, const QString& label, int tagBase, int places)
{
    auto* box = new axp::View(axp::Rect(0, 0, 160, kRzdxPitch - 6));
    box->setBackgroundColor(Qt::transparent);
    auto* f = entrustform::field(box, axp::Rect(), label);
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setNumberInput(places);
    axp::Button* buttons[2];
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(), box);
        b->setTag(tagBase + i);
        b->setImage(axp::Image::named(QString::fromLatin1(i == 0 ? "btn_jian" : "btn_jia")));
        const int direction = i == 0 ? -1 : 1;
        b->addTarget(axp::ControlEventTouchUpInside, [this, places, direction](axp::Control*) {
            places > 0 ? stepPrice(direction) : stepVolume(direction);
        }, this);
        buttons[i] = b;
    }
    rows->addRow(label, box);
    const qreal w = box->width(), h = box->height();
    buttons[0]->setFrame(axp::Rect(0, (h - 24) / 2, 24, 24));
    buttons[1]->setFrame(axp::Rect(w - 24, (h - 24) / 2, 24, 24));
    f->setFrame(axp::Rect(26, 0, std::max<qreal>(0, w - 52), h));
    return f;
}

const AxStockAccountModel* AxRzdxNewStockEntrustPage::chosenAccount() const { return accounts_->chosen(); }

// ---- display ----------------------------------------------------------------------------

void AxRzdxNewStockEntrustPage::componentDidDisplay()
{
    if (!scroll_->keyboardUp()) {
        scroll_->setFrame(axp::Rect(0, 0, width(), height()));
        scroll_->setRestingContentSize(axp::Size(width(), height()));
    }
    form_.setPagerFrame(axp::Rect(0, pagerTop_, width(), std::max(0.0, height() - pagerTop_)));
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    session.setStockAccountLister(this);
    if (security_) {
        form_.sendFieldRequest(this);
        form_.showPage(1);
        if (exchangeType_.isEmpty())
            searchView_->searchForString(security_->code());
    } else if (!codeField_->text().isEmpty()) {
        searchView_->searchForString(entrustform::codePart(codeField_->text()));
    }
    form_.positions()->setDelegate(this);
    form_.positions()->sendRequest();
    if (session.isCurrentUserModelsAccountReceived())
        onStockAccountReceived();
}

void AxRzdxNewStockEntrustPage::componentWillDisappear()
{
    for (axp::TextField* f : findChildren<axp::TextField*>())
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

void AxRzdxNewStockEntrustPage::componentDidDisappear()
{
    form_.positions()->pageWillDisappear();
    form_.positions()->setDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::removeNetworkListener(searchView_);
    form_.stopPush();
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
}

void AxRzdxNewStockEntrustPage::onStockAccountReceived()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    QList<AxStockAccountModel> list;
    for (const AxStockAccountModel* a : record->allStockAccountModels())
        list << *a;
    accounts_->setItems(list);
    accountFollowsExchange();
}

void AxRzdxNewStockEntrustPage::accountFollowsExchange()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    QString exchange = exchangeType_;
    if (exchange.isEmpty() && security_)
        exchange = entrustform::exchangeTypeOfCodeType(security_->type());
    if (exchange.isEmpty())
        exchange = QStringLiteral("1");
    const QString key = form_.accountFor(exchange, true);
    const QList<AxStockAccountModel>& list = accounts_->items();
    for (int i = 0; i < list.size(); ++i) {
        AxStockAccountModel copy = list[i];
        if (rzdxAccountKey(copy) == key || copy.accountKey() == key) {
            accounts_->select(i);
            return;
        }
    }
}

// ---- the code ------------------------------------------------------------------------------

void AxRzdxNewStockEntrustPage::codeChanged()
{
    const QString text = codeField_->text();
    autoFill_ = true;
    if (text.size() > 6 && !security_) {
        codeField_->setText(text.left(6));
        return;
    }
    if (security_ && entrustform::codePart(text) != security_->code()) {
        security_.reset();
        form_.clearSecurity();
    }
    gate_.refresh();
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(entrustform::codePart(text));
    // The sixth character with one stockholder account: nothing is left to choose before
    // the price (after this edit is applied).
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (text.size() == 6 && record && record->allStockAccountModels().size() == 1)
        QTimer::singleShot(0, priceField_, [f = QPointer<axp::TextField>(priceField_)] {
            if (f && f->window())
                f->becomeFirstResponder();
        });
}

void AxRzdxNewStockEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    const QString typed = entrustform::codePart(codeField_->text());
    if (results.isEmpty() || results.size() > 2 || typed.size() != 6)
        return;
    const AxSearchCodeInfo& first = results.first();
    if (security_ && security_->code() == first.code && typed.size() < first.code.size())
        return;
    if (AxConfigrationHelpers::isInvalidateExchange(first.exchangeType, first.name)) {
        axPledgeAlert(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类股票交易"), {QStringLiteral("确定")});
        searchView_->setHidden(true);
    }
    if (first.type == 0)
        return;
    if (results.size() == 1 && !(security_ && security_->code() == first.code))
        take(first.code, first.name, first.exchangeType, first.type);
    priceField_->becomeFirstResponder();
}

void AxRzdxNewStockEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    autoFill_ = true;
    take(info.code, info.name, info.exchangeType, info.type);
}

void AxRzdxNewStockEntrustPage::userSelectedRowData(const AxPositionRowData& row)
{
    // An issue of the day: its code, name and market are the row's.
    const int nameColumn = int(form_.positions()->model().columnNames().indexOf(QStringLiteral("stock_name")));
    autoFill_ = true;
    take(row.codeValue, row.valueOfColumn(nameColumn), row.exchangType, rzdxCodeTypeOfExchange(row.exchangType));
}

void AxRzdxNewStockEntrustPage::take(const QString& code, const QString& name, const QString& exchangeType, std::int32_t type)
{
    if (code.isEmpty())
        return;
    searchView_->setHidden(true);
    AxNetworkController::removeNetworkListener(searchView_);
    codeField_->blockSignals(true);
    codeField_->setText(name.isEmpty() ? code : QStringLiteral("%1 %2").arg(code, name));
    codeField_->setTextColor(rzdxStockHex("#1e1e1e"));
    codeField_->blockSignals(false);
    volumeField_->setText(QString());
    priceField_->setText(QString());
    availableVolume_ = 0;
    buyable_->setText(QStringLiteral("--"));
    exchangeType_ = exchangeType == QLatin1String("0") ? QString() : exchangeType;
    security_ = std::make_shared<AxStockBasicInfo>(name, code, type);
    priceUnit_ = std::max(1, security_->priceUnit());
    upLimit_ = downLimit_ = 0;
    accountFollowsExchange();
    gate_.refresh();
    form_.showSecurity(security_, exchangeType_);
    form_.sendFieldRequest(this);
    form_.sendTrendRequest(this);
    // The issue price does not wait for the quote: a subscription code may have none.
    issueAsked_ = false;
    askIssuePrice();
}

void AxRzdxNewStockEntrustPage::setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& info, const QString& exchangeType)
{
    security_ = info;
    exchangeType_ = exchangeType == QLatin1String("0") ? QString() : exchangeType;
    priceUnit_ = std::max(1, security_->priceUnit());
    upLimit_ = downLimit_ = 0;
    issueAsked_ = false;
    codeField_->blockSignals(true);
    codeField_->setText(info->name().isEmpty() ? info->code() : QStringLiteral("%1 %2").arg(info->code(), info->name()));
    codeField_->setTextColor(rzdxStockHex("#1e1e1e"));
    codeField_->blockSignals(false);
    accountFollowsExchange();
    // Bound to the chart and the header; its quote is asked when the page shows.
    form_.showSecurity(security_, exchangeType_);
}

void AxRzdxNewStockEntrustPage::setGivenPrice(const QString& price)
{
    priceField_->setText(price);
    autoFill_ = false;
    autoRequest_ = true;
}

bool AxRzdxNewStockEntrustPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                        axp::TextRange range,
                                                                                        const QString& replacement)
{
    static const QRegularExpression kRzdxLead(QStringLiteral("^[a-zA-Z0-9]"));
    if (field != codeField_ || replacement.isEmpty())
        return true;
    return kRzdxLead.match(replacement).hasMatch() && range.location + replacement.size() <= 6;
}

bool AxRzdxNewStockEntrustPage::textFieldShouldClear(axp::TextField* field)
{
    if (field != codeField_)
        return true;
    reset();
    componentWillDisappear(); // every field gives up the keyboard
    return false;
}

void AxRzdxNewStockEntrustPage::reset()
{
    autoFill_ = false;
    form_.showPage(0);
    form_.clearSecurity();
    security_.reset();
    codeField_->blockSignals(true);
    codeField_->setText(QString());
    codeField_->blockSignals(false);
    priceField_->setText(QString());
    volumeField_->setText(QString());
    codeField_->setTextColor(rzdxStockHex("#1e1e1e"));
    volumeField_->setTextColor(rzdxStockHex("#1e1e1e"));
    for (axp::Label* l : {buyable_, balance_, selfBalance_, ipoBalance_})
        l->setText(QStringLiteral("--"));
    availableVolume_ = 0;
    autoRequest_ = false;
    issueAsked_ = false;
    gate_.refresh();
}

// ---- requests -------------------------------------------------------------------------------

void AxRzdxNewStockEntrustPage::askIssuePrice()
{
    // Only the subscription fills the issue price.
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || !security_ || type_ != 0)
        return;
    issueAsked_ = true;
    auto p = std::make_shared<AxNewStockEntrustQueryPacket>();
    record->setLoginInfoToPacket(*p);
    p->insertValue(security_->code(), QStringLiteral("stock_code"));
    p->insertValue(QString(), QStringLiteral("collect_date"));
    AxNetEvent ev(p);
    ev.setSenderId(kIssueSender);
    gate_.send(ev, kIssueSender, this);
}

void AxRzdxNewStockEntrustPage::askAmounts()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    // Only the subscription asks what it can use.
    if (!record || type_ != 0 || code.isEmpty() || axp::leadingDouble(priceField_->text()) <= 0)
        return;
    availableVolume_ = 0;
    balance_->setText(QStringLiteral("--"));
    auto p = std::make_shared<AxRzdxNewStockCodeConfirmPacket>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(code);
    if (const AxStockAccountModel* a = chosenAccount())
        p->setStockAccount(a->stockAccount);
    p->setEntrustPrice(priceField_->text());
    p->setExchangeType(!exchangeType_.isEmpty() ? exchangeType_
                                                : security_ ? entrustform::exchangeTypeOfCodeType(security_->type()) : QString());
    AxNetEvent ev(p);
    ev.setSenderId(kAmountSender);
    gate_.send(ev, kAmountSender, this);
}

// ---- answers ---------------------------------------------------------------------------------

bool AxRzdxNewStockEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kTrendSender) {
        if (security_)
            form_.takeTrend(event);
        return true;
    }
    if (sender == kFieldSender) {
        fieldAnswer(event);
        return true;
    }
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (sender == kAmountSender) {
            buyable_->setText(QStringLiteral("--"));
            availableVolume_ = 0;
            autoFill_ = false;
            const bool same = security_ && entrustform::codePart(codeField_->text()) == security_->code();
            AxFormAnswers::showFailure(v, same ? QStringLiteral("该账号不支持此类股票交易")
                                               : QStringLiteral("无此代码，或\n该账号不支持此类股票交易"));
        } else {
            AxFormAnswers::showFailure(v);
        }
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return true;
    std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
    a->locateRow(1);
    if (sender == kIssueSender)
        issueAnswer(*a);
    else if (sender == kAmountSender)
        amountAnswer(*a);
    return true;
}

void AxRzdxNewStockEntrustPage::fieldAnswer(AxNetEvent& event)
{
    if (!security_)
        return;
    if (const std::optional<AxEntrustForm::FieldQuote> q = form_.takeField(event)) {
        upLimit_ = q->upLimit;
        downLimit_ = q->downLimit;
        if (security_->hand() > 1)
            hand_ = security_->hand();
        form_.followPush();
        // A security given at creation: its issue price once its quote is known.
        if (autoFill_ && !issueAsked_)
            askIssuePrice();
    }
}

void AxRzdxNewStockEntrustPage::issueAnswer(AxTablePacket& a)
{
    // The row of the chosen code (the counter may answer the day's whole list).
    const QString code = security_ ? security_->code() : QString();
    for (int row = 1; row < a.getRowCount(); ++row) {
        a.locateRow(row);
        if (rzdxCell(a, "stock_code") != code && a.getRowCount() > 2)
            continue;
        if (const long long unit = axp::leadingInteger(rzdxCell(a, "buy_unit")); unit > 0)
            hand_ = unit;
        const double price = axp::leadingDouble(rzdxCell(a, "last_price"));
        if (autoFill_ && price > 0) {
            priceField_->setText(axp::fixedText(price, 2));
            askAmounts();
        }
        return;
    }
}

void AxRzdxNewStockEntrustPage::amountAnswer(AxTablePacket& a)
{
    buyable_->setText(rzdxCell(a, "enable_amount"));
    balance_->setText(rzdxCell(a, "enable_balance"));
    selfBalance_->setText(rzdxCell(a, "self_balance"));
    ipoBalance_->setText(rzdxCell(a, "ipo_balance"));
    availableVolume_ = axp::leadingDouble(rzdxCell(a, "enable_amount"));
    if (availableVolume_ < double(hand_))
        volumeField_->setText(QString());
    else
        volumeField_->setTextColor(rzdxStockHex("#1e1e1e"));
}

// ---- steps, taps and colours ------------------------------------------------------------------

void AxRzdxNewStockEntrustPage::userClickedOn(AxTradeInfoView* row, const QString& price)
{
    const QString p = price.isEmpty() && row ? row->price() : price;
    autoFill_ = false;
    if (axp::leadingDouble(p) <= 0)
        return;
    priceField_->setText(p);
    askAmounts();
}

void AxRzdxNewStockEntrustPage::stepPrice(int direction)
{
    autoFill_ = false;
    const double next = std::max(0.01, axp::leadingDouble(priceField_->text()) + 0.01 * direction);
    priceField_->setText(axp::fixedText(next, 2));
    askAmounts();
}

void AxRzdxNewStockEntrustPage::stepVolume(int direction)
{
    const qint64 now = axPledgeWholeAmount(volumeField_->text()).value_or(0);
    const qint64 next = direction < 0 ? (now <= 100 ? 0 : now - 100) : now + 100;
    volumeField_->setText(QString::number(next));
    if (next > 0) {
        colourVolume();
        askAmounts();
    }
}

void AxRzdxNewStockEntrustPage::colourVolume()
{
    if (!security_) {
        volumeField_->setTextColor(rzdxStockHex("#1e1e1e"));
        return;
    }
    volumeField_->setTextColor(axRzdxVolumeValid(volumeField_->text(), hand_, availableVolume_) ? rzdxStockHex("#1e1e1e")
                                                                                                 : rzdxStockHex("#f24957"));
}

// ---- the order --------------------------------------------------------------------------------

void AxRzdxNewStockEntrustPage::buyButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    autoFill_ = false;
    componentWillDisappear();
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const QString code = entrustform::codePart(codeField_->text());
    const qint64 volume = axPledgeWholeAmount(volumeField_->text()).value_or(0);
    AxFormValidators checks;
    checks.add([&] { return !code.isEmpty(); }, QStringLiteral("代码不能为空！"))
        .add([&] { return axp::leadingDouble(priceField_->text()) >= 0.0001 && volume > 0; },
             QStringLiteral("价格或数量应大于0，请确认并重新输入！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxStockAccountModel* account = chosenAccount();
    if (!account || account->exchangeType.isEmpty() || account->stockAccount.isEmpty()) {
        axPledgeAlert(QStringLiteral("通知"), QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"), {QStringLiteral("确定")});
        return;
    }
    const double price = axp::leadingDouble(priceField_->text());
    const std::int64_t p = static_cast<std::int64_t>(price * priceUnit_ + 0.01);
    const bool priceOk = p > 0 && (downLimit_ >= upLimit_ || (downLimit_ <= p && p <= upLimit_));
    QString warning;
    if (!priceOk)
        warning += QStringLiteral("价格");
    if (!axRzdxVolumeValid(volumeField_->text(), hand_, availableVolume_))
        warning += QStringLiteral("数量");
    if (!warning.isEmpty())
        warning = QStringLiteral("\n%1不合法，\n交易可能不成功").arg(warning);
    auto packet = std::make_shared<AxRzdxNewStockEntrustPacket>();
    record->setLoginInfoToPacket(*packet);
    packet->setStockCode(code);
    packet->setStockAccount(account->stockAccount);
    packet->setExchangeType(account->exchangeType);
    packet->setEntrustPrice(priceField_->text());
    if (type_ == 0) {
        packet->setEntrustBs(QStringLiteral("1"));
        packet->setEntrustAmount(QString::number(volume));
    }
    AxMoneyContext context;
    context.security = code;
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = security_ && !security_->name().isEmpty() ? security_->name() : QStringLiteral("--");
    if (type_ == 0)
        context.shown[QStringLiteral("entrust_bs")] = QStringLiteral("买入");
    auto request = std::make_unique<AxMoneyRequest>(packet, context);
    AxMoneyConfirmation c;
    // Only what the order carries: the other directions send neither a side nor a quantity.
    c.message = QStringLiteral("股东账户:%1\r").arg(request->value(QStringLiteral("stock_account")));
    if (type_ == 0)
        c.message += QStringLiteral("操作类别:%1\r").arg(context.shown.value(QStringLiteral("entrust_bs")));
    c.message += QStringLiteral("股票代码:%1\r股票名称:%2\r委托价格:%3")
                     .arg(request->value(QStringLiteral("stock_code")), context.shown.value(QStringLiteral("stock_name")),
                          request->value(QStringLiteral("entrust_price")));
    if (type_ == 0)
        c.message += QStringLiteral("\r委托数量:%1").arg(request->value(QStringLiteral("entrust_amount")));
    c.message += warning + QStringLiteral("\n");
    c.messageIndent = 30;
    gate_.confirm(std::move(request), std::move(c));
}

bool AxRzdxNewStockEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the form lets go of it.
    if (o.placed())
        reset();
    if (isHidden() || !window())
        return false;
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o);
        return true;
    }
    AxMoneyLifecycle::notify(o, QString(), [p = QPointer<AxRzdxNewStockEntrustPage>(this)] {
        if (p)
            p->form_.positions()->sendRequest();
    });
    return true;
}

} // namespace ax
