#pragma once
// The futures trade home ("firstpage", "期货交易"): the eight futures functions as an
// image list, and a bottom menu with bank transfers, password, logout, self stocks, the
// quote lists of the four futures exchanges and home.
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "widgets/cell/AxTableCells.h"

namespace ax {

class AxTradeFirstPage : public AxFutsMenuPage, public AxMenuBarDelegate {
    Q_OBJECT
public:
    static QObject* createTradeFirstPage(const QVariant& params);
    explicit AxTradeFirstPage(const axp::Rect& frame);

    QString targetName() const { return QStringLiteral("firstpage"); }
    AxImageTableViewWidgets* functionList() const { return list_; }
    void didSelectRowAtIndexPath(int row);
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;

private:
    struct RowRelay : cellOnClickDelegate {
        AxTradeFirstPage* page = nullptr;
        void didSelectRowAtIndexPath(int row) override { page->didSelectRowAtIndexPath(row); }
    };
    RowRelay rowRelay_;
    AxImageTableViewWidgets* list_;
};

} // namespace ax
