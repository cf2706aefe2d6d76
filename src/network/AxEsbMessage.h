#pragma once
// The tag=value message carried in every frame: text, text-list and raw entries keyed
// by decimal tag names, the mobile-reserved key/value block (tag "69") and the
// inflation of compressed answer bodies (tag "8").
#include "network/AxByteData.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ax {

// Platform string-encoding numbers used on the wire.
using AxCharSet = std::uint64_t;
inline constexpr AxCharSet kAxCharSetASCII = 1;
inline constexpr AxCharSet kAxCharSetUTF8 = 4;

// Ordered text map used for key/value blocks (written in this order).
using AxStringMap = std::map<QString, QString>;

class AxEsbMessage {
public:
    // Hard limit of an inflated body; a larger one is broken data.
    static constexpr std::int64_t kMaxInflatedBody = 32LL * 1024 * 1024;

    enum class DecodeStatus {
        Ok,
        Truncated,        // a raw/array entry announces more than the payload holds
        BadLength,        // a raw/array length or count that is not a number or is negative
        InflateFailed,    // the compressed body is not a valid zlib stream
        InflateTooLarge,  // the inflated body would pass kMaxInflatedBody
    };

    AxEsbMessage() = default;
    AxEsbMessage(const AxEsbMessage&) = default;
    AxEsbMessage& operator=(const AxEsbMessage&) = default;
    AxEsbMessage(AxEsbMessage&&) noexcept = default;
    AxEsbMessage& operator=(AxEsbMessage&&) noexcept = default;

    // Text tag, kind 'S'; nullopt removes the text of that name.
    void setStringTag(const QString& name, const std::optional<QString>& value);
    std::optional<QString> getStringTag(const QString& name) const;
    // Decimal text ("%d"), kind 'I'.
    void setIntegerTag(const QString& name, int value);
    // 0 when absent or not a number.
    int getIntegerTag(const QString& name) const;
    // Text with six decimals ("%f"), kind 'S'.
    void setFloatTag(const QString& name, float value);
    float getFloatTag(const QString& name) const;
    // Text list, kind 'A'.
    void setArrayTag(const QString& name, const QStringList& value);
    // Raw value, kind 'R'; a null pointer is ignored. The message keeps a copy.
    void setRawDataTag(const QString& name, const AxByteData* value);
    void setRawDataTag(const QString& name, AxByteData&& value);
    // The stored buffer (owned by the message; a received one shares the frame's bytes
    // until it is changed), or null.
    AxByteData* getRawDataTag(const QString& name);
    const AxByteData* getRawDataTag(const QString& name) const;
    // 'I', 'S', 'R', 'A', or 0 for a name that is not set.
    char getTagType(const QString& name) const;

    // Appends the message in wire layout: texts, then arrays, then raw entries; names
    // reading as 101..198 or negative are never written.
    void pack(AxByteData& out, AxCharSet charSet) const;
    void packStringTags(AxByteData& out, AxCharSet charSet) const;
    void packStringArrayTags(AxByteData& out, AxCharSet charSet) const;
    void packByteArrayTags(AxByteData& out, AxCharSet charSet) const;

    // Decodes a payload (all used bytes of `in`), then tag "69" and, when tag "43" >= 1,
    // the body. False for a null buffer or broken data (see decodeStatus()); entries
    // decoded before the fault stay.
    bool unpack(const AxByteData* in, AxCharSet charSet);
    bool unpack(std::span<const std::uint8_t> payload, AxCharSet charSet);
    // The same, decoded into the maps whatever the message: the reference the flat
    // decoding of a received message is checked against.
    bool unpackIntoMapsOnly(std::span<const std::uint8_t> payload, AxCharSet charSet);
    DecodeStatus decodeStatus() const { return status_; }

    // Splits tag "69" into the mobile-reserved pairs (each pair at its first "="; a key
    // seen again takes its last value; pairs read before stay).
    void resolveMobileReserved();
    // Inflates tag "8" in place; false (tag "8" removed) on broken or oversized data.
    bool unzipMessageBody();
    // The mobile-reserved pair of that key, or nullopt.
    std::optional<QString> mobileReservedValue(const QString& key) const;
    // Every mobile-reserved pair (a copy).
    AxStringMap mobileReservedDict() const;

