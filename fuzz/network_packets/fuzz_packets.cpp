// Answer bodies through every packet class's getters: each family's decoder walks all
// rows; the address list parses its JSON columns; Base64 and AES read their text.
#include "MainFrame/packets/AxManagementPackets.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxAddressListDataPacket.h"
#include "network/AxBase64.h"
#include "network/AxQurnTokenAuthenPacket.h"
#include "network/AxSecretToolkit.h"
#include "network/AxServerTimePacket.h"

#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const AxByteData body = AxByteData::initWith(data, static_cast<int>(size));

    for (AxPacketFamilySpecs family : {qurnPacketSpecs(), managementPacketSpecs(),
                                       serverTimePacketSpecs(), tokenAuthenPacketSpecs(),
                                       addressListPacketSpecs()}) {
        for (const AxPacketSpec* spec : family) {
            auto packet = spec->decode(body);
            int rows = 0;
            do {
                for (const AxPacketColumnSpec& c : spec->answer)
                    (void)c.get(*packet);
                (void)packet->getRowData();
            } while (packet->nextRow() && ++rows < 64);
        }
    }

    auto addresses = AxAddressListDataPacket::initWithStream(body);
    for (int i = 0; i < addresses->getColumnCount() && i < 16; ++i)
        (void)addresses->getAddress(addresses->getColumnNameWithIndex(i));

    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)AxBase64::decodeBase64Data(raw);
    (void)AxSecretToolkit::decryptAES256(QString::fromLatin1(raw), QStringLiteral("fuzz-key"));
    return 0;
}
