#pragma once
// Reads a movie file back the way a player would, apart from the client's own reader:
// its top-level boxes and brand from the bytes, its tracks and first picture through the
// codec library; and makes the pictures of test recordings.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace axtest {

struct MovieProbe {
    bool readable = false;
    QByteArray majorBrand;    // of the "ftyp" box: "qt  " for QuickTime, an MPEG-4 brand otherwise
    QStringList topBoxes;     // the file's top-level boxes, in order
    QString format;           // the reader's name for the container
    QString videoCodec;
    QSize videoSize;          // the picture as stored
    bool turned = false;      // the video track carries a transform other than none
    double matrix[4] = {1, 0, 0, 1}; // its a, b, c, d
    QString audioCodec;       // empty without a sound track
    double duration = 0;      // seconds
    QImage firstPicture;      // the first picture as stored
    bool indexInFront() const
    {
        const qsizetype moov = topBoxes.indexOf(QStringLiteral("moov")), mdat = topBoxes.indexOf(QStringLiteral("mdat"));
        return moov >= 0 && mdat >= 0 && moov < mdat;
    }
};

MovieProbe probeMovie(const QString& path);

// A picture in four quadrants of clear colours (top left red, top right green, bottom left
// blue, bottom right white), so that a turn or a mirror shows where each went.
QImage quadrantPicture(const QSize& size);
// The colour at a quadrant's middle (0 top left, 1 top right, 2 bottom left, 3 bottom right),
// and the nearest of the four of quadrantPicture ("red", "green", "blue", "white").
QColor quadrantMiddle(const QImage& picture, int quadrant);
QString quadrantColour(const QImage& picture, int quadrant);
// A picture as the movie writer takes it: RGBA bytes.
QByteArray rgbaBytes(const QImage& picture);

} // namespace axtest
