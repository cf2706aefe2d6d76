#include "trade/entrust/AxBondStockTradePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxBondStockTradePage, "createPage:", &AxBondStockTradePage::createPage);

namespace {

struct TypeRow {
    const char* operation;
    const char* prop;
    const char* button;
    const char* image;
};
constexpr TypeRow kConversion = {"债转股", "7", "委托", "trade_btn_buy"};
constexpr TypeRow kPutBack = {"转股回购", "8", "卖出", "trade_btn_sell"};

} // namespace

QObject* AxBondStockTradePage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const QString frameText = p.value(QStringLiteral("frame")).toString();
    const axp::Size page = axp::Screen::main().pageSize();
    auto* made = new AxBondStockTradePage(frameText.isEmpty() ? axp::Rect(0, 0, page.width(), page.height())
                                                              : axp::rectFromString(frameText));
    made->setType(p.value(QStringLiteral("EntrustDirection")).toString().toInt());
    const auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    if (basic && !basic->code().isEmpty()) {
        if (basic->type() < 1)
            made->setCode(basic->code());
        else
            made->setBasicInfo(std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type()), false);
    }
    made->setTargetName(QStringLiteral("bondStockTrade"));
    return made;
}

AxBondStockTradePage::AxBondStockTradePage(const axp::Rect& frame) : AxSuperEnturstTypePage(frame)
{
    buildPage();
    setType(4);
    // The amount belongs to the bond, its market, the account and the business (conversion
    // or put-back); the capital to the account that is logged in.
    for (int kind : {int(kSellSender), int(kSellQuietSender)})
        gate_.declare(kind, [this] { return securityKey(accountModel()).with(AxFormKey::Mode, QString::number(type_) + entrustProp_); })
            .clears([this] { clearAvailable(); });
    gate_.on(kCapitalSender,
             [] { return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}}; },
             [this](AxTablePacket& answer) { capitalAnswered(answer); }, QStringLiteral("请求失败"))
        .clears([this] { availableCaptital_->setText(QStringLiteral("--")); });
    gate_.watch([this] { return AxFormKey{{AxFormKey::Amount, volumeField_->text().trimmed()}}; });
    // Every edit of the code or the volume: what belonged to the old input goes.
    for (axp::TextField* f : {codeField_, volumeField_})
        f->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);
}

void AxBondStockTradePage::initVariable()
{
    AxSuperEnturstTypePage::initVariable();
    tFunctionId_ = 403;
}

void AxBondStockTradePage::initUpLeftView()
{
    AxSuperEnturstTypePage::initUpLeftView();
    availableCaptitalHint_ = new axp::Label(axp::Rect(), this);
    availableCaptitalHint_->setBackgroundColor(Qt::transparent);
    availableCaptitalHint_->setFont(axp::Font::systemFont(15));
    availableCaptitalHint_->setTextColor(QColor(QStringLiteral("#f24957")));
    availableCaptitalHint_->setText(QStringLiteral("可用资金"));
    availableCaptital_ = new axp::Label(axp::Rect(), this);
    availableCaptital_->setBackgroundColor(Qt::transparent);
    availableCaptital_->setTextAlignment(axp::TextAlignment::Right);
    availableCaptital_->setAdjustsFontSizeToFitWidth(true);
    availableCaptital_->setText(QStringLiteral("--"));
    bringSubviewToFront(searchView_);
}

void AxBondStockTradePage::setType(int type)
{
    type_ = type;
    if (type != 4 && type != 5)
        return;
    const TypeRow& row = type == 4 ? kConversion : kPutBack;
    setTitle(QString::fromUtf8(row.operation));
    availableHint_->setText(QStringLiteral("可转"));
    entrustProp_ = QString::fromLatin1(row.prop);
    confirmButton_->setTitle(QString::fromUtf8(row.button));
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(row.image)));
    // The capital row shows only for a put-back.
    availableCaptitalHint_->setText(type == 4 ? QString() : QStringLiteral("可用资金"));
    layoutItems();
}

void AxBondStockTradePage::layoutItems()
{
    if (!availableCaptitalHint_)
        return;
    const double W = frame().width(), H = frame().height();
    const double scale = W / 320;
    const double g = type_ == 5 ? 6 : 10, s = 32 + g, fieldX = 46, fieldW = 180 * scale - fieldX + 10;
    accountHint_->setFrame(axp::Rect(g, 10, 36, 32));
    accountField_->setFrame(axp::Rect(fieldX, 10, fieldW, 32));
    accountButton_->setFrame(accountField_->frame());
    codeHint_->setFrame(axp::Rect(g, s + 10, 36, 32));
    codeField_->setFrame(axp::Rect(fieldX, s + 10, fieldW, 32));
    searchView_->setFrame(axp::Rect(fieldX, s + 42, fieldW, 100));
    const bool capital = !availableCaptitalHint_->text().isEmpty();
    const double y0 = 2 * s + 10;
    availableCaptitalHint_->setHidden(!capital);
    availableCaptital_->setHidden(!capital);
    availableCaptitalHint_->setFrame(axp::Rect(6, y0, 73, 32));
    availableCaptital_->setFrame(axp::Rect(81, y0, fieldX + fieldW - 81, 32));
    const double y1 = capital ? y0 + s : y0;
    availableHint_->setFrame(axp::Rect(6, y1, 73, 32));
    availableLabel_->setFrame(axp::Rect(81, y1, fieldX + fieldW - 81, 32));
    volumeHint_->setFrame(axp::Rect(g, y1 + s, 36, 32));
    volumeField_->setFrame(axp::Rect(fieldX, y1 + s, fieldW, 32));
    const double bw = (fieldX + fieldW - g - 12) / 4;
    for (int i = 0; i < btnArray_.size(); ++i)
        btnArray_[i]->setFrame(axp::Rect(g + i * (bw + 4), y1 + 2 * s, bw, 23));
    confirmButton_->setFrame(axp::Rect(g, y1 + 3 * s, fieldX + fieldW - g, 30));
    const double right = fieldX + fieldW + 8;
    form_.setBookFrames(axp::Rect(right, 10, W - right - 4, 226), axp::Rect(right, 240, W - right - 4, 20),
                        axp::Rect(right, 258, W - right - 4, 20));
    const double top = std::max(upPartHeight_, y1 + 3 * s + 40);
    form_.setPagerFrame(axp::Rect(0, top, W, std::max(0.0, H - top)));
}

