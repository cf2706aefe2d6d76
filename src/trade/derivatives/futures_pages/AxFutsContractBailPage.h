#pragma once
// The contract margin page ("futscontractbailpage", "合约详情"): the margin rates and
// trading parameters the futures counter keeps for one contract (1510), under the
// contract's name and last price, with a menu to its quote screens, the self-stock
// list and the order page. The query needs a futures session: another business's
// account is never sent to the futures counter.
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <memory>

namespace axp {
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxTradeSearchTable;

class AxStockBasicInfo;

class AxFutsContractBailPage : public AxFutsMenuPage, public AxTradeQueryOperationDelegate, public AxMenuBarDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxFutsContractBailPage(const axp::Rect& frame);
    ~AxFutsContractBailPage() override;

    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    void setNewPrice(std::int64_t price);
    // Sends the margin query of the contract (refused without a contract or a futures session).
    void getTableData();
    int lineCount() const { return lines_; }
    bool inMyStock() const { return inMyStock_; }

    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    std::optional<bool> tradeQueryOperationCanDisplayNotify(AxTradeQueryOperation&) override { return false; }

private:
    void updateMyStockItem();
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::int64_t newPrice_ = 0;
    std::unique_ptr<AxTradeQueryOperation> operation_;
    axp::Label* nameLabel_;
    axp::Label* priceLabel_;
    AxTradeSearchTable* list_;
    int lines_ = 0;
    bool inMyStock_ = false;
};

} // namespace ax
