#pragma once
// The shared controls of the pages: buttons and choice groups, cells, alerts,
// toasts and hints, the contract sheet and the pop-up menus.
namespace ax {

// Registers what the shell (a lower layer) builds from these widgets: the trade
// bar's account pop-up, and the custom keyboards of the text fields. Called once
// at start, before the main interface opens.
void registerWidgetServices();

} // namespace ax
