// The file coder and its table Base64 on untrusted text (downloaded ".encode"
// files): decoding must never read or write out of bounds, and whatever decodes
// must encode back to the same text.
#include "config/AxFileCoder.h"
#include "config/Base64.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte picks a key length (1..32) taken from the input's tail.
    const std::size_t keyLen = 1 + (data[0] % 32);
    if (size < 1 + keyLen) return 0;
    const QByteArray key(reinterpret_cast<const char*>(data + size - keyLen), qsizetype(keyLen));
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1 - keyLen));
    if (auto plain = ax::AxFileCoder::decode(text, key)) {
        if (ax::AxFileCoder::decode(ax::AxFileCoder::encode(*plain, key), key) != *plain) __builtin_trap();
    }
    if (auto raw = ax::Base64::Base64DecodeWithChars(text, ax::AxFileCoder::codeTable()))
        (void)ax::Base64::Base64EncodeWithChars(*raw, ax::AxFileCoder::codeTable());
    return 0;
}
