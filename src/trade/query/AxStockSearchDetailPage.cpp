#include "trade/query/AxStockSearchDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/ui/Screen.h"
#include "trade/query/AxTradeSearchTable.h"

namespace ax {

AX_REGISTER_FACTORY(AxStockSearchDetailPage, "createHuGangTongAssetsQueryPage:",
                    &AxStockSearchDetailPage::createHuGangTongAssetsQueryPage);
AX_REGISTER_FACTORY(AxStockSearchDetailPage, "createHuGangTongLimitQueryPage:",
                    &AxStockSearchDetailPage::createHuGangTongLimitQueryPage);
AX_REGISTER_FACTORY(AxStockSearchDetailPage, "createHuGangTongForeignExchageRateQueryPage:",
                    &AxStockSearchDetailPage::createHuGangTongForeignExchageRateQueryPage);
extern const bool kAxStockSearchDetailPageRegistered = true;

namespace {
AxStockSearchDetailPage* make(int fundId, const char* target)
{
    auto* p = new AxStockSearchDetailPage(axp::Rect(0, 0, axp::Screen::main().width(), 372), fundId);
    p->targetName = QString::fromLatin1(target);
    return p;
}
} // namespace

QObject* AxStockSearchDetailPage::createHuGangTongAssetsQueryPage(const QVariant&)
{
    return make(7767, "huGangTongAssetsQueryPage");
}
QObject* AxStockSearchDetailPage::createHuGangTongLimitQueryPage(const QVariant&)
{
    return make(392, "huGangTongLimitQueryPage");
}
QObject* AxStockSearchDetailPage::createHuGangTongForeignExchageRateQueryPage(const QVariant&)
{
    return make(7760, "huGangTongForeignExchageRateQueryPage");
}

AxStockSearchDetailPage::AxStockSearchDetailPage(const axp::Rect& frame, int fundId) : AxViewPage(frame), fundId_(fundId)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    table_ = new AxTradeSearchTable(axp::Rect(0, 0, axp::Screen::main().width(), 416), this);
    table_->setAllowsSelection(false);
    table_->setOwner(this);
}

AxStockSearchDetailPage::~AxStockSearchDetailPage() { AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this); }

bool AxStockSearchDetailPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxStockSearchDetailPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxStockSearchDetailPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxStockSearchDetailPage::componentDidDisplay()
{
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    support.resetListenerForDelegate(this);
    params_.insert(QStringLiteral("money_type"), QStringLiteral("0"));
    support.sendTableDetailQueryAction(subSysNo, fundId_, params_);
}

void AxStockSearchDetailPage::componentDidDisappear() { AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this); }

void AxStockSearchDetailPage::tableDetailCallBack(const QStringList& titles, const QStringList& values)
{
    table_->showDetailLines(titles, values, Qt::black);
}

} // namespace ax
