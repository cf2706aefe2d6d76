#include "platform/LoaderTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Whether each page of a range is mapped in this process (the present bit of pagemap).
std::vector<bool> presentPages(const void* begin, std::size_t bytes) {
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<bool> out;
    FILE* f = std::fopen("/proc/self/pagemap", "rb");
    if (!f) return out;
    for (std::size_t at = 0; at < bytes; at += page) {
        const auto index = (reinterpret_cast<std::uintptr_t>(begin) + at) / page;
        std::uint64_t entry = 0;
        if (std::fseek(f, long(index * sizeof entry), SEEK_SET) != 0 || std::fread(&entry, sizeof entry, 1, f) != 1)
            break;
        out.push_back((entry >> 63) & 1);
    }
    std::fclose(f);
    return out;
}

std::size_t count(const std::vector<bool>& pages) {
    std::size_t n = 0;
    for (bool p : pages) n += p;
    return n;
}

TEST(LoaderTables, TheProgramsRelocationPagesAreReleasedAndReadAgainUnchanged) {
    const axp::LoaderTableSpan span = axp::programRelocationPages();
    ASSERT_GT(span.bytes, 0u) << "this test program has a relocation table of several pages";
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(span.begin) % page, 0u);
    EXPECT_EQ(span.bytes % page, 0u);

    // The table as the loader read it: every page mapped.
    const auto* bytes = static_cast<const unsigned char*>(span.begin);
    const std::vector<unsigned char> before(bytes, bytes + span.bytes);
    ASSERT_EQ(count(presentPages(span.begin, span.bytes)), span.bytes / page);

    EXPECT_EQ(axp::releaseProgramRelocationPages(), span.bytes);
    EXPECT_EQ(count(presentPages(span.begin, span.bytes)), 0u);

    // Read again, each page comes back from the file as it was.
    EXPECT_EQ(std::memcmp(before.data(), bytes, span.bytes), 0);
}

// A file of its own for one test's mappings, removed with it.
struct LoaderTablesMappedFile {
    static constexpr std::size_t kPages = 8;
    std::string path;
    std::vector<unsigned char> content;
    LoaderTablesMappedFile() {
        char name[] = "/tmp/ax-mapped-XXXXXX";
        const int fd = mkstemp(name);
        path = name;
        content.resize(kPages * std::size_t(sysconf(_SC_PAGESIZE)));
        for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<unsigned char>(i * 7 + 3);
        if (fd >= 0) {
            EXPECT_EQ(write(fd, content.data(), content.size()), ssize_t(content.size()));
            close(fd);
        }
    }
    ~LoaderTablesMappedFile() { unlink(path.c_str()); }
};

