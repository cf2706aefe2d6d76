// The account-opening decoders and rules as tables: the page's commands, its cookie
// strings, the upload form and answers, the size rules, the branch store.
#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/SjkhProtocol.h"
#include "platform/VideoChatService.h"
#include "platform/ui/WebView.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ax;
using sjkh::Command;

namespace {

TEST(SjkhCommands, SplitsAndLooksUpAsTheTableSays)
{
    struct Case {
        const char* url;
        std::optional<Command> command;
        QStringList parts;
    };
    const Case cases[] = {
        // Split at "$?": the upload address keeps its own "?".
        {"objc://takePictures4sdk$?front$?a=1$?h.cn$?/$?https://h.cn/up?x=1",
         Command::TakePictures4sdk,
         {"takePictures4sdk", "front", "a=1", "h.cn", "/", "https://h.cn/up?x=1"}},
        // Too few parts for the 4sdk form: nothing runs, not the plain form either.
        {"objc://takePictures4sdk$?front$?a=1", std::nullopt, {}},
        {"objc://takePictures?front?a=1", Command::TakePictures, {"takePictures", "front", "a=1"}},
        {"objc://callIOSSaveCert/?5A01", std::nullopt, {}},
        {"objc://callIOSSaveCert/?5A01?MIIB?cb", Command::SaveCert, {"callIOSSaveCert/", "5A01", "MIIB", "cb"}},
        // A name ending in "/" must stand alone; the others only begin the first part.
        {"objc://callIOSQuit/x", std::nullopt, {}},
        {"objc://getVersionCodeNow", Command::GetVersionCode, {"getVersionCodeNow"}},
        {"objc://startVideo/?1024?2048", Command::StartVideo, {"startVideo/", "1024", "2048"}},
        {"objc://download$?https://a.cn/x?y=1", Command::Download, {"download", "https://a.cn/x?y=1"}},
        {"objc://nothingLikeIt?1", std::nullopt, {}},
        // As the engine hands it over: the first part in lower case.
        {"objc://callioscheckLocalsn/?5A01", Command::CheckLocalSn, {"callioscheckLocalsn/", "5A01"}},
        {"no-slashes", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto parsed = sjkh::parseCommand(QString::fromUtf8(c.url));
        ASSERT_EQ(parsed.has_value(), c.command.has_value());
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->command, *c.command);
        EXPECT_EQ(parsed->parts, c.parts);
    }
}

TEST(SjkhCommands, TheEnginesAddressGivesTheCommandBack)
{
    // What the web engine hands over: a QUrl, invalid for a "$" where a host would be.
    const QString sdk = QStringLiteral("objc://takePictures4sdk$?front$?a=1$?h.cn$?/$?https://h.cn/up?x=1");
    EXPECT_EQ(axp::WebView::navigationText(QUrl(sdk)), sdk);
    const auto parsed = sjkh::parseCommand(axp::WebView::navigationText(QUrl(sdk)));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->command, Command::TakePictures4sdk);
    const auto plain = sjkh::parseCommand(axp::WebView::navigationText(QUrl(QStringLiteral("objc://callIOSSign/?5A01?AGREE?APP.cb"))));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->command, Command::Sign);
    EXPECT_EQ(plain->parts.at(3), QStringLiteral("APP.cb"));
}

TEST(SjkhCommands, QuotesTextAndKeepsOnlyCallbackNames)
{
    EXPECT_EQ(sjkh::quoted(QStringLiteral("上海'市\\\r\n")), QStringLiteral("上海\\'市\\\\\\r\\n"));
    EXPECT_EQ(sjkh::callbackName(QStringLiteral("APP_cert.setPassCallBack"), QStringLiteral("d")),
              QStringLiteral("APP_cert.setPassCallBack"));
    for (const char* hostile : {"alert(1)", "a;b", "x'y", "a..b", ""})
        EXPECT_EQ(sjkh::callbackName(QString::fromLatin1(hostile), QStringLiteral("d")), QStringLiteral("d")) << hostile;
}

