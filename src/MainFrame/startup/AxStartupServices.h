#pragma once
// Wires the start-up services of this folder into the shell in one call, made by
// the application before AxAppDelegate's launch: the crash handler service, the
// user-action recorder hook (sending through the network controller) and the
// first-use guide. Referring to this also links the crash-log page and the
// operation guide, whose factories register themselves.
namespace ax {

void registerStartupServices();

} // namespace ax
