#include "trade/margin/pages/AxMarginNewStockRationPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginStamp.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxMarginNewStockRationPage, "createNewStockRationPage:", &AxMarginNewStockRationPage::createNewStockRationPage);
AX_REGISTER_FACTORY(AxMarginNewStockRationPage, "createPage:", &AxMarginNewStockRationPage::createPage);

namespace {

axp::Rect pageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

// The first data row's value of `column` (a titled answer leads with its title records,
// which carry no number).
QString firstNumber(const AxNetEvent& event, const QString& column)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return QString();
    std::unique_ptr<AxTablePacket> answer = AxTablePacket::initWithStream(*body);
    if (!answer)
        return QString();
    answer->beforeFirst();
    while (answer->nextRow()) {
        const QString v = answer->getStringValue(column).value_or(QString());
        bool number = false;
        v.toDouble(&number);
        if (number)
            return v;
    }
    return QString();
}

} // namespace

QObject* AxMarginNewStockRationPage::createNewStockRationPage(const QVariant& params)
{
    auto* page = new AxMarginNewStockRationPage(pageFrame(), 0);
    const QVariantMap p = params.toMap();
    if (const QString id = p.value(QStringLiteral("subSystemID")).toString(); !id.isEmpty())
        page->positionView()->setSubSystemID(int(axp::leadingInteger(id)));
    return page;
}

QObject* AxMarginNewStockRationPage::createPage(const QVariant& params)
{
    QVariantMap p = params.toMap();
    const int d = int(axp::leadingInteger(p.value(QStringLiteral("EntrustDirection")).toString()));
    // Only the four order kinds are pages of this form.
    p.insert(QStringLiteral("EntrustDirection"), QString::number(d >= 0 && d <= 3 ? d : 0));
    p.remove(QStringLiteral("direction"));
    auto* page = new AxMarginNewStockRationPage(pageFrame(), 0);
    page->applyParams(p);
    return page;
}

AxMarginNewStockRationPage::AxMarginNewStockRationPage(const axp::Rect& frame, int type) : AxStockEntrustPage(frame, type)
{
    changeIntoMargin();
    // The credit counter keeps the seats of the credit account.
    setSeatsOnMarginCounter(true);
    // The list below is today's issues of the credit counter, not the positions.
    positionView()->setFuctionID(107);
    positionView()->params().insert(QStringLiteral("collect_date"), QString());
    // "重置" beside the confirm button.
    const axp::Rect c = confirmButton()->frame();
    confirmButton()->setFrame(axp::Rect(c.x(), c.y(), (c.width() - 10) / 2, c.height()));
    auto* clear = new axp::Button(axp::Rect(c.x() + (c.width() + 10) / 2, c.y(), (c.width() - 10) / 2, c.height()), this);
    clear->setObjectName(QStringLiteral("newStockReset"));
    clear->setTitle(QStringLiteral("重置"));
    clear->setTitleColor(QColor(QStringLiteral("#454545")));
    clear->titleLabel()->setFont(axp::Font::boldSystemFont(20));
    const axp::Image clearImage = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear"));
    clear->setBackgroundImage(clearImage);
    clear->setBackgroundColor(clearImage.isNull() ? QColor(QStringLiteral("#d8d8d8")) : QColor(Qt::transparent));
    clear->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        reset(true);
        askedCode_.clear();
        issueGate_.forgetAsked();
        issueGate_.refresh();
        rationLabel_->setText(QStringLiteral("--"));
    }, this);
    // The issue price and the ration are the code's asked.
    const auto issueKey = [this] { return AxFormKey{{AxFormKey::Security, askedCode_}}; };
    issueGate_.declare(kIssuePriceSender, issueKey);
    issueGate_.declare(kRationSender, issueKey);
    resetButton_ = clear;
    // The quota row takes the place of the quick-volume buttons.
    auto* hint = new axp::Label(axp::Rect(10, 189, 70, 23), this);
    hint->setBackgroundColor(Qt::transparent);
    hint->setFont(axp::Font::systemFont(15));
    hint->setTextColor(QColor(QStringLiteral("#003f97")));
    hint->setText(QStringLiteral("配售额度"));
    rationLabel_ = new axp::Label(axp::Rect(85, 189, frame.width() - 95, 23), this);
    rationLabel_->setBackgroundColor(Qt::transparent);
    rationLabel_->setFont(axp::Font::systemFont(15));
    rationLabel_->setTextColor(QColor(QStringLiteral("#454545")));
    rationLabel_->setText(QStringLiteral("--"));
    shapeForm();
}

void AxMarginNewStockRationPage::setType(int type)
{
    AxStockEntrustPage::setType(type);
    shapeForm();
}

