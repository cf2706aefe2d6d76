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

const AxClassInfo* AxClassRegistry::classNamed(const QString& className) {
    auto& map = classes();
    auto it = map.find(className);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace ax