void AxBondStockTradePage::componentDidDisplay()
{
    AxSuperEnturstTypePage::componentDidDisplay();
    if (type_ == 5)
        sendBankCapitalQuery();
}

void AxBondStockTradePage::sendBankCapitalQuery()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto q = std::make_shared<AxBankCapitalQuery>();
    record->setLoginInfoToPacket(*q);
    q->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(q);
    ev.setSenderId(kCapitalSender);
    gate_.send(ev, kCapitalSender, this);
}

void AxBondStockTradePage::capitalAnswered(AxTablePacket& answer)
{
    answer.locateRow(1);
    const QString enable = answer.getStringValue(QStringLiteral("enable_balance")).value_or(QString());
    availableCaptital_->setText(enable.isEmpty() ? QStringLiteral("--") : enable);
}

void AxBondStockTradePage::sendAvailableRequest(bool shown)
{
    if (type_ != 4 && type_ != 5)
        return;
    // The security or the account may have changed since the last amount: its figure goes.
    gate_.refresh();
    availableVolume_ = 0;
    availableLabel_->setText(QStringLiteral("--"));
    clearVolumeButtonFoucs();
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (codeField_->text().isEmpty() || !record)
        return;
    auto p = std::make_shared<AxEntrustStockPacket>();
    p->setStockCode(backCodeField());
    record->setLoginInfoToPacket(*p);
    const AxStockAccountModel* account = accountModel();
    p->setStockAccount(account ? account->stockAccount : QString());
    p->setExchangeType(securityExchangeType());
    p->setEntrustProp(entrustProp_);
    p->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    AxNetEvent ev(p);
    const int kind = shown ? kSellSender : kSellQuietSender;
    ev.setSenderId(kind);
    gate_.send(ev, kind, this);
}

void AxBondStockTradePage::responseForAvailableSell(AxNetEvent& event)
{
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    if (!amount.success) {
        autoFillPrice_ = autoReqVolume_ = false;
        return;
    }
    availableVolume_ = axp::leadingDouble(amount.enableAmount);
    availableLabel_->setText(AxConfigrationHelpers::doubleToFormatStr(availableVolume_));
}

std::unique_ptr<AxMoneyRequest> AxBondStockTradePage::orderRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    const std::shared_ptr<AxEntrustConfirmPacket> p = entrustform::orderOnAccount(*record, accountModel(), backCodeField());
    if (!p)
        return nullptr;
    p->setEntrustProp(entrustProp_);
    p->setEntrustBs(QStringLiteral("1"));
    p->setEntrustAmount(volumeField_->text());
    p->setEntrustPrice(QStringLiteral("1"));
    AxMoneyContext context = orderContext();
    gate_.refresh();
    gate_.stamp(context);
    return std::make_unique<AxMoneyRequest>(p, context);
}

void AxBondStockTradePage::popConfirmView()
{
    std::unique_ptr<AxMoneyRequest> order = orderRequest();
    if (!order) {
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
        return;
    }
    const QString warning = checkVolumeInput() ? QString() : QStringLiteral("\n数量不合法，\n交易可能不成功");
    // The business the order's property is, in its words.
    order->context().shown[QStringLiteral("entrust_prop")] = QString::fromUtf8(type_ == 4 ? kConversion.operation : kPutBack.operation);
    messageInfo_ = QStringLiteral("股东账户:%1\r操作类别:%2\r股票代码:%3\r股票名称:%4\r委托数量:%5%6\n")
                       .arg(order->value(QStringLiteral("stock_account")), order->context().shown.value(QStringLiteral("entrust_prop")),
                            order->value(QStringLiteral("stock_code")), order->context().shown.value(QStringLiteral("stock_name")),
                            order->value(QStringLiteral("entrust_amount")), warning);
    AxMoneyConfirmation confirmation;
    confirmation.message = messageInfo_;
    confirmation.messageIndent = 30;
    gate_.confirm(std::move(order), std::move(confirmation));
}

bool AxBondStockTradePage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    // The amount and the capital: only the latest, for the inputs they were asked for.
    if (gate_.owns(event)) {
        if (sender == kCapitalSender) {
            gate_.dispatch(event);
            return true;
        }
        if (!gate_.take(event))
            return true;
        if (!AxTradeAnswer::isSuccess(event)) {
            if (sender != kSellQuietSender)
                dealErrorEvent(event);
            return true;
        }
        responseForAvailableSell(event);
        return true;
    }
    // The quote of the security shown (the base matches its field and trend answers).
    if (!AxTradeAnswer::isSuccess(event) && sender != kFieldSender && sender != kTrendSender) {
        dealErrorEvent(event);
        return true;
    }
    dealRightEvent(event);
    return true;
}

} // namespace ax
