// The layers of src/: a folder includes only from itself and the folders built before it.
// The order is the build's own: the folders the top CMakeLists.txt adds, in its order,
// each library's nested libraries (its own add_subdirectory) right after it; a folder
// without a CMakeLists.txt belongs to the library above it. The quote protocol needs only
// the platform, the settings store and the transport. The sources are read as they
// stand, so a new include of a folder above fails here, not in a later build.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const QString kRoot = QStringLiteral(AX_SOURCE_DIR "/");

// Includes of a folder above that wait for their own change, as "from -> to" of the
// folders the order names. Each names why it is allowed and what will take it away.
// None is allowed now.
const QSet<QString> kAllowedUpward = {};

// Folders that may include only some of the folders before them: a folder and what it may
// include beside itself.
const std::vector<std::pair<QString, QStringList>> kNarrower = {
    {QStringLiteral("quote/protocol"), {QStringLiteral("platform"), QStringLiteral("config"), QStringLiteral("network")}},
};

QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The lines of a CMakeLists.txt that are not comments.
QString withoutCMakeComments(const QString& text)
{
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n')))
        kept.append(line.section(QLatin1Char('#'), 0, 0));
    return kept.join(QLatin1Char('\n'));
}

// The library folders below src/ in the order of building.
QStringList buildOrder()
{
    QStringList order;
    const std::function<void(const QString&)> add = [&](const QString& folder) {
        if (!QFile::exists(kRoot + QStringLiteral("src/") + folder + QStringLiteral("/CMakeLists.txt")))
            return;
        order.append(folder);
        static const QRegularExpression nested(QStringLiteral("add_subdirectory\\(\\s*([A-Za-z0-9_/]+)\\s*\\)"));
        const QString own = withoutCMakeComments(readFile(kRoot + QStringLiteral("src/") + folder + QStringLiteral("/CMakeLists.txt")));
        for (auto m = nested.globalMatch(own); m.hasNext();)
            add(folder + QLatin1Char('/') + m.next().captured(1));
    };
    static const QRegularExpression top(QStringLiteral("ax_add_subdir\\(\\s*src/([A-Za-z0-9_/]+)\\s*\\)"));
    for (auto m = top.globalMatch(withoutCMakeComments(readFile(kRoot + QStringLiteral("CMakeLists.txt")))); m.hasNext();)
        add(m.next().captured(1));
    return order;
}

// The library a path below src/ belongs to: the longest folder of the order it lies in.
QString libraryOf(const QString& path, const QStringList& order)
{
    QString best;
    for (const QString& f : order)
        if ((path.startsWith(f + QLatin1Char('/')) || path == f) && f.size() > best.size())
            best = f;
    return best;
}

struct Include {
    QString file; // below src/
    int line;
    QString from, to;
};

// Every include of a header of another library of src/.
std::vector<Include> includesAcross(const QStringList& order)
{
    std::vector<Include> out;
    const QString src = kRoot + QStringLiteral("src/");
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.def")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(src.size());
        const QString from = libraryOf(path, order);
        if (from.isEmpty())
            continue;
        const QStringList lines = readFile(src + path).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = include.match(lines[i]);
            if (!m.hasMatch() || !QFile::exists(src + m.captured(1)))
                continue;
            const QString to = libraryOf(m.captured(1), order);
            if (!to.isEmpty() && to != from)
                out.push_back({path, i + 1, from, to});
        }
    }
    return out;
}

TEST(LayerOrder, EveryIncludeIsOfAFolderBuiltBefore)
{
    const QStringList order = buildOrder();
    ASSERT_GT(order.size(), 30) << "the build order was not read from " AX_SOURCE_DIR "/CMakeLists.txt";
    // The order begins with the platform and ends with the client program.
    EXPECT_EQ(order.first(), QStringLiteral("platform"));
    EXPECT_EQ(order.last(), QStringLiteral("app"));
    const std::vector<Include> includes = includesAcross(order);
    ASSERT_GT(includes.size(), 1000u);
    QSet<QString> usedExceptions;
    for (const Include& inc : includes) {
        if (order.indexOf(inc.to) < order.indexOf(inc.from))
            continue;
        const QString arrow = inc.from + QStringLiteral(" -> ") + inc.to;
        if (kAllowedUpward.contains(arrow)) {
            usedExceptions.insert(arrow);
            continue;
        }
        ADD_FAILURE() << qPrintable(inc.file) << ":" << inc.line << " includes " << qPrintable(inc.to)
                      << ", which is built after " << qPrintable(inc.from);
    }
    // An allowed arrow that no include draws any longer leaves the list.
    for (const QString& arrow : kAllowedUpward)
        EXPECT_TRUE(usedExceptions.contains(arrow)) << qPrintable(arrow) << " is drawn by no include: take it off the list";
}

TEST(LayerOrder, NarrowerFoldersIncludeOnlyWhatTheyNeed)
{
    const QStringList order = buildOrder();
    for (const auto& [folder, allowed] : kNarrower) {
        ASSERT_TRUE(order.contains(folder)) << qPrintable(folder);
        for (const QString& a : allowed)
            ASSERT_TRUE(order.contains(a)) << qPrintable(a);
    }
    for (const Include& inc : includesAcross(order))
        for (const auto& [folder, allowed] : kNarrower)
            if (inc.from == folder)
                EXPECT_TRUE(allowed.contains(inc.to))
                    << qPrintable(inc.file) << ":" << inc.line << " includes " << qPrintable(inc.to) << ", which "
                    << qPrintable(folder) << " does not need";
}

} // namespace
