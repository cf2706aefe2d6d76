// Answers of the OTC-product channel whose dataset cannot be read are failures, however
// little of the JSON made it.
#include "network/AxOPWATradePacket.h"
#include "network/AxTablePacket.h"

#include <gtest/gtest.h>

namespace ax {
namespace {

QByteArray packedAnswer(const QString& json)
{
    AxTablePacket p(0, 0);
    p.appendRow(); // the answer's one row, which carries the object
    p.insertValue(json, QStringLiteral("json_result"));
    const std::unique_ptr<AxByteData> bytes = p.pack();
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), bytes->getDatalen());
}

TEST(OpwaAnswer, CutShortDatasetIsBrokenDataNotSuccess)
{
    const QByteArray good = packedAnswer(QStringLiteral("{\"error_no\":0,\"error_info\":\"\"}"));
    {
        AxOPWATradePacket ok(AxFromStream{}, AxByteData::initWith(good.constData(), int(good.size())));
        EXPECT_EQ(ok.getErrorNO(), 0);
    }
    for (int cut : {1, 8, int(good.size()) / 2}) {
        SCOPED_TRACE(cut);
        const QByteArray body = good.chopped(cut);
        AxOPWATradePacket broken(AxFromStream{}, AxByteData::initWith(body.constData(), int(body.size())));
        EXPECT_EQ(broken.getErrorNO(), AxTablePacket::kErrBrokenData);
        EXPECT_EQ(broken.getErrorInfo(), AxTablePacket::textBrokenData());
    }
}

} // namespace
} // namespace ax
