#pragma once
// The pull header and footer of the paged lists: a main message, a page line,
// an arrow that turns with the pull and a spinner while a page loads.
//
// Pull states: 0 idle, 1 pulled not far enough, 2 far enough (letting go loads a
// page), 3 loading, 4 no page in that direction. One engine (AxPullView) serves
// every kind; the kinds differ only in their texts, thresholds, page line and
// colours, which each class gives as data.
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <array>
#include <cstdint>

namespace ax {

class AxPullView : public axp::View {
    Q_OBJECT
public:
    enum class Threshold { Header, Footer, FooterReach };
    enum class PageLine { Paged, Never, Navigator };
    struct Kind {
        std::array<QString, 5> texts; // by state; 0 unused
        Threshold threshold;
        PageLine pageLine;
        bool header;            // arrow drawn upright in state 1 (a footer's turned)
        bool colorsTouchLabel;  // setBlueColor / setWhiteColor recolour the main label
        bool bundleImages;      // images through the named-image lookup, not the style folder
        bool pageLineColoured;
        qreal labelY, pageLineY;
    };

    std::int64_t state() const { return state_; }
    void setState(std::int64_t s) { state_ = s; }
    // The state for a pull: an offset (header) or distance past the rows (footer).
    void countForState(double distance);
    // Shows a state; `page` below 0 keeps the page line hidden where pages show.
    void displayNotification(std::int64_t state, std::int64_t page);
    void setBlueColor();
    void setWhiteColor();

    axp::Label* label() const { return label_; }
    axp::Label* sublabel() const { return sublabel_; }
    axp::ImageView* arrow() const { return imageView_; }
    axp::ActivityIndicatorView* waitingView() const { return waitingView_; }
    // The arrow's turn: 0 drawn position, 180 half a turn.
    qreal arrowDegrees() const { return arrowDegrees_; }

protected:
    AxPullView(const Kind& kind, const axp::Rect& frame, axp::View* superview);

public:
    ~AxPullView() override;

protected:
    axp::Image image(const QString& name) const;
    static QString pageText(std::int64_t page);
    QPointer<axp::ImageView> separator_; // header kinds only; deleted with the view unless placed elsewhere
    // The page number a navigator shows; the other kinds are given it.
    std::int64_t navigatorPage_ = 1;

private:
    void turnArrow(bool halfTurn);
    void placeArrow();
    void removeArrow();
    void placeSpinner();
    void removeSpinner();
    const Kind& kind_;
    axp::Label* label_;
    axp::Label* sublabel_;
    QPointer<axp::ImageView> imageView_;                // placed in the main label while shown
    QPointer<axp::ActivityIndicatorView> waitingView_;
    std::int64_t state_ = 0;
    qreal arrowDegrees_ = 0;
};

// Above the first row of a paged table, placed at y -60.
class AxTableTopView : public AxPullView {
    Q_OBJECT
public:
    explicit AxTableTopView(const axp::Rect& frame, axp::View* superview = nullptr);
    axp::ImageView* separator() const { return separator_; }
};

// Below the last row of a paged table.
class AxTableBottomView : public AxPullView {
    Q_OBJECT
public:
    explicit AxTableBottomView(const axp::Rect& frame, axp::View* superview = nullptr);
};

// The header of the modify table: refreshes; no page line.
class AxTableTopView1 : public AxPullView {
    Q_OBJECT
public:
    explicit AxTableTopView1(const axp::Rect& frame, axp::View* superview = nullptr);
    axp::ImageView* separator() const { return separator_; }
};

// The footer of the modify table: "loading" as soon as the end is in view.
class AxTableBottomView1 : public AxPullView {
    Q_OBJECT
public:
    explicit AxTableBottomView1(const axp::Rect& frame, axp::View* superview = nullptr);
};

// A stand-alone header (type 0) or footer (any other type) for lists that are
// not paged tables; it keeps the current page number itself.
class AxPageNavigater : public AxPullView {
    Q_OBJECT
public:
    AxPageNavigater(const axp::Rect& frame, std::int64_t type, axp::View* superview = nullptr);
    std::int64_t type() const { return type_; }
    std::int16_t currentPageNum() const { return std::int16_t(navigatorPage_); }
    void setCurrentPageNum(std::int16_t n) { navigatorPage_ = n; }
    void displayNotification(std::int64_t state) { AxPullView::displayNotification(state, navigatorPage_); }
    axp::ImageView* separator() const { return separator_; }
    // Replaces the separator (the old one deleted), framed but not placed.
    void setSeparator(axp::ImageView* separator);
    void layoutSubviews() override;

private:
    std::int64_t type_;
};

} // namespace ax
