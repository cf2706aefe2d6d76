#pragma once
// Controls with target-action: state flags, touch tracking (down, up inside or
// outside, cancel) and the editing and value events; buttons with per-state
// titles, colours, images and background images.
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QMap>
#include <functional>

namespace axp {

enum ControlEvent {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
};

enum ControlState { ControlStateNormal = 0, ControlStateHighlighted = 1, ControlStateDisabled = 2, ControlStateSelected = 4 };

enum class ContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

class Control : public View {
    Q_OBJECT
public:
    using Action = std::function<void(Control* sender)>;
    explicit Control(const Rect& frame = Rect(), View* superview = nullptr);

    // `action` runs for any of `events`; dropped once `context` (if given) is gone.
    void addTarget(int events, Action action, QObject* context = nullptr);
    // Removes the actions registered with `context` for `events`.
    void removeTarget(QObject* context, int events);
    void sendActionsForControlEvents(int events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool on);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool on);
    int state() const;
    bool isTracking() const { return tracking_; }
    ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a);
    ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a);

    View* hitTest(const Point& point) override;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

protected:
    virtual void stateChanged() { update(); }

private:
    struct Target {
        int events;
        Action action;
        QPointer<QObject> context;
        bool hasContext;
    };
    QList<Target> targets_;
    bool enabled_ = true, selected_ = false, highlighted_ = false, tracking_ = false;
    ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
};

enum class ButtonType { Custom = 0, System = 1, RoundedRect = 1 };

class Button : public Control {
    Q_OBJECT
public:
    explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = Rect(), View* superview = nullptr);
    explicit Button(const Rect& frame, View* superview = nullptr) : Button(ButtonType::Custom, frame, superview) {}

    ButtonType buttonType() const { return type_; }
    // Per state; a state without its own value falls back to normal.
    void setTitle(const QString& title, int state = ControlStateNormal);
    QString titleForState(int state) const;
    void setTitleColor(const QColor& color, int state = ControlStateNormal);
    QColor titleColorForState(int state) const;
    void setImage(const Image& image, int state = ControlStateNormal);
    Image imageForState(int state) const;
    void setBackgroundImage(const Image& image, int state = ControlStateNormal);
    Image backgroundImageForState(int state) const;
    QString currentTitle() const { return titleForState(state()); }
    Image currentImage() const { return imageForState(state()); }

    Label* titleLabel() const { return titleLabel_; }
    ImageView* imageView() const { return imageView_; }
    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& e);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& e);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& e);
    bool adjustsImageWhenHighlighted() const { return darkenOnHighlight_; }
    void setAdjustsImageWhenHighlighted(bool on);
    bool adjustsImageWhenDisabled() const { return dimWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool on) { dimWhenDisabled_ = on; }

    virtual Rect imageRectForContentRect(const Rect& content) const;
    virtual Rect titleRectForContentRect(const Rect& content) const;
    Size sizeThatFits(const Size& size) const override;
    void layoutSubviews() override;
    void drawRect(QPainter& p, const Rect& rect) override;

protected:
    void stateChanged() override;

private:
    template <class T>
    static T lookup(const QMap<int, T>& m, int state, bool (*empty)(const T&));
    void refresh();
    // The title's one-line size, measured again only when its text or font changes: a
    // button is laid out anew at each change of its state, title, colour or picture.
    Size titleSize() const;
    ButtonType type_;
    QMap<int, QString> titles_;
    QMap<int, QColor> colors_;
    QMap<int, Image> images_;
    QMap<int, Image> backgrounds_;
    Label* titleLabel_;
    ImageView* imageView_;
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
    bool darkenOnHighlight_ = true;
    bool dimWhenDisabled_ = true;
    mutable QString measuredTitle_;
    mutable QFont measuredFont_;
    mutable Size measuredSize_;
};

} // namespace axp
