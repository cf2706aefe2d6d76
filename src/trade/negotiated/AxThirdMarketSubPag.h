#pragma once
// The quote-function grid page ("thirdMarketSubPage"): the quote functions of the setting
// "quote_function" as a grid of four columns on the market stack, under a bar whose only
// button opens the root's search. "1-24", "1-25" and "1-93" (the day's trading, research and
// data web pages) are pushed on the current stack; any other id opens the page registered for
// it, titled by the id, through the root's open message.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/home/AxSudokuWidget.h"

namespace axp {
class BarButtonItem;
class Button;
}

namespace ax {

class AxThirdMarketSubPag : public AxViewPage, public AxSudokuWidgetDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxThirdMarketSubPag(const axp::Rect& frame);

    void OnSudokuClick(const QString& itemId) override;
    void navSearch();
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;

    AxSudokuWidget* subviewMore() const { return subviewMore_; }
    axp::Button* searchButton() const { return searchButton_; }

private:
    AxSudokuWidget* subviewMore_ = nullptr;
    axp::Button* searchButton_ = nullptr;
};

} // namespace ax