    // Every text (a copy, built from the received texts where they are kept flat).
    std::map<QString, QString> dicStringTags() const;
    const std::map<QString, QStringList>& dicArrayTags() const { return dicArrayTags_; }
    // Every raw entry (a copy).
    std::map<QString, AxByteData> dicRawDataTags() const;

    // Every const member only reads: two threads may read one message at once (a change
    // needs the message to itself).

private:
    // A received message keeps one copy of its payload (frame_) and its texts flat: one
    // entry each, places in that copy, sorted by name, one per name; they move into the
    // maps only when something changes the message. Only plain messages are kept so
    // (ASCII texts, no array, no name both a text and a raw entry); any other is decoded
    // into the maps. The mobile-reserved pairs of an ASCII block received in the payload
    // are kept the same way, after the texts; any other in mobileReservedDict_. Its raw
    // entries are views of that copy in rawFlat_ (see there).
    struct FlatText {
        std::uint32_t name;
        std::uint32_t nameLength;
        std::uint32_t value;
        std::uint32_t valueLength;
    };
    // False, with nothing kept, for a message that is not plain.
    bool unpackFlat(std::span<const std::uint8_t> payload, AxCharSet charSet);
    void unpackIntoMaps(std::span<const std::uint8_t> payload, AxCharSet charSet);
    // Tag "69" and the body, once the entries are in.
    bool decodeRest();
    // Sorts entries [from, end) by name, keeping the last of each name.
    static void sortKeepingLast(std::vector<FlatText>& entries, std::size_t from, const std::uint8_t* bytes);
    static const FlatText* findIn(std::span<const FlatText> entries, const std::uint8_t* bytes,
                                  const QString& name);
    const std::uint8_t* flatBytes() const { return frame_.get(); }
    std::span<const FlatText> flatTexts() const { return {flat_.data(), textCount_}; }
    std::span<const FlatText> flatReserved() const
    {
        return std::span<const FlatText>(flat_).subspan(textCount_);
    }
    const FlatText* findFlat(const QString& name) const { return findIn(flatTexts(), flatBytes(), name); }
    // The received raw entry of that name in rawFlat_, or null.
    const AxByteData* findRawFlat(const QString& name) const;
    // Moves flat texts into the maps (received raw entries take their kind 'R').
    void materialise();
    // Moves flat mobile-reserved pairs into mobileReservedDict_.
    void materialiseReserved();

    std::map<QString, QString> dicStringTags_;
    std::map<QString, QStringList> dicArrayTags_;
    // Raw entries: the received ones (sorted by name, one a name) in rawFlat_, the others
    // in dicRawDataTags_; a name is in one of them only. rawFlat_ is filled while a
    // payload is decoded and never grows or shrinks after: a received entry set again
    // is changed in its place, so a pointer handed out stays valid.
    struct RawEntry {
        QString name;
        AxByteData value;
        bool present = true; // false once removed (unzipMessageBody's failure)
    };
    RawEntry* rawFlatEntry(const QString& name);
    void eraseRaw(const QString& name);
    std::vector<RawEntry> rawFlat_;
    std::map<QString, AxByteData> dicRawDataTags_;
    // Kind of every tag set in memory; texts decoded from the wire have no entry here
    // unless a tag of the same name had one before (they read 'S'). A flat message's
    // raw entries get theirs when it is materialised.
    std::map<QString, char> dicMap2Type_;
    // The flat texts (textCount_ of them, none unless isFlat_), then the flat pairs.
    std::vector<FlatText> flat_;
    // The received payload's copy: the bytes of the flat entries and raw views.
    std::shared_ptr<const std::uint8_t[]> frame_;
    std::size_t frameLength_ = 0;
    std::size_t textCount_ = 0;
    bool isFlat_ = false;
    AxStringMap mobileReservedDict_;
    DecodeStatus status_ = DecodeStatus::Ok;
};

} // namespace ax
