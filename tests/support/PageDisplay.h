#pragma once
// Shows a page as the root controller does: each display operation is called only
// when the page answers for it, so a page that forgets to answer fails its tests as
// it would fail on screen.
#include "MainFrame/framework/AxSel.h"

#include <memory>

namespace axtest {

template <class Page>
void displayLikeTheRoot(Page* page)
{
    if (page->respondsTo(ax::AxSel::ComponentWillDisplay))
        page->componentWillDisplay();
    if (page->respondsTo(ax::AxSel::ComponentDidDisplay))
        page->componentDidDisplay();
}

template <class Page>
void displayLikeTheRoot(const std::unique_ptr<Page>& page)
{
    displayLikeTheRoot(page.get());
}

} // namespace axtest
