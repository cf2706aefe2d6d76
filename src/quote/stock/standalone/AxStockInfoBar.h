#pragma once
// The 43-point bar on top of the stand-alone K-line, trend and quote pages: the
// security's name and code, its change and change percent, and the latest price on a
// button coloured by its status against the previous price.
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "quote/protocol/model/AxStockModel.h"

#include <functional>
#include <memory>

namespace ax {

class AxChartCanvas;

class AxStockInfoBar : public axp::View {
    Q_OBJECT
public:
    explicit AxStockInfoBar(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    // A different security: kept, and the alert-ring button goes for non-stocks. In
    // every case the price title is refreshed.
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b);
    void setParser(std::shared_ptr<AxStockBasicInfo> b) { setBasicInfo(std::move(b)); }
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    std::int64_t newPrice() const { return newPrice_; }
    void setNewPrice(std::int64_t p);
    // Prices of zero or less are ignored.
    void updateWithNewPrice(std::int64_t p)
    {
        if (p > 0)
            setNewPrice(p);
    }
    int dataStatus() const { return dataStatus_; }
    void setDataStatus(int s);
    axp::Button* priceButton() const { return priceButton_; }
    axp::ImageView* arrowImageView() const { return arrowImageView_; }
    bool hasStrategyButton() const { return strategyButton_ != nullptr; }

    bool inMyStock() const { return inMyStock_; }
    void setInMyStock(bool on);
    // Adds the security to or removes it from the self-stock list and tells the real
    // result ("… 添加成功" / "… 添加失败", "… 删除成功" / "… 删除失败").
    void mystockBtnPress();
    // The price tapped: the order page at that price, through the trade session (which
    // asks for the login first) - a stock's buy page, or a futures contract's on the
    // futures edition.
    void priceBtnPress();
    // Where the result texts go; the root controller's banner by default.
    static void setNotifier(std::function<void(const QString&)> n);
    static void notify(const QString& text);

    void draw(AxChartCanvas& c) const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;
    void setFrame(const axp::Rect& frame) override;

    QColor nameColor, codeColor, riseColor, stableColor, fallColor;

private:
    // The price button in the colour of the status, picture and fill.
    void paintPriceButton();
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::int64_t newPrice_ = 0;
    int dataStatus_ = 2;
    bool inMyStock_ = false;
    axp::Button* stockButton_;
    axp::ImageView* myStockImageView_;
    axp::Button* priceButton_;
    axp::ImageView* arrowImageView_;
    axp::Button* strategyButton_;
};

} // namespace ax
