#pragma once
// The futures quote list of one exchange ("futurelistpage", parameter "marketName":
// "上海期货", "大连期货", "郑州期货" or "股指期货"): the exchange's contracts in the
// horizontal quote table, ranked by change in pages of 20, the market's name as title.
// Pulling past the ends turns the page; a tapped row opens the contract's stock page.
// While shown, the page is asked again every refresh period.
#include "quote/market/AxRankedQuotePage.h"

namespace ax {

class AxFutureListPage : public AxRankedQuotePage {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2303;
    // The bourse of a market name; the whole futures market for a name it does not know.
    static std::int16_t bourseOfMarket(const QString& marketName);

    static QObject* createFutureListPage(const QVariant& param);
    AxFutureListPage(const axp::Rect& frame, const QString& marketName);

    std::int16_t marketType() const { return marketType_; }

protected:
    void askPage(int begin) override;
    std::optional<QList<AxHorverQuoteRow>> rowsOfAnswer(AxNetEvent& event) override;

private:
    std::int16_t marketType_ = 0;
};

} // namespace ax
