#include "platform/ui/PictureSource.h"

#include "platform/MovieWriter.h"
#include "platform/Sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTransform>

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
    // What the front camera records held upright: its sensor stores the picture across
    // (640 x 360) and the track's transform turns it a quarter clockwise for display
    // (360 x 640), as a phone's does; two seconds of a face that speaks, with its sound.
    MovieSpec spec;
    spec.size = QSize(640, 360);
    spec.transform = MediaTransform{0, 1, -1, 0, 360, 0};
    spec.framesPerSecond = 15;
    spec.frames = 30;
    spec.picture = [](int frame) {
        QImage upright(360, 640, QImage::Format_RGBA8888);
        QPainter p(&upright);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(upright.rect(), QColor(0x8a, 0x7a, 0x66));
        p.fillRect(QRect(0, 0, 360, 90), QColor(0x5a, 0x6e, 0x82)); // the wall behind, above the head
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x2e, 0x26));
        p.drawEllipse(QRect(92, 130, 176, 120));
        p.setBrush(QColor(0xf0, 0xd0, 0xb4));
        p.drawEllipse(QRect(100, 160, 160, 210));
        p.setBrush(QColor(0x3a, 0x2e, 0x26));
        p.drawEllipse(QRect(135, 240, 22, 14));
        p.drawEllipse(QRect(203, 240, 22, 14));
        p.setBrush(QColor(0xa0, 0x40, 0x40));
        const int open = 4 + (frame % 6 < 3 ? frame % 3 : 3 - frame % 3) * 6;
        p.drawEllipse(QRect(160, 320 - open / 2, 40, open));
        p.setBrush(QColor(0x44, 0x55, 0x70));
        p.drawRoundedRect(QRect(60, 390, 240, 250), 60, 60);
        p.end();
        const QImage stored = upright.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGBA8888);
        QByteArray bytes;
        bytes.reserve(qsizetype(stored.width()) * stored.height() * 4);
        for (int y = 0; y < stored.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(stored.constScanLine(y)), qsizetype(stored.width()) * 4);
        return bytes;
    };
    return writeQuickTimeMovie(path, spec) ? path : QString();
}

void PictureSource::reset()
{
    camera = true;
    albumHas = true;
    fixture() = QImage();
    recording().clear();
}

} // namespace axp
