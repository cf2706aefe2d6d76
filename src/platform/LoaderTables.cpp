#include "platform/LoaderTables.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// One mapping of /proc/self/smaps: its range, whether it may be released, its resident bytes.
struct CleanMapping {
    std::uintptr_t begin = 0, end = 0;
    std::string path;
    bool candidate = false;     // from its header line: private, not writable, of a file
    // A page of its own: written (an anonymous copy) or swapped out. (A file's page written
    // through another mapping and not yet saved counts as dirty here, but it is the file's.)
    bool ownPages = false;
    bool locked = false;        // locked, or a device's range
    std::size_t residentKb = 0;
};

// The field "Name:   <n> kB" of a smaps line, or -1 when the line is another.
long smapsKb(const char* line, const char* name) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(line, name, n) != 0 || line[n] != ':') return -1;
    return std::strtol(line + n + 1, nullptr, 10);
}

bool cleanMappingReleasable(const CleanMapping& m) {
    return m.candidate && !m.ownPages && !m.locked && m.residentKb > 0;
}

std::vector<CleanMapping> readCleanMappings() {
    std::vector<CleanMapping> out;
    FILE* f = std::fopen("/proc/self/smaps", "re");
    if (!f) return out;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (getline(&line, &capacity, f) > 0) {
        unsigned long begin = 0, end = 0, inode = 0;
        char perms[8] = {};
        int pathAt = 0;
        // A header: "begin-end perms offset dev inode [path]" (no field's line reads as one).
        if (std::sscanf(line, "%lx-%lx %7s %*s %*s %lu %n", &begin, &end, perms, &inode, &pathAt) >= 4) {
            CleanMapping m;
            m.begin = begin;
            m.end = end;
            std::string path = line + pathAt;
            while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
            const bool deleted = path.size() > 10 && path.compare(path.size() - 10, 10, " (deleted)") == 0;
            m.path = path;
            m.candidate = std::strlen(perms) == 4 && perms[1] != 'w' && perms[3] == 'p' && inode != 0 &&
                          !path.empty() && path[0] == '/' && path.compare(0, 5, "/dev/") != 0 && !deleted;
            out.push_back(m);
            continue;
        }
        if (out.empty()) continue;
        CleanMapping& m = out.back();
        long kb;
        if ((kb = smapsKb(line, "Rss")) >= 0) m.residentKb = std::size_t(kb);
        else if ((kb = smapsKb(line, "Anonymous")) > 0) m.ownPages = true;
        else if ((kb = smapsKb(line, "Swap")) > 0) m.ownPages = true;
        else if (std::strncmp(line, "VmFlags:", 8) == 0) {
            // Locked (lo), or a device's pages (io, pf: not in any page cache).
            for (const char* flag : {" lo", " io", " pf"})
                for (const char* at = std::strstr(line, flag); at; at = std::strstr(at + 1, flag))
                    if (at[3] == ' ' || at[3] == '\n' || at[3] == '\0') m.locked = true;
        }
    }
    std::free(line);
    std::fclose(f);
    return out;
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

std::vector<CleanFileMapping> cleanFileMappings() {
    std::vector<CleanFileMapping> out;
#ifdef Q_OS_LINUX
    for (CleanMapping& m : readCleanMappings())
        if (cleanMappingReleasable(m)) out.push_back({m.begin, m.end, std::move(m.path), m.residentKb * 1024});
#endif
    return out;
}

ReleasedFilePages releaseFileMappings(const std::vector<CleanFileMapping>& mappings) {
    ReleasedFilePages released;
#ifdef Q_OS_LINUX
    std::vector<char> target(4096);
    for (const CleanFileMapping& m : mappings) {
        // The kernel names a link after each mapping of a file by its exact range: none, or
        // one to another file, and the range is no longer that mapping.
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/map_files/%lx-%lx", static_cast<unsigned long>(m.begin),
                      static_cast<unsigned long>(m.end));
        const ssize_t n = readlink(link, target.data(), target.size());
        if (n <= 0 || std::size_t(n) >= target.size() || m.path != std::string(target.data(), std::size_t(n)))
            continue;
        if (madvise(reinterpret_cast<void*>(m.begin), m.end - m.begin, MADV_DONTNEED) != 0) continue;
        ++released.mappings;
        released.bytes += m.residentBytes;
    }
#else
    (void)mappings;
#endif
    return released;
}

ReleasedFilePages releaseCleanFilePages() { return releaseFileMappings(cleanFileMappings()); }

} // namespace axp
