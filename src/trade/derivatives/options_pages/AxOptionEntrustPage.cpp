#include "trade/derivatives/options_pages/AxOptionEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "trade/derivatives/futures_pages/AxFutsDecimal.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/derivatives/options/AxOptionPackets.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

#include <QPointer>

namespace ax {

AX_REGISTER_FACTORY(AxOptionEntrustPage, "createPage:", &AxOptionEntrustPage::createPage);

namespace {

using Kit = AxOptionPageKit;

const QString kMarketPriceText = QStringLiteral("市价");
// The form's height, its height while the keyboard is shown, and the highest a field
// that starts editing may sit.
constexpr double kFormHeight = 680;
constexpr double kFormKeyboardHeight = 900;
constexpr double kEditingTop = 180;

QList<AxKeyTitleObject> typesOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QList<AxKeyTitleObject> out;
    for (const auto& [k, t] : rows)
        out.append(AxKeyTitleObject(QString::fromLatin1(k), QString::fromUtf8(t)));
    return out;
}

void setFieldText(axp::TextField* f, const QString& text)
{
    if (f->text() != text)
        f->setText(text);
}

} // namespace

const QList<AxKeyTitleObject>* AxOptionEntrustPage::priceTypesOf(const QString& exchangeType)
{
    static const QList<AxKeyTitleObject> sh =
        typesOf({{"0", "1.限价"}, {"OPA", "2.限价即时全部成交否则撤单"}, {"OPB", "3.市价即时成交剩余撤单"},
                 {"OPC", "4.市价即时全部成交否则撤单"}, {"OPD", "5.市价剩余转限价"}});
    static const QList<AxKeyTitleObject> sz =
        typesOf({{"0", "1.限价"}, {"OPA", "2.限价即时全部成交否则撤单"}, {"Q", "3.对方最优价格"}, {"S", "4.本方最优价格"},
                 {"T", "5.即时成交剩余撤销"}, {"U", "6.五档即成剩余撤销"}, {"V", "7.全额成交或撤销"}});
    if (exchangeType.isEmpty() || exchangeType == QLatin1String("1"))
        return &sh;
    if (exchangeType == QLatin1String("2"))
        return &sz;
    return nullptr;
}

std::optional<std::pair<QString, QString>> AxOptionEntrustPage::tradeType(int tag)
{
    switch (tag) {
    case 1: return std::pair{QStringLiteral("1"), QStringLiteral("O")};
    case 2: return std::pair{QStringLiteral("2"), QStringLiteral("C")};
    case 3: return std::pair{QStringLiteral("2"), QStringLiteral("O")};
    case 4: return std::pair{QStringLiteral("1"), QStringLiteral("C")};
    default: return std::nullopt;
    }
}

QObject* AxOptionEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    auto* page = new AxOptionEntrustPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("期权买卖"));
    page->stockCode_ = p.value(QStringLiteral("stockCodeValue")).toString();
    page->contractCode_ = p.value(QStringLiteral("contractCode")).toString();
    if (p.value(QStringLiteral("options")).toString() == QLatin1String("options")) {
        page->holdType_ = p.value(QStringLiteral("holdType")).toString();
        page->setTitle(QStringLiteral("买卖委托"));
    }
    return page;
}

