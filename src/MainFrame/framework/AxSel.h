#pragma once
// The optional operations whose mere presence changes what a caller does
// (a reconnect refreshes through componentDidDisplay when a page has it, else
// through sendRequest; a list asks its host's touchIn: before premisCheck:).
// Objects answer respondsTo() with the ones they implement.
namespace ax {

enum class AxSel {
    ComponentWillDisplay,
    ComponentDidDisplay,
    ComponentWillDisappear,
    ComponentDidDisappear,
    AdjustForContentSize,
    UpdateWithParams,
    SendRequest,
    StartPageScrollEvent,
    StopPageScrollEvent,
    TouchIn,
    PremisCheckForward,
};

} // namespace ax
