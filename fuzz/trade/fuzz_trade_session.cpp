// Counter answers as the trade session reads them: every class of the login and account
// family walks all rows through its getters, the answer rule judges the body on an event,
// and the texts a counter sends (safety-type lists, identity kinds, mobile numbers,
// remembered-account lists) go through their readers.
#include "../FamilyWalk.h"
#include "network/AxNetEvent.h"
#include "network/AxTradeAnswer.h"
#include "trade/session/AxTradeLoginService.h"
#include "trade/session/AxTradeRememberedAccounts.h"
#include "trade/session/AxTradeSessionPackets.h"

#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return axfuzz::walkInput(tradeSessionPacketSpecs(), data, size, [&](const AxByteData& body) {
        for (int errorNo : {0, 716044}) {
            AxNetEvent e(103, 200, &body);
            e.setErrorNO(errorNo);
            (void)AxTradeAnswer::judge(e);
        }
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        (void)AxTradeLoginService::parseSafetyTypes(text);
        (void)AxTradeLoginService::editionSafetyTypeOf(text);
        AxTradeFetchSMSPwdModel view;
        view.setSKindID(text);
        view.setSMobileNo(text);
        (void)view.maskedMobileNo();
        (void)AxTradeRememberedAccounts::accountsOfList(text);
        (void)AxTradeRememberedAccounts::changeSaveAccountInfo(text, QStringLiteral("普通交易"), QStringLiteral("1001"), false);
    });
}
