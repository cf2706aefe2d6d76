#pragma once
// The capital-flow pane: the day's money in and out of one security by order size, as
// totals, a table with net bars, a pie of the eight in/out amounts and, where the
// edition enables it, the DDX values over 1, 3 and 10 days. Amounts are shown in
// ten-thousands of yuan, for an index in hundred-millions.
//
// Drawing goes through the chart canvas, so a recording canvas shows what was drawn.
#include "platform/ui/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QHash>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace ax {

class AxChartCanvas;
class AxCapitalFlowStruct;
class AxCapitalFlowDetailData;
class AxDDXData;

// Key-to-colour dictionary handed from a page to its panes.
class AxDrawDictionary {
public:
    void setObject(const QVariant& value, const QString& key) { dictionary_.insert(key, value); }
    void removeObjectForKey(const QString& key) { dictionary_.remove(key); }
    void removeAllObjects() { dictionary_.clear(); }
    // The stored colour; black for a missing key or a value that is not a colour.
    QColor colorForKey(const QString& key) const;

private:
    QHash<QString, QVariant> dictionary_;
};

class AxPieChartView : public axp::View {
    Q_OBJECT
public:
    explicit AxPieChartView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    std::vector<float> percentages;
    std::vector<QColor> colors;
    int radius = 0; // 0: automatic
    void draw(AxChartCanvas& c) const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;
};

class AxDDEView : public axp::View {
    Q_OBJECT
public:
    static constexpr int kLabels = 22;
    explicit AxDDEView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    void setDrawDictionary(std::shared_ptr<AxDrawDictionary> d);
    const std::shared_ptr<AxDrawDictionary>& drawDictionary();

    void updateWithCapData(const AxCapitalFlowStruct& record);
    // The same from the cumulative fields.
    void updateWithCapDataDunm(const AxCapitalFlowStruct& record);
    void updateWithDDXData(const AxDDXData& record);

    axp::Label* label(int i) const { return labelItems_[static_cast<std::size_t>(i)]; }
    AxPieChartView* pieChart() const { return pieChart_; }
    bool codeIsIndex() const { return codeIsIndex_; }
    double unit() const { return unit_; }
    bool showsDDX() const { return showsDDX_; }

    void draw(AxChartCanvas& c);
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    enum class Fields { Day, Cumulative };
    void fill(const AxCapitalFlowStruct& record, Fields which);

    std::shared_ptr<AxDrawDictionary> drawDictionary_;
    std::array<axp::Label*, kLabels> labelItems_{};
    std::array<QColor, 8> colorItems_;
    AxPieChartView* pieChart_ = nullptr;
    bool codeIsIndex_ = false;
    double unit_ = 10000;
    bool showsDDX_ = false;
};

} // namespace ax
