#pragma once
// The quote grids that ask their own quotes: the grid of the self-stock page
// (AxHorverQuoteNewView) and that of the recently browsed page (AxBusinessLayoutView,
// which adds paging by pulls and `clear`). The owner gives the codes to load;
// `sendRequest` asks their quotes in one custom-sort request and shows the rows in the
// order of the codes, whatever order the server answers in; only the answer to the
// latest request is shown. After new quotes have arrived the grid emits
// marketRefreshed() (the notification "notify_market_refresh"). `viewDidDisappear`
// drops the request under way.
//
// Main thread only; the grid is a child view of its page.
#include "network/AxNetworkListener.h"
#include "quote/market/AxHorverQuoteView.h"

namespace ax {

class AxHorverQuoteNewView : public AxHorverQuoteView, public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kSenderId = 1801;
    // The notification the grid posts after new quotes: marketRefreshed().
    static constexpr char kNotifyMarketRefresh[] = "notify_market_refresh";

    explicit AxHorverQuoteNewView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxHorverQuoteNewView() override;

    // Every code of the owner's list (the self stocks or the recently browsed stocks).
    void setAllCodeInfoArray(const QList<AxCodeInfo>& codes) { allCodes_ = codes; }
    const QList<AxCodeInfo>& allCodeInfoArray() const { return allCodes_; }
    // The codes the next request asks.
    void setLoadCodeInfoArray(const QList<AxCodeInfo>& codes) { loadCodes_ = codes; }
    const QList<AxCodeInfo>& loadCodeInfoArray() const { return loadCodes_; }
    // Rows asked in one request (at most the codes to load).
    void setPageItemCount(int n) { pageItemCount_ = n; }
    int pageItemCount() const { return pageItemCount_; }
    // All codes in one request instead of pages.
    void setTotalLoad(bool on) { totalLoad_ = on; }
    bool totalLoad() const { return totalLoad_; }
    // Whether a tapped row reaches the quote delegate.
    void setItemSelect(bool on) { itemSelect_ = on; }
    bool itemSelect() const { return itemSelect_; }

    // Asks the quotes of the codes to load; without codes the rows empty and nothing
    // is sent.
    void sendRequest();
    // The grid is no longer shown: the answer under way is dropped.
    void viewDidDisappear();
    bool onNetResponse(AxNetEvent& event) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;

signals:
    void marketRefreshed();

private:
    QList<AxCodeInfo> allCodes_;
    QList<AxCodeInfo> loadCodes_;
    QList<AxCodeInfo> asked_; // the codes of the request under way, in their order
    int pageItemCount_ = 20;
    bool totalLoad_ = false;
    bool itemSelect_ = true;
    int eventId_ = -1;
};

// The recently browsed page's grid: the same grid, paged by the page through pulls past
// its top or bottom, and emptied by `clear`.
class AxBusinessLayoutView final : public AxHorverQuoteNewView {
    Q_OBJECT
public:
    using AxHorverQuoteNewView::AxHorverQuoteNewView;
    void setMultiPages(bool on) { setMultiPage(on); }
    void setPageScrollDelegate(HorverScrollDelegate* d, QObject* lifetime) { setScrolldelegate(d, lifetime); }
    // No rows; the request under way is dropped.
    void clear();
};

} // namespace ax
