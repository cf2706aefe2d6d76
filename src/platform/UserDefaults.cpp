#include "platform/UserDefaults.h"

#include "platform/BackgroundSaver.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVariantMap>

namespace axp {
namespace {

void saveValues();

// The one store of the process; UserDefaults is its stateless face.
struct Store {
    QMutex mutex;
    QVariantMap values;
    QString loadedFrom; // file the values belong to; another sandbox means reload
    bool loaded = false;
    BackgroundSaver saver{[] { saveValues(); }}; // last: it ends first
};

Store& store() {
    static Store s;
    return s;
}

// The values to the file they were read from (a sandbox set up since has a file of its own).
void saveValues() {
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    if (s.loaded) PropertyList::writeFile(s.loadedFrom, s.values);
}

QString filePath() {
    return Sandbox::preferencesDir() + QStringLiteral("/userdefaults.plist");
}

// Caller holds the mutex.
void loadLocked(Store& s, const QString& path) {
    s.values.clear();
    if (auto v = PropertyList::readFile(path); v && v->typeId() == QMetaType::QVariantMap)
        s.values = v->toMap();
    s.loadedFrom = path;
    s.loaded = true;
}

void ensureLoadedLocked(Store& s) {
    const QString path = filePath();
    if (!s.loaded || s.loadedFrom != path) loadLocked(s, path);
}

} // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults instance;
    return instance;
}

QVariant UserDefaults::value(const QString& key) const {
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    ensureLoadedLocked(s);
    return s.values.value(key);
}

void UserDefaults::setValue(const QString& key, const QVariant& v) {
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    ensureLoadedLocked(s);
    if (v.isValid())
        s.values.insert(key, v);
    else
        s.values.remove(key);
}

bool UserDefaults::synchronize() {
    Store& s = store();
    QMutexLocker lock(&s.mutex);
    ensureLoadedLocked(s);
    return PropertyList::writeFile(s.loadedFrom, s.values);
}

void UserDefaults::synchronizeSoon() { store().saver.request(); }

void UserDefaults::waitUntilSaved() { store().saver.waitUntilIdle(); }

void UserDefaults::reload() {
    Store& s = store();
    s.saver.waitUntilIdle(); // what was set is in its file before the file is read
    QMutexLocker lock(&s.mutex);
    loadLocked(s, filePath());
}

} // namespace axp
