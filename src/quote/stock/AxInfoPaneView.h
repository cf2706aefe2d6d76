#pragma once
// The quote detail pane of the single-stock screens: one column of titles and values,
// drawn in code, whose rows depend on the kind of security and on the column (type 0
// left, 1 right). Each kind's rows are one table (AxInfoPaneView.cpp) read by one
// drawing engine; the pane keeps only what it was last given and requests nothing.
#include "platform/ui/View.h"
#include "quote/protocol/answers/AxFieldForm.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxStockTitleView.h"

#include <QColor>
#include <QFont>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

class AxBaseRealtimeData;

class AxInfoPaneView final : public axp::View {
    Q_OBJECT
public:
    // One drawn row: hint, value and their places (points in the pane).
    struct Row {
        QString hint;
        QString value;
        QColor color;
        QPointF hintAt;
        QRectF valueRect; // right-aligned inside
    };

    explicit AxInfoPaneView(const axp::Rect& frame, axp::View* superview = nullptr);

    void setStaticInfo(const std::optional<AxStockStaticInfo>& s);
    void setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r);
    void setOtherData(const std::optional<AxStockOtherData>& o);
    void setOptionInfo(std::shared_ptr<const AxOptionInfo> o);
    void setFinacialData(std::optional<AxHuGangTongFinancialData> d) { finacialData_ = std::move(d); }
    void setType(std::int64_t t) { type_ = t; }
    std::int64_t type() const { return type_; }
    void setAStockVolume(std::int64_t v) { aStockVolume_ = v; }
    void setBStockVolume(std::int64_t v) { bStockVolume_ = v; }
    void setNationVolume(std::int64_t v) { nationVolume_ = v; }
    void setFundVolume(std::int64_t v) { fundVolume_ = v; }
    // Takes a record only when its class fits the security.
    void updateWithRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r, const AxStockOtherData* other);
    const AxBaseRealtimeData* realtimeData() const { return realtimeData_.get(); }

    static QString numberToStandardString(double x);
    // The rows the next redraw draws (what the tests read).
    std::vector<Row> rows() const;
    // The font a row's value is drawn in: its column's, smaller when the value is wider
    // than its rectangle.
    QFont valueFont(const Row& r) const;
    // How tall the pane must be to hold every row.
    double contentHeight() const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    std::vector<Row> leftRows() const;
    std::vector<Row> rightRows() const;

    std::optional<AxStockStaticInfo> staticInfo_;
    std::shared_ptr<const AxBaseRealtimeData> realtimeData_;
    std::optional<AxStockOtherData> otherData_;
    std::shared_ptr<const AxOptionInfo> optionInfo_;
    std::optional<AxHuGangTongFinancialData> finacialData_;
    std::int64_t type_ = 0;
    std::int64_t aStockVolume_ = 0, bStockVolume_ = 0, nationVolume_ = 0, fundVolume_ = 0;
};

} // namespace ax
