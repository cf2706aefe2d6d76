#pragma once
// Recordings and their conversion, in place of the phone's media framework: a recording's
// tracks as read from its file (`MediaAsset`), how its picture is laid out in a converted
// file (`VideoComposition`), and the export that writes that file (`VideoExportSession`):
// an MPEG-4 file at medium quality, H.264 video (the codec library's MPEG-4 Visual
// encoder where it has no H.264 one) and AAC sound, its index in front when it is meant
// for the network.
//
// A source is read only as a QuickTime file (".MOV", the phone camera's), from a local
// path, and within bounds: at most 2 GiB, an hour, 8192 pixels a side, 240 frames a
// second, 8 sound channels. The export runs on a thread of its own and reports on the
// thread that made the session (the main thread).
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace axp {

// An affine transform of a picture's points: (x, y) becomes (a·x + c·y + tx, b·x + d·y + ty).
// A track's transform turns its stored picture the way it is meant to be seen.
struct MediaTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const MediaTransform&) const = default;
};

struct MediaTrack {
    enum class Type { Video, Audio };
    Type type = Type::Video;
    int trackId = 0;                    // its number in the file, from 0
    QSize naturalSize;                  // video: the picture as stored
    MediaTransform preferredTransform;  // video: how it is turned for display
    double nominalFrameRate = 0;        // video: frames a second, 0 when not known
    int channels = 0;                   // audio
    int sampleRate = 0;                 // audio
};

struct MediaAsset {
    QString path;
    double duration = 0; // seconds, 0 when not known
    QList<MediaTrack> tracks;
    // The tracks of one type, in the file's order.
    QList<MediaTrack> tracksWithMediaType(MediaTrack::Type type) const;
};

// How the converted picture is made from the source's first video track: drawn with
// `transform` into a picture of `renderSize`, one picture every `frameDuration` seconds
// (value / timescale) from time zero to the source's end. The transform may turn a
// quarter or half turn and mirror; its translation only moves the turned picture back
// into view, so the picture is placed at the render area's top left whatever it says.
struct VideoComposition {
    QSize renderSize;
    qint64 frameDurationValue = 1;
    qint64 frameDurationTimescale = 30;
    MediaTransform transform;
};

class VideoExportSession : public QObject {
    Q_OBJECT
public:
    enum class Preset { MediumQuality };
    enum class Status { Unknown, Exporting, Completed, Failed, Cancelled };
    // Gives the composition for a source; called on the export's thread with the source's
    // tracks, so it must touch nothing but its argument.
    using CompositionRule = std::function<VideoComposition(const MediaAsset&)>;

    VideoExportSession(const QString& sourcePath, Preset preset, QObject* parent = nullptr);
    // Stops a running export and waits for its thread; the completion is not called, and
    // a file not yet reported is removed.
    ~VideoExportSession() override;

    // The MPEG-4 file written (replaced when it exists).
    void setOutputPath(const QString& path) { output_ = path; }
    const QString& outputPath() const { return output_; }
    // The file's index (the "moov" box) before its media data, so that it plays while it loads.
    void setOptimizedForNetworkUse(bool on) { network_ = on; }
    // Without a rule the picture is the source's as stored, at its own frame rate.
    void setVideoComposition(CompositionRule rule) { rule_ = std::move(rule); }

    // Starts the export (once); `completion` runs on this object's thread when it has
    // ended, with status() Completed, Failed or Cancelled. A failed or cancelled export
    // leaves no output file.
    void startExport(std::function<void()> completion);
    // Asks a running export to stop: its completion reports Cancelled, unless it has
    // already run.
    void cancel();

    Status status() const { return status_; }
    // After a failure: what went wrong, and the library's or the check's reason.
    const QString& errorDescription() const { return description_; }
    const QString& errorReason() const { return reason_; }

private:
    struct Outcome {
        Status status = Status::Failed;
        QString description;
        QString reason;
    };
    static Outcome run(const QString& source, const QString& output, bool network, const CompositionRule& rule,
                       const std::atomic<bool>& cancelled);
    void finished(const Outcome& outcome);

    QString source_;
    QString output_;
    bool network_ = false;
    CompositionRule rule_;
    std::function<void()> completion_;
    Status status_ = Status::Unknown;
    QString description_;
    QString reason_;
    std::atomic<bool> cancelled_{false};
    std::thread worker_;
};

} // namespace axp
