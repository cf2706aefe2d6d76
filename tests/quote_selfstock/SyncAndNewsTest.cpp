// Upload and download of the self-stock list from the pages the component factory
// makes, the customer number they are kept under, and the news lists with their detail
// page, against the peer.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxComponentNode.h"
#include "MainFrame/framework/AxShellServices.h"
#include "PeerFixture.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "info/news/AxStockInfoListModel.h"
#include "info/news/AxStockInfoListPage.h"
#include "info/news/AxStockInformationDetailPageEx.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "quote/market/AxTableStockCell.h"
#include "quote/selfstock/AxSelfStockEditPage.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "quote/selfstock/AxSelfStockPage.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"
#include "quote/stock/AxNewCompositePage.h"
#include "support/PageDisplay.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "uidriver/UiDriver.h"

#include <QRegularExpression>

using namespace ax;
using selfstocktest::PeerTest;

namespace ax {
extern const bool kAxStockInfoListPageRegistered;
extern const bool kAxStockInformationDetailPageExRegistered;
} // namespace ax

namespace {

// Stands in for the root controller: the parent of the pages the factory registers, and
// on the bus it keeps the pages it is asked to show.
class Root : public QObject, public AxComponentNode, public AxRootHost, public AxMessageHandleDelegate {
public:
    QString componentID() const override { return QStringLiteral("root"); }
    QObject* parentComponent() const override { return nullptr; }
    AxComponentsDic& components() override { return children; }
    const AxComponentsDic& components() const override { return children; }
    void setComponentID(const QString&) override {}
    void setParentComponent(QObject*) override {}
    void displayNotification(const QString& text) override { banners << text; }
    bool handleMessage(AxMessage& m) override
    {
        if (m.number() == 2003)
            shown.append(AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage"))));
        return true;
    }
    AxComponentsDic children;
    QStringList banners;
    QList<QPointer<QObject>> shown;
};

AxCodeInfo c(const char* code, int type) { return AxCodeInfo(QString::fromLatin1(code), std::int16_t(type)); }

class Pages : public PeerTest {
protected:
    void SetUp() override
    {
        PeerTest::SetUp();
        (void)(kAxStockInfoListPageRegistered && kAxStockInformationDetailPageExRegistered);
        AxComponentFactory::sharedManager().resetForTesting();
        // An edition whose "selfstockpage" is the tabbed page (the first registration wins).
        AxComponentFactory::sharedManager().registerComponent(QStringLiteral("selfstockpage"),
                                                              QStringLiteral("AxSelfStockPage"),
                                                              QStringLiteral("createSelfStockPage:"));
        AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        AxShellServices::setRootController(&root);
        AxMessageCenter::setDefaultHandler(&root);
        AxStockInfoListModel::setBannerForTesting([this](const QString& t) { banners << t; });
        // Registration waived: no registered telephone.
        set("should_register_phone", QStringLiteral("NO"));
        set("user_telephone", QString());
        window = std::make_unique<axp::Window>(axp::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        ui = std::make_unique<axtest::UiDriver>(window.get());
    }
    void TearDown() override
    {
        for (auto* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        pages.clear();
        ui.reset();
        window.reset();
        AxStockInfoListModel::setBannerForTesting({});
        // A hint still showing would drop the next test's hints.
        AxAlertStatusBarWidget::resetForTesting();
        for (auto& shown : root.shown)
            delete shown.data();
        AxMessageCenter::setDefaultHandler(nullptr);
        AxShellServices::setRootController(nullptr);
        AxTradeConfigration::resetForTesting();
        AxComponentFactory::sharedManager().resetForTesting();
        PeerTest::TearDown();
    }
    static void set(const char* key, const QVariant& v) { AxConfigration::writeConfigWithKey(QString::fromLatin1(key), v); }
    static void setDeviceId(const QString& id) { AxConfigration::writeUserDefaultWithKey(QStringLiteral("deviceId"), id); }

    // Made by the factory (owned by the test) and shown in the window as the root shows a page.
    template <class P>
    P* open(const QString& name, const QVariant& param = QVariant())
    {
        QObject* made = AxComponentFactory::sharedManager().createComponent(name, param);
        auto* page = dynamic_cast<P*>(made);
        EXPECT_NE(page, nullptr) << name.toStdString();
        if (!page) {
            delete made;
            return nullptr;
        }
        pages.emplace_back(page);
        show(page);
        return page;
    }
    template <class P>
    void show(P* page)
    {
        window->addSubview(page);
        page->setFrame(axp::Rect(0, 0, 320, 568));
        page->adjustForContentSize(axp::Size(320, 568));
        axtest::displayLikeTheRoot(page);
        ui->settle();
    }
    // Waits for the message box with `text`, then closes it.
    bool messageShown(const QString& text)
    {
        const bool seen = pump([&] {
            for (auto* a : axp::AlertView::visibleAlerts())
                if (a->message() == text)
                    return true;
            return false;
        });
        for (auto* a : axp::AlertView::visibleAlerts())
            if (a->message() == text)
                a->dismissWithClickedButtonIndex(0, false);
        return seen;
    }
    // Taps a button of the page and confirms the question that follows.
    void tapAndConfirm(const QString& button)
    {
        ASSERT_TRUE(ui->tap(button)) << button.toStdString();
        ASSERT_TRUE(pump([&] { return !ui->alerts().isEmpty(); }));
        ASSERT_TRUE(ui->pressAlertButton(QStringLiteral("确定")));
    }
    // Taps the news row whose title is `title`.
    bool tapRow(const QString& title)
    {
        axp::View* v = ui->find(title);
        while (v && !dynamic_cast<axp::TableViewCell*>(v))
            v = v->superview();
        if (!v)
            return false;
        ui->settle();
        const axp::Point p = v->convertToWindow(v->bounds().center());
        const axp::View* hit = window->hitTest(p);
        EXPECT_TRUE(hit && hit->isDescendantOfView(v))
            << (hit ? hit->metaObject()->className() : "nothing") << " at " << p.x() << "," << p.y();
        ui->tapAt(p);
        ui->settle();
        return true;
    }
    int sent(int function) const { return int(peer.requestsFor(104, function).size()); }
    // A logged-in stock account whose login took `telephone`.
    void logIn(const QString& telephone)
    {
        auto r = std::make_unique<AxUserTradeInfoModels>();
        r->tradeType = QStringLiteral("普通交易");
        r->account = QStringLiteral("1001");
        r->telphone = telephone;
        r->loginstatus = true;
        AxTradeConfigration& s = AxTradeConfigration::sharedManager();
        s.setUserInfoModel(std::move(r), QStringLiteral("普通交易-1001"), false);
        // The quote link keeps the test's session.
        C::setTradeSession(&session);
    }

    Root root;
    QStringList banners;
    std::unique_ptr<axp::Window> window;
    std::unique_ptr<axtest::UiDriver> ui;
    std::vector<std::unique_ptr<QObject>> pages;
};

} // namespace

TEST_F(Pages, RefusalsNeitherReplaceTheListNorReportSuccessAndRowsWithoutACodeAreSkipped)
{
    setDeviceId(QStringLiteral("DEV-1"));
    const QList<AxCodeInfo> local{c("600036", 4353), c("ABC", 0x9000), c("000001", 4609), c("600000", 4353)};
    AxSelfStockStore::setMyStock(local);
    auto* page = open<AxSelfStockEditPage>(QStringLiteral("selfstockeditpage"));
    ASSERT_TRUE(page);

    // A download refused with a textual error number keeps the list as it was.
    selfStocks->refuseNext(227, QStringLiteral("E001"), QStringLiteral("拒绝"));
    tapAndConfirm(QStringLiteral("下载自选"));
    EXPECT_TRUE(messageShown(QStringLiteral("下载自选失败")));
    EXPECT_EQ(AxSelfStockStore::myStocks(), local);
    // An upload refused the same way is no success.
    selfStocks->refuseNext(226, QStringLiteral("E001"), QStringLiteral("拒绝"));
    tapAndConfirm(QStringLiteral("上传自选"));
    EXPECT_TRUE(messageShown(QStringLiteral("上传自选失败")));

    // A good round trip restores the server's order; a row without a code is left out.
    tapAndConfirm(QStringLiteral("上传自选"));
    EXPECT_TRUE(messageShown(QStringLiteral("上传自选完成")));
    EXPECT_EQ(peer.requestsFor(104, 226).back().value(QStringLiteral("vc_code")),
              QStringLiteral("4353-600036,-28672-ABC,4609-000001,4353-600000"));
    auto stored = selfStocks->storedList(QStringLiteral("DEV-1"));
    stored.insert(stored.begin() + 1, axpeer::SelfStockServer::Upload{QString(), QStringLiteral("4353")});
    selfStocks->setStoredList(QStringLiteral("DEV-1"), stored);
    AxSelfStockStore::setMyStock({c("601398", 4353)});
    tapAndConfirm(QStringLiteral("下载自选"));
    EXPECT_TRUE(messageShown(QStringLiteral("下载自选完成")));
    EXPECT_EQ(AxSelfStockStore::myStocks(), local);
}

// The edit page's rows carry their delete control and, under "排序", a grip: a tap on the
// one deletes the row from the list, a drag of the other moves it by the rows dragged.
TEST_F(Pages, TheEditPagesRowsAreDeletedAndMovedByTheirOwnControls)
{
    AxSelfStockStore::setMyStock({c("600000", 4353), c("600036", 4353), c("000001", 4609)});
    auto* page = open<AxSelfStockEditPage>(QStringLiteral("selfstockeditpage"));
    ASSERT_TRUE(page);
    page->componentDidDisplay();
    const auto cellOf = [&](const QString& code) -> AxTableStockCell* {
        for (axp::View* v : ui->views([](axp::View* v) { return dynamic_cast<AxTableStockCell*>(v) != nullptr; }))
            if (auto* cell = static_cast<AxTableStockCell*>(v); cell->window() && !cell->isHidden() && cell->data() &&
                                                                 cell->data()->codeInfo.getCode() == code) {
                // The cell a finger reaches there (not one kept aside for reuse).
                axp::View* hit = window->hitTest(cell->convertToWindow(cell->bounds().center()));
                if (hit && hit->isDescendantOfView(cell))
                    return cell;
            }
        return nullptr;
    };
    const auto codes = [] {
        QStringList out;
        for (const AxCodeInfo& x : AxSelfStockStore::myStocks())
            out << x.getCode();
        return out.join(QLatin1Char(','));
    };
    ASSERT_TRUE(pump([&] { return cellOf(QStringLiteral("000001")) != nullptr; }));
    ui->settle();
    ui->record(QStringLiteral("self_stock_edit_controls"), page);
    AxTableStockCell* first = cellOf(QStringLiteral("600000"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->deleteButton()->isHidden());
    EXPECT_FALSE(first->reorderGrip()->isHidden());

    // Dragged down by two rows: the first stock goes last.
    axp::View* grip = first->reorderGrip();
    const axp::Point from = grip->convertToWindow(grip->bounds().center());
    ui->drag(from, from + axp::Point(0, 2 * AxTableStockCell::cellHeight()));
    ASSERT_TRUE(pump([&] { return codes() == QStringLiteral("600036,000001,600000"); })) << codes().toStdString();
    ASSERT_TRUE(pump([&] { return cellOf(QStringLiteral("600000")) && cellOf(QStringLiteral("600000"))->data() == page->tableView()->rows().back(); }));

    // Its delete control takes it off the list.
    ui->settle();
    ASSERT_TRUE(ui->tap(cellOf(QStringLiteral("600036"))->deleteButton()));
    EXPECT_EQ(codes(), QStringLiteral("000001,600000"));
    ASSERT_TRUE(pump([&] { return cellOf(QStringLiteral("600036")) == nullptr; }));
}

TEST_F(Pages, TheListIsKeptUnderTheSessionsTelephoneOrTheDeviceIdAndNeverUnderAnEmptyNumber)
{
    AxSelfStockStore::setMyStock({c("600000", 4353), c("000001", 4609)});
    auto* page = open<AxSelfStockPage>(QStringLiteral("selfstockpage"));
    ASSERT_TRUE(page);
    auto upload = [&] {
        page->menuBarClickedWithMenuID(4098);
        ASSERT_TRUE(pump([&] { return !ui->alerts().isEmpty(); }));
        ASSERT_TRUE(ui->pressAlertButton(QStringLiteral("确定")));
    };

    // Neither a device id nor a logged-in account: nothing is sent.
    setDeviceId(QString());
    upload();
    EXPECT_TRUE(messageShown(QStringLiteral("交易未登录，请先登录交易")));
    // Logged in without a known telephone: still no empty number.
    logIn(QString());
    upload();
    EXPECT_TRUE(messageShown(QStringLiteral("交易未登录，请先登录交易")));
    EXPECT_EQ(sent(226), 0);

    // The device id while the session knows no telephone, the session's telephone once it does.
    setDeviceId(QStringLiteral("DEV-2"));
    upload();
    ASSERT_TRUE(pump([&] { return selfStocks->storedList(QStringLiteral("DEV-2")).size() == 2; }));
    logIn(QStringLiteral("13900000009"));
    upload();
    ASSERT_TRUE(pump([&] { return selfStocks->storedList(QStringLiteral("13900000009")).size() == 2; }));

    // The edit page without a registered telephone follows the session too.
    auto* edit = open<AxSelfStockEditPage>(QStringLiteral("selfstockeditpage"));
    ASSERT_TRUE(edit);
    selfStocks->setStoredList(QStringLiteral("13900000009"), {{QStringLiteral("600036"), QStringLiteral("4353")}});
    tapAndConfirm(QStringLiteral("下载自选"));
    EXPECT_TRUE(messageShown(QStringLiteral("下载自选完成")));
    EXPECT_EQ(AxSelfStockStore::myStocks(), QList<AxCodeInfo>{c("600036", 4353)});
    for (const axpeer::Request& r : peer.requestsFor(104, 226))
        EXPECT_FALSE(r.value(QStringLiteral("vc_customer_no")).isEmpty());
    for (const axpeer::Request& r : peer.requestsFor(104, 227))
        EXPECT_FALSE(r.value(QStringLiteral("vc_customer_no")).isEmpty());
}

TEST_F(Pages, SelfStockNewsPagesByPullingKeepsItsRowsOnATimeOutAndFollowsTheList)
{
    AxSelfStockStore::setMyStock({c("600000", 4353), c("000001", 4609)});
    auto* page = open<AxStockInfoListPage>(QStringLiteral("selfstocksinfolistpage"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("自选资讯"));
    auto* model = qobject_cast<AxSelfStocksInfoListModel*>(page->listModel());
    ASSERT_TRUE(model);
    auto rows = [&] {
        int n = 0;
        for (const AxInfoSection& s : page->sections())
            n += int(s.size());
        return n;
    };
    ASSERT_TRUE(pump([&] { return rows() == 20; }));
    const axpeer::Request r = peer.requestsFor(100, 50891).back();
    EXPECT_EQ(r.value(QStringLiteral("vc_code_str")), QStringLiteral("600000,000001"));
    EXPECT_EQ(r.value(QStringLiteral("vc_position_str")), QStringLiteral("0"));
    EXPECT_EQ(r.value(QStringLiteral("l_request_num")), QStringLiteral("21"));
    EXPECT_TRUE(model->hasNextPage());
    // Sections by day, headed "yyyy/mm/dd"; rows show the time as hh:mm:ss.
    EXPECT_EQ(page->sections().front().front().value(QStringLiteral("date-string")).toString().size(), 10);
    EXPECT_TRUE(ui->find(QStringLiteral("自选资讯29")));

    // The next page: the last 10 of 30, no further page.
    ASSERT_EQ(page->infoTableView()->willScrollToNextPage(), std::optional<bool>(true));
    page->infoTableView()->scrollToNextPage();
    ASSERT_TRUE(pump([&] { return rows() == 10; }));
    EXPECT_FALSE(model->hasNextPage());

    // A time-out shows the transport's error, never "无记录", and keeps the rows.
    selfStocks->dropNext(50891);
    model->requestList();
    vclock.clock.advance(120000);
    ASSERT_TRUE(pump([&] { return !model->bWaitForData; }, 8000));
    EXPECT_FALSE(banners.contains(QStringLiteral("无记录")));
    ASSERT_FALSE(banners.isEmpty());
    EXPECT_EQ(rows(), 10);

    // Adding a self stock elsewhere reloads from the same position.
    AxSelfStockStore::addMyStock(c("600036", 4353));
    ASSERT_TRUE(pump([&] {
        return peer.requestsFor(100, 50891).back().value(QStringLiteral("vc_code_str")) ==
               QStringLiteral("600000,000001,600036");
    }));
    EXPECT_EQ(peer.requestsFor(100, 50891).back().value(QStringLiteral("vc_position_str")), QStringLiteral("20"));
    ui->record(QStringLiteral("selfstock_news_list"));
}

TEST_F(Pages, ATappedNewsRowOpensItsDetailWhichFetchesTheTextAndStepsThroughTheList)
{
    AxSelfStockStore::setMyStock({c("600000", 4353), c("000001", 4609)});
    auto* list = open<AxStockInfoListPage>(QStringLiteral("selfstocksinfolistpage"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(pump([&] { return !list->sections().isEmpty(); }));
    ASSERT_TRUE(tapRow(QStringLiteral("自选资讯29")));
    ASSERT_EQ(root.shown.size(), 1);
    auto* detail = qobject_cast<AxStockInformationDetailPageEx*>(root.shown.front().data());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), QStringLiteral("资讯"));
    detail->removeFromSuperview();
    show(detail);
    ASSERT_TRUE(pump([&] { return ui->find(QStringLiteral("资讯正文29")) != nullptr; }));
    const axpeer::Request r = peer.requestsFor(104, 208).back();
    EXPECT_EQ(r.value(QStringLiteral("l_serial_no")), QStringLiteral("1029"));
    EXPECT_EQ(r.value(QStringLiteral("c_group")), QStringLiteral("1"));
    EXPECT_EQ(r.value(QStringLiteral("vc_filepath")), QStringLiteral("/news/1029.txt"));
    ui->record(QStringLiteral("selfstock_news_detail"));

    // The next item of the list, with its own text.
    detail->model().buttonPressed(true);
    ASSERT_TRUE(pump([&] { return ui->find(QStringLiteral("资讯正文28")) != nullptr; }));
    // A failed text query shows the item without a text.
    selfStocks->failNext(208, -1, QStringLiteral("拒绝"));
    detail->model().buttonPressed(true);
    ASSERT_TRUE(pump([&] { return ui->find(QStringLiteral("自选资讯27")) != nullptr; }));
    EXPECT_FALSE(ui->find(QStringLiteral("资讯正文28")));
}

TEST_F(Pages, StockNewsAskForOneStockAndSendThePickedEndDate)
{
    auto info = std::make_shared<AxStockBasicInfo>();
    info->setCode(QStringLiteral("600000"), 4353);
    auto* page = open<AxStockInfoListPage>(QStringLiteral("stockinfolistpage"),
                                           QVariantMap{{QStringLiteral("AxStockBasicInfo"), QVariant::fromValue(info)}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("个股资讯"));
    ASSERT_TRUE(pump([&] { return !page->sections().isEmpty(); }));
    axpeer::Request r = peer.requestsFor(104, 207).back();
    EXPECT_EQ(r.value(QStringLiteral("vc_code")), QStringLiteral("600000"));
    EXPECT_EQ(r.value(QStringLiteral("l_request_num")), QStringLiteral("50"));
    EXPECT_EQ(r.value(QStringLiteral("vc_position_str")), QStringLiteral("0"));
    EXPECT_FALSE(r.columns.contains(QStringLiteral("l_end_date")));
    EXPECT_TRUE(ui->find(QStringLiteral("自选资讯28"))); // the stock's newest item
    EXPECT_FALSE(ui->find(QStringLiteral("自选资讯29"))); // another stock's
    const QDate today = vclock.clock.wallNow().date();
    EXPECT_EQ(ui->textOf(page->dateButton()), AxStockInfoListPage::dateTitle(today));

    // 31 December of the calendar year before: the date button and the request agree.
    ASSERT_TRUE(ui->tap(page->dateButton()));
    ASSERT_TRUE(page->datePicker());
    const QDate eve(today.year() - 1, 12, 31);
    ui->setDate(page->datePicker(), QDateTime(eve, QTime(12, 0)));
    ASSERT_TRUE(ui->tap(QStringLiteral("确定")));
    ui->advance(400);
    EXPECT_EQ(ui->textOf(page->dateButton()), AxStockInfoListPage::dateTitle(eve));
    const int before = int(peer.requestsFor(104, 207).size());
    ASSERT_TRUE(ui->tap(page->searchButton()));
    ASSERT_TRUE(pump([&] { return int(peer.requestsFor(104, 207).size()) > before; }));
    r = peer.requestsFor(104, 207).back();
    EXPECT_EQ(r.value(QStringLiteral("l_end_date")), eve.toString(QStringLiteral("yyyyMMdd")));
    ui->record(QStringLiteral("stock_news_list"));
}

TEST_F(Pages, TheTabbedPageShowsRecentlyBrowsedQuotesAndTheSelfStockNewsList)
{
    AxSelfStockStore::setMyStock({c("600000", 4353), c("000001", 4609)});
    AxSelfStockStore::addLastBrowseStock(c("600036", 4353));
    auto* page = open<AxSelfStockPage>(QStringLiteral("selfstockpage"),
                                       QVariantMap{{QStringLiteral("mystock_itemID"), QStringLiteral("2000")}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("最近浏览"));
    ASSERT_TRUE(pump([&] { return page->grid()->contentDataArray().size() == 1; }));
    EXPECT_EQ(page->grid()->contentDataArray()[0].name, QStringLiteral("泽顺银行"));
    // New quotes tell the customer when they came, in the status hint.
    const QString hint = AxAlertStatusBarWidget::sharedView().msgLabel()->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^自选行情更新成功 \\d\\d:\\d\\d:\\d\\d$")).match(hint).hasMatch())
        << hint.toStdString();

    page->itemDidSelectItem(AxSelfStockPage::Quotes);
    ASSERT_TRUE(pump([&] { return page->grid()->contentDataArray().size() == 2; }));
    EXPECT_EQ(page->grid()->contentDataArray()[1].code, QStringLiteral("000001")); // the list's order

    page->itemDidSelectItem(AxSelfStockPage::News);
    ASSERT_TRUE(page->newsPage());
    EXPECT_TRUE(page->grid()->isHidden());
    ASSERT_TRUE(pump([&] { return ui->find(QStringLiteral("自选资讯29")) != nullptr; }));
    EXPECT_FALSE(ui->find(QStringLiteral("结束日期"))); // the tab holds the list only
    ASSERT_TRUE(tapRow(QStringLiteral("自选资讯29")));
    ASSERT_EQ(root.shown.size(), 1);
    EXPECT_TRUE(qobject_cast<AxStockInformationDetailPageEx*>(root.shown.front().data()));

    page->itemDidSelectItem(AxSelfStockPage::Quotes);
    EXPECT_FALSE(page->newsPage());
    EXPECT_FALSE(page->grid()->isHidden());
}