AxOptionEntrustPage::AxOptionEntrustPage(const axp::Rect& frame) : AxViewPage(frame)
{
    // The contract list belongs to the underlying typed, a look-up to the contract code it
    // asked, the prices to the contract chosen: an answer for another is dropped.
    const auto underlying = [this] { return AxFormKey{{AxFormKey::Security, stockCodeField_ ? stockCodeField_->text() : QString()}}; };
    gate_.declare(kCodeInfoSender, underlying);
    gate_.declare(kCodeTypeSender, underlying);
    gate_.declare(kContractLookupSender, [this] { return AxFormKey{{AxFormKey::Code, lookingUp_}}; });
    for (int kind : {int(kRealtimeSender), int(kCounterQuoteSender)})
        gate_.declare(kind, [this] {
            return AxFormKey{{AxFormKey::Security, stockCodeField_ ? stockCodeField_->text() : QString()},
                             {AxFormKey::Contract, optionCode_}};
        });
    setMenuStatus(2);
    setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    const double w = frame.width();
    // While the keyboard is up the form is 900 points tall and the band under the T-quote
    // is scrolled into view; it returns to its 680 points, and to its top, when it hides.
    scrollView_ = new AxKeyboardForm(axp::Rect(0, 0, w, frame.height()), this);
    scrollView_->setRestingContentSize(axp::Size(w, kFormHeight));
    scrollView_->setScrollsAtRest(true);
    scrollView_->setGrownContentSize([this](qreal) { return axp::Size(width(), kFormKeyboardHeight); });
    scrollView_->setLift([this] { scrollView_->scrollRectToVisible(axp::Rect(0, 263, 320, 7), true); });
    auto caption = [&](double y, const char* text) {
        Kit::caption(scrollView_, axp::Rect(10, y, 80, 30), QString::fromUtf8(text), 16);
    };
    auto field = [&](double y, const char* placeholder, int keyboard) {
        axp::TextField* f = Kit::entryField(scrollView_, axp::Rect(90, y, w - 120, 30), QString::fromUtf8(placeholder), 16, true);
        static_cast<AxTextField*>(f)->setAxKeyboardType(keyboard);
        f->setDelegate(this);
        return f;
    };
    caption(10, "标的证券");
    stockCodeField_ = field(10, "请输入标的证券代码", AxKeyboardNumber);
    stockCodeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { stockCodeChanged(); }, this);
    tReportTable_ = new AxTradeTReportTableView(axp::Rect(10, 50, w - 20, 300), scrollView_);
    tReportTable_->setDelegate(this);
    caption(360, "合约代码");
    optionCodeField_ = field(360, "请选择或输入合约代码", AxKeyboardNumber);
    // A typed contract code is chosen once it is complete.
    optionCodeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { optionCodeChanged(); }, this);
    caption(400, "合约名称");
    optionNameView_ = Kit::valueLabel(scrollView_, axp::Rect(90, 400, w - 160, 30), 16);
    coveredCheckbox_ = new AxCheckBoxWidgets(axp::Rect(w - 70, 400, 60, 30), scrollView_);
    coveredCheckbox_->setTitle(QStringLiteral("备兑"));
    coveredCheckbox_->setTitleColor(Qt::black);
    coveredCheckbox_->titleLabel()->setFont(axp::Font::systemFont(16));
    coveredRelay_.page = this;
    coveredCheckbox_->setDeletegate(&coveredRelay_);
    caption(440, "委托类型");
    propField_ = Kit::choiceField(scrollView_, axp::Rect(90, 440, w - 120, 30), 16, true);
    propField_->setDelegate(this);
    // The long titles shrink to fit rather than lose their ends ("2.限价即时全部成交否则撤单").
    propField_->setMinimumFontSize(6);
    propField_->setAdjustsFontSizeToFitWidth(true);
    caption(480, "委托价格");
    priceField_ = field(480, "请输入委托价格", AxKeyboardStockKeypad);
    caption(520, "委托数量");
    amountField_ = field(520, "请输入委托数量", AxKeyboardNumber);
    // Option prices have four decimals; amounts are whole contracts.
    priceField_->setNumberInput(4);
    amountField_->setNumberInput(0);
    for (axp::TextField* f : {priceField_, amountField_})
        f->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { formChanged(); }, this);
    const double b = (w - 55) / 4;
    const double xs[] = {10, b + 20, 2 * b + 35, w - 10 - b};
    const char* titles[] = {"买入开仓", "卖出平仓", "卖出开仓", "买入平仓"};
    for (int tag = 1; tag <= 4; ++tag) {
        axp::Button* button =
            Kit::formButton(scrollView_, axp::Rect(xs[tag - 1], 560, b, 30), QString::fromUtf8(titles[tag - 1]), "trade_btn_buy");
        button->setTag(tag);
        button->setKeptAboveKeyboard(true);
        button->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { submitButtonPressed(tag); }, this);
        buttons_[std::size_t(tag - 1)] = button;
    }
    loadPriceTypes(QString());
}

