#pragma once
// The bar at the bottom of the new composite page: buy, sell, add or delete the self
// stock, more functions, and for securities traded on both the cash and the margin
// account a switch whose position is remembered in the settings
// ("ax_setting_def_trade_type"). The bar only reports taps to its delegate.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

namespace ax {

class AxIndividualShareManipulateViewDelegate : public virtual axp::Observed {
public:
    virtual ~AxIndividualShareManipulateViewDelegate() = default;
    // 0 buy, 1 sell.
    virtual void fastTradeWithDirection(std::int64_t direction) {}
    virtual void manipulateSelfStock() {}
    virtual void moreBtnClick() {}
};

class AxIndividualShareMenuView final : public axp::View {
    Q_OBJECT
public:
    static constexpr double kHeight = 44;
    static double height() { return kHeight; }
    // Trade kinds the page sets: 0 ordinary, 1 futures, 2 margin, 3 stock option, 4 the
    // user's choice between ordinary and margin.
    enum : int { kTradeOrdinary = 0, kTradeFutures = 1, kTradeMargin = 2, kTradeOption = 3, kTradeChoice = 4 };

    explicit AxIndividualShareMenuView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setDelegate(AxIndividualShareManipulateViewDelegate* d) { delegate_ = d; }

    int appointTradeType() const { return appointTradeType_; }
    void setAppointTradeType(int t);
    // An index is not traded: its bar offers no 两融, 买入 or 卖出.
    void setTradeable(bool on);
    bool isTradeable() const { return tradeable_; }
    void setIsInSelfStock(bool b);
    void setIsHideMoreBtn(bool b);
    void setIsSelectMargin(bool b);
    int readCurrAppointTradeType() const;
    axp::Rect readCurrMoreBtnFrame() const;
    void reloadButtons();

    axp::Button* tradeBuyBtn() const { return tradeBuyBtn_; }
    axp::Button* tradeSellBtn() const { return tradeSellBtn_; }
    axp::Button* selfStockBtn() const { return selfStockBtn_; }
    axp::Button* moreBtn() const { return moreBtn_; }
    axp::Button* marginSwitchBtn() const { return marginSwitchBtn_; }

private:
    void buttonPressed(axp::Button* b);
    void applyTitles();
    axp::Button* createButton(const QColor& color, const char* image, const QString& title, const char* selectedImage,
                              const QString& selectedTitle);

    axp::Button* tradeBuyBtn_;
    axp::Button* tradeSellBtn_;
    axp::Button* selfStockBtn_;
    axp::Button* moreBtn_;
    axp::Button* marginSwitchBtn_;
    int appointTradeType_ = 0;
    bool tradeable_ = true;
    axp::WeakRef<AxIndividualShareManipulateViewDelegate> delegate_;
};

} // namespace ax