TEST(SjkhUpload, CookiesFromThePageString)
{
    const auto cookies = sjkh::parseCookieString(QStringLiteral("sid=ab==; lang=zh;bare;"), QStringLiteral("kh.cn"), QStringLiteral("/"));
    ASSERT_EQ(cookies.size(), 2);
    EXPECT_EQ(cookies[0], (axp::HttpCookie{QStringLiteral("sid"), QStringLiteral("ab=="), QStringLiteral("kh.cn"), QStringLiteral("/")}));
    // The name after "; " keeps its blank; no cookie from the bare piece or the end.
    EXPECT_EQ(cookies[1].name, QStringLiteral(" lang"));
    EXPECT_EQ(cookies[1].domain, QStringLiteral("kh.cn"));
    // A cookie goes only to its own host (and its subdomains) and path.
    const axp::HttpCookie c{QStringLiteral("sid"), QStringLiteral("1"), QStringLiteral("kh.cn"), QStringLiteral("/kh")};
    EXPECT_TRUE(axp::Http::cookieMatches(c, QUrl(QStringLiteral("https://kh.cn/kh/upload"))));
    EXPECT_TRUE(axp::Http::cookieMatches(c, QUrl(QStringLiteral("https://a.kh.cn/kh"))));
    EXPECT_FALSE(axp::Http::cookieMatches(c, QUrl(QStringLiteral("https://evilkh.cn/kh/upload"))));
    EXPECT_FALSE(axp::Http::cookieMatches(c, QUrl(QStringLiteral("https://kh.cn/khx"))));
}