AxOptionEntrustPage::~AxOptionEntrustPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (propSheet_)
        propSheet_->setSheetDelegate(nullptr);
}

// --- showing ---------------------------------------------------------------------------------

void AxOptionEntrustPage::componentWillDisplay()
{
    // The creation parameters fill the form once: coming back from another page keeps
    // what the customer typed since.
    if (prefilled_)
        return;
    prefilled_ = true;
    coveredCheckbox_->setIsChecked(holdType_ == QLatin1String("2"));
    applyCovered(); // the same state a tap on the box gives
    setFieldText(optionCodeField_, contractCode_);
    setFieldText(stockCodeField_, stockCode_);
    if (!stockCode_.isEmpty())
        requestContracts(stockCode_);
}

void AxOptionEntrustPage::layoutSubviews()
{
    AxViewPage::layoutSubviews();
    scrollView_->setFrame(axp::Rect(0, 0, width(), height()));
}

// --- the keyboard ---------------------------------------------------------------------------

// A field that starts editing low in the form is brought up to 180 points from its top.
void AxOptionEntrustPage::textFieldDidBeginEditing(axp::TextField* field)
{
    const double top = field->frame().y();
    if (top > kEditingTop)
        scrollView_->setContentOffset(axp::Point(0, top - kEditingTop), true);
}

void AxOptionEntrustPage::sendRequest()
{
    if (tReportTable_->model())
        tReportTable_->sendPriceRequest();
}

// --- typing ----------------------------------------------------------------------------------

bool AxOptionEntrustPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != propField_)
        return true;
    showPriceTypePicker();
    return false;
}

bool AxOptionEntrustPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                  axp::TextRange range,
                                                                                  const QString& text)
{
    return Kit::takesTyping(field, range, text,
                            {{stockCodeField_, Kit::kCodeTyping}, {amountField_, Kit::kAmountTyping}, {priceField_, Kit::kPriceTyping}});
}

bool AxOptionEntrustPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

bool AxOptionEntrustPage::textFieldShouldClear(axp::TextField* field)
{
    if (field == stockCodeField_) {
        clearTextField();
        dropContracts();
    }
    return true;
}

void AxOptionEntrustPage::formChanged() { AxMoneyLifecycle::sharedManager().withdraw(this); }

void AxOptionEntrustPage::stockCodeChanged()
{
    const QString text = stockCodeField_->text();
    // Another underlying: what was asked for the last one is not this one's.
    lookingUp_.clear();
    clearTextField();
    gate_.refresh();
    if (text.size() == 6)
        requestContracts(text);
    else
        dropContracts();
}

// No underlying on the form: no list to choose a typed contract from, so the next typed
// code is looked up on the counter, which names its underlying.
void AxOptionEntrustPage::dropContracts()
{
    contracts_.clear();
    contractsForStock_.clear();
    chosenRow_ = -1;
    lookingUp_.clear();
    tReportTable_->setTReportModel(nullptr);
}

void AxOptionEntrustPage::clearTextField()
{
    formChanged();
    for (axp::TextField* f : {optionCodeField_, priceField_, amountField_})
        setFieldText(f, QString());
    optionNameView_->setText(QString());
    optionCode_.clear();
    chosenRow_ = -1;
    applyPriceType();
}

void AxOptionEntrustPage::endEditing()
{
    for (axp::TextField* f : {stockCodeField_, optionCodeField_, priceField_, amountField_})
        f->resignFirstResponder();
}

// --- requests --------------------------------------------------------------------------------

void AxOptionEntrustPage::requestContracts(const QString& stockCode)
{
    Kit::sendStamped<AxOptionCodeInfoQuery>(
        kCodeInfoSender, this, [&](AxOptionCodeInfoQuery& p) { p.setStockCode(stockCode); }, &gate_);
}

void AxOptionEntrustPage::requestCodeType(const QString& contractCode)
{
    auto p = std::make_shared<AxQurnStockExQuery>();
    p->setType(4);
    p->setCount(10);
    p->setCode(contractCode);
    Kit::send(p, kCodeTypeSender, this, &gate_);
}

