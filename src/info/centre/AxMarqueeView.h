#pragma once
// The one-line announcement strip at the bottom of the home pages: one title at a
// time, rolling to the next on the platform clock (the next slides up from below
// while the current leaves at the top). A tap reports the title on show to the
// delegate; the optional small button at the right end reports its own tap.
//
// The strip knows nothing of where its items come from: the page fills it with
// records (any QVariant; the homes give AxInfoTitleModel-like maps with "title")
// and the roll views that show them.
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QVariant>
#include <optional>

namespace ax {

class AxNetEvent;

class AxMarqueeView;

// A view that shows one item.
class AxMarqueeRollView : public axp::View {
    Q_OBJECT
public:
    using axp::View::View;
    virtual void setMarqueeContent(const QVariant& item) = 0;
};

class AxMarqueeViewDelegate {
public:
    virtual ~AxMarqueeViewDelegate() = default;
    virtual void marqueeDidSelectWithItem(AxMarqueeView* marquee, const QVariant& item) { (void)marquee, (void)item; }
    virtual void onMarqueeViewButtonClicked(AxMarqueeView* marquee) { (void)marquee; }
};

class AxMarqueeView : public axp::View {
    Q_OBJECT
public:
    static constexpr int kButtonSize = 19;
    // The roll: the next title slides in over this long, in these many steps.
    static constexpr axp::Millis kSlideMs = 200;
    static constexpr int kSlideSteps = 5;

    explicit AxMarqueeView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxMarqueeView() override;

    // The items of an information title answer ("title", "date", "serialNO", "URL");
    // nothing for a failed answer.
    static std::optional<QVariantList> itemsOfTitleAnswer(AxNetEvent& answer);
    // A tapped item: its information detail page on top, through bus message 2003.
    static void openInformationDetail(const QVariant& item, QObject* sender);
    // Service number and count of the setting "marquee" (`text`): exactly two "-" parts,
    // else `defaultServiceNo` and "5".
    static std::pair<QString, QString> marqueeRequest(const QString& text, const QString& defaultServiceNo = QStringLiteral("1013"));

    // Not owned; `owner` tracks its lifetime (a destroyed owner is never called).
    void setDelegate(AxMarqueeViewDelegate* delegate, QObject* owner);

    void addRollView(AxMarqueeRollView* view);
    void addRollViewArray(const QList<AxMarqueeRollView*>& views);
    void loadRollViewArray(const QList<AxMarqueeRollView*>& views);
    void addItem(const QVariant& item);
    void addItemsWithArray(const QVariantList& items);
    void loadItemsWithArray(const QVariantList& items);

    void beginRoll();
    void endRoll();
    // One tick: the next item slides in.
    void rollToNextItem();
    double duration() const { return duration_; }
    void setDuration(double seconds);
    bool isRolling() const { return timer_.isValid(); }
    void setRollItemRect(axp::View* view) const;

    void onMarqueeViewButtonClicked();
    int focusIndex() const { return focusIndex_; }
    int viewIndex() const { return viewIndex_; }
    const QVariantList& items() const { return items_; }
    const QList<QPointer<AxMarqueeRollView>>& rollViews() const { return views_; }
    axp::Button* button() const { return button_; }

    void layoutSubviews() override;
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    void resetStatus();
    void startTimer();
    void slideOneStep();
    // Puts a slide under way in its final place at once.
    void finishSlide();
    QList<QPointer<AxMarqueeRollView>> views_;
    QVariantList items_;
    double duration_ = 5;
    int viewIndex_ = -1;
    int focusIndex_ = -1;
    AxMarqueeViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateOwner_;
    QPointer<axp::Button> button_;
    axp::Timer timer_;
    axp::Timer slide_;
    QPointer<AxMarqueeRollView> slideIn_, slideOut_;
    int slideStep_ = 0;
};

// The standard roll view: one label with the item's "title", centred in the view
// with 10 points free at either end. A title longer than that room scrolls to its end
// while it is shown (after a short pause), so that it is never read cut off.
class AxInfoMarqueeItemView : public AxMarqueeRollView {
    Q_OBJECT
public:
    static constexpr qreal kMargin = 10;
    static constexpr axp::Millis kScrollPauseMs = 1000;
    static constexpr axp::Millis kScrollStepMs = 40; // one point a step

    explicit AxInfoMarqueeItemView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxInfoMarqueeItemView() override;
    void setFrame(const axp::Rect& frame) override;
    void setMarqueeContent(const QVariant& item) override;
    // "#RRGGBB".
    void setTextColorWithRgbString(const QString& rgb);
    axp::Label* label() const { return label_; }
    // The room the label is seen through (it clips the label).
    axp::View* track() const { return track_; }

private:
    void layoutLabel();
    void scrollStep();

    axp::View* track_;
    axp::Label* label_;
    axp::Timer scroll_;
};

} // namespace ax
