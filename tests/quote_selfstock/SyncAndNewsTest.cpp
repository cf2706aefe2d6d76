// Upload and download of the self-stock list, and the self-stock news, against the peer.
#include "PeerFixture.h"
#include "network/AxNetEvent.h"
#include "quote/selfstock/AxSelfStockSync.h"
#include "quote/selfstock/AxSelfStocksInfoListModel.h"

using namespace ax;
using selfstocktest::PeerTest;

namespace {

struct Keep : public AxNetworkListener {
    bool onNetResponse(AxNetEvent& e) override
    {
        returnCode = e.getReturnCode();
        errorNo = e.getErrorNO();
        if (const AxByteData* b = e.getMessageBody())
            body = *b;
        event = std::make_unique<AxNetEvent>(e.getSubSystemNo(), e.getFunctionId(), body ? &*body : nullptr);
        event->setRetunCode(returnCode);
        event->setErrorNO(errorNo);
        return true;
    }
    int returnCode = -1, errorNo = 0;
    std::optional<AxByteData> body;
    std::unique_ptr<AxNetEvent> event;
};

class NewsView : public QObject, public AxInfoListModelDelegate {
public:
    void setGettingData(bool on) override { getting = on; }
    void listModelChanged() override { ++changes; }
    bool getting = false;
    int changes = 0;
};

class Sync : public PeerTest {
protected:
    template <class P>
    std::unique_ptr<AxNetEvent> send(std::shared_ptr<P> packet)
    {
        Keep keep;
        AxNetEvent ev(packet);
        EXPECT_TRUE(C::sendRequest(ev, &keep));
        EXPECT_TRUE(pump([&] { return keep.event != nullptr; }));
        C::removeNetworkListener(&keep);
        return std::move(keep.event);
    }
};

AxCodeInfo c(const char* code, int type) { return AxCodeInfo(QString::fromLatin1(code), std::int16_t(type)); }

} // namespace

TEST_F(Sync, UploadThenDownloadOnAFreshDataFolderRestoresTheServersOrder)
{
    const QList<AxCodeInfo> list{c("600036", 4353), c("ABC", 0x9000), c("000001", 4609), c("600000", 4353)};
    AxSelfStockStore::setMyStock(list);
    auto up = send(AxSelfStockSync::makeUpload(QStringLiteral("13800000000")));
    ASSERT_TRUE(up);
    EXPECT_TRUE(AxSelfStockSync::isUploadSuccess(*up));
    EXPECT_EQ(peer.requests().back().value(QStringLiteral("vc_code")),
              QStringLiteral("4353-600036,-28672-ABC,4609-000001,4353-600000"));

    // A fresh data folder: nothing stored locally.
    AxSelfStockStore::resetForTesting();
    AxConfigration::writeConfigWithKey(QStringLiteral("my_stocks"), QString());
    EXPECT_TRUE(AxSelfStockStore::myStocks().isEmpty());
    auto down = send(AxSelfStockSync::makeDownload(QStringLiteral("13800000000")));
    ASSERT_TRUE(down);
    const auto got = AxSelfStockSync::readDownload(*down);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, list);

    // A refused download keeps the local list.
    selfStocks->failNext(227, -1, QStringLiteral("拒绝"));
    down = send(AxSelfStockSync::makeDownload(QStringLiteral("13800000000")));
    ASSERT_TRUE(down);
    EXPECT_FALSE(AxSelfStockSync::readDownload(*down));
}

TEST_F(Sync, SelfStockNewsAsksTheJoinedCodesAndOffersANextPage)
{
    QStringList banners;
    AxSelfStocksInfoListModel::setBannerForTesting([&](const QString& t) { banners << t; });
    AxSelfStockStore::setMyStock({c("600000", 4353), c("000001", 4609)});
    NewsView view;
    AxSelfStocksInfoListModel model;
    model.setDelegate(&view, &view);
    model.setRequestNum(20);
    model.requestList();
    EXPECT_TRUE(view.getting);
    ASSERT_TRUE(pump([&] { return view.changes == 1; }));
    const axpeer::Request r = peer.requests().back();
    EXPECT_EQ(r.function, 50891);
    EXPECT_EQ(r.value(QStringLiteral("vc_code_str")), QStringLiteral("600000,000001"));
    EXPECT_EQ(r.value(QStringLiteral("vc_position_str")), QStringLiteral("0"));
    EXPECT_EQ(r.value(QStringLiteral("l_request_num")), QStringLiteral("21"));
    EXPECT_EQ(model.postionIndex(), 21);
    EXPECT_EQ(model.receivedList().size(), 20);
    EXPECT_TRUE(model.hasNextPage());
    EXPECT_EQ(model.receivedList().front().value(QStringLiteral("date-string")).toString().size(), 10);

    // The second page: the last 10 of 30, no further page.
    model.scrollToNextPage();
    ASSERT_TRUE(pump([&] { return view.changes == 2; }));
    EXPECT_EQ(model.receivedList().size(), 10);
    EXPECT_FALSE(model.hasNextPage());

    // A time-out shows the transport's error, never "无记录", and keeps the rows.
    selfStocks->dropNext(50891);
    model.requestList();
    vclock.clock.advance(120000);
    ASSERT_TRUE(pump([&] { return !model.waitingForData(); }, 8000));
    EXPECT_FALSE(banners.contains(QStringLiteral("无记录")));
    ASSERT_FALSE(banners.isEmpty());
    EXPECT_EQ(model.receivedList().size(), 10);

    // Adding a self stock elsewhere reloads from the same position.
    const int before = int(peer.requests().size());
    AxSelfStockStore::addMyStock(c("600036", 4353));
    ASSERT_TRUE(pump([&] { return view.changes == 3; }));
    EXPECT_GT(int(peer.requests().size()), before);
    EXPECT_EQ(peer.requests().back().value(QStringLiteral("vc_code_str")), QStringLiteral("600000,000001,600036"));
    EXPECT_EQ(peer.requests().back().value(QStringLiteral("vc_position_str")), QStringLiteral("20"));
    AxSelfStocksInfoListModel::setBannerForTesting({});
}
