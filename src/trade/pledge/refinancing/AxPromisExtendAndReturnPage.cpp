#include "trade/pledge/refinancing/AxPromisExtendAndReturnPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/refinancing/AxRefinancePackets.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AX_REGISTER_FACTORY(AxPromisExtendAndReturnPage, "createREFPromiseExtendPage:",
                    &AxPromisExtendAndReturnPage::createREFPromiseExtendPage);
AX_REGISTER_FACTORY(AxPromisExtendAndReturnPage, "createREFPromiseReturnPage:",
                    &AxPromisExtendAndReturnPage::createREFPromiseReturnPage);

namespace {
axp::Rect extendPageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }
constexpr int kExtendQuantityPlaces = 9;
} // namespace

QObject* AxPromisExtendAndReturnPage::createREFPromiseExtendPage(const QVariant&)
{
    auto* page = new AxPromisExtendAndReturnPage(extendPageFrame(), 0);
    page->setTargetName(QStringLiteral("REFPromiseExtendPage"));
    return page;
}

QObject* AxPromisExtendAndReturnPage::createREFPromiseReturnPage(const QVariant&)
{
    auto* page = new AxPromisExtendAndReturnPage(extendPageFrame(), 1);
    page->setTargetName(QStringLiteral("REFPromiseReturnPage"));
    return page;
}

AxPromisExtendAndReturnPage::AxPromisExtendAndReturnPage(const axp::Rect& frame, int pageType)
    : AxRefinanceFormPage(frame, Counter::Credit, 40, 110), pageType_(pageType)
{
    setPageCacheType(AxPageCacheNotKept);
    setTitle(pageType_ == 0 ? QStringLiteral("约定展期") : QStringLiteral("约定归还"));
    contract_ = inputField();
    contract_->setObjectName(QStringLiteral("refContract"));
    contract_->setKeyboardType(axp::KeyboardTypeNumberPad);
    contract_->setDelegate(this);
    form()->addRow(QStringLiteral("合约编号"), contract_);
    quantity_ = numberField();
    quantity_->setObjectName(QStringLiteral("refQuantity"));
    filterTyping(quantity_, AxTypingRule::of(AxTypingKind::FundShares));
    form()->addRow(quantityLabel(), quantity_);
    finishLayout(0, 112, 9019);
    confirmButton()->setTitle(pageType_ == 0 ? QStringLiteral("展期") : QStringLiteral("归还"));
}

QString AxPromisExtendAndReturnPage::quantityLabel() const
{
    return pageType_ == 0 ? QStringLiteral("展期数量") : QStringLiteral("归还数量");
}

void AxPromisExtendAndReturnPage::userSelectedContract(const AxPositionRowData& row)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    contract_->setText(rowValue(row, QStringLiteral("cashcompact_id")));
    quantity_->setText(rowValue(row, QStringLiteral("compact_balance")));
}

void AxPromisExtendAndReturnPage::confirmPressed()
{
    endTyping();
    const QString label = quantityLabel();
    AxFormValidators checks;
    checks.add([this] { return !contract_->text().trimmed().isEmpty(); }, QStringLiteral("合约编号不能为空！"));
    checks.addAmount(quantity_, label + QStringLiteral("不能为空！"), label + QStringLiteral("输入不正确！"),
                     kExtendQuantityPlaces);
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    const QString amount = axReadAmount(quantity_->text(), kExtendQuantityPlaces).normalised;
    std::shared_ptr<AxTablePacket> packet;
    if (pageType_ == 0) {
        auto p = stamped<AxRefinanceConventionRefer>();
        p->setCashcompactId(contract_->text().trimmed());
        p->setEntrustAmount(amount);
        packet = p;
    } else {
        auto p = stamped<AxRefinanceConventionReturn>();
        p->setCashcompactId(contract_->text().trimmed());
        p->setEntrustAmount(amount);
        packet = p;
    }
    confirmOrder(packet, QStringLiteral("合约编号:\r%1\r%2:%3\r")
                             .arg(sent(packet, QStringLiteral("cashcompact_id")), label,
                                  sent(packet, QStringLiteral("entrust_amount"))));
}

void AxPromisExtendAndReturnPage::clearForm()
{
    contract_->setText(QString());
    quantity_->setText(QString());
}

} // namespace ax
