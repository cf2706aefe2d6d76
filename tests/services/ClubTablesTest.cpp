// The club's tables: the club file's sections and its fallback to the package's copy,
// the lock table of the setting and of a verification answer, the attachment address
// and the rows of the expandable table.
#include "network_packets/DatasetBytes.h"

#include "config/AxConfigration.h"
#include "config/AxFileCoder.h"
#include "config/AxLorvaneConfig.h"
#include "config/AxURLUtil.h"
#include "config/AxXmlNode.h"
#include "info/edition/AxExpansionTableWidget.h"
#include "info/edition/AxInformationScrollDetailPage.h"
#include "network/AxTablePacket.h"
#include "platform/FileUtil.h"
#include "support/TestSandbox.h"
#include "trade/session/AxExpUserInfoModels.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

std::unique_ptr<AxLorvaneConfig> parse(const char* xml)
{
    auto root = AxXmlNode::rootNodeWithString(QString::fromUtf8(xml));
    return AxLorvaneConfig::fromRoot(root.get());
}

} // namespace

TEST(ClubFile, SectionsAsTheFileGivesThem)
{
    const auto c = parse(R"(<x>
        <product><introduction> 简介 </introduction><apply>申请</apply><use>使用</use></product>
        <protocols><protocol id="1" name="协议一">正文一</protocol><protocol id="2" name="协议二"/></protocols>
        <services>
          <service name="甲"><item level="1" star="3" title="旧">旧的</item></service>
          <service name="乙"/>
          <service name="甲"><item level="2" star="4" title="新">新的</item>
                             <item level="1" star="2" title="多" extra="x">多的</item></service>
        </services>
        <card><introduction>卡</introduction></card><other>忽略</other></x>)");
    EXPECT_EQ(c->getProductInfo(QStringLiteral("introduction")), QStringLiteral("简介"));
    EXPECT_EQ(c->getProductInfo(QStringLiteral("update")), std::nullopt);
    EXPECT_EQ(c->getCardInfo(QStringLiteral("introduction")), QStringLiteral("卡"));
    const QList<QVariantMap> protocols = c->getProtocalInfo();
    ASSERT_EQ(protocols.size(), 2);
    EXPECT_EQ(protocols[0].value(QStringLiteral("title")), QStringLiteral("协议一"));
    EXPECT_EQ(protocols[0].value(QStringLiteral("content")).toStringList(), QStringList{QStringLiteral("正文一")});
    EXPECT_EQ(protocols[1].value(QStringLiteral("content")).toStringList(), QStringList{QString()}) << "no text: empty";
    // A later service of the same name replaces the earlier; one without items is absent.
    EXPECT_EQ(c->getServiceArray(), QStringList{QStringLiteral("甲")});
    const auto items = c->getItemArray(QStringLiteral("甲"));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ((*items)[0].attrTitle, QStringLiteral("新"));
    EXPECT_EQ((*items)[0].attrStar, QStringLiteral("4"));
    EXPECT_EQ((*items)[0].infoText, QStringLiteral("新的"));
    // A fourth attribute takes the text's place in the node list.
    EXPECT_NE((*items)[1].infoText, QStringLiteral("多的"));
    EXPECT_FALSE(c->getItemArray(QStringLiteral("乙")));
}

TEST(ClubFile, ABrokenDownloadFallsBackToThePackagedCopy)
{
    axtest::TestSandbox sandbox;
    AxConfigration::resetForTesting();
    AxConfigration::sharedManager().loadConfigData();
    const QString doc = AxURLUtil::dataFilePathWithFileName(QStringLiteral("lorv_ane.xml"), AxURLUtil::DocumentDirectory);
    for (const QByteArray& broken : {QByteArray("not encoded at all"), QByteArray()}) {
        ASSERT_TRUE(axp::writeFileAtomically(doc, broken));
        AxLorvaneConfig::resetForTesting();
        const AxLorvaneConfig& c = AxLorvaneConfig::sharedManager();
        EXPECT_TRUE(c.getProductInfo(QStringLiteral("introduction")).has_value()) << "the package's texts serve";
        EXPECT_FALSE(c.getServiceArray().isEmpty());
    }
    // A good download wins over the package.
    const auto key = AxURLUtil::dataFromAxUrl(AxURLUtil::fileCoderKeyName());
    ASSERT_TRUE(key);
    ASSERT_TRUE(axp::writeFileAtomically(
        doc, AxFileCoder::encode("<r><product><introduction>下载的</introduction></product></r>", *key)));
    AxLorvaneConfig::resetForTesting();
    EXPECT_EQ(AxLorvaneConfig::sharedManager().getProductInfo(QStringLiteral("introduction")), QStringLiteral("下载的"));
    AxLorvaneConfig::resetForTesting();
    AxConfigration::resetForTesting();
}

TEST(ClubState, MarketTypesOfTheSetting)
{
    const QList<AxExpMarketType> t = AxExpUserInfoModels::marketTypes(
        QStringLiteral(" 甲 - 100 - true ,乙-200,,丙-300-false-x, 丁 -400- true"));
    ASSERT_EQ(t.size(), 3) << "an entry of two parts is skipped, blanks are trimmed";
    EXPECT_EQ(t[0].serviceNo, QStringLiteral("100"));
    EXPECT_EQ(t[0].needBranch, QStringLiteral("true"));
    EXPECT_EQ(t[1].name, QStringLiteral("丙"));
    EXPECT_EQ(t[2].serviceNo, QStringLiteral("400"));
}

