#pragma once
// The row of the swipe self-stock page and its column header.
//
// AxSelfStockCell: name over code, latest price, and a coloured change value that is a
// button (a tap switches the change column). Dragged to the left the row slides aside
// and uncovers the buttons its swipe delegate supplies; a drag that ends beyond half
// the buttons' width opens the row, a shorter one springs back. The slide eases out
// over 0.3 s in steps of the platform clock. Quote pushes are stopped while the row is
// dragged or open (stopAutoPush / startAutoPush of the swipe delegate).
//
// AxSelfStockHeaderView: "股票名称", and the price and change buttons that each cycle
// unsorted → descending (↓) → ascending (↑) → unsorted; at most one sorts at a time.
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <functional>

namespace ax {

class AxSelfStockCellDelegate {
public:
    virtual ~AxSelfStockCellDelegate() = default;
    virtual void cellColumnDisplayChangeTitle() = 0;
};

class AxSwipeTableCellDelegate {
public:
    virtual ~AxSwipeTableCellDelegate() = default;
    // The buttons uncovered by a swipe to the left (direction 1), left to right.
    virtual QList<axp::Button*> swipeTableCellSwipeButtons(const axp::IndexPath& path, int direction) = 0;
    // A tap on a button; index counted from the right edge. Returns whether to close.
    virtual bool swipeTableCellTappedButtonAtIndex(const axp::IndexPath& path, int index, int direction) = 0;
    virtual void stopAutoPush() {}
    virtual void startAutoPush() {}
};

class AxSelfStockCell : public axp::TableViewCell, public axp::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static QString identifier() { return QStringLiteral("STOCK_CELL_ID"); }
    static qreal height() { return 54; }
    static constexpr double kThreshold = 0.5;
    static constexpr axp::Millis kSlideMs = 300;

    AxSelfStockCell();
    ~AxSelfStockCell() override;

    void setStockName(const QString& s);
    void setStockCode(const QString& s);
    void setPrice(const QString& s);
    void setChangeValue(const QString& s);
    void setStatus(int status);
    int status() const { return status_; }
    int statusChanges() const { return statusChanges_; }
    // Figures that are not live (the quote link is down): price and change greyed.
    void setStale(bool stale);
    bool stale() const { return stale_; }
    QColor priceColour() const;
    QColor changeColour() const;
    void showFlagWithType(int layoutType);
    QString stockName() const { return stockName_; }
    QString price() const { return price_; }
    QString changeValue() const { return changeValue_; }

    void setDelegate(AxSelfStockCellDelegate* d, QObject* life);
    void setSwipeDelegate(AxSwipeTableCellDelegate* d, QObject* life);
    void setIndexPath(const axp::IndexPath& p) { indexPath_ = p; }
    const axp::IndexPath& indexPath() const { return indexPath_; }

    // The swipe.
    double swipeOffset() const { return swipeOffset_; }
    double targetOffset() const { return targetOffset_; }
    void setSwipeOffset(double x);
    void setSwipeOffsetAnimated(double x, std::function<void()> completion = {});
    void hideSwipeAnimated(bool animated);
    bool isOpen() const { return swipeOffset_ != 0; }
    bool isAnimating() const { return animation_.isValid(); }
    double buttonsWidth() const;
    const QList<QPointer<axp::Button>>& rightButtons() const { return rightButtons_; }

    void prepareForReuse() override;
    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(axp::GestureRecognizer* g) override;

private:
    void fetchButtonsIfNeeded();
    void panHandler(axp::PanGestureRecognizer* pan);
    void tapHandler();
    void animationTick();
    void placeButtons();

    axp::Label *nameLabel_ = nullptr, *codeLabel_ = nullptr, *priceLabel_ = nullptr, *flag_ = nullptr;
    axp::Button* changeButton_ = nullptr;
    axp::View* buttonsView_ = nullptr;
    QString stockName_, stockCode_, price_, changeValue_;
    int status_ = 0, statusChanges_ = 0;
    bool stale_ = false;
    void paintStatus();
    AxSelfStockCellDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLife_;
    AxSwipeTableCellDelegate* swipeDelegate_ = nullptr;
    QPointer<QObject> swipeLife_;
    axp::IndexPath indexPath_;
    QList<QPointer<axp::Button>> rightButtons_;
    double swipeOffset_ = 0, targetOffset_ = 0;
    double panStartOffset_ = 0;
    bool pushStopped_ = false;
    axp::PanGestureRecognizer* pan_ = nullptr;
    axp::TapGestureRecognizer* tap_ = nullptr;
    struct {
        double from = 0, to = 0;
        axp::Millis start = -1;
    } anim_;
    axp::Timer animation_;
    std::function<void()> completion_;
};

class AxSelfStockHeaderViewDelegate {
public:
    virtual ~AxSelfStockHeaderViewDelegate() = default;
    virtual void reorderPrice(std::int64_t order) = 0;
    virtual void reorderChange(std::int64_t order) = 0;
};

class AxSelfStockHeaderView : public axp::View {
    Q_OBJECT
public:
    static qreal height() { return 35; }
    explicit AxSelfStockHeaderView(const axp::Rect& frame, axp::View* superview = nullptr);

    void setDelegate(AxSelfStockHeaderViewDelegate* d, QObject* life);
    void priceButtonClick();
    void changeButtonClick();
    void changeBtnTitleWithType(const QString& name);
    void restorePriceTitle();
    void restoreChangeTitle();
    void resetPriceButton();
    void resetChangeButton();
    std::int64_t priceOrder() const { return priceOrder_; }
    std::int64_t changeOrder() const { return changeOrder_; }
    QString priceButtonTitle() const;
    QString changeButtonTitle() const;
    QColor priceButtonColor() const;
    void setFrame(const axp::Rect& frame) override;

private:
    void setTitle(axp::Button* b, const QString& word, std::int64_t order);

    axp::Button *name_ = nullptr, *price_ = nullptr, *change_ = nullptr;
    std::int64_t priceOrder_ = 2, changeOrder_ = 2;
    QString changeBtnTitle_ = QStringLiteral("涨跌幅");
    QString priceTitle_, changeTitle_;
    AxSelfStockHeaderViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLife_;
};

} // namespace ax
