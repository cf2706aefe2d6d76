#pragma once
// The stock row of the self-stock tables: name over code, price, change and change
// ratio coloured by rise and fall; in its edit look a pin-to-top button stands in for
// the prices, and a tap on it announces bus event 4005 with "stock_top" = the cell.
#include "quote/protocol/frame/AxCodeInfo.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace axp {
class Button;
}

namespace ax {

class AxTableStockCell;

// One row's data; `cell` is the cell that shows it, set when the cell is configured.
struct AxTableStockCellData {
    AxCodeInfo codeInfo;
    QString name;
    std::int32_t newPrice = 0;
    std::int32_t preClose = 0;
    std::int32_t prevSettlement = 0;
    // The figures are from before the quote link was lost (or a refresh failed): drawn
    // greyed until an answer or a push brings the row's price again.
    bool stale = false;
    QPointer<AxTableStockCell> cell;
};
using AxTableStockCellDataPtr = std::shared_ptr<AxTableStockCellData>;

class AxTableStockCell : public axp::TableViewCell, public axp::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static QString identifier() { return QStringLiteral("AxTableStockCell"); }
    static qreal cellHeight() { return 54; }
    static constexpr int kEventStockTop = 4005;
    // Prices that are not live (the quote link is down): lighter than the flat grey.
    static constexpr const char* kStaleColour = "#cfcfd1";

    AxTableStockCell();

    void setData(const AxTableStockCellDataPtr& data) { data_ = data; }
    const AxTableStockCellDataPtr& data() const { return data_; }
    void setUseDefaultBackground(bool on) { defaultBackground_ = on; }
    // Redraws from the data.
    void refresh();
    // The edit look: pin button shown, price labels hidden.
    void hideSubViews();
    bool hide() const { return editLook_; }
    // Redraws since creation (tests count the cells a push touched).
    int refreshCount() const { return refreshes_; }
    QString priceText() const;
    QString changeText() const;
    QString rateText() const;
    QColor priceColour() const;
    axp::Button* pinButton() const { return pin_; }
    // The edit look's delete control (left) and reorder grip (right, under "排序"): a tap
    // on the one asks to delete the row, a vertical drag of the other to move it by that
    // many rows (negative: up).
    axp::Button* deleteButton() const { return delete_; }
    axp::View* reorderGrip() const { return grip_; }
    void setEditActions(std::function<void(AxTableStockCell*)> onDelete,
                        std::function<void(const AxTableStockCellDataPtr&, int)> onMove);
    void prepareForReuse() override;
    void layoutSubviews() override;
    // The grip's drag keeps the row it was put down on.
    bool gestureRecognizerShouldReceiveTouch(axp::GestureRecognizer* g, const axp::Touch& t) override;

private:
    AxTableStockCellDataPtr data_;
    bool defaultBackground_ = false, editLook_ = false;
    int refreshes_ = 0;
    axp::Label *name_ = nullptr, *code_ = nullptr, *price_ = nullptr, *change_ = nullptr, *rate_ = nullptr;
    axp::Button* pin_ = nullptr;
    axp::Button* delete_ = nullptr;
    axp::View* grip_ = nullptr;
    std::function<void(AxTableStockCell*)> onDelete_;
    std::function<void(const AxTableStockCellDataPtr&, int)> onMove_;
    AxTableStockCellDataPtr dragged_;
    void gripMoved(axp::GestureRecognizer* g);
};

} // namespace ax
