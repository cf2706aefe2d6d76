#pragma once
// The stock's latest news titles under the overview of the classic page: a head with
// "更多" (the information page), then one 44-point row per title, newest first; a
// tapped row opens that title.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QList>
#include <functional>

namespace ax {

struct AxStockNewsTitle {
    QString title, sendDate, filePath, serialNo;
};

class AxStockNewsTitleList : public axp::View {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 44;
    explicit AxStockNewsTitleList(const axp::Rect& frame, axp::View* superview = nullptr);
    void setTitles(const QList<AxStockNewsTitle>& titles);
    const QList<AxStockNewsTitle>& titles() const { return titles_; }
    axp::Button* moreInfoBtn() const { return moreInfoBtn_; }
    // The "更多" button's action.
    std::function<void()> onMore;
    // A tapped title row (its index in titles()).
    std::function<void(int)> onTitle;

private:
    QList<AxStockNewsTitle> titles_;
    QList<axp::View*> rows_;
    axp::Button* moreInfoBtn_;
};

} // namespace ax
