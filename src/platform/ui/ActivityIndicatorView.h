#pragma once
// The spinning wheel: twelve spokes, shown while animating (hidden when stopped
// unless told otherwise). Nothing moves between pictures in this headless
// platform; the state is what pages and tests read.
#include "platform/ui/View.h"

namespace axp {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White,
                                   View* superview = nullptr);

    ActivityIndicatorViewStyle style() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s);
    QColor color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; update(); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    ActivityIndicatorViewStyle style_;
    QColor color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

} // namespace axp
