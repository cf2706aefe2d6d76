#pragma once
// Every screen is a component made by name. The factory keeps two registries,
// both filled at launch from enciphered package files:
//   component name -> class and creation selector ("componentreg.xml.encode",
//                     entries with "name", "class", "selector");
//   requirement id -> component name             ("requirementsmap.xml.encode",
//                     entries with "name", "id").
// It creates a component from a name or a requirement id, gives it its
// component id and parent, and stores it among the parent's children (usually
// the root controller's, see AxShellServices::rootController).
//
// Main thread only; only the creation of the shared instance is locked.
#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxRequirementsConfig.h" // AxConfigFailure

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace axp {
class View;
}

namespace ax {

// One registration: the class resolved from its name (null when no class of that
// name exists) and the selector text of its creation operation.
struct AxComponentRegStruct {
    const AxClassInfo* createClass = nullptr;
    QString selector;
};

class AxComponentFactory {
public:
    // The text of the banner shown when nothing serves a requirement id, and of the
    // placeholder page.
    static const QString& underConstructionText();

    static AxComponentFactory& sharedManager();
    // Test only: empties both registries.
    void resetForTesting();

    // --- registration
    // false, and nothing changes, when the name is registered already (the first
    // registration of a name wins).
    bool registerComponent(const QString& name, const QString& className, const QString& selector);
    // Every entry of the registry file, in document order. Throws
    // AxConfigFailure("RegComponentError", "empty item") at the first child of the
    // root without all three attributes; the entries before it stay registered.
    static void registerComponentsWithXml(const QString& fileName);
    // A later mapping of the same id replaces the earlier.
    void registerRequirement(const QString& requirementId, const QString& componentName);
    // Every entry of the requirement map file; the same failure as above.
    static void mapRequirementsWithXml(const QString& fileName);

    std::optional<QString> componentNameWithID(const QString& requirementId) const;
    std::optional<AxComponentRegStruct> registration(const QString& name) const;
    const QHash<QString, AxComponentRegStruct>& regComponentDic() const { return regComponentDic_; }
    const QHash<QString, QString>& regRequirementDic() const { return regRequirementDic_; }

    // --- creation
    // A new component owned by the caller; null for an unregistered name, an
    // unknown class or selector, or when the creation operation makes nothing.
    QObject* createComponent(const QString& name, const QVariant& param) const;
    // Creates, sets the id and parent, and stores the component in the parent's
    // children under `componentId` (replacing any earlier one). Null, attaching
    // nothing, when the name makes nothing, the result is not a component, or the
    // parent takes no children. The parent owns the result.
    static QObject* createComponent(const QString& name, const QVariant& param, const QString& componentId,
                                    QObject* parent);
    // The same with the root controller as parent.
    static QObject* createAndRegComponent(const QString& name, const QVariant& param, const QString& componentId);
    // The same with the name as component id.
    static QObject* createAndRegComponent(const QString& name, const QVariant& param);
    // From a requirement id: its mapped name, else "1-999". When nothing is made,
    // the root's banner shows underConstructionText() and the result is null.
    // Otherwise the component is stored in the root's children under its
    // component NAME (not the requirement id).
    QObject* createComponentWithID(const QString& requirementId, const QVariant& params);
    static QObject* createAndRegComponentWithID(const QString& requirementId, const QVariant& params);
    // From a mapped requirement id, under the given component id in the root's
    // children. Null, attaching nothing, for an unmapped id.
    QObject* createComponentWithID(const QString& requirementId, const QVariant& params, const QString& componentId);
    static QObject* createAndRegComponentWithID(const QString& requirementId, const QVariant& params,
                                                const QString& componentId);

private:
    AxComponentFactory() = default;
    QHash<QString, AxComponentRegStruct> regComponentDic_;
    QHash<QString, QString> regRequirementDic_;
};

// A controller-based page's view, a view itself, nothing for anything else.
axp::View* AxViewOfComponent(QObject* component);

} // namespace ax
