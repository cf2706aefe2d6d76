#pragma once
// One function of a function list: its title, the component that opens it
// (name, and the id to keep it under; the name when the id is empty), the
// parameters handed to the component, and the image of its row.
//
// The least form the shell's function list needs; the trade home menus extend
// the model when they are built.
#include <QString>
#include <QVariantMap>
#include <memory>

namespace ax {

// Parameter keys that menu tables write and pages read. The query pages' keys share
// one prefix, followed by the name of what they give ("FuncId", "SubSysNo",
// "FilterType", "PkgParam", "TargetName", "EventType" ...).
inline constexpr char AxTradeSearchKeyFor[] = "AxTradeSearchKeyFor";
inline QString axTradeSearchKey(const char* name) { return QLatin1String(AxTradeSearchKeyFor) + QLatin1String(name); }
// The sub-page an operate page shows, which is also that page's target name.
inline constexpr char AxTargetNameKey[] = "AxTargetNameKey";

class AxFuncObject {
public:
    using Ptr = std::shared_ptr<AxFuncObject>;

    AxFuncObject() = default;
    AxFuncObject(const QString& title, const QString& target, const QString& componentID = QString(),
                 const QVariantMap& params = {}, const QString& image = QString())
        : title(title), target(target), componentID(componentID), params(params), image(image) {}

    QString title;
    QString target;      // component name
    QString componentID; // empty: the component name
    QVariantMap params;
    QString image;
};

} // namespace ax
