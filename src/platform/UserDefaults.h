#pragma once
// Persistent key -> value store, separate from the settings layers, kept as a
// property list under Library/Preferences.
#include <QString>
#include <QVariant>

namespace axp {

class UserDefaults {
public:
    static UserDefaults& standard();
    QVariant value(const QString& key) const;            // invalid QVariant = nothing
    void setValue(const QString& key, const QVariant& v); // invalid QVariant removes
    bool synchronize();                                   // writes the file now
    void synchronizeSoon();                               // writes it on a thread of its own
    void waitUntilSaved();                                // returns once that write is done
    void reload();                                        // re-reads (after Sandbox::setup)
private:
    UserDefaults() = default;
};

} // namespace axp
