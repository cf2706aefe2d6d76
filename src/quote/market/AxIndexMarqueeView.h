#pragma once
// The index marquee strip: the main indexes' names, last values and changes on one
// line, from a field request made by refresh(); a refresh drops the one still out, so an
// older answer never overwrites a newer one. The root controller keeps the strip (it
// captures its image for the swipe-back screenshot) and never places it.
#include "network/AxNetworkListener.h"
#include "platform/ui/Label.h"
#include "quote/protocol/AxQuoteAnswers.h"

namespace ax {

class AxIndexMarqueeView : public axp::View, public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2303;
    explicit AxIndexMarqueeView(const axp::Rect& frame = axp::Rect(0, 0, 320, 27), axp::View* superview = nullptr);
    ~AxIndexMarqueeView() override;

    void refresh();
    bool onNetResponse(AxNetEvent& event) override;
    QString text() const { return label_->text(); }

private:
    axp::Label* label_ = nullptr;
    AxQuoteAnswers answers_{this};
};

} // namespace ax
