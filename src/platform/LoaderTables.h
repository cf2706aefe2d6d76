#pragma once
// The program's dynamic relocation table is read once, by the loader, before main: every
// pointer of the program's vtables to a library's function is bound there (tens of thousands
// of entries, most of a MiB), and nothing reads the table again. Its pages stay mapped and
// resident all the same; releasing them gives that memory back (a page read again would
// come back from the file, as the table is read-only and never written).
#include <cstddef>

namespace axp {

struct LoaderTableSpan {
    const void* begin = nullptr; // the whole pages of the table, inside it
    std::size_t bytes = 0;
};

// The whole pages of the main program's table of relocations with addends (DT_RELA), where
// that table lies in a segment that is not writable; empty otherwise.
LoaderTableSpan programRelocationPages();

// Releases those pages from the process's memory; returns how many bytes it released.
std::size_t releaseProgramRelocationPages();

} // namespace axp