void AxOptionEntrustPage::optionCodeChanged()
{
    formChanged();
    const QString code = optionCodeField_->text().trimmed();
    // A contract of the loaded list is chosen at once; any other complete code is looked
    // up on the counter, which names its underlying.
    for (const Contract& c : contractsForStock_)
        if (c.code == code) {
            onReport(code);
            return;
        }
    if (code.size() >= 8 && code != lookingUp_)
        lookUpContract(code);
}

void AxOptionEntrustPage::lookUpContract(const QString& code)
{
    lookingUp_ = code;
    Kit::sendStamped<AxOptionCodeInfoQuery>(
        kContractLookupSender, this, [&](AxOptionCodeInfoQuery& p) { p.setOptionCode(code); }, &gate_);
}

void AxOptionEntrustPage::responseForContractLookup(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    const QString code = lookingUp_;
    if (!body || code.isEmpty() || optionCodeField_->text().trimmed() != code)
        return;
    auto answer = AxOptionCodeInfoQuery::initWithStream(*body);
    QString underlying;
    answer->beforeFirst();
    while (answer->nextRow())
        if (answer->getOptionCode().value_or(QString()).trimmed() == code) {
            underlying = answer->getStockCode().value_or(QString()).trimmed();
            break;
        }
    if (underlying.isEmpty()) {
        AxFutsPageKit::message(QStringLiteral("无此合约代码，请确认并重新输入"));
        return;
    }
    // The underlying of the typed contract: its list is loaded and the contract chosen
    // from it (the field keeps the typed code).
    if (stockCodeField_->text() != underlying) {
        setFieldText(stockCodeField_, underlying);
        gate_.refresh();
    }
    requestContracts(underlying);
}

bool AxOptionEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    // Only the latest query of each kind for the underlying and contract shown is taken.
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (window())
            AxFutsPageKit::alert(QStringLiteral("错误信息"), v.errorInfo, {QStringLiteral("确定")});
        return true;
    }
    switch (sender) {
    case kCodeInfoSender: responseForContracts(event); break;
    case kCodeTypeSender: responseForCodeType(event); break;
    case kRealtimeSender: responseForRealtime(event); break;
    case kCounterQuoteSender: responseForCounterQuote(event); break;
    case kContractLookupSender: responseForContractLookup(event); break;
    default: break;
    }
    return true;
}

void AxOptionEntrustPage::responseForContracts(AxNetEvent& event)
{
    if (!event.getMessageBody())
        return;
    auto answer = AxOptionCodeInfoQuery::initWithStream(*event.getMessageBody());
    contracts_.clear();
    answer->beforeFirst();
    while (answer->nextRow())
        contracts_.append({answer->getOptionCode().value_or(QString()).trimmed(),
                           answer->getOptionName().value_or(QString()), answer->getExchangeType().value_or(QString()),
                           answer->getExeEndDate().value_or(QString()), answer->getExercisePrice().value_or(QString()),
                           answer->getOptionType().value_or(QString())});
    if (!contracts_.isEmpty()) {
        exchangeType_ = contracts_.first().exchangeType;
        loadPriceTypes(exchangeType_);
        requestCodeType(contracts_.first().code);
    } else {
        tReportTable_->setTReportModel(nullptr);
    }
}

void AxOptionEntrustPage::responseForCodeType(AxNetEvent& event)
{
    if (!event.getMessageBody())
        return;
    auto answer = AxQurnStockExQuery::initWithStream(*event.getMessageBody());
    const std::int64_t type = answer->getStockType();
    stockType_ = type == 0 ? kDefaultStockType : static_cast<std::int16_t>(type);
    auto model = std::make_shared<TReportModel>();
    for (const Contract& c : contracts_)
        model->putDate(c.endDate, c.exercisePrice, c.optionType, c.name, AxCodeInfo(c.code, stockType_));
    const bool sameList = tReportTable_->model() && contractsForStock_.size() == contracts_.size() &&
                          std::equal(contracts_.begin(), contracts_.end(), contractsForStock_.begin(),
                                     [](const Contract& a, const Contract& b) { return a.code == b.code; });
    contractsForStock_ = contracts_;
    // A typed contract code asks again with every key: the shown list stays while it is the same.
    if (!sameList)
        tReportTable_->setTReportModel(model);
    if (!optionCodeField_->text().isEmpty())
        onReport(optionCodeField_->text().trimmed());
}

