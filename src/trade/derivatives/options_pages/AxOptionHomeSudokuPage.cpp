#include "trade/derivatives/options_pages/AxOptionHomeSudokuPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxOptionHomeSudokuPage, "createPage:", &AxOptionHomeSudokuPage::createPage);

QObject* AxOptionHomeSudokuPage::createPage(const QVariant&)
{
    return new AxOptionHomeSudokuPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxOptionHomeSudokuPage::AxOptionHomeSudokuPage(const axp::Rect& frame) : AxViewPage(frame) { initializer(); }

void AxOptionHomeSudokuPage::initializer()
{
    setTitle(QStringLiteral("交易"));
    setBackgroundColor(Qt::white);
    // Type 3: the option trade menu.
    sudokuWidget_ = new AxSudokuWidget(axp::Rect(0, 0, width(), std::max(0.0, height() - 49 - 44)), 4, 3, this);
    sudokuWidget_->setDelegate(this);
}

void AxOptionHomeSudokuPage::OnSudokuClick(const QString& itemId)
{
    // A requirement id without a menu id (0) opens nothing.
    if (const std::uint64_t menuId = AxMenuItemInfo::menuIDFromRequireID(itemId))
        AxViewController::sharedManager().forwordWithMenuOnClick(menuId);
}

} // namespace ax
