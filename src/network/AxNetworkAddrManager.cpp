#include "network/AxNetworkAddrManager.h"

#include "config/AxConfigration.h"
#include "network/AxAddressListDataPacket.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxNetworkManager.h"
#include "platform/Clock.h"

#include <QStringList>

namespace ax {

namespace {

QString text(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }

// One candidate column of the answer: its key, and the name given to a nameless entry.
struct ListColumn {
    std::optional<AxNetworkAddrData> (AxAddressListDataPacket::*read)();
    const char* settingKey;
    const char* nameFormat;
};
const ListColumn kColumns[] = {
    {&AxAddressListDataPacket::getAddressForTcp, "site_tcp_list", "tcpServer%1"},
    {&AxAddressListDataPacket::getAddressForSsl, "site_ssl_list", "sslServer%1"},
    {&AxAddressListDataPacket::getAddressForTcpPush, "site_tcp_push_list", "tcpPushServer%1"},
};

} // namespace

AxNetworkAddrManager::AxNetworkAddrManager()
    : managerQurn_(AxNetworkController::generateManagerForEqualizer()),
      timeForReloadData_(axp::Clock::current().wallSeconds())
{
}

AxNetworkAddrManager::~AxNetworkAddrManager()
{
    if (managerQurn_)
        managerQurn_->removeNetResponseListener(this);
}

void AxNetworkAddrManager::setDelegate(AxNetworkAddrManagerDelegate* d)
{
    delegate_ = d ? AxWeakRef<AxNetworkAddrManagerDelegate>(d, d->liveToken()) : AxWeakRef<AxNetworkAddrManagerDelegate>();
}

bool AxNetworkAddrManager::readIsUseSetAdrr()
{
    return text(QStringLiteral("site_is_use_set")) == QLatin1String("1");
}

void AxNetworkAddrManager::reloadData()
{
    timeForReloadData_ = axp::Clock::current().wallSeconds();
    if (readIsUseSetAdrr())
        choiceSiteWithSetSite();
    sendAddressListData();
}

void AxNetworkAddrManager::choiceSiteWithSetSite()
{
    addrForCurrTcp_ = AxNetworkAddrData::initWithString(text(QStringLiteral("site_tcp_set")));
    addrForCurrSsl_ = AxNetworkAddrData::initWithString(text(QStringLiteral("site_ssl_set")));
    reloadDataFinish(true);
}

void AxNetworkAddrManager::sendAddressListData()
{
    if (!addrForQurn_)
        addrForQurn_ = AxNetworkAddrData::initWithString(text(QStringLiteral("site_server")));
    managerQurn_->establishConnect(0, addrForQurn_->addressIp(), addrForQurn_->addressPort());
    AxNetEvent ev(std::make_shared<AxAddressListDataPacket>());
    ev.setSenderId(kSenderAddressList);
    // A refusal comes back as a failure answer and ends the reload in onNetResponse.
    managerQurn_->postEvent(ev, this);
}

bool AxNetworkAddrManager::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() == kSenderAddressList)
        responseAddressListData(event);
    return true;
}

void AxNetworkAddrManager::responseAddressListData(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    AxAddressListDataPacket packet;
    // A dataset that cannot be read is no list at all: the last good lists stay.
    if (event.getReturnCode() == 0 && event.getErrorNO() == 0 && body && packet.unpack(*body)) {
        QString lists[3];
        const int rows = packet.getRowCount();
        for (int n = 1; n < rows; ++n) { // every row counts for the numbering
            packet.locateRow(n);
            for (int c = 0; c < 3; ++c) {
                std::optional<AxNetworkAddrData> entry = (packet.*kColumns[c].read)();
                if (!entry || entry->addressIp().isEmpty())
                    continue;
                if (entry->addressName().isEmpty())
                    entry->setAddressName(QString::fromLatin1(kColumns[c].nameFormat).arg(n));
                if (!lists[c].isEmpty())
                    lists[c] += QLatin1Char(';');
                lists[c] += entry->addressIp() + QLatin1Char(':') + entry->addressPort() + QLatin1Char(':') +
                            entry->addressName();
            }
        }
        for (int c = 0; c < 3; ++c)
            AxConfigration::writeConfigWithKey(QString::fromLatin1(kColumns[c].settingKey), lists[c]);
        AxConfigration::sharedManager().saveFileDic();
    }
    choiceSiteFromEqualizerList();
}

QList<AxNetworkAddrData> AxNetworkAddrManager::readAddrListWithKey(const QString& key, const QString& secondKey)
{
    QList<AxNetworkAddrData> list;
    const QStringList first = text(key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& piece : first)
        list.append(AxNetworkAddrData::initWithString(piece));
    for (const QString& piece : text(secondKey).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!first.contains(piece))
            list.append(AxNetworkAddrData::initWithString(piece));
    return list;
}

bool AxNetworkAddrManager::namedByPlainAnswer(const AxNetworkAddrData& entry)
{
    const QString host = entry.addressIp().trimmed();
    const QString port = entry.addressPort().trimmed();
    for (const char* key : {"site_market", "site_trade", "site_tcp_set", "site_ssl_set"})
        for (const QString& piece : text(QString::fromLatin1(key)).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const AxNetworkAddrData configured = AxNetworkAddrData::initWithString(piece);
            if (configured.addressIp().trimmed().compare(host, Qt::CaseInsensitive) == 0 &&
                configured.addressPort().trimmed() == port)
                return false;
        }
    return true;
}

void AxNetworkAddrManager::choiceSiteFromEqualizerList()
{
    addrIndexForCurrTcp_ = 0;
    addrIndexForCurrSsl_ = 0;
    addrArrayForTcp_ = readAddrListWithKey(QStringLiteral("site_tcp_list"), QStringLiteral("site_market"));
    addrArrayForSsl_ = readAddrListWithKey(QStringLiteral("site_ssl_list"), QStringLiteral("site_trade"));
    if (readIsUseSetAdrr())
        return;
    addrForCurrTcp_ = addrArrayForTcp_.isEmpty() ? std::nullopt : std::optional(addrArrayForTcp_.first());
    addrForCurrSsl_ = addrArrayForSsl_.isEmpty() ? std::nullopt : std::optional(addrArrayForSsl_.first());
    reloadDataFinish(!addrArrayForTcp_.isEmpty());
}

void AxNetworkAddrManager::reloadDataFinish(bool success)
{
    if (AxNetworkAddrManagerDelegate* d = delegate_.get())
        d->networkAddrManagerDidReloadFinish(this, success);
}

bool AxNetworkAddrManager::nextOffsetForCurrTcp()
{
    if (readIsUseSetAdrr())
        return false;
    if (addrIndexForCurrTcp_ + 1 >= addrArrayForTcp_.size())
        return false;
    ++addrIndexForCurrTcp_;
    addrForCurrTcp_ = addrArrayForTcp_.at(static_cast<qsizetype>(addrIndexForCurrTcp_));
    return true;
}

bool AxNetworkAddrManager::checkReloadDataDuration(double seconds) const
{
    return axp::Clock::current().wallSeconds() - timeForReloadData_ > seconds;
}

} // namespace ax
