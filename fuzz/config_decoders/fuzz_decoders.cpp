// Smaller decoders of outside input in the configuration layer: the store's
// lookup answer and the cipher texts that answers carry (3DES phone numbers,
// AES forms).
#include "config/AxCryptionWidget.h"
#include "config/AxURLUtil.h"
#include "config/DES3Util.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)ax::AxURLUtil::parseStoreLookup(bytes);
    const QString text = QString::fromLatin1(bytes);
    (void)ax::AxCryptionWidget::tripleDES(text, ax::AxCryptionWidget::Decrypt, "0123456789abcdefghijklmn");
    (void)ax::DES3Util::AES128Decrypt(text, QStringLiteral("0123456789abcdef"));
    (void)ax::DES3Util::decryptAES128(text, QStringLiteral("key"));
    return 0;
}
