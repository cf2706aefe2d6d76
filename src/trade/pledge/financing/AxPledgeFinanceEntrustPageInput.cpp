#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"

// Typing in the pledge-financing form (the code, the amount in whole money, the volume in
// whole shares; a typed amount or volume tried when its edit ends) and the stock: a code
// typed and searched, a result or a holding taken (its market and account), the stock let
// go with its figures.

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPageSupport.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxKeyboardForm.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <QRegularExpression>
#include <QTimer>

namespace ax {

using namespace pledgefinance;

bool AxPledgeFinanceEntrustPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                        axp::TextRange range,
                                                                                        const QString& replacement)
{
    static const QRegularExpression kLead(QStringLiteral("^[a-zA-Z0-9]"));
    if (field == codeField_) {
        if (!replacement.isEmpty() && !kLead.match(replacement).hasMatch())
            return false;
        if (range.location + replacement.size() > 6)
            return false;
        if (!replacement.isEmpty() && codeField_->text().size() - range.length + replacement.size() >= 6)
            QTimer::singleShot(0, codeField_, [f = QPointer<axp::TextField>(codeField_)] {
                if (f)
                    f->resignFirstResponder();
            });
        return true;
    }
    if (field == amountField_) {
        if (replacement.isEmpty())
            return true;
        if (!replacement.front().isDigit())
            return false;
        // Amounts are read as 64-bit numbers: a text longer than twelve digits is refused.
        if (amountField_->text().size() - range.length + replacement.size() > 12)
            return false;
        typedVolume_ = true;
        return true;
    }
    return true;
}

bool AxPledgeFinanceEntrustPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == codeField_)
        amountField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

bool AxPledgeFinanceEntrustPage::textFieldShouldClear(axp::TextField* field)
{
    if (field == codeField_) {
        availableVolume_ = 0;
        endEditing();
        clearStock();
        codeField_->blockSignals(true);
        codeField_->setText(QString());
        codeField_->blockSignals(false);
        searchView_->setHidden(true);
        return false;
    }
    return true;
}

void AxPledgeFinanceEntrustPage::textFieldDidBeginEditing(axp::TextField* field)
{
    if (field != amountField_)
        return;
    amountField_->setTextColor(pledgeHex("#1e1e1e"));
    scroll_->lift(); // the keyboard may be up already, for the code
}

void AxPledgeFinanceEntrustPage::textFieldDidEndEditing(axp::TextField* field)
{
    if (field != amountField_)
        return;
    colourAmount();
    if (code().isEmpty())
        return;
    if (kind_ == Order) {
        if (!amountField_->text().isEmpty()) {
            askTrial(true);
        } else {
            if (product_.id == P::A)
                askRate();
            askTrial(false);
        }
    } else if (product_.typedVolumeTrial && typedVolume_) {
        typedVolume_ = false;
        askTrial(false);
    }
}

void AxPledgeFinanceEntrustPage::codeChanged()
{
    QString text = codeField_->text();
    if (text.size() > 6) {
        text.truncate(6);
        codeField_->blockSignals(true);
        codeField_->setText(text);
        codeField_->blockSignals(false);
    }
    // The customer types another code: the chosen stock and its figures go.
    if (security_ && entrustform::codePart(text) != security_->code())
        security_.reset();
    formChanged();
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(text);
}

void AxPledgeFinanceEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (results.isEmpty() || results.size() > 2 || codeField_->text().size() != 6)
        return;
    const AxSearchCodeInfo& first = results.first();
    if (security_ && first.code == security_->code() && code().size() < first.code.size())
        return;
    if (AxConfigrationHelpers::isInvalidateExchange(first.exchangeType, first.name)) {
        axPledgeAlert(QStringLiteral("提示"), kPledgeNoCode, {QStringLiteral("确定")}, [this](int) { lastErrorId_ = 0; });
        searchView_->setHidden(true);
    }
    if (first.type == 0)
        return;
    if (results.size() == 1 && !(security_ && security_->code() == first.code))
        take(first);
    amountField_->becomeFirstResponder();
}

void AxPledgeFinanceEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    take(info);
    amountField_->becomeFirstResponder();
}

void AxPledgeFinanceEntrustPage::userSelectedCode(const QString& c)
{
    codeField_->setText(c);
    codeChanged();
}

void AxPledgeFinanceEntrustPage::take(const AxSearchCodeInfo& info)
{
    lastErrorId_ = 0;
    searchView_->setHidden(true);
    AxNetworkController::removeNetworkListener(searchView_);
    codeField_->blockSignals(true);
    codeField_->setText(info.name.isEmpty() ? info.code : QStringLiteral("%1 %2").arg(info.code, info.name));
    codeField_->setTextColor(pledgeHex("#1e1e1e"));
    codeField_->blockSignals(false);
    amountField_->setText(QString());
    amountField_->setTextColor(pledgeHex("#1e1e1e"));
    exchangeType_ = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    formChanged();
    if (kind_ == Order) {
        askRate();
        if (!product_.termFromList)
            askTrial(false);
    } else {
        askTrial(false);
    }
}

void AxPledgeFinanceEntrustPage::clearStock()
{
    security_.reset();
    codeField_->blockSignals(true);
    codeField_->setText(QString());
    codeField_->setTextColor(pledgeHex("#1e1e1e"));
    codeField_->blockSignals(false);
    amountField_->setText(QString());
    amountField_->setTextColor(pledgeHex("#1e1e1e"));
    typedVolume_ = false;
    availableVolume_ = 0;
    borrowable_ = 0;
    dateBack_.clear();
    const QStringList cleared = kind_ == Order
                                    ? QStringList{QStringLiteral("质押数量"), QStringLiteral("可借金额"), QStringLiteral("可质押数量"),
                                                  QStringLiteral("购回日期"), QStringLiteral("融资利率"), QStringLiteral("履约保障比")}
                                    : QStringList{QStringLiteral("可质押数量"), QStringLiteral("购回日期"), QStringLiteral("预警值")};
    for (const QString& l : cleared)
        setValue(l, QStringLiteral("--"));
    formChanged();
}

} // namespace ax
