#pragma once
// The base of the pages that show one market's quotes in the horizontal quote table,
// ranked by a column in pages of 20 (the futures lists, the share-transfer lists): the
// table under an optional strip, the page asked on display and again every refresh
// period while shown, pulls past the ends turning the page (past the last row the
// previous page stays), a tapped row opening the security's stock page. A subclass
// says how a page is asked and how an answer becomes rows.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "quote/market/AxHorverQuoteView.h"

#include <optional>

namespace ax {

class AxRankedQuotePage : public AxViewPage, public AxHorverQuoteViewDelegate, public HorverScrollDelegate {
    Q_OBJECT
public:
    AxRankedQuotePage(const axp::Rect& frame, int senderId, const QStringList& heads);
    ~AxRankedQuotePage() override;

    int beginPosition() const { return begin_; }
    AxHorverQuoteView* quoteView() const { return table_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    void selectRowIndex(int row) override;
    void scrollToPrePage() override;
    void scrollToNextPage() override;

protected:
    // Asks the page that starts at `begin` (answers carry the page's sender id).
    virtual void askPage(int begin) = 0;
    // The rows of an answer; nothing when it failed (the rows shown stay).
    virtual std::optional<QList<AxHorverQuoteRow>> rowsOfAnswer(AxNetEvent& event) = 0;
    // New rows are shown.
    virtual void rowsShown() {}
    // Whether a page follows the one shown (a short page is the last).
    virtual bool hasNextPage() const;
    // The table starts this far down the page (a strip above it).
    void setTableTop(qreal top);
    // Back to the first page, the rows shown emptied.
    void restartPaging();
    // No table is shown: the page has nothing to ask.
    void dropTable();
    int senderId() const { return senderId_; }

private:
    AxHorverQuoteView* table_ = nullptr;
    int senderId_;
    int begin_ = 0;
    qreal top_ = 0;
    axp::Timer refreshTimer_;
};

} // namespace ax
