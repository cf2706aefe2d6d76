#include "network/AxByteData.h"

#include <algorithm>

namespace ax {

namespace {
constexpr int kDefaultCapacity = 256;

int clampLength(std::int64_t n)
{
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, AxByteData::kMaxCapacity));
}
} // namespace

AxByteData::AxByteData() : AxByteData(kDefaultCapacity) {}

AxByteData::AxByteData(int capacity)
{
    capacity = std::clamp(capacity, 0, kMaxCapacity);
    if (capacity > 0) {
        storage = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity));
        pBytes = storage.get();
    }
    iAllocated = capacity;
    iLength = capacity;
}

AxByteData AxByteData::initWithSize(int n)
{
    return AxByteData(n);
}

AxByteData AxByteData::initWith(const void* bytes, int n)
{
    if (!bytes || n <= 0)
        return AxByteData();
    // Every byte is overwritten at once: no zeroing first.
    AxByteData b(0);
    const int length = std::min(n, kMaxCapacity);
    b.storage = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(length));
    b.pBytes = b.storage.get();
    b.iAllocated = b.iLength = length;
    std::memcpy(b.pBytes, bytes, static_cast<std::size_t>(b.iLength));
    b.iDatalength = b.iLength;
    return b;
}

AxByteData AxByteData::viewOf(std::shared_ptr<const void> keeper, const std::uint8_t* bytes, int n)
{
    if (!keeper || !bytes || n <= 0)
        return initWith(bytes, n);
    AxByteData b(0);
    b.keeper_ = std::move(keeper);
    b.pBytes = const_cast<std::uint8_t*>(bytes); // read only while keeper_ is set
    b.iAllocated = b.iLength = b.iDatalength = std::min(n, kMaxCapacity);
    return b;
}

void AxByteData::own()
{
    if (!keeper_)
        return;
    auto fresh = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(std::max(iLength, 1)));
    if (iLength > 0)
        std::memcpy(fresh.get(), pBytes, static_cast<std::size_t>(iLength));
    storage = std::move(fresh);
    pBytes = storage.get();
    iAllocated = iLength;
    keeper_.reset();
}

AxByteData::AxByteData(const AxByteData& other) : AxByteData(0)
{
    // The data copied, the rest of the room zero (as a fresh buffer has it): no
    // zeroing of what is overwritten at once.
    const int capacity = std::clamp(other.iLength, 0, kMaxCapacity);
    if (capacity > 0) {
        storage = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(capacity));
        pBytes = storage.get();
        const int data = std::clamp(other.iDatalength, 0, capacity);
        if (data > 0)
            std::memcpy(pBytes, other.pBytes, static_cast<std::size_t>(data));
        std::memset(pBytes + data, 0, static_cast<std::size_t>(capacity - data));
    }
    iAllocated = capacity;
    iLength = capacity;
    iDatalength = other.iDatalength;
}

