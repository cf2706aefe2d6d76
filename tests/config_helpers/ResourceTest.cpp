// Resource lookup: a downloaded copy in the Documents product folder wins over
// the package's, and an image name without extension resolves to "@2x.png".
#include "HelpersFixture.h"

#include <QBuffer>
#include <QImage>

using Helpers = ax::AxConfigrationHelpers;

namespace {

class Resources : public axtest::HelpersFixture {
protected:
    void SetUp() override { makePackage({QByteArray("<f/>"), std::nullopt, {}}); }
    // A PNG of the given pixel width.
    static QByteArray png(int width) {
        QImage img(width, 4, QImage::Format_ARGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return bytes;
    }
};

} // namespace

TEST_F(Resources, DocumentsProductFolderWinsOverThePackage) {
    put(bundleDir() + "/logo.png", png(10));
    put(productDir() + "/logo.png", png(30));
    put(bundleDir() + "/only_packaged.png", png(12));

    EXPECT_EQ(Helpers::getFilePath("logo.png", "", true), productDir() + "/logo.png");
    EXPECT_EQ(Helpers::getImgFile("logo.png").pixels().width(), 30);
    EXPECT_EQ(Helpers::getFilePath("only_packaged.png", "", true), bundleDir() + "/only_packaged.png");
    EXPECT_EQ(Helpers::getImgFile("only_packaged.png").pixels().width(), 12);

    // A style folder is looked up the same way.
    put(bundleDir() + "/dark/logo.png", png(14));
    EXPECT_EQ(Helpers::getFilePath("logo.png", "dark", true), bundleDir() + "/dark/logo.png");
    put(productDir() + "/dark/logo.png", png(16));
    EXPECT_EQ(Helpers::getImgFile("logo.png", "dark").pixels().width(), 16);

    // Plain files too: a downloaded style sheet replaces the packaged one.
    put(bundleDir() + "/styles.css", "a { fc: #111111; }");
    EXPECT_EQ(Helpers::getFilePath("styles.css"), bundleDir() + "/styles.css");
    put(productDir() + "/styles.css", "a { fc: #222222; }");
    EXPECT_EQ(Helpers::getFilePath("styles.css"), productDir() + "/styles.css");

    // A file that is not an image does not pass the image check.
    put(productDir() + "/broken.png", "not a png");
    EXPECT_EQ(Helpers::getFilePath("broken.png", "", true), std::nullopt);
    EXPECT_EQ(Helpers::getFilePath("", "", true), QString());
    EXPECT_EQ(Helpers::getFilePath("absent.png", "", true), std::nullopt);
    EXPECT_TRUE(Helpers::getImgFile("absent").isNull());
    EXPECT_TRUE(Helpers::getImgFile("").isNull());
}

TEST_F(Resources, NameWithoutExtensionResolvesToItsRetinaPng) {
    ASSERT_GT(Helpers::screenScale(), 1.1); // the simulated phone has a 2x screen
    EXPECT_EQ(Helpers::imageFullPathWithPath("/x/icon"), "/x/icon@2x.png");
    EXPECT_EQ(Helpers::imageFullPathWithPath("/x/icon.jpg"), "/x/icon.jpg");

    put(productDir() + "/mi_etf@2x.png", png(40));
    EXPECT_EQ(Helpers::getFilePath("mi_etf", "", true), productDir() + "/mi_etf@2x.png");
    const axp::Image img = Helpers::getImgFile("mi_etf");
    EXPECT_EQ(img.pixels().width(), 40);
    EXPECT_EQ(img.scale(), 2.0);

    // Only the 1x file downloaded: not an image by this rule, so the package's wins.
    put(productDir() + "/home_fund.png", png(8));
    put(bundleDir() + "/home_fund@2x.png", png(48));
    EXPECT_EQ(Helpers::getFilePath("home_fund", "", true), bundleDir() + "/home_fund");
    EXPECT_EQ(Helpers::getImgFile("home_fund").pixels().width(), 48);
}

TEST_F(Resources, ScaleIsMeasuredFromThePackageIcon) {
    put(bundleDir() + "/Icon.png", png(57)); // a package without a retina icon
    Helpers::resetScreenScaleForTesting();
    EXPECT_EQ(Helpers::screenScale(), 1.0);
    EXPECT_EQ(Helpers::imageFullPathWithPath("/x/icon"), "/x/icon.png");
}
