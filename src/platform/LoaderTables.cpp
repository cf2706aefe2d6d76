#include "platform/LoaderTables.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace axp {

#ifdef Q_OS_LINUX
namespace {

struct ProgramTable {
    std::uintptr_t begin = 0, end = 0;
    bool found = false;
};

int findProgramTable(struct dl_phdr_info* info, size_t, void* data) {
    // The first object the loader lists is the main program.
    auto* out = static_cast<ProgramTable*>(data);
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    if (!dynamic) return 1;
    std::uintptr_t rela = 0, size = 0;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
        // The loader has made DT_RELA an address in place; the size is a size.
        if (d->d_tag == DT_RELA) rela = d->d_un.d_ptr;
        if (d->d_tag == DT_RELASZ) size = d->d_un.d_val;
    }
    if (!rela || !size) return 1;
    if (rela < info->dlpi_addr) rela += info->dlpi_addr; // not relocated by this loader
    // Only a table in a read-only loaded segment: its pages were never written.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        const std::uintptr_t s = info->dlpi_addr + p.p_vaddr;
        if (p.p_type == PT_LOAD && rela >= s && rela + size <= s + p.p_filesz) {
            if (p.p_flags & PF_W) return 1;
            out->begin = rela;
            out->end = rela + size;
            out->found = true;
        }
    }
    // A read-only relocated range (RELRO) may not share a page with the table either.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_GNU_RELRO || !out->found) continue;
        const std::uintptr_t s = info->dlpi_addr + p.p_vaddr;
        if (s < out->end && out->begin < s + p.p_memsz) out->found = false;
    }
    return 1;
}

} // namespace
#endif

LoaderTableSpan programRelocationPages() {
#ifdef Q_OS_LINUX
    ProgramTable table;
    dl_iterate_phdr(&findProgramTable, &table);
    if (!table.found) return {};
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Whole pages inside the table: the pages at its ends hold other sections too.
    const std::uintptr_t begin = (table.begin + page - 1) & ~(page - 1);
    const std::uintptr_t end = table.end & ~(page - 1);
    if (end <= begin) return {};
    return {reinterpret_cast<const void*>(begin), std::size_t(end - begin)};
#else
    return {};
#endif
}

std::size_t releaseProgramRelocationPages() {
#ifdef Q_OS_LINUX
    const LoaderTableSpan span = programRelocationPages();
    if (!span.bytes) return 0;
    if (madvise(const_cast<void*>(span.begin), span.bytes, MADV_DONTNEED) != 0) return 0;
    return span.bytes;
#else
    return 0;
#endif
}

} // namespace axp
