#include "platform/LoaderTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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

} // namespace
