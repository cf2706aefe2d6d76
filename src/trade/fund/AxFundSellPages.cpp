#include "trade/fund/AxFundSellPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "widgets/form/AxAmountRule.h"
#include "trade/query/AxQueryResultCell.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/query/AxTradeSearchTableCell.h"

namespace ax {

AX_REGISTER_FACTORY(AxRedeemPage, "createRedeemPage:", &AxRedeemPage::createRedeemPage);
AX_REGISTER_FACTORY(AxDividendsPage, "createDividendsPage:", &AxDividendsPage::createDividendsPage);
AX_REGISTER_FACTORY(AxFundWithdrawPage, "createWithdrawPage:", &AxFundWithdrawPage::createWithdrawPage);

namespace {


} // namespace

// --- redemption -----------------------------------------------------------------------

QObject* AxRedeemPage::createRedeemPage(const QVariant& params)
{
    auto* page = new AxRedeemPage();
    page->getPageType(kRedeem);
    page->setTitle(QStringLiteral("赎回"));
    page->setFundData(params.toMap().value(QStringLiteral("funddata")));
    return page;
}

AxRedeemPage::AxRedeemPage() : AxFundBasePage(fundPageFrame())
{
    pageType_ = kRedeem;
    sharesField_ = createLabelTitle(QStringLiteral("可赎份额"), 135, false, false, kSharesTag);
    redeemField_ = createLabelTitle(QStringLiteral("赎回数量"), 180, true, true, kRedeemTag);
    redeemField_->setNumberInput(2);
    placeConfirmButton(245);
    contentHoldView_ = new AxStockPositionView(axp::Rect(0, 295, W_, std::max(0.0, H_ - 329)), scroll_);
    contentHoldView_->setFieldNameForShowColor(QStringLiteral("income_balance"));
    contentHoldView_->setFuctionID(7411);
    scroll_->setContentSize(axp::Size(axp::Screen::main().width(), 295 + std::max(0.0, H_ - 329)));
}

void AxRedeemPage::displayRequests()
{
    if (codeField_->text().size() == 6)
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(codeField_->text());
    contentHoldView_->setDelegate(this);
    contentHoldView_->sendRequest();
}

void AxRedeemPage::componentDidDisappear()
{
    contentHoldView_->setDelegate(nullptr);
    contentHoldView_->pageWillDisappear();
    AxFundBasePage::componentDidDisappear();
}

void AxRedeemPage::userSelectedRowData(const AxPositionRowData& row)
{
    if (row.dataArray.isEmpty())
        return;
    // The fund code column of the holdings (its second column in the counter's layout).
    const int column = int(contentHoldView_->model().columnNames().indexOf(QStringLiteral("fund_code")));
    codeField_->setText(row.valueOfColumn(column >= 0 ? column : 1));
    lastCode_ = codeField_->text();
    resetLabels();
    AxFundBusinessSupport::sharedManager().searchFundCodeInfo(codeField_->text());
}

void AxRedeemPage::dictionaryDataCallBack(const QVariantMap& fund)
{
    // A fund's answer that comes once the code was emptied or cut is of no fund on the form.
    if (codeField_->text().size() != 6)
        return;
    fundNameField_->setText(fund.value(QStringLiteral("fundName")).toString());
    fundNavField_->setText(fund.value(QStringLiteral("nav")).toString());
    sharesAskedFor_ = codeField_->text();
    AxFundBusinessSupport::sharedManager().searchFundShare(sharesAskedFor_);
}

void AxRedeemPage::propertiesDataCallBack(const QString& value)
{
    // The shares stand only beside the fund they were asked for.
    if (codeField_->text().size() != 6 || codeField_->text() != sharesAskedFor_) {
        clearShares();
        return;
    }
    enableMoney_ = axp::leadingDouble(axp::fixedText(axp::leadingDouble(value), 2));
    sharesField_->setText(axp::fixedText(enableMoney_, 2));
}

QString AxRedeemPage::confirmationText(const AxMoneyRequest& order)
{
    return QStringList{QStringLiteral("基金代码:") + order.value(QStringLiteral("fund_code")),
                       QStringLiteral("基金名称:") + order.context().shown.value(QStringLiteral("fund_name")),
                       QStringLiteral("赎回数量:") + order.value(QStringLiteral("amount")), QString()}
        .join(QLatin1Char('\r'));
}

bool AxRedeemPage::inputFieldValidate()
{
    codeField_->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !AxFundBasePage::inputFieldValidate())
        return false;
    const AxAmount amount = axReadAmount(redeemField_->text());
    switch (amount.kind) {
    case AxAmount::Empty:
    case AxAmount::Zero: showMessage(QStringLiteral("赎回数量不能为0或空，请确认并重新输入")); return false;
    case AxAmount::Malformed:
        showMessage(QStringLiteral("赎回数量中包含非法字符，请重新输入"));
        redeemField_->setText(QString());
        return false;
    case AxAmount::Valid: break;
    }
    if (!fundStateMatches())
        return false;
    std::unique_ptr<AxMoneyRequest> order =
        AxFundBusinessSupport::sharedManager().fundRedemption(codeField_->text(), amount.normalised);
    order->context().shown.insert(QStringLiteral("fund_name"), fundNameField_->text());
    order->context().shown.insert(QStringLiteral("nav"), fundNavField_->text());
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("赎回");
    confirmation.message = confirmationText(*order);
    confirmation.messageIndent = 30;
    return AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

bool AxRedeemPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Whatever the outcome, the holdings and the shares are asked again.
    contentHoldView_->sendRequest();
    // Redeemed, or found so once the list was asked: the form lets go of it.
    if (o.placed() && o.context.security == codeField_->text())
        resetInputField();
    else if (codeField_->text() == o.context.security)
        AxFundBusinessSupport::sharedManager().searchFundShare(sharesAskedFor_ = codeField_->text());
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o); // the business's words
    return true;
}

