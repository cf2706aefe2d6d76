#include "platform/Zip.h"
#include "platform/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace {

struct ZipItem {
    QByteArray name;
    QByteArray data;
    unsigned mode = 0100644; // Unix mode in the external attributes
};

// Writes an archive as a Unix zip tool would (version made by 3.x).
bool makeZip(const QString& path, const QList<ZipItem>& items) {
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    for (const ZipItem& it : items) {
        zip_fileinfo zi {};
        zi.external_fa = uLong(it.mode) << 16;
        if (zipOpenNewFileInZip4_64(zf, it.name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                    -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20, 0, 0)
            != ZIP_OK)
            return false;
        if (!it.data.isEmpty() && zipWriteInFileInZip(zf, it.data.constData(), unsigned(it.data.size())) != ZIP_OK)
            return false;
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

QByteArray contentOf(const QString& path) { return axp::readFile(path).value_or(QByteArray("<missing>")); }

// <tmp>/work/target is extracted into; <tmp>/work holds what must stay untouched.
struct ZipFixture : ::testing::Test {
    QTemporaryDir tmp;
    QString work() const { return tmp.path() + "/work"; }
    QString target() const { return work() + "/target"; }
    QString archive() const { return tmp.path() + "/a.zip"; }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(target())); }
};

TEST_F(ZipFixture, ExtractsFoldersAndFilesReplacingOldOnes) {
    axp::writeFileAtomically(target() + "/index.html", "old");
    ASSERT_TRUE(makeZip(archive(), {{"index.html", "<html/>"},
                                    {"css/", "", 040755},
                                    {"css/a.css", "body{}"},
                                    {"js/lib/b.js", "var b;"},
                                    {"./c.txt", "c"}}));
    const axp::UnzipResult r = axp::unzipArchive(archive(), target());
    ASSERT_TRUE(r.ok()) << axp::unzipErrorName(r.error) << " " << r.entry.toStdString();
    EXPECT_EQ(r.filesWritten, 4);
    EXPECT_EQ(contentOf(target() + "/index.html"), "<html/>");
    EXPECT_EQ(contentOf(target() + "/css/a.css"), "body{}");
    EXPECT_EQ(contentOf(target() + "/js/lib/b.js"), "var b;");
    EXPECT_EQ(contentOf(target() + "/c.txt"), "c");
}

TEST_F(ZipFixture, CreatesAMissingTarget) {
    ASSERT_TRUE(makeZip(archive(), {{"a.txt", "a"}}));
    ASSERT_TRUE(axp::unzipArchive(archive(), target() + "/new/deeper").ok());
    EXPECT_EQ(contentOf(target() + "/new/deeper/a.txt"), "a");
}

// Each archive starts with a harmless entry: an unsafe one anywhere means nothing is
// written at all, inside the target or outside.
TEST_F(ZipFixture, RefusesEntriesThatLeaveTheTarget) {
    const QString outside = work() + "/x";
    const QString absolute = tmp.path() + "/abs.txt";
    struct Case {
        const char* what;
        ZipItem bad;
    } cases[] = {
        {"parent", {"../x", "evil"}},
        {"parent after a folder", {"css/../../x", "evil"}},
        {"backslashes", {"css\\..\\..\\x", "evil"}},
        {"absolute", {absolute.toUtf8(), "evil"}},
        {"drive letter", {"C:/x", "evil"}},
        {"symbolic link", {"link", "/etc/passwd", 0120777}},
        {"device", {"dev", "", 0020644}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(archive());
        ASSERT_TRUE(makeZip(archive(), {{"ok.txt", "fine"}, c.bad}));
        const axp::UnzipResult r = axp::unzipArchive(archive(), target());
        EXPECT_EQ(r.error, axp::UnzipError::UnsafeEntry);
        EXPECT_EQ(r.entry.toUtf8(), c.bad.name);
        EXPECT_TRUE(QDir(target()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
        EXPECT_FALSE(QFile::exists(outside));
        EXPECT_FALSE(QFile::exists(absolute));
    }
}

TEST_F(ZipFixture, RefusesToWriteThroughALinkAlreadyInTheTarget) {
    const QString elsewhere = work() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, target() + "/sub"));
    ASSERT_TRUE(QFile::link(work() + "/victim", target() + "/file.txt"));
    for (const char* name : {"sub/x", "file.txt"}) {
        SCOPED_TRACE(name);
        QFile::remove(archive());
        ASSERT_TRUE(makeZip(archive(), {{name, "evil"}}));
        EXPECT_EQ(axp::unzipArchive(archive(), target()).error, axp::UnzipError::UnsafeEntry);
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_FALSE(QFile::exists(work() + "/victim"));
}

TEST_F(ZipFixture, StopsAtTheCaps) {
    // 8 MiB of zeros deflate to a few KiB.
    ASSERT_TRUE(makeZip(archive(), {{"small.txt", "s"}, {"bomb.bin", QByteArray(8 << 20, '\0')}}));
    axp::UnzipLimits limits;
    limits.maxTotalBytes = 1 << 20;
    axp::UnzipResult r = axp::unzipArchive(archive(), target(), limits);
    EXPECT_EQ(r.error, axp::UnzipError::TooLarge);
    EXPECT_EQ(r.entry, "bomb.bin");
    EXPECT_FALSE(QFile::exists(target() + "/bomb.bin"));
    EXPECT_FALSE(QFile::exists(target() + "/small.txt"));

    QFile::remove(archive());
    QList<ZipItem> many;
    for (int i = 0; i < 5; ++i) many.append({QByteArray("f") + QByteArray::number(i), "x"});
    ASSERT_TRUE(makeZip(archive(), many));
    limits = axp::UnzipLimits();
    limits.maxEntries = 4;
    EXPECT_EQ(axp::unzipArchive(archive(), target(), limits).error, axp::UnzipError::TooManyEntries);
    limits.maxEntries = 5;
    EXPECT_TRUE(axp::unzipArchive(archive(), target(), limits).ok());
}

TEST_F(ZipFixture, ReportsArchivesThatCannotBeRead) {
    EXPECT_EQ(axp::unzipArchive(archive(), target()).error, axp::UnzipError::CannotOpen);
    axp::writeFileAtomically(archive(), "not a zip at all");
    EXPECT_EQ(axp::unzipArchive(archive(), target()).error, axp::UnzipError::CannotOpen);

    // A flipped byte in the compressed data fails the CRC (or the inflater): no file.
    QFile::remove(archive());
    ASSERT_TRUE(makeZip(archive(), {{"a.txt", QByteArray(4000, 'a') + "tail"}}));
    QByteArray bytes = contentOf(archive());
    bytes[30 + 5 + 10] = char(bytes[30 + 5 + 10] ^ 0x55); // inside the deflated data after the local head
    axp::writeFileAtomically(archive(), bytes);
    EXPECT_EQ(axp::unzipArchive(archive(), target()).error, axp::UnzipError::Corrupt);
    EXPECT_FALSE(QFile::exists(target() + "/a.txt"));
}

} // namespace
