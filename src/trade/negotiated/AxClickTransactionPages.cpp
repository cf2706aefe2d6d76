#include "trade/negotiated/AxClickTransactionPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/negotiated/AxNegotiatedFormKit.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/negotiated/AxOtcQuotePackets.h"
#include "trade/negotiated/AxPairedQueryList.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/hint/AxSimpleViewManager.h"

namespace ax {

namespace {

const QString kClickNoSupport = QStringLiteral("不支持此类股票交易");
constexpr int kClickBoxTagBase = 552;

QString clickNoBlank(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

} // namespace

// ---- the shared part ----------------------------------------------------------------------

AxOtcQuoteQueryPage::AxOtcQuoteQueryPage(const axp::Rect& frame, int titleCount, qreal listBottomGap, qreal controlWidth)
    : AxViewPage(frame), titleCount_(titleCount), listBottomGap_(listBottomGap)
{
    setTitle(QStringLiteral("点选成交"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(QColor(QStringLiteral("#FAFAFA")));
    list_ = new AxPairedQueryList(axp::Rect(0, 0, frame.width(), std::max<qreal>(0, frame.height() - listBottomGap)),
                                  {titleCount / 2 > 3 && controlWidth == 0 ? 4 : 3, controlWidth > 0 ? 90.0 : 80.0, controlWidth}, this);
}

bool AxOtcQuoteQueryPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || AxViewPage::respondsTo(sel);
}

void AxOtcQuoteQueryPage::componentDidDisplay()
{
    // The host gives the page its height only now.
    list_->setFrame(axp::Rect(0, 0, width(), std::max<qreal>(0, height() - listBottomGap_)));
    list_->setContent(op_ ? op_->showTitleArray() : QStringList(), op_ ? op_->showDataArray() : QList<QStringList>());
    layoutPage();
    negotiatedform::sendHolderAccount(this, kHolderSender, holder_);
}

void AxOtcQuoteQueryPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    op_.reset();
    if (wait_) {
        AxSimpleViewManager::sharedInstance().clearWaitView();
        wait_ = nullptr;
    }
}

bool AxOtcQuoteQueryPage::onNetResponse(AxNetEvent& event)
{
    // The latest holder account of the account logged in only.
    if (holder_.take(event) && negotiatedform::takeHolderAccount(event, kClickNoSupport, fundAccount_, stockAccount_))
        sendTradeQueryRequest();
    return true;
}

void AxOtcQuoteQueryPage::sendTradeQueryRequest()
{
    if (!wait_) {
        wait_ = AxSimpleViewManager::sharedInstance().startWaitView();
        if (wait_) {
            wait_->setFrame(axp::Rect((width() - 40) / 2, height() / 4, 40, 40));
            addSubview(wait_);
        }
    }
    op_ = std::make_unique<AxTradeQueryOperation>();
    op_->sendRequestWithSubSysNo(103, 6177, titleCount_, this, queryParams());
}

void AxOtcQuoteQueryPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response)
{
    rows_.clear();
    const QStringList names = response.tablePacket() ? response.tablePacket()->getTableHeadNames() : QStringList();
    for (int r = 0; r < response.contentRowCount(); ++r) {
        QMap<QString, QString> row;
        for (const QString& n : names)
            row[n] = response.contentAtRow(r, n).value_or(QString());
        rows_ << row;
    }
    shown_ = op.showDataArray();
    if (wait_) {
        AxSimpleViewManager::sharedInstance().clearWaitView();
        wait_ = nullptr;
    }
    list_->setContent(op.showTitleArray(), op.showDataArray());
    didReload();
}

void AxOtcQuoteQueryPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    rows_.clear();
    shown_.clear();
    if (wait_) {
        AxSimpleViewManager::sharedInstance().clearWaitView();
        wait_ = nullptr;
    }
    list_->setContent({}, {});
    didReload();
}

// ---- the makers' quotes --------------------------------------------------------------------

AX_REGISTER_FACTORY(AxClickTransactionPage, "createClickTransactionPage:", &AxClickTransactionPage::createClickTransactionPage);

