#include "trade/entrust/AxTradeBondsCashPageEx.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/model/AxStockModel.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeBondsCashPageEx, "createPage:", &AxTradeBondsCashPageEx::createPage);

namespace {

const QString kRepoProp = QStringLiteral("4");

} // namespace

int AxTradeBondsCashPageEx::termDays(const AxStockBasicInfo& repo)
{
    // "GC001", "R-007": the digits the name ends with.
    const QString name = repo.name();
    qsizetype start = name.size();
    while (start > 0 && name[start - 1].isDigit())
        --start;
    if (start < name.size())
        return name.mid(start).toInt();
    // A Shanghai repo code carries the days in its last three digits (204001).
    const QString code = repo.code();
    if (code.size() == 6 && code.startsWith(QLatin1String("204")))
        return code.mid(3).toInt();
    return 0;
}

QString AxTradeBondsCashPageEx::nameText(const AxStockBasicInfo& security) const
{
    const int days = termDays(security);
    return security.name() + QStringLiteral("\n期限") + (days > 0 ? QString::number(days) + QStringLiteral("天") : QStringLiteral("--"));
}

QObject* AxTradeBondsCashPageEx::createPage(const QVariant& params)
{
    auto* page = new AxTradeBondsCashPageEx(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->applyParams(params.toMap());
    return page;
}

AxTradeBondsCashPageEx::AxTradeBondsCashPageEx(const axp::Rect& frame) : AxStockEntrustPage(frame, 5)
{
    // A repo form asks for a repo code and its annual rate, and names the repo's term
    // under its name: the stock form's words would ask for a stock and a price.
    codeField()->setPlaceholder(QStringLiteral("回购代码"));
    priceField()->setPlaceholder(QStringLiteral("年化利率(%)"));
    nameLabel()->setNumberOfLines(2);
    nameLabel()->setFont(axp::Font::systemFont(11));
    setType(5);
}

void AxTradeBondsCashPageEx::setType(int type)
{
    AxStockEntrustPage::setType(type);
    if (type == 4) {
        setAvailableHint(QStringLiteral("可融"));
        setConfirmTitle(QStringLiteral("买入"), "trade_btn_buy");
    } else if (type == 5) {
        setAvailableHint(QStringLiteral("可逆"));
        setConfirmTitle(QStringLiteral("卖出"), "trade_btn_sell");
    }
}

QString AxTradeBondsCashPageEx::repoExchangeType() const
{
    return basicInfo() ? entrustform::exchangeTypeOfCodeType(basicInfo()->type()) : securityExchangeType();
}

QString AxTradeBondsCashPageEx::repoStockAccount() const
{
    if (accountKey().count(QLatin1Char('-')) <= 1)
        return accountTextPart();
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* m = record && !repoExchangeType().isEmpty() ? record->accountModelWithExchangeType(repoExchangeType())
                                                                          : nullptr;
    return m ? m->stockAccount : QString();
}

void AxTradeBondsCashPageEx::sendAvailableRequest(bool)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (codeText().isEmpty() || !record || (type() != 4 && type() != 5))
        return;
    const bool circuit = configText("bond_repo_circuit").toInt() == 1;
    const bool riskLevel = AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27"));
    auto ask301 = [&](int sender) {
        auto p = std::make_shared<AxEntrustPricePacket>();
        record->setLoginInfoToPacket(*p);
        p->setEntrustBs(QStringLiteral("2"));
        p->setEntrustProp(kRepoProp);
        p->setExchangeType(repoExchangeType());
        p->setStockCode(codeText());
        p->setStockAccount(repoStockAccount());
        p->setEntrustPrice(priceField()->text());
        if (const QString level = record->corpRiskLevel; riskLevel && !level.isEmpty())
            p->setCorpRiskLevel(level);
        sendAmountPacket(p, sender, false);
    };
    if (type() == 4 && !circuit) {
        auto p = std::make_shared<AxBondEnableQuery>();
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(repoExchangeType());
        p->setStockCode(codeText());
        p->setStockAccount(repoStockAccount());
        sendAmountPacket(p, kBondSender, false);
    } else if (type() == 4) {
        ask301(kSellableSilentSender);
    } else if (circuit) {
        auto p = std::make_shared<AxEntrustStockPacket>();
        record->setLoginInfoToPacket(*p);
        p->setEntrustProp(kRepoProp);
        p->setExchangeType(repoExchangeType());
        p->setStockCode(codeText());
        p->setStockAccount(repoStockAccount());
        if (AxSysConfig::counterType() == 10 && !priceField()->text().isEmpty())
            p->setEntrustPrice(priceField()->text());
        sendAmountPacket(p, kBuyableSilentSender, false);
    } else {
        ask301(kBuyableSilentSender);
    }
}

void AxTradeBondsCashPageEx::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !entrustform::tradeLinkReady())
        return;
    resignAllFieldResponder();
    clearOrderNotes();
    setAutoFillPrice(false);
    const QString code = codeText();
    if (code.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return;
    }
    // The price as the field reads in single precision, so that 0.0001 itself is refused.
    const float price = static_cast<float>(axp::leadingDouble(priceField()->text()));
    if (price < 0.0001f || static_cast<long long>(axp::leadingDouble(volumeField()->text())) == 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("价格或数量不能为0或空，请确认并重新输入！"));
        return;
    }
    showConfirmation();
}

QString AxTradeBondsCashPageEx::confirmationText(const AxMoneyRequest& first, const QString&)
{
    const QString warning = checkVolumeInput() ? QString() : QStringLiteral("\n数量不合法，\n交易可能不成功");
    return QStringLiteral("股东账户:%1\r股票代码:%2\r股票名称:%3\r委托价格:%4\r委托数量:%5%6\r买卖方向:委托%7")
        .arg(first.value(QStringLiteral("stock_account")), first.value(QStringLiteral("stock_code")),
             first.context().shown.value(QStringLiteral("stock_name")), first.value(QStringLiteral("entrust_price")),
             first.value(QStringLiteral("entrust_amount")), warning, confirmButton()->titleForState(axp::ControlStateNormal));
}

std::vector<std::unique_ptr<AxMoneyRequest>> AxTradeBondsCashPageEx::buildOrders()
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return orders;
    auto p = std::make_shared<AxEntrustConfirmPacket>();
    record->setLoginInfoToPacket(*p);
    p->setEntrustBs(type() == 4 ? QStringLiteral("1") : QStringLiteral("2"));
    p->setEntrustProp(kRepoProp);
    p->setExchangeType(repoExchangeType());
    p->setStockCode(codeText());
    p->setStockAccount(repoStockAccount());
    p->setEntrustPrice(priceField()->text());
    p->setEntrustAmount(volumeField()->text());
    if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27")) && !eligRiskMatchFlag_.isEmpty())
        p->setEligRiskmatchFlag(eligRiskMatchFlag_);
    AxMoneyContext context;
    context.security = codeText();
    context.account = accountKey();
    context.shown[QStringLiteral("stock_name")] = basicInfo() ? basicInfo()->name() : QString();
    orders.push_back(std::make_unique<AxMoneyRequest>(p, context));
    return orders;
}

} // namespace ax
