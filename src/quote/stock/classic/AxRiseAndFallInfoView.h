#pragma once
// A small strip of the classic page's overview: the limit-up and limit-down prices
// of the shown security over a four-column grid whose inner columns are dashed.
// Without a security only the grid and the titles are drawn.
#include "platform/ui/View.h"
#include "quote/protocol/model/AxStockModel.h"

#include <optional>

namespace ax {

class AxChartCanvas;

class AxRiseAndFallInfoView : public axp::View {
    Q_OBJECT
public:
    explicit AxRiseAndFallInfoView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void setStaticInfo(const AxStockStaticInfo& s);
    void clearStaticInfo();
    bool hasStaticInfo() const { return staticInfo_.has_value(); }
    // The strip's drawing for the rectangle `r` (what drawRect renders).
    void draw(AxChartCanvas& c, const axp::Rect& r) const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    std::optional<AxStockStaticInfo> staticInfo_;
};

} // namespace ax