void AxOptionEntrustPage::onReport(const QString& contractCode)
{
    applyPriceType();
    int row = -1;
    for (int i = 0; i < contractsForStock_.size(); ++i)
        if (contractsForStock_[i].code == contractCode) {
            row = i;
            break;
        }
    if (row < 0)
        return;
    const Contract& c = contractsForStock_[row];
    // Another contract: the last one's prices are not this one's (their key names the
    // contract), and its confirmation closes.
    formChanged();
    chosenRow_ = row;
    setFieldText(optionCodeField_, c.code);
    optionNameView_->setText(c.name);
    optionCode_ = c.code;
    exchangeType_ = c.exchangeType;
    // The contract's exchange decides the price types.
    if (const QList<AxKeyTitleObject>* types = priceTypesOf(exchangeType_); types && *types != shownTypes_)
        loadPriceTypes(exchangeType_);
    auto realtime = std::make_shared<AxQuoteRealTimeExtPacket>();
    realtime->addReqCodeInfo(AxCodeInfo(optionCode_, stockType_));
    AxNetEvent ev(realtime);
    ev.setSenderId(kRealtimeSender);
    gate_.send(ev, kRealtimeSender, this);
}

const AxOptionEntrustPage::Contract* AxOptionEntrustPage::chosen() const
{
    return chosenRow_ >= 0 && chosenRow_ < contractsForStock_.size() ? &contractsForStock_[chosenRow_] : nullptr;
}

void AxOptionEntrustPage::responseForRealtime(AxNetEvent& event)
{
    if (!event.getMessageBody() || optionCode_.isEmpty())
        return;
    AxQuoteRealTimeExtPacket answer(AxFromStream{}, *event.getMessageBody());
    std::int64_t price = 0;
    for (const auto& item : answer.getAnsRealTimeData())
        if (item && item->getData() && item->getCodeInfo().getCode() == optionCode_) {
            price = item->getData()->getNewPrice();
            break;
        }
    if (price < 1) {
        // Not traded yet: the counter's quote.
        const QString exchange = exchangeType_, code = optionCode_;
        Kit::sendStamped<AxOptionQuoteQuery>(
            kCounterQuoteSender, this,
            [&](AxOptionQuoteQuery& p) {
                p.setExchangeType(exchange);
                p.setOptionCode(code);
            },
            &gate_);
        return;
    }
    const AxKeyTitleObject* type = currentPriceType();
    if (type && isMarketType(*type))
        return;
    priceField_->setEnabled(true);
    priceField_->setText(axp::fixedQuotientText(price, AxStockInfoDataImpl::sharedManager().getPriceUnit(stockType_), 4));
}

void AxOptionEntrustPage::responseForCounterQuote(AxNetEvent& event)
{
    if (!event.getMessageBody())
        return;
    auto answer = AxOptionQuoteQuery::initWithStream(*event.getMessageBody());
    const AxKeyTitleObject* type = currentPriceType();
    if (type && isMarketType(*type))
        return;
    priceField_->setEnabled(true);
    priceField_->setText(answer->getLastPrice().value_or(QString()).trimmed());
}

// --- price types -----------------------------------------------------------------------------

void AxOptionEntrustPage::loadPriceTypes(const QString& exchangeType)
{
    const QList<AxKeyTitleObject>* types = priceTypesOf(exchangeType);
    if (!types)
        return;
    shownTypes_ = *types;
    propRow_ = 0;
    propField_->setText(shownTypes_.first().title());
    applyPriceType();
}

const AxKeyTitleObject* AxOptionEntrustPage::currentPriceType() const
{
    return propRow_ >= 0 && propRow_ < shownTypes_.size() ? &shownTypes_[propRow_] : nullptr;
}

