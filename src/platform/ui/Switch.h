#pragma once
// An on/off switch: a tap toggles it and sends the value-changed event; setOn from code
// sends nothing.
#include "platform/ui/Control.h"

namespace axp {

class Switch : public Control {
    Q_OBJECT
public:
    explicit Switch(const Rect& frame = Rect(), View* superview = nullptr);
    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return tint_; }
    void setOnTintColor(const QColor& c) { tint_ = c; update(); }
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    bool on_ = false;
    QColor tint_ = QColor(0x4C, 0xD9, 0x64);
};

} // namespace axp
