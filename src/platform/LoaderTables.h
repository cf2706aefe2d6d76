#pragma once
// Pages of files that only the start reads, given back once read. The program's dynamic
// relocation table is read once, by the loader, before main: every pointer of the program's
// vtables to a library's function is bound there (tens of thousands of entries, most of a
// MiB), and nothing reads the table again. Its pages stay mapped and resident all the same;
// releasing them gives that memory back (a page read again would come back from the file, as
// the table is read-only and never written). The same holds, once the start is over, for
// every clean mapping of a file (below). Linux only; elsewhere nothing is released.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// The start reads much that the running process does not read again: static initialisers,
// the code and tables of the settings' parsing and of the start-up sequence, the outlines of
// the glyphs the first pages drew (cached as pictures since). Those pages are clean copies of
// files: a mapping that is not writable and holds no page of its own (no page written, none
// swapped out) can be let go of whole, and a page read again comes back from the file (from
// the page cache) as it was. Writable mappings, mappings with a written page (relocated
// read-only ranges), shared and device mappings are kept.
//
// The process's map is read first (some 8 ms in the client: another thread may do it), then
// each mapping is released on the thread that calls the release, after checking that the same
// file is still mapped over the same range: a mapping let go of and its range taken by other
// memory meanwhile is left alone. (Call it where nothing else unmaps a file meanwhile, as the
// main thread, which owns the fonts and pictures, does not while it runs the release.)
struct CleanFileMapping {
    std::uintptr_t begin = 0, end = 0;
    std::string path;
    std::size_t residentBytes = 0;
};
std::vector<CleanFileMapping> cleanFileMappings();
struct ReleasedFilePages {
    std::size_t mappings = 0; // the mappings released
    std::size_t bytes = 0;    // their resident bytes when the map was read
};
ReleasedFilePages releaseFileMappings(const std::vector<CleanFileMapping>& mappings);
// Both at once, on the calling thread.
ReleasedFilePages releaseCleanFilePages();

} // namespace axp
