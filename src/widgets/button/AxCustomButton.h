#pragma once
// A button that reports its four touch events (down, up inside, up outside,
// cancel) with its tag to a delegate and draws one of three decorations: type 1 a
// red mark under the title, type 2 a cycling icon after the title (sort arrows),
// type 3 a pressed background colour. AxCustomButtonNormal is type 3 alone.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

namespace ax {

class AxCustomButtonTouchesDelegate : public virtual axp::Observed {
public:
    virtual void buttonTouchedDown(qint64 tag) {}
    virtual void buttonTouchedUpInside(qint64 tag) {}
    virtual void buttonTouchedUpOutside(qint64 tag) {}
    virtual void buttonTouchedCancel(qint64 tag) {}
};

class AxCustomButton : public axp::Button {
    Q_OBJECT
public:
    enum Type { Plain = 0, Underline = 1, CyclingIcon = 2, PressedColour = 3 };
    explicit AxCustomButton(const axp::Rect& frame, axp::View* superview = nullptr);

    int customButtonType() const { return customButtonType_; }
    void setCustomButtonType(int t) { customButtonType_ = t; }
    bool isMarked() const { return isMarked_; }
    void setIsMarked(bool on) { isMarked_ = on; } // redraws only when asked
    qint64 iconImgState() const { return iconImgState_; }
    void setIconImgState(qint64 s) { iconImgState_ = s; }
    const QList<axp::Image>& iconImgArray() const { return iconImgArray_; }
    // Appends the icons and sets the state.
    void setIconImgArray(const QList<axp::Image>& icons, qint64 state);
    // Stretchable backgrounds capped at half the image's width and height; a null
    // image leaves that state without one.
    void setButtonStrech(const axp::Image& normal, const axp::Image& highlighted);
    // Colour texts ("#rrggbb"): makes the button type 3 and shows the normal one.
    using axp::View::setBackgroundColor;
    virtual void setBackgroundColor(const QString& bgColor, const QString& selectColor);
    QString bgColor() const { return bgColor_; }
    QString bgSelColor() const { return bgSelColor_; }
    AxCustomButtonTouchesDelegate* touchesdelegate() const { return touchesdelegate_.get(); }
    void setTouchesdelegate(AxCustomButtonTouchesDelegate* d) { touchesdelegate_ = d; }

    void drawRect(QPainter& p, const axp::Rect& rect) override;

protected:
    void onTouchDown();
    void onTouchUpInside();
    void onTouchUpOutside();
    void onTouchCancel();
    void showColour(const QString& text);
    int customButtonType_ = Plain;
    QString bgColor_, bgSelColor_;

private:
    QList<axp::Image> iconImgArray_;
    qint64 iconImgState_ = 0;
    bool isMarked_ = false;
    axp::WeakRef<AxCustomButtonTouchesDelegate> touchesdelegate_;
};

class AxCustomButtonNormal : public AxCustomButton {
    Q_OBJECT
public:
    explicit AxCustomButtonNormal(const axp::Rect& frame, axp::View* superview = nullptr);
    void setBackgroundColor(const QString& bgColor, const QString& selectColor) override;
};

} // namespace ax
