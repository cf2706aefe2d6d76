// The club's decoders of outside input: the club file (a downloaded "lorv_ane.xml")
// read into its sections, and a dataset read as a club verification answer (the lock
// table) and as the index rows of the club's information lists.
#include "config/AxLorvaneConfig.h"
#include "config/AxXmlNode.h"
#include "info/edition/AxInformationTitleContentCell.h"
#include "network/AxTablePacket.h"
#include "trade/session/AxExpUserInfoModels.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (auto root = ax::AxXmlNode::rootNodeWithData(bytes)) {
        const auto c = ax::AxLorvaneConfig::fromRoot(root.get());
        for (const QString& s : c->getServiceArray())
            (void)c->getItemArray(s);
        (void)c->getProtocalInfo();
        (void)c->getProductInfo(QStringLiteral("introduction"));
        (void)c->getCardInfo(QStringLiteral("feature"));
    }
    (void)ax::AxExpUserInfoModels::marketTypes(QString::fromUtf8(bytes));
    const ax::AxByteData body = ax::AxByteData::initWith(data, int(size));
    ax::AxTablePacket answer(ax::AxFromStream{}, body);
    ax::AxExpUserInfoModels club;
    (void)club.applyVerifyAnswer(answer, true);
    answer.beforeFirst();
    for (int i = 0; i < 1000 && answer.nextRow(); ++i)
        (void)ax::AxInformationTitleContentCellData::fromIndexRow(answer, QStringLiteral("无标题信息"));
    return 0;
}
