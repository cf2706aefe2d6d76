// Every picture the program names resolves in the built package: names written in
// the code, the rows of the built-in menu table and the names the package's own
// configuration files give. A picture that does not resolve leaves a control blank
// or invisible on screen.
#include "MainFrame/menu/AxMenuItemTable.h"
#include "platform/ui/Image.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Picture name -> where it is named (the first place is enough to find it).
using References = QMap<QString, QString>;

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A name with a number placeholder ("keyCaption_%1.png") stands for its numbered
// pictures; the first of them is checked.
QString concrete(QString name)
{
    name.replace(QLatin1String("%1"), QLatin1String("1")).replace(QLatin1String("%d"), QLatin1String("1"));
    return name;
}

bool resolves(const QString& name)
{
    return !axp::Image::fromFile(QDir(QStringLiteral(AX_BUNDLE_BUILD_DIR)).filePath(concrete(name))).isNull();
}

QStringList unresolved(const References& refs)
{
    QStringList out;
    for (auto it = refs.constBegin(); it != refs.constEnd(); ++it)
        if (!resolves(it.key())) out << it.key() + QStringLiteral("  (") + it.value() + QLatin1Char(')');
    return out;
}

// The forms in which the code names a picture:
//  - the first argument of a picture lookup or of a file-local helper that makes a
//    picture or a picture button: getImgFile("x"), Image::named("x"), img("x"), image("x"),
//    makeBarButton("x", ...);
//  - a picture name assigned to a variable named for it: image = "x";
//  - the picture column of a requirement-id table: {"1-21-4", "x"}.
References scanCode()
{
    static const QString lit = QStringLiteral(R"re((?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8|QString)?\(?\s*"([A-Za-z][A-Za-z0-9_@.%-]*)")re");
    const QList<QRegularExpression> forms = {
        QRegularExpression(QStringLiteral(R"re(\b(?:getImgFile|named|img|image|imageNamed|makeBarButton)\(\s*)re") + lit),
        QRegularExpression(QStringLiteral(R"re(\b(?:image|img|picture|icon)\s*=\s*)re") + lit),
        QRegularExpression(QStringLiteral(R"re(\{\s*(?:QStringLiteral\()?"\d+(?:-\d+)+"\)?\s*,\s*)re") + lit),
    };
    References refs;
    const QString src = QStringLiteral(AX_SOURCE_DIR "/src");
    QDirIterator files(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QStringList lines = readText(path).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            for (const QRegularExpression& form : forms) {
                auto m = form.globalMatch(lines[i]);
                while (m.hasNext()) {
                    const QString name = m.next().captured(1);
                    if (!refs.contains(name)) refs.insert(name, QDir(src).relativeFilePath(path) + QLatin1Char(':') + QString::number(i + 1));
                }
            }
    }
    return refs;
}

TEST(PictureReferences, EveryPictureTheCodeNamesIsInThePackage)
{
    const References refs = scanCode();
    // The scan reads the forms the code uses: a few names each form must find.
    for (const char* known : {"top_icon_back", "quote_horiclose", "keyCaption_%1.png", "trade_xuyuetiaozheng", "trade_gpzy"})
        EXPECT_TRUE(refs.contains(QString::fromLatin1(known))) << known;
    EXPECT_EQ(unresolved(refs), QStringList());
}

TEST(PictureReferences, EveryPictureOfTheMenuTableIsInThePackage)
{
    int count = 0;
    const ax::menutable::Row* rows = ax::menutable::rows(&count);
    ASSERT_GT(count, 0);
    References refs;
    for (int i = 0; i < count; ++i) {
        const QString image = QString::fromLatin1(rows[i].image);
        const QString highlight = QString::fromLatin1(rows[i].highlight);
        const QString where = QStringLiteral("menu id ") + QString::number(rows[i].id);
        refs.insert(image, where);
        refs.insert(highlight.startsWith(QLatin1Char('_')) ? image + highlight : highlight, where);
    }
    EXPECT_EQ(unresolved(refs), QStringList());
}

TEST(PictureReferences, EveryPictureThePackageFilesNameIsInThePackage)
{
    const QDir bundle(QStringLiteral(AX_SOURCE_DIR "/bundle"));
    References refs;
    // The desktop and menu items of the requirement configuration.
    const QString requirements = readText(bundle.filePath(QStringLiteral("requirementscfg.xml")));
    ASSERT_FALSE(requirements.isEmpty());
    auto attrs = QRegularExpression(QStringLiteral(R"re(\bh?img="([^"]+)")re")).globalMatch(requirements);
    while (attrs.hasNext()) refs.insert(attrs.next().captured(1), QStringLiteral("requirementscfg.xml"));
    // The keyboards' decorators and key images.
    const QJsonObject keys = QJsonDocument::fromJson(readText(bundle.filePath(QStringLiteral("keysdefine.txt"))).toUtf8()).object();
    ASSERT_FALSE(keys.isEmpty());
    for (const QJsonValue& board : keys) {
        for (const QJsonValue& d : board[QStringLiteral("decorators")].toArray())
            refs.insert(d[QStringLiteral("image")].toString(), QStringLiteral("keysdefine.txt"));
        for (const QJsonValue& k : board[QStringLiteral("keys")].toArray())
            for (const char* member : {"caption_image", "caption_image_hi", "caption_image_select", "bg_img", "bg_img_hi", "bg_img_select"})
                if (const QString n = k[QString::fromLatin1(member)].toString(); !n.isEmpty()) refs.insert(n, QStringLiteral("keysdefine.txt"));
    }
    refs.remove(QString());
    // Pictures of the style sheet.
    auto urls = QRegularExpression(QStringLiteral(R"re(url\(\s*['"]?([^'")]+))re")).globalMatch(readText(bundle.filePath(QStringLiteral("styles.css"))));
    while (urls.hasNext()) refs.insert(urls.next().captured(1), QStringLiteral("styles.css"));
    EXPECT_FALSE(refs.isEmpty());
    EXPECT_EQ(unresolved(refs), QStringList());
}

} // namespace
