#include "info/news/AxStockInfoListModel.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxStringCategories.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "quote/selfstock/AxSelfStockPackets.h"
#include "quote/selfstock/AxSelfStockStore.h"

namespace ax {

namespace {

std::function<void(const QString&)>& bannerHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

const QString kNoConnection = QStringLiteral("无法连接到服务器，请稍后重试一下");

} // namespace

AxStockInfoListModel::AxStockInfoListModel(const QString& code, QObject* parent)
    : AxInfoListModel(parent), code_(code)
{
}

AxStockInfoListModel::~AxStockInfoListModel() { AxNetworkController::removeNetworkListener(this); }

void AxStockInfoListModel::setBannerForTesting(std::function<void(const QString&)> banner)
{
    bannerHook() = std::move(banner);
}

void AxStockInfoListModel::banner(const QString& text)
{
    if (bannerHook())
        bannerHook()(text);
    else
        AxViewController::sharedManager().displayNotification(text);
}

QString AxStockInfoListModel::dateString(const QString& date)
{
    if (date.size() != 8)
        return date;
    return date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.right(2);
}

AxInfoItem AxStockInfoListModel::infoItemWithPacket(AxTablePacket& answer, const QString& serialColumn)
{
    auto text = [&](const char* column) {
        return answer.getStringValue(QString::fromLatin1(column)).value_or(QString());
    };
    return AxInfoItem{
        {QStringLiteral("title"), text("vc_title")},
        {QStringLiteral("group"), text("c_group")},
        {QStringLiteral("filepath"), text("vc_filepath")},
        {QStringLiteral("serial-no"), answer.getStringValue(serialColumn).value_or(QString())},
        {QStringLiteral("date-string"), dateString(text("l_send_date"))},
        {QStringLiteral("time-string"), AxStandardFormater::timeStringWithMevkTime(text("l_send_time"))},
    };
}

void AxStockInfoListModel::endWait()
{
    bWaitForData = false;
    setGettingData(false);
}

void AxStockInfoListModel::requestList()
{
    if (bWaitForData)
        return;
    bWaitForData = true;
    setGettingData(true);
    // The items stay until a good answer replaces them.
    sendStockInfoRequest();
}

void AxStockInfoListModel::viewDidDisappear()
{
    AxInfoListModel::viewDidDisappear();
    // The dropped request is answered by no one: the next display asks again.
    endWait();
}

void AxStockInfoListModel::sendStockInfoRequest()
{
    if (code_.isEmpty()) {
        endWait();
        return;
    }
    auto packet = std::make_shared<AxQurnStockInfoIndexPacket>();
    packet->setCode(code_);
    packet->setRequestNum(50);
    packet->setPositionStr(QString::number(beginPosition));
    if (!endDate_.isEmpty())
        packet->setEndDate(endDate_);
    AxNetEvent event(packet);
    event.setSenderId(kStockNewsSender);
    AxNetworkController::sendRequest(event, this);
}

bool AxStockInfoListModel::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender != kStockNewsSender && sender != kSelfStocksNewsSender)
        return false;
    endWait();
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (verdict.transportFailure || !body) {
        banner(verdict.errorInfo.isEmpty() ? kNoConnection : verdict.errorInfo);
        return true;
    }
    AxTablePacket answer(AxFromStream{}, *body);
    const QString errorInfo = answer.getStringValue(QStringLiteral("error_info")).value_or(QString());
    if (!verdict.success || !errorInfo.isEmpty()) {
        banner(!errorInfo.isEmpty() ? errorInfo : !verdict.errorInfo.isEmpty() ? verdict.errorInfo : kNoConnection);
        return true;
    }
    const QString serialColumn = sender == kStockNewsSender ? QStringLiteral("l_serial_no") : QStringLiteral("l_index_no");
    QList<AxInfoItem> items;
    const int rows = answer.getRowCount();
    for (int n = 1; n < rows; ++n) {
        answer.locateRow(n);
        items.append(infoItemWithPacket(answer, serialColumn));
    }
    postionIndex = int(items.size());
    if (items.isEmpty())
        banner(QStringLiteral("无记录"));
    received_ = items.mid(0, requestNum);
    changed();
    return true;
}

// The bus listener: a QObject of its own, so the model is not a bus handler by accident.
class AxSelfStocksInfoListModel::Listener final : public QObject, public AxMessageHandleDelegate {
public:
    explicit Listener(AxSelfStocksInfoListModel& m) : model_(m)
    {
        for (int e : {AxSelfStockStore::kEventAdded, AxSelfStockStore::kEventDeleted, AxSelfStockStore::kEventReplaced})
            AxMessageCenter::registerListener(this, static_cast<std::uint64_t>(e));
    }
    ~Listener() override { AxMessageCenter::cancelAllEventsWithListener(this); }
    bool handleMessage(AxMessage& m) override { return model_.handleMessage(m); }

private:
    AxSelfStocksInfoListModel& model_;
};

AxSelfStocksInfoListModel::AxSelfStocksInfoListModel(QObject* parent)
    : AxStockInfoListModel(QString(), parent), listener_(std::make_unique<Listener>(*this))
{
}

AxSelfStocksInfoListModel::~AxSelfStocksInfoListModel() = default;

void AxSelfStocksInfoListModel::sendStockInfoRequest()
{
    const QList<AxCodeInfo> stocks = AxSelfStockStore::myStocks();
    if (stocks.isEmpty()) {
        endWait();
        received_.clear();
        postionIndex = 0;
        changed();
        return;
    }
    QStringList codes;
    for (const AxCodeInfo& c : stocks)
        codes << c.getCode();
    auto packet = std::make_shared<AxStocksInfoPacket>();
    packet->setCodeStr(codes.join(QLatin1Char(',')));
    packet->setPositionStr(QString::number(beginPosition));
    packet->setRequestNum(QString::number(requestNum + 1));
    AxNetEvent event(packet);
    event.setSenderId(kSelfStocksNewsSender);
    AxNetworkController::sendRequest(event, this);
}

bool AxSelfStocksInfoListModel::handleMessage(AxMessage& message)
{
    const auto n = message.number();
    if (n == AxSelfStockStore::kEventAdded || n == AxSelfStockStore::kEventDeleted ||
        n == AxSelfStockStore::kEventReplaced) {
        requestList();
        return true;
    }
    return false;
}

} // namespace ax
