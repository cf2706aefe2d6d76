#pragma once
// The media module ("axmedia", platform/media): the conversions and movies on FFmpeg's
// libraries, built as a library of its own that the process loads with its first
// conversion or movie, so that a process that makes none never maps FFmpeg and the codecs
// it brings. Its entries, and their lookup (in the process; the module itself has no use
// for it).
#include "platform/MediaExport.h"
#include "platform/MovieWriter.h"

#include <QString>
#include <atomic>

namespace axp::media {

struct ConversionOutcome {
    VideoExportSession::Status status = VideoExportSession::Status::Failed;
    QString description;
    QString reason;
};

// "axConvertRecording": VideoExportSession's conversion of `source` to `output`.
using ConvertRecording = void (*)(const QString& source, const QString& output, bool network,
                                  const VideoExportSession::CompositionRule& rule, const std::atomic<bool>& cancelled,
                                  ConversionOutcome* outcome);
// "axWriteQuickTimeMovie": writeQuickTimeMovie.
using WriteMovie = bool (*)(const QString& path, const MovieSpec& spec, QString* error);

// The entry of that name of the loaded module; null (and a warning) when it does not load.
void* entryAddress(const char* name);
template <typename F>
F entry(const char* name)
{
    return reinterpret_cast<F>(entryAddress(name));
}

} // namespace axp::media