void AxOptionEntrustPage::applyPriceType()
{
    const AxKeyTitleObject* type = currentPriceType();
    if (type && isMarketType(*type)) {
        priceField_->setText(kMarketPriceText);
        priceField_->setEnabled(false);
    } else {
        if (!priceField_->isEnabled())
            priceField_->setText(QString());
        priceField_->setEnabled(true);
    }
}

void AxOptionEntrustPage::showPriceTypePicker()
{
    endEditing();
    QStringList titles;
    for (const AxKeyTitleObject& t : shownTypes_)
        titles << t.title();
    if (propSheet_)
        return;
    propSheet_ = AxPickerViewSheet::showOneColumn(titles, propRow_, QStringLiteral("委托类型"), this);
}

bool AxOptionEntrustPage::onSheetDidDone()
{
    const auto* picker = propSheet_ ? dynamic_cast<AxPickerView*>(propSheet_->currentView()) : nullptr;
    choosePriceType(picker ? int(picker->currentrow()) : propRow_);
    return true;
}

void AxOptionEntrustPage::choosePriceType(int row)
{
    if (shownTypes_.isEmpty() || row < 0 || row >= shownTypes_.size())
        return;
    formChanged();
    propRow_ = row;
    propField_->setText(shownTypes_[row].title());
    const AxKeyTitleObject& type = shownTypes_[row];
    if (isMarketType(type)) {
        priceField_->setText(kMarketPriceText);
        priceField_->setEnabled(false);
        return;
    }
    priceField_->setEnabled(true);
    priceField_->setText(QString());
    // A limit type brings a fresh default price of the contract.
    if (stockCodeField_->text().size() == 6 && !optionCodeField_->text().isEmpty())
        onReport(optionCodeField_->text().trimmed());
}

// --- the covered box -------------------------------------------------------------------------


void AxOptionEntrustPage::applyCovered()
{
    formChanged();
    const bool covered = coveredCheckbox_->isChecked();
    buttons_[2]->setTitle(covered ? QStringLiteral("备兑开仓") : QStringLiteral("卖出开仓"));
    buttons_[3]->setTitle(covered ? QStringLiteral("备兑平仓") : QStringLiteral("买入平仓"));
    setPending(pending_);
}

QString AxOptionEntrustPage::coveredFlag() const
{
    if (coveredCheckbox_->isChecked())
        return QStringLiteral("1");
    return AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("rosk")
               ? QStringLiteral("0")
               : QString();
}

void AxOptionEntrustPage::setPending(bool on)
{
    pending_ = on;
    const bool covered = coveredCheckbox_->isChecked();
    for (int tag = 1; tag <= 4; ++tag)
        buttons_[std::size_t(tag - 1)]->setEnabled(!on && !(covered && tag <= 2));
}

// --- placing an order ------------------------------------------------------------------------

QString AxOptionEntrustPage::check() const
{
    if (stockCodeField_->text().trimmed().isEmpty())
        return QStringLiteral("标的证券不能为0或空，请确认并重新输入");
    if (optionCodeField_->text().trimmed().isEmpty())
        return QStringLiteral("合约代码不能为0或空，请确认并重新输入");
    const AxKeyTitleObject* type = currentPriceType();
    const bool market = type && isMarketType(*type);
    if (!market && !Kit::isPositivePrice(priceField_->text()))
        return QStringLiteral("委托价格不能为0或空，请确认并重新输入");
    if (!Kit::isPositiveAmount(amountField_->text()))
        return QStringLiteral("委托数量不能为0或空，请确认并重新输入");
    // The order carries the chosen contract's code, exchange and account: a typed code
    // that is not the chosen contract is refused.
    const Contract* c = chosen();
    if (!c || c->code != optionCodeField_->text().trimmed())
        return QStringLiteral("合约代码与所选合约不符，请重新选择合约");
    if (!AxOptionPageKit::accountOf(c->exchangeType))
        return QStringLiteral("没有该市场的期权账户");
    return QString();
}

