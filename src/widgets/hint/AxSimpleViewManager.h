#pragma once
// The wait box pages show while a request runs: a small dark box with a white
// spinner, shared by every page. The last start wins, any page's clear removes
// it, and it never stays longer than 10 s after the last start.
#include "platform/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"

#include <QPointer>

namespace ax {

class AxSimpleViewManager : public QObject {
    Q_OBJECT
public:
    static AxSimpleViewManager& sharedInstance();
    static void destroyInstance();

    // The box (made on first use) with its spinner running; the caller frames
    // and adds it.
    axp::View* startWaitView();
    void clearWaitView();
    axp::View* baseWaitView() const { return baseWaitView_; }
    axp::ActivityIndicatorView* waitView() const { return waitView_; }
    bool isSurveillanceRunning() const { return surveillanceTimer_.isValid(); }
    static constexpr axp::Millis kLongest = 10000;

private:
    AxSimpleViewManager() = default;
    ~AxSimpleViewManager() override;
    QPointer<axp::View> baseWaitView_;
    QPointer<axp::ActivityIndicatorView> waitView_;
    axp::Timer surveillanceTimer_;
};

} // namespace ax
