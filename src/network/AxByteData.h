#pragma once
// The byte buffer in which message payloads, dataset bodies and quote records are
// built and read. One cursor serves reading and writing; reads never go past the
// used bytes, whatever the cursor says.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace ax {

class AxByteData {
public:
    // The largest capacity a buffer takes; writes that would pass it write nothing.
    static constexpr int kMaxCapacity = 0x7FFFFFF0;

    // init: empty, 256 zeroed bytes of capacity.
    AxByteData();
    // initWithSize: empty, capacity n (zeroed); n < 0 counts as 0.
    static AxByteData initWithSize(int n);
    // initWith:Length: a copy of n bytes, cursor at the start; null or n <= 0 gives an
    // empty buffer.
    static AxByteData initWith(const void* bytes, int n);
    // A read-only view of n bytes that `keeper` keeps alive (a received frame's copy):
    // used length and capacity n, cursor at the start. Nothing is copied until the buffer
    // is changed or its bytes are asked for to change them; then it takes a copy of its
    // own. n <= 0 gives an empty buffer (as initWith).
    static AxByteData viewOf(std::shared_ptr<const void> keeper, const std::uint8_t* bytes, int n);
    // The bytes of a view with their keeper (null for a buffer that owns its bytes): a
    // reader that keeps them shares them instead of copying.
    std::shared_ptr<const std::uint8_t> sharedBytes() const
    {
        return keeper_ ? std::shared_ptr<const std::uint8_t>(keeper_, pBytes) : nullptr;
    }
    // initWithByteObj: copy of the bytes, capacity and used length; cursor at the start.
    AxByteData(const AxByteData& other);
    AxByteData& operator=(const AxByteData& other);
    AxByteData(AxByteData&& other) noexcept;
    AxByteData& operator=(AxByteData&& other) noexcept;
    ~AxByteData();

    int size() const { return iLength; }            // capacity
    int getDatalen() const { return iDatalength; }  // used length
    // Sets the used length (clamped to 0..kMaxCapacity), growing the capacity when needed.
    void setDatalen(int n);
    void addDatalen(int n);

    // The mutable accessors take a copy of a view's bytes first.
    std::uint8_t* data()
    {
        if (keeper_)
            own();
        return pBytes;
    }
    const std::uint8_t* data() const { return pBytes; }
    std::uint8_t* getOffset()
    {
        if (keeper_)
            own();
        return pBytes + iOffset;
    }
    const std::uint8_t* getOffset() const { return pBytes + iOffset; }
    int getReadCount() const { return iOffset; }
    // Used length minus the cursor; 0 when the cursor stands beyond the used bytes.
    int getUReadCount() const { return iOffset < iDatalength ? iDatalength - iOffset : 0; }
    // Moves the cursor by n (never before the start); moving past the capacity grows it.
    void MoveOffset(int n);
    void seek() { iOffset = 0; }
    // Zeroes the used bytes; used length 0, cursor at the start; capacity kept.
    void clear();

    // Writes n bytes at the cursor, advancing cursor and used length; returns n, or 0
    // for null / n <= 0 / beyond kMaxCapacity.
    int write(const void* bytes, int n);
    // Appends n bytes after the used bytes without moving the cursor; returns n (0 as write).
    int append(const void* bytes, int n);
    void addEqual();  // one '=' byte, as write
    void addSplit();  // one 0x00 byte, as write

    // Copies up to n bytes from the cursor and advances it; returns the count copied.
    int read(void* dest, int n);
    int readWithoutOffset(void* dest, int n) const;

    // Fixed-width reads at the cursor, cursor unchanged; 0 when fewer bytes remain.
    std::int32_t byteArrayToInt() const;     // big-endian 32-bit
    std::int32_t byteArrayToIntEx() const;   // little-endian 32-bit
    std::int16_t byteArrayToShortEx() const; // little-endian 16-bit
    // Bytes cursor+0 .. cursor+n little-endian (byte n most significant), low 64 bits.
    // Bytes past the eighth cannot change the result and are not read, so both n = 7
    // and n = 8 read an 8-byte value; 0 when the bytes that count are not all there.
    std::int64_t byteArrayToLongEx(int n) const;
    static short byteToShort(std::uint8_t b) { return static_cast<short>(b); }
    static int byteToInt(std::uint8_t b) { return static_cast<int>(b); }

    // Little-endian typed reads for record decoders: reads sizeof(T) bytes at the
    // cursor and advances it; false (nothing read, cursor kept) when fewer remain.
    template <typename T>
    bool readValue(T& out)
    {
        static_assert(std::is_arithmetic_v<T>, "arithmetic values only");
        if (getUReadCount() < static_cast<int>(sizeof(T)))
            return false;
        std::memcpy(&out, pBytes + iOffset, sizeof(T)); // host order is little-endian
        iOffset += static_cast<int>(sizeof(T));
        return true;
    }
    // Little-endian typed write at the cursor (as write).
    template <typename T>
    int writeValue(T v)
    {
        static_assert(std::is_arithmetic_v<T>, "arithmetic values only");
        return write(&v, static_cast<int>(sizeof(T)));
    }

    // The used bytes.
    std::span<const std::uint8_t> bytes() const
    {
        return {pBytes, static_cast<std::size_t>(iDatalength)};
    }
    // The used bytes after the cursor.
    std::span<const std::uint8_t> unreadBytes() const
    {
        return {pBytes + iOffset, static_cast<std::size_t>(getUReadCount())};
    }
    // Drops the bytes before the cursor (receive buffers): the cursor moves to 0.
    void discardRead();

private:
    explicit AxByteData(int capacity);
    // Makes the capacity at least n; false when n is beyond kMaxCapacity.
    bool ensureCapacity(std::int64_t n);
    // A view's bytes copied into storage of its own (capacity kept).
    void own();

    std::unique_ptr<std::uint8_t[]> storage;
    // Set for a view: pBytes points into bytes this keeps alive, never written.
    std::shared_ptr<const void> keeper_;
    std::uint8_t* pBytes = nullptr;   // storage.get()
    int iAllocated = 0;   // bytes really allocated; grows geometrically under iLength
    int iLength = 0;      // capacity as reported: grows to exactly what a write needs
    int iDatalength = 0;
    int iOffset = 0;
};

} // namespace ax
