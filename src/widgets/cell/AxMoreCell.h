#pragma once
// The "更多" row at the end of a list, with a spinner (tag 999) for loading.
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableView.h"

namespace ax {

class AxMoreCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxMoreCell(axp::TableViewCellStyle style, const QString& reuseIdentifier);
    axp::ActivityIndicatorView* moreLoad() const { return moreLoad_; }
    // The subview tagged 999.
    axp::View* getLoadView() { return viewWithTag(kSpinnerTag); }
    static constexpr int kSpinnerTag = 999;

private:
    axp::ActivityIndicatorView* moreLoad_;
};

} // namespace ax
