#include "quote/selfstock/AxSelfStockSync.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "platform/NumberText.h"
#include "quote/selfstock/AxNumberTextUtil.h"
#include "quote/selfstock/AxSelfStockStore.h"

namespace ax {

namespace {

QString deviceId() { return AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString(); }

} // namespace

QString AxSelfStockSync::registeredTelephone()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("user_telephone")).toString();
}

QString AxSelfStockSync::tableCustomerNumber()
{
    const QString tel = registeredTelephone();
    return tel.size() == 11 ? tel : deviceId();
}

std::optional<QString> AxSelfStockSync::pageCustomerNumber(bool tradeLoggedIn, const QString& sessionTelephone)
{
    if (tradeLoggedIn)
        return sessionTelephone;
    const QString id = deviceId();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

std::shared_ptr<AxOptionalStockUpload> AxSelfStockSync::makeUpload(const QString& customer)
{
    auto p = std::make_shared<AxOptionalStockUpload>();
    p->setCustomerNO(customer);
    for (const AxCodeInfo& c : AxSelfStockStore::myStocks())
        p->addStockCode(c.getCode(), decimalText(c.getCodeType()));
    return p;
}

std::shared_ptr<AxOptionalStockDown> AxSelfStockSync::makeDownload(const QString& customer)
{
    auto p = std::make_shared<AxOptionalStockDown>();
    p->setCustomerNO(customer);
    return p;
}

bool AxSelfStockSync::isUploadSuccess(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body)
        return false;
    AxOptionalStockUpload answer(AxFromStream{}, *body);
    return !answer.isBrokenAnswer() && answer.getErrorNO() == 0;
}

std::optional<QList<AxCodeInfo>> AxSelfStockSync::readDownload(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body)
        return std::nullopt;
    AxOptionalStockDown answer(AxFromStream{}, *body);
    if (answer.isBrokenAnswer() || answer.getErrorNO() != 0)
        return std::nullopt;
    QList<AxCodeInfo> list;
    const int rows = answer.getRowCount();
    for (int n = 1; n < rows; ++n) {
        answer.locateRow(n);
        const QString code = answer.getCode().value_or(QString());
        const std::int64_t type = axp::leadingInteger(answer.getExchangeType().value_or(QString()));
        list.append(AxCodeInfo(code, static_cast<std::int16_t>(static_cast<std::uint16_t>(type & 0xFFFF))));
    }
    return list;
}

} // namespace ax
