#pragma once
// The ex-rights pickers of a K-line chart. A tap on an ex-rights mark opens the mode
// picker ("向前复权", "向后复权", "定点复权", "取消") for that event; "定点复权" goes on to
// a date picker, whose date splits the chart around the event. Each picker sits in a
// sheet inside a ChuQuanView at the bottom of the host view, above a dimming view;
// the tags of the three views say which step is open. The store does the adjusting.
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace ax {

class AxKlineDataPackHD;

// The host of one picker step: the event's day (YYYYMMDD) and its bar index.
class ChuQuanView final : public axp::View {
    Q_OBJECT
public:
    using axp::View::View;
    std::int64_t day() const { return day_; }
    void setDay(std::int64_t d) { day_ = d; }
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t i) { index_ = i; }

private:
    std::int64_t day_ = 0;
    std::int64_t index_ = 0;
};

class AxChuQuanPicker final : public axp::PickerViewDataSource,
                              public axp::PickerViewDelegate,
                              public AxPickerViewSheetDelegate {
public:
    static constexpr int kModeTag = 9876, kDateTag = 9877, kDimTag = 998;
    static constexpr double kHeight = 280;

    // The pickers go into `host` (which outlives this object or takes the views with it).
    explicit AxChuQuanPicker(axp::View* host);
    ~AxChuQuanPicker() override;

    void setStore(std::weak_ptr<AxKlineDataPackHD> store) { store_ = std::move(store); }
    static const QStringList& captions();

    // A mark's bar index and event day; without one, the latest event.
    void chuQuanBtnClicked(std::optional<std::pair<std::int64_t, std::int64_t>> mark = std::nullopt);
    void fixedChuQuanDateSelect();
    // Closes whatever step is open (rotation, leaving the chart).
    void onChangeDirection() { closeViews(); }

    ChuQuanView* openView() const;
    axp::PickerView* modePicker() const { return picker_; }
    axp::DatePicker* datePicker() const { return datePicker_; }
    AxPickerViewSheet* sheet() const { return sheet_; }
    std::int64_t captionIndex() const { return captionIndex_; }

    bool onSheetDidDone() override;
    bool onSheetDidCancel() override;
    int numberOfComponentsInPickerView(axp::PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(axp::PickerView*, int) override { return int(captions().size()); }
    std::optional<QString> pickerViewTitleForRowForComponent(axp::PickerView*, int row, int) override;

private:
    ChuQuanView* makeView(std::int64_t index, std::int64_t day, int tag);
    void putSheet(ChuQuanView* into, axp::View* content);
    void closeViews();
    static void alertWithMessage(const QString& text);

    QPointer<axp::View> host_;
    std::weak_ptr<AxKlineDataPackHD> store_;
    QPointer<axp::PickerView> picker_;
    QPointer<axp::DatePicker> datePicker_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<ChuQuanView> view_;
    QPointer<axp::View> dim_;
    std::int64_t captionIndex_ = -1;
};

} // namespace ax