TEST(ClubState, VerificationFillsTheLockTableAndOnlyItOpens)
{
    axtest::TestSandbox sandbox;
    AxConfigration::resetForTesting();
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("qelvinfo_market_type"),
                                         QStringLiteral("甲-20031-false,乙-20032-true,丙-500-false,乙2-20032-false"));
    AxExpUserInfoModels m;
    // Known from the setting only: not opened.
    m.experienceDic.insert(QStringLiteral("500"), {QStringLiteral("500"), QStringLiteral("丙"), QStringLiteral("-1"), QStringLiteral("false")});
    EXPECT_FALSE(m.isPermitted(QStringLiteral("500")));
    EXPECT_FALSE(m.isPermitted(QStringLiteral("999"))) << "no record";

    using axtest::CannedColumn;
    const AxByteData body = axtest::cannedDataset(
        {CannedColumn{QStringLiteral("service_no"), 'S'}, CannedColumn{QStringLiteral("service_name"), 'S'},
         CannedColumn{QStringLiteral("lock_flag"), 'S'}},
        {{QStringLiteral("20031"), QStringLiteral("甲"), QStringLiteral("1")},
         {QStringLiteral("20032"), QStringLiteral("乙"), QStringLiteral("0")},
         {QStringLiteral("20032"), QStringLiteral("乙新"), QStringLiteral("1")},
         {QStringLiteral("777"), QStringLiteral("未配置"), QStringLiteral("1")}});
    AxTablePacket answer(AxFromStream{}, body);
    EXPECT_TRUE(m.applyVerifyAnswer(answer, false));
    EXPECT_TRUE(m.isLogin);
    EXPECT_FALSE(m.isByExpWay);
    EXPECT_TRUE(m.isPermitted(QStringLiteral("20031")));
    EXPECT_EQ(m.getExpServiceName(QStringLiteral("20032")), QStringLiteral("乙新")) << "a later row wins";
    EXPECT_EQ(m.getExpSendBranchId(QStringLiteral("20032")), QStringLiteral("false")) << "a later entry's flag wins";
    EXPECT_FALSE(m.getExpServiceName(QStringLiteral("777"))) << "rows of unlisted columns are dropped";
    // The trade accounts go: so does what the trade login verified.
    m.tradeLoggedOut();
    EXPECT_FALSE(m.isLogin);
    EXPECT_FALSE(m.isPermitted(QStringLiteral("20031")));
    AxConfigration::resetForTesting();
}

TEST(ClubDetail, AttachmentAddressEscapesEachValue)
{
    const struct {
        const char *path, *name, *ext, *want;
    } cases[] = {
        {"a/b", "x y", "pdf", "http://h/d?file_path=a/b&real_file_name=x%20y&atattch_ext=pdf"},
        {"a&b=c", "年报.pdf", "pdf", "http://h/d?file_path=a%26b%3Dc&real_file_name=%E5%B9%B4%E6%8A%A5.pdf&atattch_ext=pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxInformationScrollDetailPage::attachmentAddress(QStringLiteral("http://h/d"), QString::fromUtf8(c.path),
                                                                  QString::fromUtf8(c.name), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.want));
}

TEST(ExpansionTable, OneOpenSectionAndItsRows)
{
    const auto item = [](const char* t) {
        AxInformationTitleContentCellData d;
        d.title = QString::fromUtf8(t);
        return QVariant::fromValue(d);
    };
    AxExpansionTableWidget w(axp::Rect(0, 0, 320, 400), 0);
    w.setFristSection(0, 0); // before any list: opens nothing, fails nothing
    EXPECT_FALSE(w.openSection());
    w.setDataList({QVariantMap{{QStringLiteral("title"), QStringLiteral("一")}, {QStringLiteral("content"), QVariantList{item("a"), item("b")}}},
                   QVariantMap{{QStringLiteral("title"), QStringLiteral("二")}, {QStringLiteral("content"), QVariantList{item("c")}}}});
    w.setFristSection(0, 0);
    axp::TableView* t = w.tableView();
    ASSERT_EQ(t->numberOfRowsInSection(0), 3);
    EXPECT_EQ(w.rowHeight(0, 0), 30);
    EXPECT_EQ(w.rowHeight(0, 1), 44);
    EXPECT_EQ(w.rowHeight(0, 2), 44);
    EXPECT_EQ(t->numberOfRowsInSection(1), 1);
    // Another header closes the open one; the open header closes itself.
    w.tableViewDidSelectRowAtIndexPath(t, {1, 0});
    EXPECT_EQ(w.openSection(), 1);
    EXPECT_EQ(t->numberOfRowsInSection(0), 1);
    EXPECT_EQ(t->numberOfRowsInSection(1), 2);
    w.tableViewDidSelectRowAtIndexPath(t, {1, 0});
    EXPECT_FALSE(w.openSection());

    // Style 1: a short text still 44 high, every content row shows the first text.
    AxExpansionTableWidget one(axp::Rect(0, 0, 320, 400), 1);
    one.setDataList({QVariantMap{{QStringLiteral("title"), QStringLiteral("协议")},
                                 {QStringLiteral("content"), QStringList{QStringLiteral("短")}}}});
    one.setFristSection(0, 0);
    EXPECT_EQ(one.rowHeight(0, 1), 44);
}
