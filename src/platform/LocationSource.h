#pragma once
// The device's position, in place of the phone's location services: a scripted source.
// Each start() plays the script's next step one turn of the main loop later: a
// position (latitude, longitude) or an error with its code (0 position unknown,
// 1 denied, other). With the script used up the last position is repeated. The script
// is process-wide (tests set it; the program keeps one position in Shanghai).
#include <QList>
#include <QObject>
#include <optional>

namespace axp {

class LocationSource : public QObject {
    Q_OBJECT
public:
    struct Step {
        double latitude = 0;
        double longitude = 0;
        std::optional<int> error; // set: the step is a failure with this code
    };
    explicit LocationSource(QObject* parent = nullptr);

    static bool servicesEnabled();
    static void setServicesEnabled(bool on);
    static void setScript(const QList<Step>& steps);
    static void resetScript();

    void setDistanceFilter(double metres) { distanceFilter_ = metres; }
    double distanceFilter() const { return distanceFilter_; }
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }

signals:
    void didUpdateLocation(double latitude, double longitude);
    void didFailWithError(int code);

private:
    bool updating_ = false;
    double distanceFilter_ = 0;
};

} // namespace axp
