#pragma once
// Writes a QuickTime movie (".MOV") the way a phone's camera does: the picture as the
// sensor stores it, H.264 at medium quality (the codec library's MPEG-4 Visual encoder
// where it has no H.264 one), with the track's transform telling a player how to turn
// it; AAC sound; the index after the media data. The camera stand-in records with it.
#include "platform/MediaExport.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

namespace axp {

struct MovieSpec {
    QSize size;                        // the picture as stored (even sides)
    MediaTransform transform;          // the video track's transform for display
    int framesPerSecond = 15;
    int frames = 30;
    bool sound = true;                 // a quiet tone, mono, 44.1 kHz, as long as the picture
    // Frame n as stored: `size` pixels, RGBA, four bytes a pixel, rows without padding.
    std::function<QByteArray(int frame)> picture;
};

// Writes `spec` to `path` (replaced when it exists). False, with `error` set and no file
// left, when it cannot be written.
bool writeQuickTimeMovie(const QString& path, const MovieSpec& spec, QString* error = nullptr);

} // namespace axp
