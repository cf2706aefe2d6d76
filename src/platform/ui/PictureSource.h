#pragma once
// The camera and the photo album, in place of the phone's: whether a camera is there,
// a picture "taken" with the front or rear camera or "picked" from the album, and a
// recording. The picture is a fixture a test or the run sets (a file), else a picture
// the stand-in draws like a phone camera's: an identity card stored across in 4000 x
// 3000 pixels for the rear camera, a face upright in 3000 x 4000 for the front one. A
// recording is a QuickTime movie as the front camera writes one (MovieWriter.h).
// Main thread only.
#include <QImage>
#include <QString>
#include <optional>

namespace axp {

class PictureSource {
public:
    enum class Camera { Front, Rear };
    static bool isCameraAvailable();
    static void setCameraAvailable(bool available);
    // The picture every capture and pick gives (a null image: the drawn one again).
    static void setFixturePicture(const QImage& picture);
    // The file a recording copies (empty: a short movie the stand-in writes).
    static void setFixtureRecording(const QString& path);
    // Whether the album offers a picture (false: the customer finds none and cancels).
    static void setAlbumHasPicture(bool has);

    static QImage capture(Camera camera);
    static std::optional<QImage> pickFromAlbum();
    // A new recording in the caches folder ("<name>.MOV"); empty when none could be made.
    static QString record();
    static void reset();
};

} // namespace axp
