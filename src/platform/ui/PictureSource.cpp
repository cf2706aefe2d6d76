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
    // The rear camera stores its pixels across (4000 x 3000), as a phone's sensor does:
    // an identity card held upright in the guide lies along the picture.
    const bool rear = which == PictureSource::Camera::Rear;
    QImage img(rear ? 4000 : 3000, rear ? 3000 : 4000, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor(0x8a, 0x7a, 0x66));
    if (rear) {
        const QRect card(700, 750, 2600, 1500);
        p.setBrush(QColor(0xe6, 0xee, 0xf4));
        p.setPen(QPen(QColor(0x6f, 0x8a, 0xa3), 12));
        p.drawRoundedRect(card, 80, 80);
        p.setBrush(QColor(0xb9, 0xc8, 0xd6));
        p.drawRect(QRect(2450, 950, 650, 820));
        p.setPen(QPen(QColor(0x55, 0x66, 0x77), 40));
        for (int i = 0; i < 5; ++i)
            p.drawLine(900, 1000 + i * 220, 2200, 1000 + i * 220);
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
