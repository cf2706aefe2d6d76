#pragma once
// The self-stock page with a tab strip ("我的自选"): the quotes of the self stocks, their
// news, the quotes of the recently browsed stocks, and an entry to the edit page. The
// quote tabs show every code in one custom-sort request; the news tab pages through
// the self-stock news. Upload and download (menu 4098 / 4099) ask first; the customer
// number is the session's telephone when a trade account is logged in, else the
// device id.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "quote/market/AxHorverQuoteView.h"
#include "quote/selfstock/AxSelfStocksInfoListModel.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
}

namespace ax {

class AxSelfStockPage : public AxViewPage,
                        public AxHorverQuoteViewDelegate,
                        public AxInfoListModelDelegate,
                        public axp::TableViewDataSource {
    Q_OBJECT
public:
    enum Tab : int { Quotes = 1000, LastBrowse = 2000, News = 3000, Edit = 4000 };
    static constexpr int kQuoteSender = 1801;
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

    // The session's telephone when logged in (the trade session is another subsystem's).
    static void setSessionTelephoneForTesting(std::optional<QString> tel);

    AxHorverQuoteView* grid() const { return grid_; }
    AxSelfStocksInfoListModel* newsModel() const { return listModel_.get(); }
    axp::TableView* newsTable() const { return news_; }

    // News model delegate.
    void setGettingData(bool) override {}
    void listModelChanged() override;
    void selectRowIndex(int row) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;

private:
    void loadCodes();
    void layoutStrip();

    int pageType_ = Quotes, lastPageType_ = Quotes;
    bool bLastBrowserCodes_ = false, bNeedMessageNull_ = false;
    QList<int> tabIds_;
    QList<QPointer<axp::Button>> tabs_;
    axp::View* strip_ = nullptr;
    AxHorverQuoteView* grid_ = nullptr;
    axp::TableView* news_ = nullptr;
    std::unique_ptr<AxSelfStocksInfoListModel> listModel_;
    QList<AxCodeInfo> loadCodeInfoArray_;
    int uploadEventID_ = -1, downloadEventID_ = -1, quoteEventID_ = -1;
    class AlertHandler;
    std::unique_ptr<AlertHandler> alertHandler_;
};

} // namespace ax
