#include "trade/entrust/AxStockEntrustPage.h"

// The security of the stock order page: the code typed and its search (a caller's code
// taken on its market when the search answers), the security taken or let go (what was
// confirmed for the last one withdrawn), its field quote and trend with the book, the
// price filled from the book, tapped on the pane or stepped, and the positions list's
// rows that hand a code, an account or a side to the form.

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockEntrustPageSupport.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

using entrustform::exchangeTypeOfCodeType;
using stockentrustpage::kStockType;

void AxStockEntrustPage::codeChanged()
{
    const QString text = codeField_->text();
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    autoFillPrice_ = true;
    if (basicInfo_ && text != basicInfo_->code())
        reset(false);
    searchView_->setHidden(text.isEmpty());
    if (!text.isEmpty())
        searchView_->searchForString(text);
}

void AxStockEntrustPage::setCodeAndExchangeType(const QString& code, const QString& exchangeType)
{
    pendingCode_ = code;
    exchangeType_ = exchangeType;
    codeField_->setText(code);
    searchView_->searchForString(code);
}

void AxStockEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    // A caller's code (another page, a position row) is taken on its market when it comes.
    if (!pendingCode_.isEmpty()) {
        const QString market = chicangClicked_ ? accountKey_.section(QLatin1Char('-'), 0, 0) : QString();
        for (const AxSearchCodeInfo& r : results)
            if (r.code == pendingCode_ &&
                (market.isEmpty() ? exchangeType_.isEmpty() || r.exchangeType == exchangeType_
                                  : AxStockAccountModel::exchangeTypeToName(r.exchangeType) == market)) {
                userSelectedRowWithInfo(r);
                return;
            }
        return;
    }
    // A typed code of six characters whose search answers one result takes it; two results
    // wait for the customer's choice in the drop-down.
    const QString typed = codeField_->text();
    if (results.isEmpty() || results.size() > 2 || typed.size() != 6 || codeText().size() < results.first().code.size())
        return;
    const AxSearchCodeInfo& first = results.first();
    if (basicInfo_ && basicInfo_->code() == first.code)
        return;
    if (AxConfigrationHelpers::isInvalidateExchange(first.exchangeType, first.name)) {
        showAlert(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类%1交易").arg(kStockType), 0);
        searchView_->setHidden(true);
        return;
    }
    if (first.type == 0 || results.size() != 1)
        return;
    userSelectedRowWithInfo(first);
}

void AxStockEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    pendingCode_.clear();
    lastErrorID_ = 0;
    searchView_->setHidden(true);
    codeField_->setText(info.code);
    codeField_->resignFirstResponder();
    volumeField_->setText(QString());
    const QString ex = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    setBasicInfo(std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type), ex);
    // The cultural page names the security by the search result only.
    if (cultural_)
        nameLabel_->setText(info.name);
}

void AxStockEntrustPage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    basicInfo_ = std::move(info);
    if (!basicInfo_) {
        amountGate_.refresh();
        return;
    }
    exchangeType_ = exchangeType.isEmpty() ? exchangeTypeOfCodeType(basicInfo_->type()) : exchangeType;
    if (!isMarket())
        priceField_->setNumberInput(entrustform::pricePlaces(basicInfo_.get()));
    if (codeField_->text() != basicInfo_->code())
        codeField_->setText(basicInfo_->code());
    amountGate_.refresh();
    // The account goes with the security's market, unless a position row named it; the
    // cultural page keeps its account and leaves the name to the search result.
    if (!cultural_)
        nameLabel_->setText(nameText(*basicInfo_));
    if (!chicangClicked_ && !cultural_)
        takeAccountFor(exchangeType_, exchangeType_.isEmpty());
    chicangClicked_ = false;
    autoFillPrice_ = true;
    loadMarketKinds();
    sendQuoteRequests();
}

QString AxStockEntrustPage::nameText(const AxStockBasicInfo& security) const { return security.name(); }

