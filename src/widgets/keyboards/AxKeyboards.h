#pragma once
// Registers the custom keyboards with the settings helper's keyboard cache:
// type 0 stock (file entry "stockv2"), 1 letters ("system"), 2 futures, 3 stock
// keypad, 5 number ("number"), and has the shell make types 0, 1 and 2 when the
// main interface opens. Called once at start (and by tests); again changes nothing.
namespace ax {
void axInstallKeyboards();
}
