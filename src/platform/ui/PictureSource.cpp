#include "platform/ui/PictureSource.h"

#include "platform/Sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace axp {
namespace {
bool camera = true;
bool albumHas = true;
QImage& fixture()
{
    static QImage i;
    return i;
}
QString& recording()
{
    static QString p;
    return p;
}

QImage drawn(PictureSource::Camera which)
{
    QImage img(3000, 4000, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x8a, 0x7a, 0x66));
    if (which == PictureSource::Camera::Rear) {
        const QRect card(300, 1200, 2400, 1520);
        p.setBrush(QColor(0xe6, 0xee, 0xf4));
        p.setPen(QPen(QColor(0x6f, 0x8a, 0xa3), 12));
        p.drawRoundedRect(card, 80, 80);
        p.setBrush(QColor(0xb9, 0xc8, 0xd6));
        p.drawRect(QRect(1900, 1420, 600, 760));
        p.setPen(QPen(QColor(0x55, 0x66, 0x77), 40));
        for (int i = 0; i < 5; ++i)
            p.drawLine(500, 1480 + i * 200, 1700, 1480 + i * 200);
    } else {
        p.setBrush(QColor(0xf0, 0xd0, 0xb4));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(900, 1100, 1200, 1500));
        p.setBrush(QColor(0x3a, 0x2e, 0x26));
        p.drawEllipse(QRect(1200, 1650, 140, 100));
        p.drawEllipse(QRect(1660, 1650, 140, 100));
    }
    return img;
}
} // namespace

bool PictureSource::isCameraAvailable() { return camera; }
void PictureSource::setCameraAvailable(bool available) { camera = available; }
void PictureSource::setFixturePicture(const QImage& picture) { fixture() = picture; }
void PictureSource::setFixtureRecording(const QString& path) { recording() = path; }
void PictureSource::setAlbumHasPicture(bool has) { albumHas = has; }

QImage PictureSource::capture(Camera which) { return fixture().isNull() ? drawn(which) : fixture(); }

std::optional<QImage> PictureSource::pickFromAlbum()
{
    if (!albumHas)
        return std::nullopt;
    return fixture().isNull() ? drawn(Camera::Rear) : fixture();
}

QString PictureSource::record()
{
    const QString dir = Sandbox::isSetUp() ? Sandbox::cachesDir() : QDir::tempPath();
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/capture-%1.MOV").arg(QDateTime::currentMSecsSinceEpoch());
    if (!recording().isEmpty())
        return QFile::copy(recording(), path) ? path : QString();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // A stand-in recording: a short file whose first box names a QuickTime movie.
    QByteArray bytes("\x00\x00\x00\x14" "ftypqt  \x00\x00\x00\x00qt  ", 20);
    bytes += QByteArray(4096, '\x11');
    f.write(bytes);
    return path;
}

void PictureSource::reset()
{
    camera = true;
    albumHas = true;
    fixture() = QImage();
    recording().clear();
}

} // namespace axp
