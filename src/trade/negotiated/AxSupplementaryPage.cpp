#include "trade/negotiated/AxSupplementaryPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/negotiated/AxPairedQueryList.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/hint/AxSimpleViewManager.h"

namespace ax {

namespace {

QString supplementaryCell(const AxTradeQueryPacket& p, int row, const char* column, const QString& fallback)
{
    const std::optional<QString> v = p.contentAtRow(row, QString::fromLatin1(column));
    return v && !v->isEmpty() ? *v : fallback;
}

} // namespace

AX_REGISTER_FACTORY(AxSupplementaryPage, "createSupplementaryPage:", &AxSupplementaryPage::createSupplementaryPage);

QObject* AxSupplementaryPage::createSupplementaryPage(const QVariant&)
{
    return new AxSupplementaryPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxSupplementaryPage::AxSupplementaryPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("补缴价款"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(QColor(QStringLiteral("#FAFAFA")));
    list_ = new AxPairedQueryList(axp::Rect(0, 0, frame.width(), frame.height()), {3, 70, 56}, this);
    list_->setControlMaker([this](int row, axp::View* existing) -> axp::View* {
        auto* b = dynamic_cast<axp::Button*>(existing);
        if (!b) {
            b = new axp::Button(axp::Rect(0, 0, 56, 30));
            b->setTitle(QStringLiteral("补款"));
            b->setTitleColor(Qt::black);
            b->titleLabel()->setFont(axp::Font::systemFont(11));
            b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("query_btn.png")));
            b->setBackgroundColor(QColor(QStringLiteral("#e8eef6")));
            b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { supplementaryBtnPressed(b->tag()); }, this);
        }
        // A reused cell's button pays its new row.
        b->setTag(kButtonTagBase + row);
        return b;
    });
    list_->setOnSelect([this](int row) { openDetails(row); });
}

AxSupplementaryPage::~AxSupplementaryPage()
{
    if (wait_)
        AxSimpleViewManager::sharedInstance().clearWaitView();
}

bool AxSupplementaryPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || AxViewPage::respondsTo(sel);
}

void AxSupplementaryPage::componentDidDisplay()
{
    // The host gives the page its height only now.
    list_->setFrame(axp::Rect(0, 0, width(), height()));
    sendTradeQueryRequest();
}

void AxSupplementaryPage::componentDidDisappear()
{
    tradeQueryOp_.reset();
    if (wait_) {
        AxSimpleViewManager::sharedInstance().clearWaitView();
        wait_ = nullptr;
    }
}

void AxSupplementaryPage::sendTradeQueryRequest()
{
    wait_ = AxSimpleViewManager::sharedInstance().startWaitView();
    if (wait_) {
        wait_->setFrame(axp::Rect((width() - 40) / 2, height() / 4, 40, 40));
        addSubview(wait_);
    }
    tradeQueryOp_ = std::make_unique<AxTradeQueryOperation>();
    tradeQueryOp_->sendRequestWithSubSysNo(103, 13017, 6, this);
}

void AxSupplementaryPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response)
{
    records_.clear();
    for (int r = 0; r < response.contentRowCount(); ++r)
        records_ << Record{supplementaryCell(response, r, "stock_code", QString()), supplementaryCell(response, r, "stock_name", QString()),
                           supplementaryCell(response, r, "stock_account", QStringLiteral("0.00")),
                           supplementaryCell(response, r, "balance_ta", QStringLiteral("0.00")),
                           supplementaryCell(response, r, "entrust_price", QString())};
    (void)op;
    reload();
}

void AxSupplementaryPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    records_.clear();
    reload();
}

void AxSupplementaryPage::reload()
{
    // The list read again: a payment confirmed from the last list goes.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (wait_) {
        AxSimpleViewManager::sharedInstance().clearWaitView();
        wait_ = nullptr;
    }
    if (tradeQueryOp_)
        list_->setContent(tradeQueryOp_->showTitleArray(), tradeQueryOp_->showDataArray());
    else
        list_->setContent({}, {});
}

void AxSupplementaryPage::openDetails(int row)
{
    if (!tradeQueryOp_ || row >= tradeQueryOp_->detailDataArray().size())
        return;
    QObject* page = AxComponentFactory::createAndRegComponent(
        QStringLiteral("supplementarySelectPage"),
        QVariantMap{{QStringLiteral("cellValues"), tradeQueryOp_->detailDataArray()[row]},
                    {QStringLiteral("fullTitle"), tradeQueryOp_->detailTitleArray()}},
        QStringLiteral("supplementarySelectPage"));
    if (page)
        AxViewController::sharedManager().addPageToTop(page);
}

void AxSupplementaryPage::supplementaryBtnPressed(int tag)
{
    const int row = tag - kButtonTagBase;
    if (row < 0 || row >= records_.size() || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const Record& rec = records_[row];
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    // A payment goes only with the item's code and the price the counter asked for.
    if (rec.code.isEmpty() || axReadAmount(rec.entrustPrice, 2).kind != AxAmount::Valid) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("该记录缺少权益代码或补款金额，无法补款"));
        return;
    }
    if (!record)
        return;
    auto p = std::make_shared<AxOTCNormalEntrust>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(rec.code);
    p->setEntrustPrice(rec.entrustPrice);
    p->setEntrustProp(QStringLiteral("DB0"));
    p->setEntrustAmount(QStringLiteral("1"));
    p->setExchangeType(QStringLiteral("O1"));
    AxMoneyContext context;
    context.security = rec.code;
    context.account = record->account;
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    // The items awaiting payment are this page's list: asked too after an unknown payment.
    request->setPageList({103, 13017, {}});
    AxMoneyConfirmation c;
    c.title = QStringLiteral("补款确认");
    c.message = QStringLiteral("操作类型:补款\r权益代码:%1\r权益名称:%2\r交易账号:%3\r补款金额:%4\r")
                    .arg(rec.code, rec.name.isEmpty() ? QStringLiteral("--") : rec.name, rec.stockAccount, rec.balanceTa);
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxSupplementaryPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Paid, found paid, or not found: the list as the counter has it now.
    if ((o.placed() || o.resolved) && window())
        sendTradeQueryRequest();
    if (o.unknown()) {
        // The item may be paid already: its "补款" goes until the list has answered again.
        records_.clear();
        list_->setContent({}, {});
    }
    if (isHidden() || !window())
        return false;
    QString text;
    if (o.placed() && !o.resolved)
        text = o.number.isEmpty() ? QStringLiteral("补款请求已提交") : QStringLiteral("补款请求已提交，请求编号：%1").arg(o.number);
    AxMoneyLifecycle::notify(o, text);
    return true;
}

void AxSupplementaryPage::moneyListDidAnswer(const AxMoneyFunction&)
{
    // The items as the counter has them now; a page not shown asks at its next display.
    if (!isHidden() && window())
        sendTradeQueryRequest();
}

} // namespace ax