void AxMarginNewStockRationPage::shapeForm()
{
    if (!rationLabel_)
        return; // the base's construction sets the type before the form is ours
    // The issue price is the counter's: no typing, no steps, no book and no limits.
    priceField()->setUserInteractionEnabled(isMarket());
    for (int tag : {1002, 1003})
        if (axp::View* v = priceField()->viewWithTag(tag))
            v->setHidden(true);
    infoPane()->setHidden(true);
    for (axp::View* v : subviews())
        if (auto* b = dynamic_cast<axp::Button*>(v); b && b->tag() >= 1 && b->tag() <= 4 && b != confirmButton() && b != resetButton_)
            b->setHidden(true);
    for (int tag : {1000, 1001})
        if (axp::View* v = viewWithTag(tag))
            v->setHidden(true);
}

QString AxMarginNewStockRationPage::splitAmountText(double amount) const
{
    // Shares are whole: the parts of a split are sent as whole numbers.
    return QString::number(static_cast<long long>(std::floor(amount + 0.5)));
}

void AxMarginNewStockRationPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    const QString text = codeField()->text();
    if (results.size() == 1 && text.size() == 6 && results[0].code == text &&
        !(basicInfo() && basicInfo()->code() == text)) {
        userSelectedRowWithInfo(results[0]);
        return;
    }
    AxStockEntrustPage::searchResultRecievedWithArray(results);
}

void AxMarginNewStockRationPage::userSelectedRowData(const AxPositionRowData& row)
{
    if (row.codeValue.size() != 6 || (basicInfo() && basicInfo()->code() == row.codeValue))
        return;
    AxSearchCodeInfo info;
    info.code = row.codeValue;
    info.name = row.valueOfColumn(int(positionView()->model().columnNames().indexOf(QStringLiteral("stock_name"))));
    info.exchangeType = row.exchangType;
    info.type = row.exchangType == QLatin1String("1") ? 0x1101 : row.exchangType == QLatin1String("2") ? 0x1201 : 0;
    if (info.type == 0)
        return; // another market: the code search decides
    userSelectedRowWithInfo(info);
}

bool AxMarginNewStockRationPage::onNetResponse(AxNetEvent& event)
{
    switch (event.getSenderId()) {
    case kRealtimeSender: return true; // the price is the issue price, not the market's
    case kIssuePriceSender:
    case kRationSender:
        // An issue price or quota asked for the stock before is not this one's.
        if (!issueGate_.take(event) || !basicInfo() || basicInfo()->code() != askedCode_)
            return true;
        if (event.getSenderId() == kIssuePriceSender)
            responseForIssuePrice(event);
        else
            responseForRation(event);
        return true;
    case kFieldSender:
        AxStockEntrustPage::onNetResponse(event);
        if (basicInfo()) {
            sendIssuePriceRequest();
            sendRationRequest();
        }
        return true;
    default: return AxStockEntrustPage::onNetResponse(event);
    }
}

void AxMarginNewStockRationPage::sendIssuePriceRequest()
{
    askedCode_ = codeText();
    issueGate_.refresh(); // another code: what was asked for the previous one goes
    auto p = std::make_shared<AxTradePacket>(107);
    if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels())
        r->setLoginInfoToPacket(*p);
    p->setSubSystemNo(112);
    p->insertValue(codeText(), QStringLiteral("stock_code"));
    AxNetEvent ev(p);
    ev.setSenderId(kIssuePriceSender);
    issueGate_.asked(ev, kIssuePriceSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxMarginNewStockRationPage::sendRationRequest()
{
    auto p = std::make_shared<AxTradePacket>(28525);
    if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels())
        r->setLoginInfoToPacket(*p);
    p->setSubSystemNo(112);
    p->insertValue(stockAccount(), QStringLiteral("stock_account"));
    p->insertValue(securityExchangeType(), QStringLiteral("exchange_type"));
    AxNetEvent ev(p);
    ev.setSenderId(kRationSender);
    issueGate_.asked(ev, kRationSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxMarginNewStockRationPage::responseForIssuePrice(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        priceField()->setText(QString());
        volumeField()->setText(QString());
        availableLabel()->setText(QString());
        showAlert(QStringLiteral("提示"), verdict.errorInfo, 0);
        return;
    }
    const QString price = firstNumber(event, QStringLiteral("last_price"));
    if (price.isEmpty())
        return;
    setAutoFillPrice(false);
    priceField()->setText(price);
    sendAvailableRequest(type() != 1);
}

QString AxMarginNewStockRationPage::amountRefusalText(bool buy) const
{
    return buy ? QStringLiteral("可能无法买入该股票") : QStringLiteral("无法卖出该股票");
}

void AxMarginNewStockRationPage::responseForRation(AxNetEvent& event)
{
    const QString quota = firstNumber(event, QStringLiteral("enable_amount"));
    rationLabel_->setText(quota.isEmpty() ? QStringLiteral("--") : quota);
}

} // namespace ax
