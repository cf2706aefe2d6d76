// The conversion of a camera's QuickTime recording to an MPEG-4 file for the network: a
// recording written at test time with its track's transform is exported with the
// transform applied to its pictures, and read back apart from the client's own reader.
#include "platform/MediaExport.h"
#include "platform/MovieWriter.h"
#include "support/MovieProbe.h"
#include "support/Pump.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>
#include <cmath>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

namespace {

using axp::MediaTransform;
using axp::VideoExportSession;

// A recording of `frames` pictures of four coloured quadrants, stored at `stored`.
QString writeRecording(const QString& path, const QSize& stored, const MediaTransform& transform, int frames = 6,
                       int fps = 10)
{
    axp::MovieSpec spec;
    spec.size = stored;
    spec.transform = transform;
    spec.frames = frames;
    spec.framesPerSecond = fps;
    const QByteArray picture = axtest::rgbaBytes(axtest::quadrantPicture(stored));
    spec.picture = [picture](int) { return picture; };
    QString error;
    EXPECT_TRUE(axp::writeQuickTimeMovie(path, spec, &error)) << error.toStdString();
    return path;
}

// The picture laid out as its track's transform says: a quarter turn swaps the sides.
VideoExportSession::CompositionRule turnedByTrack(std::shared_ptr<std::optional<axp::MediaAsset>> seen = {})
{
    return [seen](const axp::MediaAsset& asset) {
        if (seen)
            *seen = asset;
        const axp::MediaTrack video = asset.tracksWithMediaType(axp::MediaTrack::Type::Video).value(0);
        axp::VideoComposition c;
        const MediaTransform& t = video.preferredTransform;
        c.renderSize = std::abs(t.b) > 0.5 ? video.naturalSize.transposed() : video.naturalSize;
        c.frameDurationValue = 1;
        c.frameDurationTimescale = qRound64(video.nominalFrameRate);
        c.transform = t;
        return c;
    };
}

struct Ended {
    int calls = 0;
    bool onMainThread = true;
};
// Starts the export and notes each call of its completion.
std::shared_ptr<Ended> start(VideoExportSession& session)
{
    auto ended = std::make_shared<Ended>();
    session.startExport([ended] {
        ++ended->calls;
        ended->onMainThread = ended->onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    return ended;
}

struct TurnCase {
    const char* name;
    QSize stored;
    MediaTransform transform;
    QSize shown;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class ExportTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ExportTurns, PicturesAreTurnedAsTheTrackSaysIntoAnMpeg4FileIndexedInFront)
{
    const TurnCase& c = GetParam();
    QTemporaryDir dir;
    const QString source = writeRecording(dir.filePath(QStringLiteral("capture.MOV")), c.stored, c.transform);
    const axtest::MovieProbe recorded = axtest::probeMovie(source);
    ASSERT_TRUE(recorded.readable);
    ASSERT_EQ(recorded.majorBrand, "qt  ");
    ASSERT_EQ(recorded.videoSize, c.stored);
    ASSERT_FALSE(recorded.indexInFront()) << "the camera writes its index last";

    VideoExportSession session(source, VideoExportSession::Preset::MediumQuality);
    session.setOutputPath(dir.filePath(QStringLiteral("capture.mp4")));
    session.setOptimizedForNetworkUse(true);
    auto seen = std::make_shared<std::optional<axp::MediaAsset>>();
    session.setVideoComposition(turnedByTrack(seen));
    const auto ended = start(session);
    ASSERT_TRUE(axtest::pumpEvents([&] { return ended->calls > 0; }, 60000));
    axtest::pumpEvents(nullptr, 50);
    EXPECT_EQ(ended->calls, 1);
    EXPECT_TRUE(ended->onMainThread);
    ASSERT_EQ(session.status(), VideoExportSession::Status::Completed)
        << session.errorDescription().toStdString() << " : " << session.errorReason().toStdString();

    // What the composition was given: the source's tracks as the camera wrote them.
    ASSERT_TRUE(seen->has_value());
    const auto videos = (*seen)->tracksWithMediaType(axp::MediaTrack::Type::Video);
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(videos.first().naturalSize, c.stored);
    EXPECT_EQ(videos.first().preferredTransform, c.transform);
    EXPECT_DOUBLE_EQ(videos.first().nominalFrameRate, 10);
    EXPECT_EQ((*seen)->tracksWithMediaType(axp::MediaTrack::Type::Audio).size(), 1);

    const axtest::MovieProbe out = axtest::probeMovie(session.outputPath());
    ASSERT_TRUE(out.readable);
    EXPECT_NE(out.majorBrand, "qt  ") << "a QuickTime file, not an MPEG-4 one";
    EXPECT_TRUE(out.format.contains(QStringLiteral("mp4")));
    EXPECT_TRUE(out.indexInFront()) << out.topBoxes.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(out.videoSize, c.shown);
    EXPECT_FALSE(out.turned) << "a transform left for the player: " << out.matrix[0] << " " << out.matrix[1] << " "
                             << out.matrix[2] << " " << out.matrix[3];
    EXPECT_EQ(out.audioCodec, QStringLiteral("aac"));
    EXPECT_NEAR(out.duration, recorded.duration, 0.15);
    // Each quadrant where the transform puts it (the oracle: the same turn of the picture by Qt).
    const QImage expected = axtest::quadrantPicture(c.stored).transformed(
        QTransform(c.transform.a, c.transform.b, c.transform.c, c.transform.d, 0, 0));
    ASSERT_EQ(out.firstPicture.size(), c.shown);
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(axtest::quadrantColour(out.firstPicture, q), axtest::quadrantColour(expected, q)) << "quadrant " << q;
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, ExportTurns,
    ::testing::Values(TurnCase{"PortraitStoredAcrossTurnedAQuarterClockwise", {1920, 1080}, {0, 1, -1, 0, 1080, 0}, {1080, 1920}},
                      TurnCase{"TurnedAQuarterTheOtherWay", {640, 360}, {0, -1, 1, 0, 0, 640}, {360, 640}},
                      TurnCase{"TurnedHalfRound", {640, 360}, {-1, 0, 0, -1, 640, 360}, {640, 360}},
                      TurnCase{"Mirrored", {640, 360}, {-1, 0, 0, 1, 640, 0}, {640, 360}},
                      TurnCase{"Upright", {640, 360}, {}, {640, 360}}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// A source that is no readable recording fails: the completion says so once, with what
// went wrong, and no file is left where the output was to be (an earlier one included).
TEST(MediaExport, AnUnreadableRecordingFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QByteArray noMovie("\x00\x00\x00\x14" "ftypqt  \x00\x00\x00\x00qt  ", 20);
    noMovie += QByteArray(4096, '\x11');
    const QString sources[] = {write(QStringLiteral("head-only.MOV"), noMovie), write(QStringLiteral("empty.MOV"), {}),
                               dir.filePath(QStringLiteral("missing.MOV"))};
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QString output = write(QStringLiteral("earlier.mp4"), "an earlier conversion");
        VideoExportSession session(source, VideoExportSession::Preset::MediumQuality);
        session.setOutputPath(output);
        session.setOptimizedForNetworkUse(true);
        session.setVideoComposition(turnedByTrack());
        const auto ended = start(session);
        ASSERT_TRUE(axtest::pumpEvents([&] { return ended->calls > 0; }, 20000));
        axtest::pumpEvents(nullptr, 20);
        EXPECT_EQ(ended->calls, 1);
        EXPECT_EQ(session.status(), VideoExportSession::Status::Failed);
        EXPECT_EQ(session.errorDescription(), QStringLiteral("The recording could not be read"));
        EXPECT_FALSE(session.errorReason().isEmpty());
        EXPECT_FALSE(QFile::exists(output));
    }
}

// A cancelled export reports Cancelled and leaves no file; a session destroyed while it
// runs stops, calls no one and leaves no file either.
TEST(MediaExport, CancelledOrDestroyedMidwayLeavesNothing)
{
    QTemporaryDir dir;
    const QString source = writeRecording(dir.filePath(QStringLiteral("long.MOV")), {640, 360}, {0, 1, -1, 0, 360, 0}, 150, 30);
    {
        VideoExportSession session(source, VideoExportSession::Preset::MediumQuality);
        session.setOutputPath(dir.filePath(QStringLiteral("cancelled.mp4")));
        const auto ended = start(session);
        session.cancel();
        ASSERT_TRUE(axtest::pumpEvents([&] { return ended->calls > 0; }, 20000));
        axtest::pumpEvents(nullptr, 20);
        EXPECT_EQ(ended->calls, 1);
        EXPECT_TRUE(ended->onMainThread);
        EXPECT_EQ(session.status(), VideoExportSession::Status::Cancelled);
        EXPECT_FALSE(QFile::exists(session.outputPath()));
    }
    std::shared_ptr<Ended> ended;
    {
        auto session = std::make_unique<VideoExportSession>(source, VideoExportSession::Preset::MediumQuality);
        session->setOutputPath(dir.filePath(QStringLiteral("destroyed.mp4")));
        ended = start(*session);
        axtest::pumpEvents(nullptr, 30);
        session.reset();
    }
    axtest::pumpEvents(nullptr, 300);
    EXPECT_EQ(ended->calls, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("destroyed.mp4"))));
}

} // namespace
