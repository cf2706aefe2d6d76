#pragma once
// The self-stock page with a tab strip ("我的自选"): the quotes of the self stocks, their
// news, the quotes of the recently browsed stocks, and an entry to the edit page. The
// quote tabs show every code in one custom-sort request; the news tab shows the
// self-stock news list (component "selfstocksinfolistpage", made afresh at each
// selection, a child view of this page). Upload and download (menu 4098 / 4099) ask first; the customer
// number is the session's telephone when a trade account is logged in, else the
// device id; with neither nothing is sent.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "quote/market/AxHorverQuoteNewView.h"
#include "quote/selfstock/AxSelfStockSync.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
}

namespace ax {

class AxSelfStockPage : public AxViewPage, public AxHorverQuoteViewDelegate {
    Q_OBJECT
public:
    enum Tab : int { Quotes = 1000, LastBrowse = 2000, News = 3000, Edit = 4000 };
    static constexpr int kQuoteSender = AxHorverQuoteNewView::kSenderId;
    static constexpr qreal kStripHeight = 37;

    static QObject* createSelfStockPage(const QVariant& param);
    AxSelfStockPage(const axp::Rect& frame, int pageType);
    ~AxSelfStockPage() override;

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    void itemDidSelectItem(int tabId);
    int pageType() const { return pageType_; }
    QList<int> tabIds() const { return tabIds_; }
    void menuBarClickedWithMenuID(int menuId);
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);
    void uploadSelfStocks();
    void downloadSelfStocks();

    AxHorverQuoteNewView* grid() const { return grid_; }
    // The grid's new quotes: the status-bar hint "自选行情更新成功 HH:mm:ss".
    void notifyShowRefreshInfo();
    // The news list of the news tab; none on the other tabs.
    AxViewPage* newsPage() const { return newsPage_.data(); }

    void selectRowIndex(int row) override;

private:
    void loadCodes();
    void layoutStrip();
    void showNews(bool show);
    axp::Rect belowStrip() const;

    int pageType_ = Quotes, lastPageType_ = Quotes;
    bool bLastBrowserCodes_ = false, bNeedMessageNull_ = false;
    QList<int> tabIds_;
    QList<QPointer<axp::Button>> tabs_;
    axp::View* strip_ = nullptr;
    AxHorverQuoteNewView* grid_ = nullptr;
    QMetaObject::Connection refreshed_; // while the page is shown
    QPointer<AxViewPage> newsPage_; // a child view
    QList<AxCodeInfo> loadCodeInfoArray_;
    // The page's customer number: the logged-in session's telephone first.
    AxSelfStockSyncFlight sync_{[] { return AxSelfStockSync::numberOrLoginHint(AxSelfStockSync::pageCustomerNumber()); }};
    class AlertHandler;
    std::unique_ptr<AlertHandler> alertHandler_;
};

} // namespace ax
