#pragma once
// Registers the custom keyboards with the settings helper's keyboard cache:
// type 0 stock (file entry "stockv2"), 1 letters ("system"), 2 futures, 3 stock
// keypad, 5 number ("number"). Called once when the main interface starts (and
// by tests); calling again changes nothing.
namespace ax {
void axInstallKeyboards();
}
