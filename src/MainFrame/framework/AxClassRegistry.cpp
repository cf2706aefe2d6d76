#include "MainFrame/framework/AxClassRegistry.h"

#include <map>

namespace ax {

namespace {
// Made on first use, so registrations from any translation unit's static
// initialisation find it ready. A node map: entries handed out stay put.
std::map<QString, AxClassInfo>& classes() {
    static std::map<QString, AxClassInfo> map;
    return map;
}
} // namespace

bool AxClassRegistry::registerFactory(const char* className, const char* selector, AxComponentCreator creator) {
    if (!className || !selector || !creator) return false;
    const QString name = QString::fromUtf8(className);
    AxClassInfo& info = classes()[name];
    info.name = name;
    info.selectors.insert(QString::fromUtf8(selector), creator);
    return true;
}

bool AxClassRegistry::registerFactory(const char* className, const char* selector, AxComponentCreator creator,
                                      const char* sourceFile) {
    if (!registerFactory(className, selector, creator)) return false;
    if (sourceFile) classes()[QString::fromUtf8(className)].sourceFile = QString::fromUtf8(sourceFile);
    return true;
}

QList<const AxClassInfo*> AxClassRegistry::allClasses() {
    QList<const AxClassInfo*> out;
    for (const auto& [name, info] : classes()) out << &info;
    return out;
}

const AxClassInfo* AxClassRegistry::classNamed(const QString& className) {
    auto& map = classes();
    auto it = map.find(className);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace ax
