#pragma once
// The connect quote list ("huGangTongQuotePage"): the Hong Kong stocks of the connect on
// the horizontal quote table with the share-transfer lists' thirteen columns ("现价" …
// "市净率"), ranked by change (largest first, the head's "涨幅↓"), in pages of 20, asked
// again every refresh period while shown; each new answer shown is noted in the status
// hint (" 港股行情更新成功 HH:mm:ss"), never while the page is away; a tapped row opens the
// stock.
#include "quote/market/AxRankedQuotePage.h"

namespace ax {

class AxHuGangTongQuotePage : public AxRankedQuotePage {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2501;
    // The quote server's market of the connect's Hong Kong stocks and its sort by change.
    static constexpr std::int16_t kConnectMarket = 0x2601;
    static constexpr std::int32_t kSortByChange = 10057;
    static constexpr char kRefreshHint[] = " 港股行情更新成功 %1";
    static QObject* createPage(const QVariant& params);
    explicit AxHuGangTongQuotePage(const axp::Rect& frame);

    void componentDidDisplay() override;
    void componentDidDisappear() override;

protected:
    void askPage(int begin) override;
    std::optional<QList<AxHorverQuoteRow>> rowsOfAnswer(AxNetEvent& event) override;
    void rowsShown() override;

private:
    bool shown_ = false;
};

} // namespace ax
