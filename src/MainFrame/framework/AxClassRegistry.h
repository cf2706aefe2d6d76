#pragma once
// Class names and creation selectors as data. The component registry file names
// a class and a class-level creation operation ("AxTestPage", "createTestPage:");
// each page class enters its operations here at static-initialisation time:
//
//     AX_REGISTER_FACTORY(AxTestPage, "createTestPage:", &AxTestPage::createTestPage);
//
// A creation operation takes the caller's parameter and returns a new component
// that the caller owns (null when it cannot make one).
//
// Linking: a registration lives in its page's object file, which a static
// library only links in when something refers to that file. Libraries of pages
// are linked whole (or the page file is referred to) by the application.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace ax {

using AxComponentCreator = QObject* (*)(const QVariant& param);

struct AxClassInfo {
    QString name;
    QHash<QString, AxComponentCreator> selectors; // selector text, colon included
    // The source file that registered it, as the compiler named it (AX_REGISTER_FACTORY's
    // __FILE__): the pages' check finds the pages of a folder by it.
    QString sourceFile;
};

class AxClassRegistry {
public:
    // Enters `selector` of `className`; a later entry of the same pair replaces it.
    static bool registerFactory(const char* className, const char* selector, AxComponentCreator creator);
    // The same, noting the registering source file.
    static bool registerFactory(const char* className, const char* selector, AxComponentCreator creator,
                                const char* sourceFile);
    // Every registered class, by name.
    static QList<const AxClassInfo*> allClasses();
    // The class of that name, or null when no class of that name registered anything.
    static const AxClassInfo* classNamed(const QString& className);
};

} // namespace ax

#define AX_REGISTER_FACTORY_CAT2(a, b) a##b
#define AX_REGISTER_FACTORY_CAT(a, b) AX_REGISTER_FACTORY_CAT2(a, b)
#define AX_REGISTER_FACTORY(Class, selector, creator)                                          \
    [[maybe_unused]] static const bool AX_REGISTER_FACTORY_CAT(axRegisteredFactory_, __COUNTER__) = \
        ::ax::AxClassRegistry::registerFactory(#Class, selector, creator, __FILE__)
