#pragma once
// The actions a hot key may run, as a fixed table: a hot key's target names one of
// them; any other name does nothing (the target is data from a file and never picks
// code to run by its name).
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace ax {

class AxHotKeyActions {
public:
    struct Action {
        QString component;  // the page opened ("" for the home page)
        QVariantMap params; // its parameters
    };
    // The action of a target name, or nothing for a name outside the table.
    static std::optional<Action> actionNamed(const QString& target);
    static QStringList names();
    // Runs the action: the home menu, or the page on top of the market stack.
    static bool run(const QString& target);
};

} // namespace ax
