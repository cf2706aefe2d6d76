#include "platform/MovieWriter.h"

#include "platform/MediaModule.h"

namespace axp {

bool writeQuickTimeMovie(const QString& path, const MovieSpec& spec, QString* error)
{
    // On FFmpeg's libraries, in the media module (loaded with the first movie).
    if (auto write = media::entry<media::WriteMovie>("axWriteQuickTimeMovie"))
        return write(path, spec, error);
    if (error)
        *error = QStringLiteral("the media module did not load");
    return false;
}

} // namespace axp
