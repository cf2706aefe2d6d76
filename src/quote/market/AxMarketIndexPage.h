#pragma once
// The market's index list ("marketIndexPage", 大盘指数): the main indexes of the
// Shanghai and Shenzhen exchanges in the horizontal quote table, in the order of one
// table, with their price, change, volume and amount; refreshed on the lists' period
// ("refresh_time") while shown.
// A tapped row opens the index's stock page. Kept on the market stack.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "quote/market/AxHorverQuoteView.h"

#include <span>

namespace ax {

class AxMarketIndexPage : public AxViewPage, public AxHorverQuoteViewDelegate {
    Q_OBJECT
public:
    struct Index {
        const char* code;
        std::int16_t marketType;
    };
    // The indexes listed, in their order.
    static std::span<const Index> indexes();
    static constexpr int kSenderId = 2302;

    static QObject* createMarketIndexPage(const QVariant& param);
    explicit AxMarketIndexPage(const axp::Rect& frame);
    ~AxMarketIndexPage() override;

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    void setFrame(const axp::Rect& frame) override;
    void selectRowIndex(int row) override;

    AxHorverQuoteView* quoteView() const { return table_; }

private:
    AxHorverQuoteView* table_ = nullptr;
    axp::Timer refresh_;
};

} // namespace ax
