// What the home pages read from outside: the advertisement document (JSON walked for
// "picture" and "url" at any depth) and the list forms of the home settings, which a
// server's parameter update can set.
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeSettings.h"
#include "home/settings/AxHelpPages.h"
#include "info/centre/AxMarqueeView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ax::AxAdImageDownload source;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject())
        source.stringFormDict(doc.object());
    (void)source.pictureAddresses();
    (void)source.getImageTagUrls();

    const QString text = QString::fromUtf8(bytes);
    (void)ax::homesettings::indexEntries(text);
    (void)ax::homesettings::infoTab(text);
    (void)ax::AxMarqueeView::marqueeRequest(text);
    (void)ax::homesettings::sections(text, true);
    (void)ax::homesettings::advertisementFilesFromQurn(text.split(QLatin1Char(',')));
    (void)ax::helptext::lines(text);
    return 0;
}
