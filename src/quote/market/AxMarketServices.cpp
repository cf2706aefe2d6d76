#include "quote/market/AxMarketServices.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "quote/market/AxIndexMarqueeView.h"

namespace ax {

extern const bool kAxMarketListPageRegistered;
extern const bool kAxBlockClassificationPageRegistered;
extern const bool kAxFutureListPageRegistered;
extern const bool kAxMarketIndexPageRegistered;

void installMarketServices()
{
    // Naming the pages' registrations keeps their object files in the link.
    (void)(kAxMarketListPageRegistered && kAxBlockClassificationPageRegistered && kAxFutureListPageRegistered &&
           kAxMarketIndexPageRegistered);
    AxShellServiceHooks::shared().makeMarqueeView = [](const QRectF& frame) -> axp::View* {
        auto* v = new AxIndexMarqueeView(axp::Rect(frame));
        v->refresh();
        return v;
    };
}

} // namespace ax