void AxRedeemPage::resetInputField()
{
    AxFundBasePage::resetInputField();
    redeemField_->setText(QString());
    clearShares();
}

void AxRedeemPage::resetLabels()
{
    fundNameField_->setText(QString());
    fundNavField_->setText(QString());
    clearShares();
}

// The shares of the fund no longer on the form are not shown beside it.
void AxRedeemPage::clearShares()
{
    enableMoney_ = 0;
    sharesField_->setText(QString());
}

// --- dividend method ------------------------------------------------------------------

QObject* AxDividendsPage::createDividendsPage(const QVariant&)
{
    auto* page = new AxDividendsPage();
    page->getPageType(kDividend);
    return page;
}

AxDividendsPage::AxDividendsPage() : AxFundBasePage(fundPageFrame())
{
    pageType_ = kDividend;
    createDividendsType(axp::Rect(10, 155, 120, 24));
}

void AxDividendsPage::displayRequests() { AxFundBusinessSupport::sharedManager().needSearchFundAccount = true; }

void AxDividendsPage::componentDidDisappear()
{
    AxFundBusinessSupport::sharedManager().needSearchFundAccount = false;
    AxFundBasePage::componentDidDisappear();
}

void AxDividendsPage::codeEditingChanged()
{
    if (codeField_->text().size() > 5)
        textFieldDidEndEditing(codeField_);
}

void AxDividendsPage::textFieldDidEndEditing(axp::TextField* f)
{
    if (f == codeField_ && codeField_->text().size() == 6 && codeField_->text() != lastCode_) {
        lastCode_ = codeField_->text();
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(lastCode_);
    }
}

bool AxDividendsPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxDividendsPage::dictionaryDataCallBack(const QVariantMap& fund)
{
    fundNameField_->setText(fund.value(QStringLiteral("fundName")).toString());
    fundNavField_->setText(fund.value(QStringLiteral("nav")).toString());
}

QString AxDividendsPage::methodName() const { return methodName(QString::number(dividendFlag_)); }

QString AxDividendsPage::methodName(const QString& flag)
{
    if (flag == QLatin1String("1"))
        return QStringLiteral("现金分红");
    return configText("custumer_type_flag") == QLatin1String("dunmere") ? QStringLiteral("份额分红") : QStringLiteral("红利转投资");
}