void AxOptionEntrustPage::submitButtonPressed(int tag)
{
    endEditing();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || orderPending() || !tradeType(tag))
        return;
    bsoc_ = tag;
    const QString problem = check();
    std::unique_ptr<AxMoneyRequest> order = problem.isEmpty() ? orderRequest(tag) : nullptr;
    if (Kit::refused(problem, order.get()))
        return;
    // Confirmed: the buttons wait for the outcome.
    const QString message = confirmationText(*order);
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), Kit::confirmation(message, this, [this] { setPending(true); }), this);
}

std::unique_ptr<AxMoneyRequest> AxOptionEntrustPage::orderRequest(int tag) const
{
    const Contract* c = chosen();
    const auto bsoc = tradeType(tag);
    if (!c || !bsoc || !check().isEmpty())
        return nullptr;
    const AxStockAccountModel* account = AxOptionPageKit::accountOf(c->exchangeType);
    const AxKeyTitleObject* type = currentPriceType();
    const bool market = type && isMarketType(*type);
    auto p = std::make_shared<AxOptionEntrustPacket>();
    if (!account || !AxOptionPageKit::stamp(*p))
        return nullptr;
    p->setExchangeType(c->exchangeType);
    p->setOptionAccount(account->stockAccount);
    p->setOptionCode(c->code);
    p->setEntrustAmount(QString::number(axp::leadingInteger(amountField_->text().trimmed())));
    // A type without a limit carries the counter's price of no limit, "0".
    p->setEntrustPrice(market ? QStringLiteral("0") : AxFutsDecimal::normalized(priceField_->text().trimmed()));
    p->setEntrustBs(bsoc->first);
    p->setEntrustOc(bsoc->second);
    p->setCoveredFlag(coveredFlag());
    p->setEntrustProp(type ? type->key() : QString());
    AxMoneyContext context;
    context.security = c->code;
    context.account = Kit::accountKey();
    gate_.stamp(context);
    // The underlying names the option the order's code is; the type's title words its code.
    context.shown[QStringLiteral("underlying_name")] = stockCodeField_->text().trimmed();
    context.shown[QStringLiteral("option_name")] = c->name;
    context.shown[QStringLiteral("entrust_prop")] = type ? type->title() : QString();
    context.shown[QStringLiteral("market")] = market ? QStringLiteral("1") : QString();
    context.shown[QStringLiteral("order_name")] =
        tag == 1 ? QStringLiteral("买入开仓")
        : tag == 2 ? QStringLiteral("卖出平仓")
                   : buttons_[std::size_t(tag - 1)]->titleForState(axp::ControlStateNormal);
    return std::make_unique<AxMoneyRequest>(p, context);
}

QString AxOptionEntrustPage::confirmationText(const AxMoneyRequest& order)
{
    const QMap<QString, QString>& shown = order.context().shown;
    QString text = QStringLiteral("标的证券:%1\n合约代码:%2\n合约名称:%3\n委托类型:%4\n")
                       .arg(shown.value(QStringLiteral("underlying_name")), order.value(QStringLiteral("option_code")),
                            shown.value(QStringLiteral("option_name")), shown.value(QStringLiteral("entrust_prop")));
    // A type without a limit names no price.
    if (shown.value(QStringLiteral("market")).isEmpty())
        text += QStringLiteral("委托价格:%1\n").arg(order.value(QStringLiteral("entrust_price")));
    return text + QStringLiteral("委托数量:%1\n委托方式:%2")
                      .arg(order.value(QStringLiteral("entrust_amount")), shown.value(QStringLiteral("order_name")));
}

bool AxOptionEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    setPending(false);
    const bool shown = !isHidden() && window();
    // Placed, or found placed once the list was asked: the form is emptied while it still
    // shows the order's contract. Refused, not found, or no word from the counter: the
    // form stays as typed.
    if (o.placed() && o.context.security == optionCode_) {
        resetButtonPressed();
        dropContracts();
    }
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

void AxOptionEntrustPage::resetButtonPressed()
{
    setFieldText(stockCodeField_, QString());
    clearTextField();
}

} // namespace ax
