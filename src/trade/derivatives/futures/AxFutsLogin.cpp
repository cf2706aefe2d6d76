// The futures login request (28017) that the trade login sends for trade type futures.
// No session exists yet, so the packet is filled from the form and the settings instead
// of the session stamp.
#include "trade/derivatives/futures/AxFutsLogin.h"

#include "config/AxConfigration.h"
#include "platform/Secret.h"
#include "trade/derivatives/futures/AxFutsTradePackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeLoginService.h"

namespace ax {

std::shared_ptr<AxTablePacket> buildFutsLoginPacket(const AxTradeLoginForm& f)
{
    auto p = std::make_shared<AxFutsLoginPacket>();
    const QVariant phone = AxConfigration::readConfigWithKey(QStringLiteral("user_telephone"));
    if (phone.isValid() && !phone.toString().isNull())
        p->setOpStation(phone.toString());
    p->setEntrustWay(AxTradeConfigration::entrustWayForType(AxTradeConfigration::kFutures));
    p->setAccountContent(f.account);
    // The packet keeps a copy of its own: the form's is wiped after the answer.
    p->setPassword(axp::ownedSecretCopy(f.password));
    p->setInputContent(f.inputContent);
    // The branch of the futures counter differs between brokers.
    const QString branch = configText("futures_branch_no").trimmed();
    p->setBranchNo(branch.isEmpty() ? QStringLiteral("1001") : branch);
    p->setBaseClientVer(configText("sys-clientver"));
    p->setMacAddr(QString());
    p->setBaseMobileUuid(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    const QString os = configText("terminal_os");
    p->setTerminalOS(os.isEmpty() ? QStringLiteral("MI;UUID") : os);
    if (const QString way = configText("terminal_way"); !way.isEmpty())
        p->insertValue(way, QStringLiteral("terminal_way"));
    return p;
}

namespace {
const bool registered = (AxTradeLoginService::setFuturesLoginBuilder(&buildFutsLoginPacket), true);
} // namespace

} // namespace ax