TEST(LoaderTables, OnlyCleanReadOnlyCopiesOfFilesAreReleasedAndEachReadsAsBefore) {
    // How each mapping is made and used before the release, and whether it is let go of.
    enum Use { ReadOnlyRead, WrittenThenReadOnly, WritableRead, SharedReadOnlyRead, Anonymous };
    const struct {
        const char* name;
        Use use;
        bool released;
    } cases[] = {
        {"a private read-only mapping of a file, read", ReadOnlyRead, true},
        {"a private mapping with a page written, then made read-only (as a relocated range)", WrittenThenReadOnly, false},
        {"a writable private mapping, only read", WritableRead, false},
        {"a shared read-only mapping", SharedReadOnlyRead, false},
        {"anonymous memory", Anonymous, false},
    };
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderTablesMappedFile file;
        const std::size_t bytes = file.content.size();
        const int fd = open(file.path.c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        const bool writable = c.use == WritableRead || c.use == WrittenThenReadOnly || c.use == Anonymous;
        const int prot = writable ? PROT_READ | PROT_WRITE : PROT_READ;
        const int flags = c.use == SharedReadOnlyRead ? MAP_SHARED
                          : c.use == Anonymous    ? MAP_PRIVATE | MAP_ANONYMOUS
                                                  : MAP_PRIVATE;
        void* at = mmap(nullptr, bytes, prot, flags, c.use == Anonymous ? -1 : fd, 0);
        close(fd);
        ASSERT_NE(at, MAP_FAILED);
        auto* p = static_cast<unsigned char*>(at);
        std::vector<unsigned char> expected = file.content;
        if (c.use == Anonymous) {
            std::memcpy(p, expected.data(), bytes);
        } else if (c.use == WrittenThenReadOnly) {
            p[page + 5] = expected[page + 5] = 0xEE;
            ASSERT_EQ(mprotect(at, bytes, PROT_READ), 0);
        }
        unsigned sum = 0;
        for (std::size_t i = 0; i < bytes; i += page) sum += p[i];
        EXPECT_GT(sum, 0u);
        ASSERT_EQ(count(presentPages(at, bytes)), LoaderTablesMappedFile::kPages);

        const axp::ReleasedFilePages released = axp::releaseCleanFilePages();
        EXPECT_EQ(count(presentPages(at, bytes)), c.released ? 0u : LoaderTablesMappedFile::kPages);
        if (c.released) {
            EXPECT_GE(released.mappings, 1u);
            EXPECT_GE(released.bytes, bytes);
        }
        // Whether let go of or not, every page reads as it was.
        EXPECT_EQ(std::memcmp(p, expected.data(), bytes), 0);
        munmap(at, bytes);
    }
}

TEST(LoaderTables, AMappingWhoseRangeWasTakenByOtherMemorySinceTheMapWasReadIsLeftAlone) {
    // The map read while the file was mapped; then, before the release, the file unmapped and
    // its range written as other memory.
    LoaderTablesMappedFile file;
    const std::size_t bytes = file.content.size();
    const int fd = open(file.path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* at = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    ASSERT_NE(at, MAP_FAILED);
    volatile unsigned char first = *static_cast<unsigned char*>(at);
    (void)first;
    std::vector<axp::CleanFileMapping> mappings = axp::cleanFileMappings();
    const auto listed = std::find_if(mappings.begin(), mappings.end(),
                                     [&](const axp::CleanFileMapping& m) { return m.path == file.path; });
    ASSERT_NE(listed, mappings.end()) << "the file's mapping is listed as clean";
    EXPECT_EQ(listed->begin, reinterpret_cast<std::uintptr_t>(at));

    ASSERT_EQ(munmap(at, bytes), 0);
    void* other = mmap(at, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    ASSERT_EQ(other, at);
    std::memset(other, 0x5A, bytes);
    const std::vector<unsigned char> written(bytes, 0x5A);

    const std::vector<axp::CleanFileMapping> only{*listed};
    EXPECT_EQ(axp::releaseFileMappings(only).mappings, 0u);
    EXPECT_EQ(std::memcmp(other, written.data(), bytes), 0) << "the other memory keeps what was written";
    munmap(other, bytes);

    // The same file mapped again over another range is not that mapping either; listed anew, it is.
    const int again = open(file.path.c_str(), O_RDONLY);
    void* elsewhere = mmap(nullptr, bytes + std::size_t(sysconf(_SC_PAGESIZE)), PROT_READ, MAP_PRIVATE, again, 0);
    close(again);
    ASSERT_NE(elsewhere, MAP_FAILED);
    first = *static_cast<unsigned char*>(elsewhere);
    EXPECT_EQ(axp::releaseFileMappings(only).mappings, 0u);
    EXPECT_GE(count(presentPages(elsewhere, bytes)), 1u);
    EXPECT_GE(axp::releaseFileMappings(axp::cleanFileMappings()).mappings, 1u);
    EXPECT_EQ(count(presentPages(elsewhere, bytes)), 0u);
    munmap(elsewhere, bytes + std::size_t(sysconf(_SC_PAGESIZE)));
}

} // namespace