void AxStockEntrustPage::reset(bool clearCode)
{
    basicInfo_.reset();
    form_.clearSecurity();
    upLimitPrice_ = downLimitPrice_ = 0;
    availableVolume_ = 0;
    buyableKnown_ = false;
    alertArray_.clear();
    seats_.clear();
    // Another security (or none): what was confirmed for the last one is not sent, and
    // its late amount answers are not taken.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (clearCode)
        codeField_->setText(QString());
    amountGate_.refresh();
    clearAmountFigures();
    nameLabel_->setText(QString());
    priceField_->setText(QString());
    volumeField_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    autoFillPrice_ = true;
    loadMarketKinds();
}

void AxStockEntrustPage::sendQuoteRequests()
{
    form_.showSecurity(basicInfo_, securityExchangeType());
    form_.sendFieldRequest(this);
    form_.sendTrendRequest(this);
}

void AxStockEntrustPage::responseForField(AxNetEvent& event)
{
    if (!basicInfo_)
        return;
    const std::optional<AxEntrustForm::FieldQuote> q = form_.takeField(event);
    if (!q)
        return;
    upLimitPrice_ = q->upLimit;
    downLimitPrice_ = q->downLimit;
    coloredPriceInput();
    nameLabel_->setText(nameText(*basicInfo_));
}

void AxStockEntrustPage::responseForTrend(AxNetEvent& event)
{
    if (!basicInfo_)
        return;
    // The trend answer's realtime record carries the book: the automatic price is its best
    // opposite price.
    if (const std::shared_ptr<const AxBaseRealtimeData> record = form_.takeTrend(event)) {
        if (autoFillPrice_ && !isMarket()) {
            // Types 0 and 5 take the best ask, 1 and 4 the best bid; then the latest
            // price, then the previous close.
            const bool ask = type_ == 0 || type_ == 5;
            std::int64_t price = ask ? record->getSellPrice(1) : record->getBuyPrice(1);
            if (price <= 0)
                price = record->getNewPrice();
            if (price <= 0)
                price = basicInfo_->previousPrice();
            if (price > 0) {
                fillPriceStr_ = basicInfo_->stringOfPrice(price);
                priceField_->setText(fillPriceStr_);
            }
            autoFillPrice_ = false;
        }
        sendAvailableRequest(type_ != 1);
    }
}

void AxStockEntrustPage::changePriceBtnClick(int direction)
{
    if (!basicInfo_ || isMarket()) {
        resignAllFieldResponder();
        return;
    }
    const int decimals = basicInfo_->remain() == 3 ? 3 : 2;
    const double step = decimals == 3 ? 0.001 : 0.01;
    double price = axp::leadingDouble(priceField_->text()) + direction * step;
    if (price < step)
        price = step; // never below one step
    priceField_->setText(axp::fixedText(price, decimals));
    autoFillPrice_ = false;
    if (price > 0.000001)
        sendAvailableRequest(true);
}

void AxStockEntrustPage::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (isMarket()) {
        resignAllFieldResponder();
        return;
    }
    autoFillPrice_ = false;
    if (price.isEmpty() || price == QLatin1String("--") || axp::leadingDouble(price) <= 0)
        return;
    priceField_->setText(price);
    sendAvailableRequest(true);
}

void AxStockEntrustPage::userSelectedCode(const QString& code)
{
    autoFillPrice_ = true;
    if (basicInfo_ && basicInfo_->code() == code)
        return;
    setCodeAndExchangeType(code, QString());
}

void AxStockEntrustPage::userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang)
{
    chicangClicked_ = entrustform::takeKnownAccount(account, accountKey_, accountLabel_) && chicang;
}

void AxStockEntrustPage::userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row)
{
    setType(action == 0 ? 0 : 1);
    setCodeAndExchangeType(row.codeValue, row.exchangType);
}

} // namespace ax
