#pragma once
// The "融资" segment of the stock-pledge home: the financing products in two sections,
// standard (7785 with srp_kind "0") and custom ("34", asked after a standard answer), and
// the initial-pledge page of the product tapped.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <optional>

namespace ax {

class AxTradeGpzyFinancingPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyFinancingPage(const axp::Rect& frame);

    void sendRepurchaseProductListRequest(int kind);
    const QList<QVariantMap>& standardProducts() const { return standard_; }
    const QList<QVariantMap>& customProducts() const { return custom_; }
    axp::TableView* resultTableView() const { return table_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return 2; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

    bool onNetResponse(AxNetEvent& event) override { return answers_.dispatch(event); }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyFinancingPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void productsAnswered(int kind, AxTablePacket& answer);
    QPointer<axp::TableView> table_;
    QList<QVariantMap> standard_, custom_;
    bool standardKnown_ = false, customKnown_ = false;
    AxFormAnswers answers_;
};

} // namespace ax
