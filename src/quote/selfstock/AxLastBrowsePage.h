#pragma once
// The recently browsed page ("lastbrowsepage", title "最近浏览"): the recently browsed
// stocks, newest first, 20 a page, with their quotes (the grid asks the page's codes).
// The page keeps its page number across displays; an empty list shows the banner
// "无最近浏览记录!", empties the grid and sends nothing.
#include "MainFrame/framework/AxViewPage.h"
#include "quote/market/AxHorverQuoteNewView.h"

namespace ax {

class AxLastBrowsePage : public AxViewPage, public HorverScrollDelegate, public AxHorverQuoteViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPageRows = 20;
    static QObject* createAxLastBrowsePage(const QVariant& param);
    explicit AxLastBrowsePage(const axp::Rect& frame = axp::Rect());
    ~AxLastBrowsePage() override;

    void componentDidDisplay() override { sendRequest(); }
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    std::optional<bool> shouldShowIndexMarqee() const override { return true; }
    void sendRequest() override;
    // Gives the grid the codes of page `page` and the number of them as its page size.
    QList<AxCodeInfo> getStockInPage(int page);

    bool willScrollToPrePage() const { return pageNumber_ > 1; }
    void scrollToPrePage() override;
    bool willScrollToNextPage() const { return loadCodeInfoArray_.size() >= pageNumber_ * kPageRows + 1; }
    void scrollToNextPage() override;
    void selectRowIndex(int row) override;
    int pageNumber() const { return pageNumber_; }
    AxBusinessLayoutView* quoteView() const { return table_; }
    const QList<AxCodeInfo>& pageCodes() const { return pageCodes_; }

private:
    AxBusinessLayoutView* table_ = nullptr;
    QList<AxCodeInfo> loadCodeInfoArray_;
    QList<AxCodeInfo> pageCodes_;
    int pageNumber_ = 1;
};

} // namespace ax
