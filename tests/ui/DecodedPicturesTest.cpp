// The decoded pictures: a picture read again is the same decoded copy while something
// shows it; a large one that nothing holds any more is given back, a small one stays.
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Picture {
    const char* name;
    int side; // pixels
    bool givenBack; // once nothing holds it
};

QString writePicture(const QTemporaryDir& dir, const Picture& p) {
    QImage img(p.side, p.side, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(200, 30, 30));
    const QString path = dir.filePath(QString::fromLatin1(p.name) + QStringLiteral(".png"));
    img.save(path);
    return path;
}

TEST(DecodedPictures, ALargePictureNothingShowsIsGivenBackASmallOneStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 256 x 256 x 4 bytes = 256 KB; 64 x 64 x 4 = 16 KB.
    for (const Picture& p : {Picture{"banner", 256, true}, Picture{"icon", 64, false}}) {
        SCOPED_TRACE(p.name);
        const QString path = writePicture(dir, p);
        qint64 key = 0;
        {
            auto view = std::make_unique<axp::ImageView>(axp::Image::fromFile(path));
            key = view->image().pixels().cacheKey();
            // While shown, the picture read again is the shown copy, and it is not given back.
            EXPECT_EQ(axp::Image::fromFile(path).pixels().cacheKey(), key);
            axp::Image::releaseUnshownPictures();
            EXPECT_EQ(axp::Image::fromFile(path).pixels().cacheKey(), key);
        }
        // The view is gone: its picture is given back once the event loop turns.
        QCoreApplication::processEvents();
        EXPECT_EQ(axp::Image::fromFile(path).pixels().cacheKey() != key, p.givenBack);
    }
}

TEST(DecodedPictures, APictureReplacedInItsViewIsGivenBackWhenNothingElseHoldsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString second = writePicture(dir, {"second", 256, true});
    for (const bool heldElsewhere : {true, false}) {
        SCOPED_TRACE(heldElsewhere ? "held elsewhere" : "held by the view only");
        const QString first = writePicture(dir, {heldElsewhere ? "held" : "alone", 256, true});
        axp::ImageView view(axp::Image::fromFile(first));
        const qint64 key = view.image().pixels().cacheKey();
        auto held = std::make_unique<axp::Image>(heldElsewhere ? axp::Image::fromFile(first) : axp::Image());
        view.setImage(axp::Image::fromFile(second));
        QCoreApplication::processEvents();
        EXPECT_EQ(axp::Image::fromFile(first).pixels().cacheKey() == key, heldElsewhere);
    }
}

} // namespace
