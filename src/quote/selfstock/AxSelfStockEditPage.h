#pragma once
// The self-stock edit page ("selfstockeditpage", title "编辑自选"): the self-stock table
// in its edit look (delete, move, pin to top) over a bar with the upload and download
// buttons; both ask first, and only a registered user (setting "user_telephone" is the
// customer number) gets that far.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "quote/selfstock/AxSelfStockSync.h"

#include <QPointer>

namespace axp {
class Button;
}

namespace ax {

class AxSelfStockTableView;

class AxSelfStockEditPage : public AxViewPage, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMenuUpload = 4098;
    static constexpr int kMenuDownload = 4099;
    static const QString& uploadQuestion();
    static const QString& downloadQuestion();

    static QObject* createSelfStockEditPage(const QVariant& param);
    explicit AxSelfStockEditPage(const axp::Rect& frame = axp::Rect());
    ~AxSelfStockEditPage() override;

    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    bool onNetResponse(AxNetEvent& event) override;

    void uploadMyStockClick() { menuBarClickedWithMenuID(kMenuUpload); }
    void downloadMyStockClick() { menuBarClickedWithMenuID(kMenuDownload); }
    bool checkIsContinue();
    void menuBarClickedWithMenuID(int menuId);
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void uploadSelfStocks();
    void downloadSelfStocks();

    AxSelfStockTableView* tableView() const { return table_; }

private:
    axp::View* header_ = nullptr;
    AxSelfStockTableView* table_ = nullptr;
    axp::View* bar_ = nullptr;
    axp::Button *upload_ = nullptr, *download_ = nullptr;
    // The edit page's customer number: the registered telephone first.
    AxSelfStockSyncFlight sync_{[] { return AxSelfStockSync::numberOrLoginHint(AxSelfStockSync::editCustomerNumber()); }};
};

} // namespace ax
