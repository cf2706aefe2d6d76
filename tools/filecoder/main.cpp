// ax-filecoder: encodes or decodes a configuration file with the file coder, for
// the build (plain sources -> "<name>.encode" in the bundle) and for debugging.
//   ax-filecoder encode|decode --key <key file> <input> <output>
#include "config/AxFileCoder.h"
#include <QFile>
#include <cstdio>
#include <cstring>

namespace {
bool readAll(const char* path, QByteArray* out) {
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly)) return false;
    *out = f.readAll();
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: ax-filecoder encode|decode --key <key file> <input> <output>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 6 || std::strcmp(argv[2], "--key") != 0) return usage();
    const bool encode = std::strcmp(argv[1], "encode") == 0;
    if (!encode && std::strcmp(argv[1], "decode") != 0) return usage();
    QByteArray key, input;
    if (!readAll(argv[3], &key) || key.isEmpty()) {
        std::fprintf(stderr, "ax-filecoder: cannot read key file %s (or it is empty)\n", argv[3]);
        return 1;
    }
    if (!readAll(argv[4], &input)) {
        std::fprintf(stderr, "ax-filecoder: cannot read %s\n", argv[4]);
        return 1;
    }
    QByteArray output;
    if (encode) {
        output = ax::AxFileCoder::encode(input, key);
    } else {
        const auto decoded = ax::AxFileCoder::decode(input.trimmed(), key);
        if (!decoded) {
            std::fprintf(stderr, "ax-filecoder: %s is not a valid encoding for this key\n", argv[4]);
            return 1;
        }
        output = *decoded;
    }
    QFile out(QString::fromLocal8Bit(argv[5]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(output) != output.size()) {
        std::fprintf(stderr, "ax-filecoder: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}