bool AxDividendsPage::inputFieldValidate()
{
    codeField_->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !AxFundBasePage::inputFieldValidate() || !fundStateMatches())
        return false;
    std::unique_ptr<AxMoneyRequest> order =
        AxFundBusinessSupport::sharedManager().fundDividends(codeField_->text(), QString::number(dividendFlag_));
    order->context().shown.insert(QStringLiteral("fund_name"), fundNameField_->text());
    order->context().shown.insert(QStringLiteral("dividendmethod"), methodName(order->value(QStringLiteral("dividendmethod"))));
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("分红设置");
    confirmation.message =
        QStringList{QStringLiteral("基金代码:") + order->value(QStringLiteral("fund_code")),
                    QStringLiteral("基金名称:") + order->context().shown.value(QStringLiteral("fund_name")),
                    QStringLiteral("分红方式:") + order->context().shown.value(QStringLiteral("dividendmethod"))}
            .join(QLatin1Char('\r'));
    confirmation.messageIndent = 50;
    return AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

void AxDividendsPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    AxFundBasePage::onCheckBoxClick(box);
    formChanged();
}

bool AxDividendsPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (o.placed() && o.context.security == codeField_->text())
        resetInputField();
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o); // the business's words
    return true;
}

// --- cancel list ----------------------------------------------------------------------

QObject* AxFundWithdrawPage::createWithdrawPage(const QVariant&) { return new AxFundWithdrawPage(); }

AxFundWithdrawPage::AxFundWithdrawPage() : AxFundBasePage(fundPageFrame())
{
    setPageCacheType(0);
    setTitle(QStringLiteral("基金撤单"));
    scroll_->setHidden(true);
    const double sw = axp::Screen::main().width();
    headerview_ = new axp::View(axp::Rect(0, 0, sw, 20), this);
    auto* back = new axp::ImageView(axp::Rect(0, 0, sw, 20), headerview_);
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_title")));
    tableView_ = new AxTableViewThree(axp::Rect(0, 20, sw, std::max(0.0, H_ - 20)), this);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->targetName = QStringLiteral("fundWithdrawPage");
    tableView_->setEventDelegate(this);
    tableView_->setOwner(this);
    // The rows are the query lists' result cells with their cancel action (the cell
    // installs itself as the lists' cell maker).
}

void AxFundWithdrawPage::setFrame(const axp::Rect& frame)
{
    AxFundBasePage::setFrame(frame);
    tableView_->setFrame(axp::Rect(0, 20, frame.width(), std::max(0.0, frame.height() - 20)));
}

void AxFundWithdrawPage::displayRequests()
{
    AxFundBusinessSupport::sharedManager().targetName = QStringLiteral("fundWithdrawPage");
    // Asked on every display: orders placed or cancelled elsewhere show at once.
    sendRequest();
}

void AxFundWithdrawPage::sendRequest()
{
    AxFundBusinessSupport::sharedManager().setDelegate(this);
    AxFundBusinessSupport::sharedManager().fundWithdrawList();
}

void AxFundWithdrawPage::refreshTableDate() { sendRequest(); }

void AxFundWithdrawPage::dictionaryDataCallBack(const AxQueryListResult& orders)
{
    tableView_->searchTableCallBack(&orders, 7410);
    layoutHeader(orders.shortTitle.value_or(QStringList()));
}

void AxFundWithdrawPage::layoutHeader(const QStringList& titles)
{
    const int n = int(titles.size());
    for (int i = 0; i < n; ++i) {
        const int w = int(width() / 320.0 * 310.0 / n);
        auto* label = dynamic_cast<axp::Label*>(headerview_->viewWithTag(1000 + i));
        if (!label) {
            label = new axp::Label(axp::Rect(), headerview_);
            label->setTag(1000 + i);
        }
        label->setFrame(axp::Rect(5 + i * w, 0, w, 20));
        label->setFont(axp::Font::systemFont(15));
        label->setBackgroundColor(Qt::transparent);
        label->setTextColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("actioncss"), QStringLiteral("fc")));
        label->setText(titles[i]);
        AxTableCellContentDTO::autoResizeLabelFontWith(label, titles[i], 15);
        label->setTextAlignment(i == 0 ? axp::TextAlignment::Left : i == n - 1 ? axp::TextAlignment::Right
                                                                                 : axp::TextAlignment::Center);
    }
}

} // namespace ax
