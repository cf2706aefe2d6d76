#include "trade/entrust/AxSpecifiedTradePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxSpecifiedTradePage, "createPage:", &AxSpecifiedTradePage::createPage);

namespace {

const QString kCode = QStringLiteral("799999");
const QString kExchange = QStringLiteral("1");

axp::Label* hintLabel(axp::View* parent, const axp::Rect& frame, const QString& text)
{
    auto* l = new axp::Label(frame, parent);
    l->setFont(axp::Font::systemFont(16));
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(QColor(QStringLiteral("#373737")));
    l->setText(text);
    return l;
}

} // namespace

QObject* AxSpecifiedTradePage::createPage(const QVariant&)
{
    return new AxSpecifiedTradePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxSpecifiedTradePage::AxSpecifiedTradePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setTitle(QStringLiteral("指定交易"));
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    const double W = frame.width();
    codeHint_ = hintLabel(this, axp::Rect(10, 15, 130, 30), QStringLiteral("交易代码"));
    codeField_ = new axp::TextField(axp::Rect(140, 15, 170, 30), this);
    codeField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    codeField_->setBackgroundColor(Qt::white);
    codeField_->setFont(axp::Font::systemFont(16));
    codeField_->setKeyboardType(4);
    codeField_->setText(kCode);
    codeField_->setEnabled(false);
    nameHint_ = hintLabel(this, axp::Rect(10, 47, 130, 30), QStringLiteral("交易名称"));
    nameLabel_ = hintLabel(this, axp::Rect(140, 47, 170, 30), QStringLiteral("登记指定"));
    confirmButton_ = new axp::Button(axp::Rect((W - 170) / 2, 82, 170, 30), this);
    confirmButton_->setTitle(QStringLiteral("确定"));
    confirmButton_->titleLabel()->setFont(axp::Font::systemFont(16));
    confirmButton_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
}

AxSpecifiedTradePage::~AxSpecifiedTradePage() = default;

void AxSpecifiedTradePage::confirmPressed()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxEntrustConfirmPacket>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(codeField_->text());
    p->setEntrustAmount(QStringLiteral("1"));
    p->setEntrustBs(QStringLiteral("1"));
    p->setEntrustProp(QStringLiteral("6"));
    p->setExchangeType(kExchange);
    p->setStockAccount(record->stockAccountWithExchangeType(kExchange).value_or(QString()));
    AxMoneyContext context;
    context.security = codeField_->text();
    context.shown[QStringLiteral("stock_name")] = nameLabel_->text();
    auto order = std::make_unique<AxMoneyRequest>(p, context);
    // Lines broken with "\r" show one per line.
    AxMoneyConfirmation confirmation;
    confirmation.message = QStringLiteral("%1:%2\n%3:%4\n").arg(codeHint_->text(), order->value(QStringLiteral("stock_code")),
                                                                 nameHint_->text(), context.shown.value(QStringLiteral("stock_name")));
    confirmation.messageIndent = 50;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

bool AxSpecifiedTradePage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return false;
    // A refusal shows the counter's text; an answer that never came leaves the outcome open.
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
