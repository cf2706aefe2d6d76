#include "platform/MediaModule.h"

#include <QLibrary>
#include <mutex>

namespace axp::media {

void* entryAddress(const char* name)
{
    // Conversions run on their own threads: the module loads once, under a lock.
    static std::mutex lock;
    std::lock_guard g(lock);
    static QLibrary library(QStringLiteral(AX_MEDIA_MODULE));
    void* f = reinterpret_cast<void*>(library.resolve(name));
    if (!f)
        qWarning("the media module did not load: %s", qPrintable(library.errorString()));
    return f;
}

} // namespace axp::media
