#include "trade/pledge/repurchase/AxTradeGpzyFinancingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyFinancingPage, "createPage:", &AxTradeGpzyFinancingPage::createPage);

namespace key = pledge;

QObject* AxTradeGpzyFinancingPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxTradeGpzyFinancingPage(gpzy::frameParam(params, axp::Rect(0, 0, s.width(), s.height() - 81)));
    page->setTitle(QStringLiteral("融资"));
    return page;
}

AxTradeGpzyFinancingPage::AxTradeGpzyFinancingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setBackgroundColor(gpzy::color("#F1F1F1"));
    setMenuStatus(2);
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    for (int kind : {0, 1})
        answers_.on(kind, [kind] { return AxFormKey{{AxFormKey::Product, QString::number(kind)}}; },
                    [this, kind](AxTablePacket& a) { productsAnswered(kind, a); });
}

void AxTradeGpzyFinancingPage::sendRepurchaseProductListRequest(int kind)
{
    auto p = std::make_shared<AxRepurchaseQixianlilvQuery>();
    gpzy::send(p, kind, this, answers_, [&] {
        p->setSrpKind(kind == 0 ? QStringLiteral("0") : kind == 1 ? QStringLiteral("34") : QString());
    });
}

void AxTradeGpzyFinancingPage::productsAnswered(int kind, AxTablePacket& answer)
{
    QList<QVariantMap> records;
    for (const QVariantMap& row : gpzy::answerRows(answer))
        records << AxPledgeRecord::fromRow(AxPledgeRecordKind::Product, row);
    if (kind == 0) {
        standard_ = records;
        standardKnown_ = true;
        sendRepurchaseProductListRequest(1);
    } else {
        custom_ = records;
        customKnown_ = true;
    }
    table_->reloadData();
}

int AxTradeGpzyFinancingPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return int(section == 0 ? standard_.size() : custom_.size());
}

axp::View* AxTradeGpzyFinancingPage::tableViewViewForHeaderInSection(axp::TableView* table, int section)
{
    const bool empty = section == 0 ? standard_.isEmpty() : custom_.isEmpty();
    const QString title = section == 0 ? QStringLiteral("  标准产品") : QStringLiteral("  私人定制产品");
    return gpzy::sectionBar(table->width(), empty ? title + QStringLiteral("(无数据)") : title, gpzy::color("#3D73A5"));
}

axp::TableViewCell* AxTradeGpzyFinancingPage::tableViewCellForRowAtIndexPath(axp::TableView* table,
                                                                           const axp::IndexPath& path)
{
    const bool standard = path.section == 0;
    const QString id = standard ? QStringLiteral("StandardProductCellIdentifier") : QStringLiteral("CustomProductCellIdentifier");
    const qreal w = table->width();
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        cell->setBackgroundColor(standard ? gpzy::color("#FAFAFA") : QColor(Qt::white));
        gpzy::label(cell->contentView(), axp::Rect(12, 0, w * 0.55, 44), QString(), 14, "#383838")->setTag(601);
        axp::Label* right = gpzy::label(cell->contentView(), axp::Rect(w * 0.55, 0, w * 0.45 - 32, 44), QString(), 14,
                                        standard ? "#CB101A" : "#383838", axp::TextAlignment::Right);
        if (standard)
            right->setFont(axp::Font::boldSystemFont(14));
        right->setTag(602);
        auto* arrow = new axp::ImageView(axp::Rect(w - 22, 15, 8, 14), cell->contentView());
        arrow->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_right_arrow")));
        gpzy::line(cell->contentView(), axp::Rect(0, 43.5, w, 0.5));
    }
    const QVariantMap& r = standard ? standard_.at(path.row) : custom_.at(path.row);
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(601))->setText(gpzy::textOf(r, key::AxSrpKindNameKey));
    QString right;
    if (standard) {
        // "%g%%": the rate in its shortest form.
        right = QString::number(axp::leadingDouble(gpzy::textOf(r, key::AxSrpInterestRateKey)), 'g', 6) + QLatin1Char('%');
    } else {
        right = QStringLiteral("%1-%2天").arg(gpzy::textOf(r, key::AxDownLimitDateKey), gpzy::textOf(r, key::AxUpLimitDateKey));
    }
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(602))->setText(right);
    return cell;
}

void AxTradeGpzyFinancingPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    if (path.section == 0 && path.row < standard_.size()) {
        QVariantList all;
        for (const QVariantMap& r : standard_)
            all << r;
        gpzy::open(QStringLiteral("gpzypdustandardpage"),
                   {{QStringLiteral("productArray"), all}, {QStringLiteral("row"), QString::number(path.row)}});
    } else if (path.section == 1 && path.row < custom_.size()) {
        gpzy::open(QStringLiteral("gpzypducustompage"), custom_.at(path.row));
    }
}

void AxTradeGpzyFinancingPage::componentDidDisplay() { sendRepurchaseProductListRequest(0); }

void AxTradeGpzyFinancingPage::componentWillDisappear() { AxNetworkController::removeNetworkListener(this); }

} // namespace ax
