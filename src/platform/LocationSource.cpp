#include "platform/LocationSource.h"

#include "platform/Timer.h"

#include <QPointer>

namespace axp {
namespace {
bool enabled = true;
const QList<LocationSource::Step> kDefault{{31.230416, 121.473701, std::nullopt}};
QList<LocationSource::Step>& script()
{
    static QList<LocationSource::Step> s = kDefault;
    return s;
}
int& played()
{
    static int n = 0;
    return n;
}
} // namespace

LocationSource::LocationSource(QObject* parent) : QObject(parent) {}

bool LocationSource::servicesEnabled() { return enabled; }
void LocationSource::setServicesEnabled(bool on) { enabled = on; }

void LocationSource::setScript(const QList<Step>& steps)
{
    script() = steps;
    played() = 0;
}

void LocationSource::resetScript() { setScript(kDefault); }

void LocationSource::startUpdatingLocation()
{
    updating_ = true;
    if (script().isEmpty())
        return;
    const int i = std::min<int>(played(), int(script().size()) - 1);
    ++played();
    const Step step = script().at(i);
    QPointer<LocationSource> self(this);
    postToMain([self, step] {
        if (!self || !self->updating_)
            return;
        if (step.error)
            emit self->didFailWithError(*step.error);
        else
            emit self->didUpdateLocation(step.latitude, step.longitude);
    });
}

void LocationSource::stopUpdatingLocation() { updating_ = false; }

} // namespace axp
