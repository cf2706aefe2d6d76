#pragma once
// The market signal chart of the bright panel: the investment days of the Shanghai
// composite index ("1A0001", 0x1100) over `months` months, asked of the quote server,
// drawn as bars with a price scale on the left, the first and last dates below, a
// dashed grid and, while a finger is on it, a focus cross with a box of the day's
// values. A day's body spans its open and close whichever is higher. Only the answer to
// the latest request is drawn. Main thread only; the pending request goes with the view.
#include "network/AxNetworkListener.h"
#include "platform/ui/View.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/model/AxStockModel.h"
#include "widgets/form/AxFormAnswers.h"

#include <memory>
#include <vector>

namespace ax {

class AxSCFXBView final : public axp::View, public AxNetworkListener {
    Q_OBJECT
public:
    explicit AxSCFXBView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxSCFXBView() override;

    void sendRequest();
    bool onNetResponse(AxNetEvent& event) override;
    void updateWithDataArray(const std::vector<AxInvestDayData>& data);
    void componentDidDisplay() { sendRequest(); }
    void componentDidDisappear();

    void setMonths(std::int64_t m) { months_ = m; }
    std::int64_t months() const { return months_; }
    void setBorderColor(const QColor& c) { borderColor_ = c; }
    QColor borderColor() const { return borderColor_.isValid() ? borderColor_ : QColor(Qt::black); }
    const std::vector<AxInvestDayData>& dataArray() const { return dataArray_; }
    std::int64_t pillarWidth() const { return pillarWidth_; }
    int focusIndex() const { return focusIndex_; }
    std::int64_t upLimit() const { return upLimit_; }
    std::int64_t downLimit() const { return downLimit_; }
    // The information box's frame while a bar is focused (empty otherwise).
    axp::Rect infoBoxFrame() const;

    static QColor colorWithIntValue(std::int32_t rgb);
    static QString stringOfDate(std::int64_t date) { return QString::number(static_cast<std::uint64_t>(date)); }

    void drawRect(QPainter& p, const axp::Rect& rect) override;
    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override;
    void touchesEnded(const axp::TouchSet& touches) override;
    void touchesCancelled(const axp::TouchSet& touches) override;

private:
    void checkDataRange();
    void focusAt(qreal x);
    qreal levelOf(std::int64_t v, qreal hB) const;

    std::vector<AxInvestDayData> dataArray_;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::int64_t pillarWidth_ = 1;
    int focusIndex_ = -1;
    std::int64_t upLimit_ = 0, downLimit_ = 0;
    std::int64_t months_ = 12;
    QColor borderColor_;
    AxFormAnswers answers_; // the investment data of the period chosen, asked last
};

} // namespace ax
