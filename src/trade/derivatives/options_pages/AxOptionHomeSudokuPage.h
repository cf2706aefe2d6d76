#pragma once
// The option home grid ("optionhomesudoku", "交易"): the option business's functions
// other than the option menu itself ("1-21-24") and the order shortcut ("1-21-3") as a
// grid of icons, four to a row; a cell opens its page through the root's function menu
// (the requirement id's menu id: "1-21-2" the option password change, "1-21-6" the bank
// transfers of the option account ...), which asks for the login first when needed.
// The option trade home shows it under its last tab.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/home/AxSudokuWidget.h"

namespace ax {

class AxOptionHomeSudokuPage : public AxViewPage, public AxSudokuWidgetDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxOptionHomeSudokuPage(const axp::Rect& frame);

    // The grid of the page's own frame: the page area less the bar and the bottom menu.
    void initializer();
    AxSudokuWidget* sudokuWidget() const { return sudokuWidget_; }
    void OnSudokuClick(const QString& itemId) override;

private:
    AxSudokuWidget* sudokuWidget_ = nullptr;
};

} // namespace ax
