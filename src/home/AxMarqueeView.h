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

    explicit AxMarqueeView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxMarqueeView() override;

    // The items of an information title answer ("title", "date", "serialNO", "URL");
    // nothing for a failed answer.
    static std::optional<QVariantList> itemsOfTitleAnswer(AxNetEvent& answer);
    // A tapped item: its information detail page on top, through bus message 2003.
    static void openInformationDetail(const QVariant& item, QObject* sender);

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
    QList<QPointer<AxMarqueeRollView>> views_;
    QVariantList items_;
    double duration_ = 5;
    int viewIndex_ = -1;
    int focusIndex_ = -1;
    AxMarqueeViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateOwner_;
    QPointer<axp::Button> button_;
    axp::Timer timer_;
};

// The standard roll view: one centred label with the item's "title".
class AxInfoMarqueeItemView : public AxMarqueeRollView {
    Q_OBJECT
public:
    explicit AxInfoMarqueeItemView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void setMarqueeContent(const QVariant& item) override;
    // "#RRGGBB".
    void setTextColorWithRgbString(const QString& rgb);
    axp::Label* label() const { return label_; }

private:
    axp::Label* label_;
};

} // namespace ax
