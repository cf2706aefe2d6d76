#include "quote/stock/classic/AxStockNewsTitleList.h"

#include "config/AxConfigrationHelpers.h"

namespace ax {

AxStockNewsTitleList::AxStockNewsTitleList(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
    auto* head = new axp::Label(axp::Rect(10, 2, 120, 40), this);
    head->setText(QStringLiteral("相关资讯"));
    head->setFont(AxConfigrationHelpers::systemFontOfSize(15));
    head->setTextColor(uiColor("#454545"));
    moreInfoBtn_ = new axp::Button(axp::Rect(frame.width() - 65, 2, 60, 20), this);
    moreInfoBtn_->setTitle(QStringLiteral("更多"));
    moreInfoBtn_->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
    moreInfoBtn_->titleLabel()->setTextAlignment(axp::TextAlignment::Right);
    moreInfoBtn_->setTitleColor(uiColor("#676769"));
    moreInfoBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        if (onMore)
            onMore();
    }, this);
}

void AxStockNewsTitleList::setTitles(const QList<AxStockNewsTitle>& titles)
{
    titles_ = titles;
    for (axp::View* r : rows_) {
        r->removeFromSuperview();
        r->deleteLater();
    }
    rows_.clear();
    const double w = width();
    for (int i = 0; i < titles_.size(); ++i) {
        auto* row = new axp::Control(axp::Rect(0, kRowHeight * (i + 1), w, kRowHeight), this);
        row->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) {
            if (onTitle)
                onTitle(i);
        }, this);
        auto* line = new axp::View(axp::Rect(10, 0, w - 20, 1), row);
        line->setBackgroundColor(uiColor("#e3e3e3"));
        auto* title = new axp::Label(axp::Rect(10, 0, w - 100, kRowHeight), row);
        title->setText(titles_[i].title);
        title->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        title->setTextColor(uiColor("#333333"));
        auto* date = new axp::Label(axp::Rect(w - 90, 0, 80, kRowHeight), row);
        date->setText(titles_[i].sendDate);
        date->setFont(AxConfigrationHelpers::systemFontOfSize(12));
        date->setTextColor(uiColor("#9b9b9c"));
        date->setTextAlignment(axp::TextAlignment::Right);
        rows_.append(row);
    }
}

} // namespace ax
