#include "quote/selfstock/AxSelfStocksInfoListModel.h"

#include "MainFrame/shell/AxViewController.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxStringCategories.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/selfstock/AxNumberTextUtil.h"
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

AxSelfStocksInfoListModel::AxSelfStocksInfoListModel() : listener_(std::make_unique<Listener>(*this)) {}

AxSelfStocksInfoListModel::~AxSelfStocksInfoListModel() { AxNetworkController::removeNetworkListener(this); }

void AxSelfStocksInfoListModel::setDelegate(AxInfoListModelDelegate* delegate, QObject* lifetime)
{
    delegate_ = delegate;
    delegateLife_ = lifetime;
}

void AxSelfStocksInfoListModel::setBannerForTesting(std::function<void(const QString&)> banner)
{
    bannerHook() = std::move(banner);
}

void AxSelfStocksInfoListModel::banner(const QString& text)
{
    if (bannerHook())
        bannerHook()(text);
    else
        AxViewController::sharedManager().displayNotification(text);
}

QString AxSelfStocksInfoListModel::dateString(const QString& date)
{
    if (date.size() != 8)
        return date;
    return date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.right(2);
}

QList<QList<QVariantMap>> AxSelfStocksInfoListModel::sectionedList() const
{
    QList<QList<QVariantMap>> out;
    for (const QVariantMap& item : receivedList_) {
        if (out.isEmpty() ||
            out.back().front().value(QStringLiteral("date-string")) != item.value(QStringLiteral("date-string")))
            out.append(QList<QVariantMap>());
        out.back().append(item);
    }
    return out;
}

void AxSelfStocksInfoListModel::endWait()
{
    waitForData_ = false;
    if (delegate_ && delegateLife_)
        delegate_->setGettingData(false);
}

void AxSelfStocksInfoListModel::requestList()
{
    if (waitForData_)
        return;
    waitForData_ = true;
    if (delegate_ && delegateLife_)
        delegate_->setGettingData(true);
    // The items stay until a good answer replaces them.
    sendInfoRequest();
}

void AxSelfStocksInfoListModel::sendInfoRequest()
{
    const QList<AxCodeInfo> stocks = AxSelfStockStore::myStocks();
    if (stocks.isEmpty()) {
        endWait();
        receivedList_.clear();
        postionIndex_ = 0;
        if (delegate_ && delegateLife_)
            delegate_->listModelChanged();
        return;
    }
    QStringList codes;
    for (const AxCodeInfo& c : stocks)
        codes << c.getCode();
    auto packet = std::make_shared<AxStocksInfoPacket>();
    packet->setCodeStr(codes.join(QLatin1Char(',')));
    packet->setPositionStr(decimalText(beginPosition_));
    packet->setRequestNum(decimalText(requestNum_ + 1));
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    AxNetworkController::sendRequest(event, this);
}

void AxSelfStocksInfoListModel::scrollToNextPage()
{
    beginPosition_ += requestNum_;
    requestList();
}

void AxSelfStocksInfoListModel::scrollToPrePage()
{
    beginPosition_ = std::max(0, beginPosition_ - requestNum_);
    requestList();
}

bool AxSelfStocksInfoListModel::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kSenderId)
        return false;
    endWait();
    const AxByteData* body = event.getMessageBody();
    // A time-out, a broken link or a body that cannot be read is no empty list: the
    // transport's error is shown and the last items stay.
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body) {
        const QString info = event.getErrorInfo();
        banner(info.isEmpty() ? kNoConnection : info);
        return true;
    }
    AxStocksInfoPacket answer(AxFromStream{}, *body);
    if (answer.isBrokenAnswer()) {
        banner(kNoConnection);
        return true;
    }
    const QString errorInfo = answer.getErrorInfo().value_or(QString());
    if (!errorInfo.isEmpty()) {
        banner(errorInfo);
        return true;
    }
    QList<QVariantMap> items;
    const int rows = answer.getRowCount();
    for (int n = 1; n < rows; ++n) {
        answer.locateRow(n);
        QVariantMap item;
        item.insert(QStringLiteral("title"), answer.getTitle().value_or(QString()));
        item.insert(QStringLiteral("group"), answer.getGroup().value_or(QString()));
        item.insert(QStringLiteral("filepath"), answer.getFilepath().value_or(QString()));
        item.insert(QStringLiteral("serial-no"), answer.getIndexNo().value_or(QString()));
        item.insert(QStringLiteral("date-string"), dateString(answer.getSendDate().value_or(QString())));
        item.insert(QStringLiteral("time-string"),
                    AxStandardFormater::timeStringWithMevkTime(answer.getSendTime().value_or(QString())));
        items.append(item);
    }
    postionIndex_ = int(items.size());
    if (items.isEmpty())
        banner(QStringLiteral("无记录"));
    receivedList_ = items.mid(0, requestNum_);
    if (delegate_ && delegateLife_)
        delegate_->listModelChanged();
    return true;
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
