#pragma once
// Text conversion of wire entries in a string-encoding number, with a fast path for
// pure ASCII (which reads the same in every encoding the wire uses).
#include "network/AxByteData.h"
#include "network/AxEsbMessage.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace ax::wire {

// Nothing when the bytes are not valid in `charSet`.
std::optional<QString> decodeText(const std::uint8_t* p, std::int64_t n, AxCharSet charSet);
// The same text, shared instead of built for what recurs in every message: decimal
// numbers 0..999 (tag names, small values) and, per thread, recently seen ASCII texts
// of up to 32 bytes (column names, the session token). Same result as decodeText.
std::optional<QString> decodeSharedText(const std::uint8_t* p, std::int64_t n, AxCharSet charSet);
// Appends the encoded text at the buffer's cursor; false (nothing written) when the
// text cannot be represented in `charSet`.
bool writeText(AxByteData& out, const QString& text, AxCharSet charSet);
// Appends decimal text of an integer.
void writeDecimal(AxByteData& out, std::int64_t v);
// Puts a buffer back as it was before an entry that could not be written whole.
class Rollback {
public:
    explicit Rollback(AxByteData& b) : out_(b), len_(b.getDatalen()), off_(b.getReadCount()) {}
    void undo()
    {
        out_.setDatalen(len_);
        out_.seek();
        out_.MoveOffset(off_);
    }

private:
    AxByteData& out_;
    int len_;
    int off_;
};

// True for names that read as an integer 101..198 or below 0: never written.
bool isReservedTagName(const QString& name);

} // namespace ax::wire
