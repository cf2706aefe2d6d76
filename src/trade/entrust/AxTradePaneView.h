#pragma once
// The bid/ask pane of the order pages: five ask levels above five bid levels of one
// security, each a touchable row of label, price and volume, the price coloured against
// the previous close. The pane sends no requests; its owner feeds it the security and
// every realtime record, and hears a touched level through a weakly held delegate.
// AxTradeInfoView, one such row, is also placed alone by order pages.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <memory>
#include <vector>

namespace ax {

// One touchable row: hint, price and volume labels.
class AxTradeInfoView : public axp::Control {
    Q_OBJECT
public:
    explicit AxTradeInfoView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    QString hint() const { return hintLabel_->text(); }
    void setHint(const QString& t) { hintLabel_->setText(t); }
    QString price() const { return priceLabel_->text(); }
    void setPrice(const QString& t) { priceLabel_->setText(t); }
    QString volume() const { return volumeLabel_->text(); }
    void setVolume(const QString& t) { volumeLabel_->setText(t); }
    void setHintColor(const QColor& c) { hintLabel_->setTextColor(c); }
    void setPriceColor(const QColor& c) { priceLabel_->setTextColor(c); }
    void setVolumeColor(const QColor& c) { volumeLabel_->setTextColor(c); }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);

    axp::Label* hintLabel() const { return hintLabel_; }
    axp::Label* priceLabel() const { return priceLabel_; }
    axp::Label* volumeLabel() const { return volumeLabel_; }

    // Lays the labels out over the whole-number width and height.
    void setFrame(const axp::Rect& frame) override;
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    axp::Label* hintLabel_;
    axp::Label* priceLabel_;
    axp::Label* volumeLabel_;
    double fontSize_ = 10;
};

// Told of a touched level: the row and the price text it shows ("--" included).
class AxTradePaneDelegate : public virtual axp::Observed {
public:
    virtual ~AxTradePaneDelegate() = default;
    virtual void userClickedOn(AxTradeInfoView* row, const QString& price) = 0;
};

class AxTradePaneView : public axp::View {
    Q_OBJECT
public:
    static constexpr int kRowCount = 10;

    explicit AxTradePaneView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    int type() const { return type_; }
    void setType(int t) { type_ = t; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double s) { fontSize_ = s; }
    void setDelegate(AxTradePaneDelegate* d) { delegate_ = d; }
    // Stored for the owner; the rows take their fixed colours.
    void setHintColor(const QColor& c) { hintColor_ = c; }
    void setValueColor(const QColor& c) { valueColor_ = c; }
    QColor hintColor() const { return hintColor_; }
    QColor valueColor() const { return valueColor_; }

    // Builds the separator and the ten rows; once, after type, font size and delegate.
    void generateStockElement();

    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    const std::shared_ptr<const AxBaseRealtimeData>& realtimeData() const { return realtimeData_; }
    // Keeps the record (adopting its hand size when it is a new one) and redisplays.
    void setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> record);
    void upadateWithStockRealtime(std::shared_ptr<const AxBaseRealtimeData> record);
    void displayContent();
    void clearContent();
    // Only the image separator of type 0 takes an image.
    void setSeparatorImage(const axp::Image& image);

    const std::vector<AxTradeInfoView*>& rows() const { return rows_; }
    axp::View* sepView() const { return sepView_; }
    axp::ImageView* separatorImageView() const { return separatorImageView_; }

    void setFrame(const axp::Rect& frame) override;
    void layoutSubviews() override;

    // Colour of a level price against the previous close (status of the stock model).
    static QColor priceColorOfStatus(int status);

private:
    void tradeInfoClicked(AxTradeInfoView* row);
    void fillRow(AxTradeInfoView* row, std::int64_t price, std::int64_t volume);

    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::shared_ptr<const AxBaseRealtimeData> realtimeData_;
    axp::WeakRef<AxTradePaneDelegate> delegate_;
    int type_ = 0;
    double fontSize_ = 0;
    QColor hintColor_, valueColor_;
    axp::View* sepView_ = nullptr;
    axp::ImageView* separatorImageView_ = nullptr;
    std::vector<AxTradeInfoView*> rows_;
};

} // namespace ax
