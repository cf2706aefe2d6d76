#include "platform/MediaExport.h"

#include "platform/MediaModule.h"

#include <QFile>
#include <QMetaObject>

namespace axp {

namespace {
const QString kNotWritten = QStringLiteral("The converted file could not be written");
const QString kNotConverted = QStringLiteral("The recording could not be converted");
} // namespace

QList<MediaTrack> MediaAsset::tracksWithMediaType(MediaTrack::Type type) const
{
    QList<MediaTrack> out;
    for (const MediaTrack& t : tracks)
        if (t.type == type)
            out.append(t);
    return out;
}

VideoExportSession::VideoExportSession(const QString& sourcePath, Preset, QObject* parent)
    : QObject(parent), source_(sourcePath)
{
}

VideoExportSession::~VideoExportSession()
{
    cancelled_ = true;
    if (worker_.joinable())
        worker_.join();
    // Not reported: what was written is no one's.
    if (status_ == Status::Exporting && !output_.isEmpty())
        QFile::remove(output_);
}

void VideoExportSession::startExport(std::function<void()> completion)
{
    if (status_ != Status::Unknown)
        return;
    status_ = Status::Exporting;
    completion_ = std::move(completion);
    worker_ = std::thread([this, source = source_, output = output_, network = network_, rule = rule_] {
        const Outcome outcome = run(source, output, network, rule, cancelled_);
        // Dropped unheard when the session is destroyed first.
        QMetaObject::invokeMethod(this, [this, outcome] { finished(outcome); }, Qt::QueuedConnection);
    });
}

void VideoExportSession::cancel() { cancelled_ = true; }

VideoExportSession::Outcome VideoExportSession::run(const QString& source, const QString& output, bool network,
                                                    const CompositionRule& rule, const std::atomic<bool>& cancelled)
{
    Outcome o;
    if (output.isEmpty()) {
        o.description = kNotWritten;
        o.reason = QStringLiteral("no output path");
        return o;
    }
    QFile::remove(output);
    // On FFmpeg's libraries, in the media module (loaded with the first conversion); the
    // output file is closed when it returns.
    if (auto convert = media::entry<media::ConvertRecording>("axConvertRecording")) {
        media::ConversionOutcome c;
        convert(source, output, network, rule, cancelled, &c);
        o.status = c.status;
        o.description = c.description;
        o.reason = c.reason;
    } else {
        o.description = kNotConverted;
        o.reason = QStringLiteral("the media module did not load");
    }
    if (o.status != Status::Completed)
        QFile::remove(output);
    return o;
}

void VideoExportSession::finished(const Outcome& outcome)
{
    if (worker_.joinable())
        worker_.join();
    status_ = outcome.status;
    description_ = outcome.description;
    reason_ = outcome.reason;
    if (cancelled_ && status_ == Status::Completed) {
        // Asked to stop after it had written the file: it counts as stopped.
        status_ = Status::Cancelled;
        QFile::remove(output_);
    }
    if (status_ == Status::Cancelled) {
        description_.clear();
        reason_.clear();
    }
    auto done = std::move(completion_);
    completion_ = nullptr;
    if (done)
        done();
}

} // namespace axp