QObject* AxClickTransactionPage::createClickTransactionPage(const QVariant&)
{
    return new AxClickTransactionPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxClickTransactionPage::AxClickTransactionPage(const axp::Rect& frame) : AxOtcQuoteQueryPage(frame, 8, 0, 0)
{
    list()->setOnSelect([this](int row) { openRow(row); });
}

AxQueryParams AxClickTransactionPage::queryParams() const
{
    return {{QStringLiteral("trans_type"), QStringLiteral("MB,MS")}, {QStringLiteral("fund_account"), fundAccount_},
            {QStringLiteral("stock_account"), stockAccount_}, {QStringLiteral("yhdm"), stockAccount_},
            {QStringLiteral("BusinessType"), QStringLiteral("5")}};
}

void AxClickTransactionPage::openRow(int row)
{
    if (row < 0 || row >= rowsByColumn().size())
        return;
    const QMap<QString, QString>& r = rowsByColumn()[row];
    const QString agreement = r.value(QStringLiteral("bjzdydh"));
    QObject* page = AxComponentFactory::createAndRegComponent(
        QStringLiteral("clickTransactionSelectPage"),
        QVariantMap{{QStringLiteral("transType"), r.value(QStringLiteral("trans_type"))},
                    {QStringLiteral("entrust_num"), r.value(QStringLiteral("bjsbsl"))},
                    {QStringLiteral("maker_agreement_num"), agreement.isEmpty() ? QStringLiteral("0.00") : agreement},
                    {QStringLiteral("stockCode"), shownCode(row)}},
        QStringLiteral("clickTransactionSelectPage"));
    if (page)
        AxViewController::sharedManager().addPageToTop(page);
}

// ---- the investors' quotes of a click deal --------------------------------------------------

AX_REGISTER_FACTORY(AxClickTransactionSelectPage, "createClickTransactionSelectPage:",
                    &AxClickTransactionSelectPage::createClickTransactionSelectPage);

QObject* AxClickTransactionSelectPage::createClickTransactionSelectPage(const QVariant& params)
{
    return new AxClickTransactionSelectPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), params.toMap());
}

AxClickTransactionSelectPage::AxClickTransactionSelectPage(const axp::Rect& frame, const QVariantMap& params)
    : AxOtcQuoteQueryPage(frame, 6, 40, 50)
{
    transType_ = params.value(QStringLiteral("transType")).toString();
    makerAmount_ = params.value(QStringLiteral("entrust_num")).toString();
    makerAgreementNum_ = params.value(QStringLiteral("maker_agreement_num")).toString();
    stockCode_ = params.value(QStringLiteral("stockCode")).toString();
    list()->setControlMaker([this](int row, axp::View* existing) -> axp::View* {
        auto* box = dynamic_cast<AxCheckBoxWidgets*>(existing);
        if (!box) {
            box = new AxCheckBoxWidgets(axp::Rect(0, 0, 50, 32), false);
            box->addTarget(axp::ControlEventTouchUpInside, [this, box](axp::Control*) { onCheckBoxClick(box->tag() - kClickBoxTagBase); }, this);
        }
        box->setTag(kClickBoxTagBase + row);
        box->setIsChecked(row >= 0 && row == chosenRow());
        return box;
    });
    confirmBtn_ = entrustform::confirmButton(this, axp::Rect((frame.width() - 200) / 2, frame.height() - 35, 200, 30),
                                             [this] { confirmButtonPressed(); });
    confirmBtn_->setTitle(QStringLiteral("点选确认"));
    confirmBtn_->setBackgroundColor(QColor(QStringLiteral("#eb3045")));
    confirmBtn_->setHidden(true);
}

void AxClickTransactionSelectPage::layoutPage()
{
    confirmBtn_->setFrame(axp::Rect((width() - 200) / 2, height() - 35, 200, 30));
}

