#pragma once
// The stock header of the order forms: one line naming the security with its latest
// price, change and change in percent, the three values coloured by rise, fall or no
// change (style blocks "qrise", "qfall", "qstable"). It sends no requests: its owner
// gives it the security and every new price.
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "quote/protocol/model/AxStockModel.h"

#include <memory>

namespace ax {

class AxTradeStockInfoView : public axp::View {
    Q_OBJECT
public:
    explicit AxTradeStockInfoView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    // Keeps the security and redisplays, even when it is the one kept.
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    void setParser(std::shared_ptr<AxStockBasicInfo> info) { setBasicInfo(std::move(info)); }
    std::int64_t newPrice() const { return newPrice_; }
    // Redisplays only when the price differs from the kept one.
    void setNewPrice(std::int64_t price);
    // A quote's latest price; 0 or below is ignored.
    void updateWithNewPrice(std::int64_t price);
    void displayContent();
    void clearContent();

    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* priceLabel() const { return priceLabel_; }
    axp::Label* changeLabel() const { return changeLabel_; }
    axp::Label* changePercentLabel() const { return changePercentLabel_; }
    QColor riseColor() const { return riseColor_; }
    QColor fallColor() const { return fallColor_; }
    QColor stableColor() const { return stableColor_; }

private:
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::int64_t newPrice_ = 0;
    QColor riseColor_, fallColor_, stableColor_;
    axp::Label* nameLabel_;
    axp::Label* priceLabel_;
    axp::Label* changeLabel_;
    axp::Label* changePercentLabel_;
};

} // namespace ax