TEST(SjkhUpload, FormAndAnswers)
{
    const QByteArray body = sjkh::multipartBody(
        {{QStringLiteral("picType"), QStringLiteral("front")}},
        sjkh::FilePart{QStringLiteral("myFiles"), QStringLiteral("temp.jpg"), "Content-Type: image/jpeg\r\n\r\n", "JPEG"});
    EXPECT_EQ(body, QByteArray("--0xKhTmLbOuNdArY\r\nContent-Disposition: form-data; name=\"picType\"\r\n\r\nfront\r\n"
                               "--0xKhTmLbOuNdArY\r\nContent-Disposition: form-data; name=\"myFiles\"; filename=\"temp.jpg\"\r\n"
                               "Content-Type: image/jpeg\r\n\r\nJPEG\r\n--0xKhTmLbOuNdArY--"));
    // A value cannot end the form early.
    const QByteArray hostile = sjkh::multipartBody({{QStringLiteral("a\"\r\nb"), QStringLiteral("x\r\n--0xKhTmLbOuNdArY--")}}, {});
    EXPECT_EQ(hostile.count("0xKhTmLbOuNdArY"), 2);
    EXPECT_TRUE(hostile.contains("name=\"ab\""));

    struct Case {
        const char* answer;
        bool json, resMap;
        const char* fileType;
        std::optional<qint64> errorNo;
    };
    const Case cases[] = {
        {"<html>502</html>", false, false, "", std::nullopt},
        {"{\"result\":1}", true, false, "", std::nullopt},
        {"{\"resMap\":{\"fileType\":\"1\"}}", true, true, "1", std::nullopt},
        {"{\"resMap\":{\"fileType\":\"0\",\"errorNo\":0}}", true, true, "0", 0},
        {"{\"resMap\":{\"fileType\":0,\"errorNo\":\"-3\"}}", true, true, "0", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const sjkh::UploadAnswer a = sjkh::parseUploadAnswer(c.answer);
        EXPECT_EQ(a.json, c.json);
        EXPECT_EQ(a.resMap, c.resMap);
        EXPECT_EQ(a.fileType, QString::fromLatin1(c.fileType));
        EXPECT_EQ(a.errorNo, c.errorNo);
    }
}

TEST(SjkhMedia, SizeRules)
{
    EXPECT_EQ(sjkh::uploadSize(QSize(3000, 4000)), QSize(375, 500));
    EXPECT_EQ(sjkh::uploadSize(QSize(4000, 3000)), QSize(500, 375));
    EXPECT_EQ(sjkh::uploadSize(QSize(400, 300)), QSize(400, 300));
    EXPECT_EQ(sjkh::maxRecordSeconds(3), 20);
    EXPECT_TRUE(sjkh::isPortraitTransform(0, 1, -1, 0));
    EXPECT_TRUE(sjkh::isPortraitTransform(0, -1, 1, 0));
    EXPECT_FALSE(sjkh::isPortraitTransform(1, 0, 0, 1));
    EXPECT_EQ(sjkh::renderSize(QSize(1920, 1080), true), QSize(1080, 1920));
    EXPECT_EQ(sjkh::renderSize(QSize(1920, 1080), false), QSize(1920, 1080));
    // The card area of a landscape camera picture, and of a near-square one kept inside it.
    EXPECT_EQ(sjkh::cardCutOut(QSize(4000, 3000)), QRect(450, 450, 3100, 2100));
    const QRect square = sjkh::cardCutOut(QSize(1000, 1000));
    EXPECT_TRUE(QRect(0, 0, 1000, 1000).contains(square)) << square.x() << ',' << square.width();
}

// The branch file replaces a link planted under its name; the file the link names, or
// the place of one it names that is not there, is left alone.
TEST(SjkhStores, TheBranchFileReplacesALinkPlantedUnderItsName)
{
    axtest::TestSandbox sandbox;
    QTemporaryDir outside;
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "to a file" : "to no file");
        const QString victim = outside.filePath(targetExists ? QStringLiteral("own") : QStringLiteral("none"));
        if (targetExists) {
            QFile f(victim);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the user's own file");
        }
        QFile::remove(LogUtilWQMB::getMobileFilePath());
        QDir().mkpath(LogUtilWQMB::getDocumentDirectory());
        ASSERT_TRUE(QFile::link(victim, LogUtilWQMB::getMobileFilePath()));
        LogUtilWQMB::writeBranchInfo(QStringLiteral("7"), QStringLiteral("x"));
        EXPECT_FALSE(QFileInfo(LogUtilWQMB::getMobileFilePath()).isSymLink());
        EXPECT_EQ(LogUtilWQMB::readBranchInfo(), QStringLiteral("7#x"));
        QFile f(victim);
        if (targetExists) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("the user's own file"));
        } else {
            EXPECT_FALSE(f.exists());
        }
    }
}

TEST(SjkhStores, BranchTextAndVideoLines)
{
    axtest::TestSandbox sandbox;
    LogUtilWQMB::writeBranchInfo(QStringLiteral("1001"), QStringLiteral("上海浦东新区世纪大道营业部"));
    LogUtilWQMB::writeBranchInfo(QStringLiteral("7"), QStringLiteral("x"));
    QFile f(LogUtilWQMB::getMobileFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("7#x"));
    EXPECT_EQ(sjkh::branchFromText(QStringLiteral("7#x")), std::make_pair(QStringLiteral("7"), QStringLiteral("x")));
    EXPECT_EQ(sjkh::branchFromText(QStringLiteral("7#a#b")), std::make_pair(QString(), QString()));
    EXPECT_EQ(sjkh::branchFromText(std::nullopt), std::make_pair(QString(), QString()));
    EXPECT_TRUE(VemtoStringUtil::isBlankString(QStringLiteral(" \n")));
    EXPECT_FALSE(VemtoStringUtil::isBlankString(QStringLiteral("a")));

    const auto text = axp::parseVideoLine("TEXT 2048 1024 verified%21");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, QStringLiteral("verified!"));
    for (const char* bad : {"", "LOGIN 1", "LOGIN a 0", "TEXT 1 2", "BUFFER 1 !!", "SOMETHING 1 2"})
        EXPECT_FALSE(axp::parseVideoLine(bad)) << bad;
}

} // namespace
