#include "trade/entrust/AxStockEntrustPage.h"

// The stock order page's choices: the stockholder account (one per exchange, remembered
// while the page lives, taken as soon as the session knows the accounts) and, for market
// orders, the kind of the security's market; the two pickers over them; and what the
// order and the amount queries carry of them (account, exchange, order property, price).

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockEntrustPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxSubmitWait.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace ax {

using entrustform::exchangeTypeOfCodeType;
using stockentrustpage::hex;
using stockentrustpage::kShanghaiKinds;
using stockentrustpage::kShenzhenKinds;

void AxStockEntrustPage::loadMarketKinds()
{
    optionArray_.clear();
    optionIndex_ = 0;
    entrustProp_.clear();
    if (!isMarket())
        return;
    // The kinds follow the security's market: a Shenzhen order never carries a Shanghai kind.
    const int market = basicInfo_ ? (basicInfo_->type() & 0xFF00) : 0;
    auto load = [&](const auto& kinds) {
        for (const stockentrustpage::KindRow& k : kinds)
            optionArray_.append(AxKeyTitleObject(QString::fromLatin1(k.key), QString::fromUtf8(k.title)));
    };
    if (market == 0x1100)
        load(kShanghaiKinds);
    else if (market == 0x1200)
        load(kShenzhenKinds);
    if (optionArray_.isEmpty()) {
        priceField_->setText(QString());
        return;
    }
    chooseMarketKind(0);
}

void AxStockEntrustPage::chooseMarketKind(int index)
{
    if (index < 0 || index >= optionArray_.size())
        return;
    optionIndex_ = index;
    entrustProp_ = optionArray_[index].key();
    priceField_->setText(optionArray_[index].title());
    amountGate_.refresh();
    sendAvailableRequest(true);
}

void AxStockEntrustPage::showMarketKindPicker()
{
    if (isMarket() && !optionArray_.isEmpty())
        showPicker(kKindPicker);
}

void AxStockEntrustPage::showAccountPicker() { showPicker(kAccountPicker); }

QString AxStockEntrustPage::entrustProp() const
{
    return isMarket() && !optionArray_.isEmpty() ? entrustProp_ : QStringLiteral("0");
}

QString AxStockEntrustPage::entrustPrice() const
{
    return isMarket() ? QStringLiteral("1") : priceField_->numberText();
}

void AxStockEntrustPage::showPicker(int kind)
{
    if (kindSheet_)
        return;
    resignAllFieldResponder();
    QStringList titles;
    pickerKeys_.clear();
    int selected = 0;
    if (kind == kAccountPicker) {
        pickerKeys_ = entrustform::accountKeys(accountKey_, selected);
        if (pickerKeys_.isEmpty())
            return;
        titles = pickerKeys_;
    } else {
        for (const AxKeyTitleObject& k : optionArray_)
            titles << k.title();
        selected = optionIndex_;
    }
    pickerType_ = kind;
    kindSheet_ = entrustform::showPicker(
        titles, selected, kind == kAccountPicker ? QStringLiteral("选择股东账户") : QStringLiteral("选择交易类型"),
        &sheetRelay_);
}

void AxStockEntrustPage::pickerDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    int row = picker ? int(picker->currentrow()) : 0;
    if (pickerType_ == kAccountPicker) {
        if (row < 0 || row >= pickerKeys_.size())
            row = 0; // a row beyond the list is the first
        if (!pickerKeys_.isEmpty())
            chooseAccount(pickerKeys_[row]);
        return;
    }
    chooseMarketKind(row >= 0 && row < optionArray_.size() ? row : 0);
}

void AxStockEntrustPage::chooseAccount(const QString& key)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    AxStockAccountModel* m = record ? record->accountModelWithStockAccount(key) : nullptr;
    if (!m)
        return;
    accountKey_ = key;
    amountGate_.refresh();
    accountLabel_->setText(key);
    form_.rememberAccount(m->exchangeType, key);
    // An account of another market clears the security of this one.
    if (!exchangeType_.isEmpty() && !m->exchangeType.isEmpty() && m->exchangeType != exchangeType_) {
        reset(true);
        exchangeType_ = m->exchangeType;
    }
    loadMarketKinds();
    if (codeText().size() >= 6)
        sendAvailableRequest(true);
}

void AxStockEntrustPage::takeAccountFor(const QString& exchangeType, bool firstWhenNone)
{
    const QString key = form_.accountFor(exchangeType, firstWhenNone);
    accountKey_ = key;
    accountLabel_->setText(key.isEmpty() ? QStringLiteral("股东账户") : key);
    accountLabel_->setTextColor(key.isEmpty() ? hex("#89898b") : hex("#454545"));
}

AxStockAccountModel* AxStockEntrustPage::accountModel() const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    return record && !accountKey_.isEmpty() ? record->accountModelWithStockAccount(accountKey_) : nullptr;
}

QString AxStockEntrustPage::stockAccount() const
{
    const AxStockAccountModel* m = accountModel();
    return m ? m->stockAccount : QString();
}

QString AxStockEntrustPage::accountTextPart() const
{
    const QStringList parts = accountKey_.split(QLatin1Char('-'));
    return parts.size() == 2 ? parts[1] : parts.size() == 1 ? parts[0] : QString();
}

QString AxStockEntrustPage::securityExchangeType() const
{
    if (!exchangeType_.isEmpty())
        return exchangeType_;
    return basicInfo_ ? exchangeTypeOfCodeType(basicInfo_->type()) : QString();
}

QString AxStockEntrustPage::amountExchangeType() const
{
    if (cultural_) {
        const AxStockAccountModel* m = accountModel();
        return m ? m->exchangeType : QString();
    }
    return securityExchangeType();
}

QString AxStockEntrustPage::codeText() const { return entrustform::codePart(codeField_->text()); }

void AxStockEntrustPage::onStockAccountReceived()
{
    const QString k = !securityExchangeType().isEmpty() ? securityExchangeType() : basicInfo_ ? QString() : QStringLiteral("1");
    // Without an account of the security's market the page has none: an order on another
    // market's account would go to the wrong exchange. The cultural page, which has no
    // account row, takes the first account then: its amounts are asked on its account's
    // exchange.
    takeAccountFor(k, !basicInfo_ || cultural_);
    loadMarketKinds();
    submitWait_->setButtonEnabled(true);
    if (!codeField_->text().isEmpty() && !priceField_->text().isEmpty())
        sendAvailableRequest(true);
}

} // namespace ax
