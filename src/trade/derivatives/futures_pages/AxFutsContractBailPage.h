#pragma once
// The contract margin page ("futscontractbailpage", "合约详情"): the margin rates and
// trading parameters the futures counter keeps for one contract (1510), under the
// contract's name and last price, with a menu to its quote screens, the self-stock
// list and the order page. The query needs a futures session: another business's
// account is never sent to the futures counter.
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "platform/ui/TableView.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <memory>

namespace axp {
class ImageView;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxStockBasicInfo;

// One title and value of the margin data on a row 44 points high: the title right-aligned
// on the left, the value left-aligned on the right, white on the page's dark ground, with
// the blue separator at its foot.
class AxFutsContractBailTableCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxFutsContractBailTableCell();
    static int cellHeight() { return 44; }
    // The title and the value; refresh() shows them.
    QString firstStr, secondStr;
    void refresh();
    void setFirstStringFont(const QFont& font);
    axp::Label* firstLabel() const { return firstLabel_; }
    axp::Label* secondLabel() const { return secondLabel_; }

private:
    axp::Label* firstLabel_;
    axp::Label* secondLabel_;
    axp::ImageView* separator_;
};

// The margin table of a contract inside the contract page: it asks the futures counter
// for the contract's margins and parameters (1510, a titled query) and lists every titled
// column of the first contract row, one cell each. Another contract asks again; the same
// one does not. A pending answer is dropped when the view goes.
class AxFutsContractBailTableView : public AxViewPage,
                                    public AxTradeQueryOperationDelegate,
                                    public axp::TableViewDataSource,
                                    public axp::TableViewDelegate {
    Q_OBJECT
public:
    AxFutsContractBailTableView(const axp::Rect& frame, axp::View* superview);
    ~AxFutsContractBailTableView() override;

    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    // Sends the margin query (refused without a contract or a futures session).
    void getTableData();
    int lineCount() const { return int(titles_.size()); }
    const QStringList& titles() const { return titles_; }
    const QStringList& values() const { return values_; }
    axp::TableView* tableView() const { return table_; }

    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    std::optional<bool> tradeQueryOperationCanDisplayNotify(AxTradeQueryOperation&) override { return false; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(titles_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override
    {
        return AxFutsContractBailTableCell::cellHeight();
    }

private:
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::unique_ptr<AxTradeQueryOperation> operation_;
    QStringList titles_, values_;
    axp::TableView* table_;
};

class AxFutsContractBailPage : public AxFutsMenuPage, public AxMenuBarDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxFutsContractBailPage(const axp::Rect& frame);
    ~AxFutsContractBailPage() override;

    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    void setNewPrice(std::int64_t price);
    // Sends the margin query of the contract (refused without a contract or a futures session).
    void getTableData();
    int lineCount() const { return table_->lineCount(); }
    AxFutsContractBailTableView* marginTable() const { return table_; }
    bool inMyStock() const { return inMyStock_; }

    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;

private:
    void updateMyStockItem();
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::int64_t newPrice_ = 0;
    axp::Label* nameLabel_;
    axp::Label* priceLabel_;
    AxFutsContractBailTableView* table_;
    bool inMyStock_ = false;
};

} // namespace ax
