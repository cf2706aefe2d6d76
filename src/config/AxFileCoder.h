#pragma once
// The coder of the configuration files shipped as "<name>.encode": the key is
// interleaved into the data, the whole is masked with the key and written as
// Base64 over the coder's own code table. This is obfuscation of shipped files,
// not secrecy: the key ships beside them (bundle file "ax20120918.txt").
#include <QByteArray>
#include <optional>

namespace ax {

class AxFileCoder {
public:
    // 64 distinct characters; "=" pads. Shared by every encoder and decoder of
    // the system's encoded files (the build tool, the readers, the test peer).
    static const QByteArray& codeTable();
    // An empty key gives the data back unchanged.
    static QByteArray encode(const QByteArray& data, const QByteArray& key);
    // An empty key gives the text back unchanged; nothing when the text is not a
    // valid encoding (bad Base64, or fewer decoded bytes than the key).
    static std::optional<QByteArray> decode(const QByteArray& text, const QByteArray& key);
};

} // namespace ax