AxQueryParams AxClickTransactionSelectPage::queryParams() const
{
    return {{QStringLiteral("stock_code"), stockCode_},
            {QStringLiteral("trans_type"), transType_ == QLatin1String("MB") ? QStringLiteral("TS") : QStringLiteral("TB")},
            {QStringLiteral("fund_account"), fundAccount_}, {QStringLiteral("stock_account"), stockAccount_},
            {QStringLiteral("BusinessType"), QStringLiteral("5")}};
}

QStringList AxClickTransactionSelectPage::agreementNumbers() const
{
    QStringList out;
    for (const QMap<QString, QString>& row : rowsByColumn())
        out << row.value(QStringLiteral("bjzdydh"));
    return out;
}

int AxClickTransactionSelectPage::chosenRow() const { return chosen_.indexIn(agreementNumbers()); }

void AxClickTransactionSelectPage::didReload()
{
    // The list read again: a confirmation drawn from the last list goes; the chosen quote
    // is found by its number, or the choice goes.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    chosen_.reconcile(agreementNumbers());
    confirmBtn_->setHidden(rowsByColumn().isEmpty());
}

void AxClickTransactionSelectPage::onCheckBoxClick(int row)
{
    // One quote at a time: another box takes the choice, the chosen one gives it up.
    const QString number = agreementNumbers().value(row);
    if (row == chosenRow() || number.isEmpty())
        chosen_.clear();
    else
        chosen_.choose(number);
    list()->table()->reloadData();
}

void AxClickTransactionSelectPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const int chosen = chosenRow();
    if (chosen < 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请选择相应的股份代码"));
        return;
    }
    const QMap<QString, QString>& row = rowsByColumn()[chosen];
    const QString price = clickNoBlank(row.value(QStringLiteral("bjsbjg")));
    const QString investorNo = clickNoBlank(row.value(QStringLiteral("bjzdydh")));
    // The deal's security is the first shown value of the latest answer's first row (the
    // rows name no "stock_code"); the amounts are written with two places ("500.00").
    const QString code = shownCode(0).isEmpty() ? stockCode_ : shownCode(0);
    const long long investorAmount = axp::leadingInteger(row.value(QStringLiteral("bjsbsl")));
    const long long makerAmount = axp::leadingInteger(makerAmount_);
    const long long deal = makerAmount > 0 && makerAmount < investorAmount ? makerAmount : investorAmount;
    // A quote without its price, amount or numbers is not dealt.
    if (axReadAmount(price, 3).kind != AxAmount::Valid || deal <= 0 || investorNo.isEmpty() || code.isEmpty() ||
        makerAgreementNum_.isEmpty() || makerAgreementNum_ == QLatin1String("0.00")) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("该报价缺少价格、数量或约定号，不能成交"));
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const bool makerBuys = transType_ == QLatin1String("MB");
    auto p = std::make_shared<AxOTCDealToEntrust>();
    record->setLoginInfoToPacket(*p);
    p->setEntrustAmount(QString::number(deal));
    p->setEntrustProp(makerBuys ? QStringLiteral("NB4") : QStringLiteral("NS4"));
    p->setExchangeType(QStringLiteral("O1"));
    p->setStockCode(code);
    p->setStockAccount(stockAccount_);
    p->setEntrustPrice(price);
    p->insertValue(QStringLiteral("0"), QStringLiteral("entrust_type"));
    p->setOtcPromiseNo(clickNoBlank(makerAgreementNum_));
    p->setInvPromiseNo(investorNo);
    AxMoneyContext context;
    context.security = code;
    context.account = record->account;
    // The maker's side the order's property names.
    context.shown[QStringLiteral("entrust_prop")] = makerBuys ? QStringLiteral("买入") : QStringLiteral("卖出");
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    AxMoneyConfirmation c;
    c.message = QStringLiteral("买卖方向:%1\r股份代码:%2\r委托价格:%3\r委托数量:%4\r市商约定号:%5\r投资者约定号:%6")
                    .arg(request->context().shown.value(QStringLiteral("entrust_prop")), code, price, QString::number(deal),
                         clickNoBlank(makerAgreementNum_), investorNo);
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxClickTransactionSelectPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the list as it is now.
    if (o.placed()) {
        chosen_.clear();
        if (window())
            sendTradeQueryRequest();
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
