#include "quote/selfstock/AxSelfStockSync.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "quote/selfstock/AxNumberTextUtil.h"
#include "quote/selfstock/AxSelfStockStore.h"

namespace ax {

namespace {

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

QString deviceId() { return AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString(); }

QString registeredTelephone()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("user_telephone")).toString();
}

} // namespace

std::optional<QString> AxSelfStockSync::tableCustomerNumber()
{
    const QString tel = registeredTelephone();
    return nonEmpty(tel.size() == 11 ? tel : deviceId());
}

std::optional<QString> AxSelfStockSync::pageCustomerNumber()
{
    if (const AxTradeSessionHooks* session = AxTradeSessionHooks::installed(); session && session->loginstatus())
        if (auto tel = nonEmpty(session->telphone()))
            return tel;
    return nonEmpty(deviceId());
}

std::optional<QString> AxSelfStockSync::editCustomerNumber()
{
    if (auto tel = nonEmpty(registeredTelephone()))
        return tel;
    return pageCustomerNumber();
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
    return event.getMessageBody() && AxTradeAnswer::isSuccess(event);
}

std::optional<QList<AxCodeInfo>> AxSelfStockSync::readDownload(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || !AxTradeAnswer::isSuccess(event))
        return std::nullopt;
    AxOptionalStockDown answer(AxFromStream{}, *body);
    if (answer.isBrokenAnswer())
        return std::nullopt;
    QList<AxCodeInfo> list;
    const int rows = answer.getRowCount();
    for (int n = 1; n < rows; ++n) {
        answer.locateRow(n);
        const QString code = answer.getCode().value_or(QString());
        if (code.trimmed().isEmpty())
            continue;
        const std::int64_t type = axp::leadingInteger(answer.getExchangeType().value_or(QString()));
        list.append(AxCodeInfo(code, static_cast<std::int16_t>(static_cast<std::uint16_t>(type & 0xFFFF))));
    }
    return list;
}

} // namespace ax
