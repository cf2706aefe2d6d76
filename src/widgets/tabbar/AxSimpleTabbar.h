#pragma once
// A row of small text buttons (38 x 21, one per slot) that marks the selected
// one; the page attaches its own action and moves the focus.
#include "platform/ui/Control.h"

#include <cstdint>

namespace ax {

class AxSimpleTabbar : public axp::View {
    Q_OBJECT
public:
    explicit AxSimpleTabbar(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    // Replaces the buttons by one per title (button i has tag i).
    void generateButtonsWithArray(const QStringList& titles);
    // Replaces the buttons by that many untitled ones.
    void generateButtonOfNumber(std::int64_t count);
    // Title i for button i while both exist; buttons beyond the titles are disabled.
    void setTitlsForState(const QStringList& titles, int state);
    // The action on every existing button (call after making them).
    void addTarget(QObject* target, const axp::Control::Action& action, int events);
    // Index 8 is never taken (nor the current one); one naming no button clears the look.
    void setFocusIndex(std::int64_t index);
    // The frame change, then the button layout (only here).
    void setFrame(const axp::Rect& frame) override;

    const QList<axp::Button*>& objectArray() const { return buttons_; }
    std::int64_t focusIndex() const { return focusIndex_; }
    QColor normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& c) { normalColor_ = c; }
    QColor highColor() const { return highColor_; }
    void setHighColor(const QColor& c) { highColor_ = c; }
    axp::Image backImage() const { return backImage_; }

private:
    void clearButtons();
    axp::Button* makeButton(int tag);
    QList<axp::Button*> buttons_;
    std::int64_t focusIndex_ = -1;
    axp::Image backImage_;
    QColor normalColor_ = Qt::white;
    QColor highColor_ = Qt::black;
};

} // namespace ax
