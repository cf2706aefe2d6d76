#include "quote/selfstock/AxSelfStockSync.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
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

std::optional<QString> AxSelfStockSync::numberOrLoginHint(const std::optional<QString>& number)
{
    if (!number)
        AxConfigrationHelpers::MessageBox(QStringLiteral("交易未登录，请先登录交易"));
    return number;
}

void AxSelfStockSyncFlight::send(Kind kind, AxNetworkListener* listener)
{
    if (kind == Kind::None)
        return;
    const std::optional<QString> customer = number_();
    if (!customer)
        return;
    const auto sendAs = [listener](auto packet, int& eventId) {
        AxNetEvent event(std::move(packet));
        eventId = event.getEventID();
        AxNetworkController::sendRequest(event, listener);
    };
    if (kind == Kind::Upload)
        sendAs(AxSelfStockSync::makeUpload(*customer), uploadEventID_);
    else
        sendAs(AxSelfStockSync::makeDownload(*customer), downloadEventID_);
}

void AxSelfStockSyncFlight::sendChosen(const QString& alertMessage, int buttonIndex, AxNetworkListener* listener)
{
    if (buttonIndex != 1)
        send(alertMessage.contains(QStringLiteral("上传")) ? Kind::Upload : Kind::Download, listener);
}

bool AxSelfStockSyncFlight::isOwn(const AxNetEvent& event) const
{
    const int id = event.getEventID();
    return id == uploadEventID_ || id == downloadEventID_;
}

AxSelfStockSyncFlight::Kind AxSelfStockSyncFlight::take(const AxNetEvent& event)
{
    const int id = event.getEventID();
    if (id == uploadEventID_) {
        uploadEventID_ = -1;
        return Kind::Upload;
    }
    if (id == downloadEventID_) {
        downloadEventID_ = -1;
        return Kind::Download;
    }
    return Kind::None;
}

} // namespace ax
