#include "MainFrame/shell/AxShellPopupList.h"

namespace ax {

namespace {
AxShellPopupList::Maker& maker() {
    static AxShellPopupList::Maker m;
    return m;
}
} // namespace

void AxShellPopupList::setMaker(Maker m) { maker() = std::move(m); }

std::unique_ptr<AxShellPopupList> AxShellPopupList::make(int style, OnSelect onSelect) {
    return maker() ? maker()(style, std::move(onSelect)) : nullptr;
}

} // namespace ax
