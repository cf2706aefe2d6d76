#include "trade/otc/mall/AxMallPage.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/framework/AxSel.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/segment/AxSegmentViews.h"

namespace ax {

AxMallPage::AxMallPage(const QString& targetName, const axp::Rect& frame) : AxViewPage(frame), targetName_(targetName)
{
}

AxMallPage::~AxMallPage()
{
    if (auto* page = dynamic_cast<AxPage*>(information_.data()))
        if (axp::View* v = page->pageView(); v && v->superview() == this)
            v->removeFromSuperview();
}

int AxMallPage::send(const std::shared_ptr<AxTablePacket>& packet, int senderId, bool stamp)
{
    if (stamp)
        if (AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels())
            account->setLoginInfoToPacket(*packet);
    if (!answers_.declared(senderId))
        answers_.declare(senderId, [this, senderId] { return queryKey(senderId); });
    AxNetEvent event(packet);
    event.setSenderId(senderId);
    const int id = event.getEventID();
    answers_.asked(event, senderId);
    return AxNetworkController::sendRequest(event, this) ? id : -1;
}

AxFormKey AxMallPage::queryKey(int) const
{
    return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
}

bool AxMallPage::judged(const AxNetEvent& answer)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(answer);
    if (v.success && answer.getMessageBody())
        return true;
    AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("无法连接到服务器，请稍后重试一下") : v.errorInfo);
    return false;
}

int AxMallPage::forEachRow(const AxNetEvent& answer, const std::function<void(const AxRowColumn&)>& row)
{
    if (!answer.getMessageBody())
        return 0;
    AxTablePacket packet(AxFromStream{}, *answer.getMessageBody());
    const AxRowColumn column = [&packet](const char* name) {
        return packet.getStringValue(QString::fromLatin1(name)).value_or(QString());
    };
    int rows = 0;
    // Row 0 holds the column names.
    for (int r = 1; r < packet.getRowCount(); ++r, ++rows) {
        packet.locateRow(r);
        row(column);
    }
    return rows;
}

QMap<QString, QString> AxMallPage::firstRow(const AxNetEvent& answer)
{
    QMap<QString, QString> out;
    if (!answer.getMessageBody())
        return out;
    AxTablePacket packet(AxFromStream{}, *answer.getMessageBody());
    if (packet.getRowCount() < 2)
        return out;
    packet.locateRow(1);
    for (int c = 0; c < packet.getColumnCount(); ++c) {
        const QString name = packet.getColumnNameWithIndex(c);
        out.insert(name, packet.getStringValue(name).value_or(QString()));
    }
    return out;
}

void AxMallPage::openWithModel(const QString& component, const AxFundMarketListItemModel& model, const QVariantMap& extra)
{
    QVariantMap params = extra;
    params.insert(QStringLiteral("fundMarketListItemModel"), QVariant::fromValue(model));
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxViewController::sharedManager().addPageToTop(page);
}

QString AxMallPage::detailPageOf(const AxFundMarketListItemModel& m)
{
    if (m.kindPage == QLatin1String("tz_jj") || (m.kindPage == QLatin1String("cprl") && m.productKind == QLatin1String("1")))
        return QStringLiteral("fudDetailPageTwo");
    if (m.kindPage == QLatin1String("rz"))
        return QStringLiteral("fudDetailPageThree");
    if (m.kindPage == QLatin1String("mlt_bank") || m.kindPage == QLatin1String("mlt_service"))
        return QStringLiteral("mltFinanceProductPage");
    return QStringLiteral("fudDetailPageOne");
}

AxMarketCardCell* AxMallPage::fundCell(const AxFundMarketListItemModel& model, double width, double height)
{
    auto* cell = new AxFundMarketListItem(axp::Rect(0, 0, width, height), 0);
    cell->setData(model, 0);
    return cell;
}

AxMarketCardCell* AxMallPage::productCell(const AxFundMarketListItemModel& model, int type)
{
    auto* cell = new AxProductMarketListItem(axp::Rect(0, 0, axp::Screen::main().width(), 92), type);
    cell->setData(model, type);
    return cell;
}

AxTableViewFour* AxMallPage::makeTable(const axp::Rect& frame, axp::View* parent, double barHeight, double headerHeight,
                                       double rowHeight, bool pullDown, bool pullUp)
{
    auto* t = new AxTableViewFour(frame, parent);
    t->setIsTopBarSort(true);
    t->setTableViewDelegate(this);
    t->setTopBarHeight(barHeight, true, 2, QStringLiteral("#f3f3f3"), QStringLiteral("#868686"));
    t->setTableViewHeaderHeight(headerHeight);
    t->setTableViewCellHeight(rowHeight);
    t->setNeedRefreshHeader(pullDown);
    t->setNeedRefreshFooter(pullUp);
    return t;
}

void AxMallPage::makeSegmentTitle(const QString& second)
{
    auto* segment = new AxCustomSegmentControl(axp::Rect(0, 0, 280, 30), {QStringLiteral("理财产品"), second}, 0);
    segment->configureColorWithSelectedColor(Qt::white, Qt::transparent);
    segment->configureTextColorWithSelectedColor(Qt::red, Qt::white);
    segment->setBorderColor(Qt::white);
    segment->setSelectedSegmentIndex(0);
    segment->setObjectName(QStringLiteral("mallSegment"));
    segment->addTarget(axp::ControlEventValueChanged, [this, segment](axp::Control*) {
        segmentChanged(int(segment->selectedSegmentIndex()));
    }, this);
    navigationItem()->setTitleView(segment);
}

void AxMallPage::segmentChanged(int index)
{
    if (index != 1) {
        if (auto* page = dynamic_cast<AxPage*>(information_.data()))
            if (axp::View* v = page->pageView())
                v->removeFromSuperview();
        return;
    }
    const double W = axp::Screen::main().width(), H = axp::Screen::main().pageSize().height();
    if (!information_) {
        information_ = AxComponentFactory::createAndRegComponent(QStringLiteral("informationPage"), QVariant(),
                                                                 QStringLiteral("informationPage"));
        auto* page = dynamic_cast<AxPage*>(information_.data());
        if (!page)
            return;
        if (axp::View* v = page->pageView())
            v->setFrame(axp::Rect(0, 0, W, H));
        page->adjustForContentSize(axp::Size(W, H - 93));
        addSubview(page->pageView());
        if (page->respondsTo(AxSel::ComponentDidDisplay))
            page->componentDidDisplay();
        return;
    }
    if (auto* page = dynamic_cast<AxPage*>(information_.data()))
        if (axp::View* v = page->pageView())
            addSubview(v);
}

} // namespace ax