AxByteData& AxByteData::operator=(const AxByteData& other)
{
    if (this != &other) {
        AxByteData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

AxByteData::AxByteData(AxByteData&& other) noexcept
    : storage(std::move(other.storage)), keeper_(std::move(other.keeper_)), pBytes(other.pBytes),
      iAllocated(other.iAllocated),
      iLength(other.iLength), iDatalength(other.iDatalength), iOffset(other.iOffset)
{
    other.pBytes = nullptr;
    other.iAllocated = other.iLength = other.iDatalength = other.iOffset = 0;
}

AxByteData& AxByteData::operator=(AxByteData&& other) noexcept
{
    if (this != &other) {
        storage = std::move(other.storage);
        keeper_ = std::move(other.keeper_);
        pBytes = other.pBytes;
        iAllocated = other.iAllocated;
        iLength = other.iLength;
        iDatalength = other.iDatalength;
        iOffset = other.iOffset;
        other.pBytes = nullptr;
        other.iAllocated = other.iLength = other.iDatalength = other.iOffset = 0;
    }
    return *this;
}

AxByteData::~AxByteData() = default;

bool AxByteData::ensureCapacity(std::int64_t n)
{
    if (n < 0 || n > kMaxCapacity)
        return false;
    own();
    if (n <= iLength)
        return true;
    if (n > iAllocated) {
        // The reported capacity grows to exactly what is asked; the storage below it
        // grows geometrically so that appending in small pieces stays linear.
        std::int64_t grown = std::max<std::int64_t>(n, std::int64_t(iAllocated) * 2);
        grown = std::min<std::int64_t>(grown, kMaxCapacity);
        auto fresh = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(grown));
        if (iLength > 0)
            std::memcpy(fresh.get(), pBytes, static_cast<std::size_t>(iLength));
        storage = std::move(fresh);
        pBytes = storage.get();
        iAllocated = static_cast<int>(grown);
    }
    iLength = static_cast<int>(n);
    return true;
}

void AxByteData::setDatalen(int n)
{
    n = std::clamp(n, 0, kMaxCapacity);
    ensureCapacity(n);
    iDatalength = n;
}

void AxByteData::addDatalen(int n)
{
    setDatalen(clampLength(std::int64_t(iDatalength) + n));
}

void AxByteData::MoveOffset(int n)
{
    std::int64_t target = std::int64_t(iOffset) + n;
    if (target < 0)
        target = 0;
    if (target > iLength && !ensureCapacity(target))
        target = iLength;
    iOffset = static_cast<int>(target);
}

void AxByteData::clear()
{
    own();
    if (iDatalength > 0)
        std::memset(pBytes, 0, static_cast<std::size_t>(iDatalength));
    iDatalength = 0;
    iOffset = 0;
}

int AxByteData::write(const void* bytes, int n)
{
    if (!bytes || n <= 0)
        return 0;
    const std::int64_t end = std::int64_t(iOffset) + n;
    const std::int64_t used = std::int64_t(iDatalength) + n;
    if (!ensureCapacity(std::max(end, used)))
        return 0;
    std::memmove(pBytes + iOffset, bytes, static_cast<std::size_t>(n));
    iOffset += n;
    iDatalength += n;
    return n;
}

int AxByteData::append(const void* bytes, int n)
{
    if (!bytes || n <= 0)
        return 0;
    if (!ensureCapacity(std::int64_t(iDatalength) + n))
        return 0;
    std::memmove(pBytes + iDatalength, bytes, static_cast<std::size_t>(n));
    iDatalength += n;
    return n;
}

void AxByteData::addEqual()
{
    const std::uint8_t b = 0x3D;
    write(&b, 1);
}

void AxByteData::addSplit()
{
    const std::uint8_t b = 0x00;
    write(&b, 1);
}

int AxByteData::read(void* dest, int n)
{
    const int c = readWithoutOffset(dest, n);
    iOffset += c;
    return c;
}

int AxByteData::readWithoutOffset(void* dest, int n) const
{
    if (!dest || n <= 0)
        return 0;
    const int c = std::min(n, getUReadCount());
    if (c > 0)
        std::memcpy(dest, pBytes + iOffset, static_cast<std::size_t>(c));
    return c;
}

std::int32_t AxByteData::byteArrayToInt() const
{
    if (getUReadCount() < 4)
        return 0;
    const std::uint8_t* p = pBytes + iOffset;
    return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}

std::int32_t AxByteData::byteArrayToIntEx() const
{
    if (getUReadCount() < 4)
        return 0;
    const std::uint8_t* p = pBytes + iOffset;
    return static_cast<std::int32_t>((std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) |
                                     (std::uint32_t(p[1]) << 8) | std::uint32_t(p[0]));
}

std::int16_t AxByteData::byteArrayToShortEx() const
{
    if (getUReadCount() < 2)
        return 0;
    const std::uint8_t* p = pBytes + iOffset;
    return static_cast<std::int16_t>((std::uint16_t(p[1]) << 8) | std::uint16_t(p[0]));
}

std::int64_t AxByteData::byteArrayToLongEx(int n) const
{
    if (n < 0)
        return 0;
    const int width = std::min(n + 1, 8);
    if (getUReadCount() < width)
        return 0;
    const std::uint8_t* p = pBytes + iOffset;
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

void AxByteData::discardRead()
{
    if (iOffset <= 0)
        return;
    own();
    const int keep = getUReadCount();
    if (keep > 0)
        std::memmove(pBytes, pBytes + iOffset, static_cast<std::size_t>(keep));
    const int vacated = iDatalength - keep;
    if (vacated > 0)
        std::memset(pBytes + keep, 0, static_cast<std::size_t>(vacated));
    iDatalength = keep;
    iOffset = 0;
}

} // namespace ax
