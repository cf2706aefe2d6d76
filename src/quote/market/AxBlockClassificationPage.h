#pragma once
// The page of one block ("blockClassificationPage", parameter "blockinfo": an
// AxBlockIndexBusinessData): the block's name as title, its figures in the horizontal
// quote table (weighted change, leading riser and faller with their changes) and its
// own quote below, refreshed on display. A tapped row opens the stock page.
#include "MainFrame/framework/AxViewPage.h"
#include "quote/market/AxHorverQuoteView.h"

namespace ax {

class AxBlockClassificationPage : public AxViewPage, public AxHorverQuoteViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2302;
    static QObject* createBlockClassificationPage(const QVariant& param);
    AxBlockClassificationPage(const axp::Rect& frame, const AxBlockIndexBusinessData& block);
    ~AxBlockClassificationPage() override;

    const AxBlockIndexBusinessData& blockInfo() const { return block_; }
    AxHorverQuoteView* quoteView() const { return table_; }
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    void selectRowIndex(int row) override;

private:
    AxBlockIndexBusinessData block_;
    AxHorverQuoteView* blockTable_ = nullptr;
    AxHorverQuoteView* table_ = nullptr;
};

} // namespace ax
