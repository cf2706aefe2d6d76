#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxComponentNode.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxDebugLog.h"
#include "config/AxXmlNode.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <mutex>

namespace ax {

// The placeholder page registers its creation operations in its own file; this
// reference links that file in wherever the factory is linked.
extern const bool kAxTestPageFactoriesRegistered;

namespace {

const QString kFallbackComponent = QStringLiteral("1-999");

// Reads every child of the file's root with the given attributes, in document
// order, and hands their values to `take`. Any child without all of them (a bare
// text or an attribute of the root counts too) stops the walk with the failure.
// Whether every child of the registry's root is an entry with all of `attributes`.
bool wholeEntries(AxXmlNode& root, const QStringList& attributes) {
    for (AxXmlNode* child : root.getALLNodes()) {
        if (child->nodeType() != AxXmlNodeTypeElement) return false;
        for (const QString& attr : attributes) {
            const std::optional<QString> v = child->getAttributeValueWithName(attr);
            if (!v || v->isEmpty()) return false;
        }
    }
    return true;
}

template <class Take>
void walkEntries(const QString& fileName, const QStringList& attributes, Take take) {
    // A downloaded registry with a broken entry is set aside for the package's.
    std::unique_ptr<AxXmlNode> root = AxXmlNode::rootNodeWithEncodeFilePath(
        fileName, [&attributes](AxXmlNode& r) { return wholeEntries(r, attributes); });
    if (!root) {
        AxDebugLog("component registry: cannot read %s", qPrintable(fileName));
        return;
    }
    for (AxXmlNode* child : root->getALLNodes()) {
        QStringList values;
        for (const QString& attr : attributes) {
            const std::optional<QString> v = child->nodeType() == AxXmlNodeTypeElement
                                                 ? child->getAttributeValueWithName(attr)
                                                 : std::nullopt;
            if (!v || v->isEmpty()) throw AxConfigFailure(QStringLiteral("RegComponentError"), QStringLiteral("empty item"));
            values << *v;
        }
        take(values);
    }
}

QObject* attach(QObject* component, const QString& componentId, QObject* parent) {
    auto* node = dynamic_cast<AxComponentNode*>(component);
    auto* parentNode = dynamic_cast<AxComponentNode*>(parent);
    if (!node || !parentNode) {
        delete component;
        return nullptr;
    }
    node->setComponentID(componentId);
    node->setParentComponent(parent);
    parentNode->components().insert(componentId, component);
    return component;
}

} // namespace

const QString& AxComponentFactory::underConstructionText() {
    static const QString text = QStringLiteral("当前链接页面正在建设中，敬请期待");
    return text;
}

AxComponentFactory& AxComponentFactory::sharedManager() {
    static std::once_flag once;
    static AxComponentFactory* instance = nullptr;
    std::call_once(once, [] {
        (void)kAxTestPageFactoriesRegistered;
        instance = new AxComponentFactory();
    });
    return *instance;
}

void AxComponentFactory::resetForTesting() {
    regComponentDic_.clear();
    regRequirementDic_.clear();
}

bool AxComponentFactory::registerComponent(const QString& name, const QString& className, const QString& selector) {
    if (regComponentDic_.contains(name)) return false;
    regComponentDic_.insert(name, AxComponentRegStruct{AxClassRegistry::classNamed(className), selector});
    return true;
}

void AxComponentFactory::registerComponentsWithXml(const QString& fileName) {
    AxComponentFactory& f = sharedManager();
    walkEntries(fileName, {QStringLiteral("name"), QStringLiteral("class"), QStringLiteral("selector")},
                [&f](const QStringList& v) { f.registerComponent(v[0], v[1], v[2]); });
}

void AxComponentFactory::registerRequirement(const QString& requirementId, const QString& componentName) {
    regRequirementDic_.insert(requirementId, componentName);
}

void AxComponentFactory::mapRequirementsWithXml(const QString& fileName) {
    AxComponentFactory& f = sharedManager();
    walkEntries(fileName, {QStringLiteral("name"), QStringLiteral("id")},
                [&f](const QStringList& v) { f.registerRequirement(v[1], v[0]); });
}

std::optional<QString> AxComponentFactory::componentNameWithID(const QString& requirementId) const {
    auto it = regRequirementDic_.constFind(requirementId);
    if (it == regRequirementDic_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<AxComponentRegStruct> AxComponentFactory::registration(const QString& name) const {
    auto it = regComponentDic_.constFind(name);
    if (it == regComponentDic_.constEnd()) return std::nullopt;
    return *it;
}

QObject* AxComponentFactory::createComponent(const QString& name, const QVariant& param) const {
    auto it = regComponentDic_.constFind(name);
    if (it == regComponentDic_.constEnd() || !it->createClass) return nullptr;
    const AxComponentCreator creator = it->createClass->selectors.value(it->selector);
    return creator ? creator(param) : nullptr;
}

QObject* AxComponentFactory::createComponent(const QString& name, const QVariant& param, const QString& componentId,
                                             QObject* parent) {
    QObject* component = sharedManager().createComponent(name, param);
    if (!component) return nullptr;
    return attach(component, componentId, parent);
}

QObject* AxComponentFactory::createAndRegComponent(const QString& name, const QVariant& param,
                                                   const QString& componentId) {
    return createComponent(name, param, componentId, AxShellServices::rootController());
}

QObject* AxComponentFactory::createAndRegComponent(const QString& name, const QVariant& param) {
    return createAndRegComponent(name, param, name);
}

QObject* AxComponentFactory::createComponentWithID(const QString& requirementId, const QVariant& params) {
    const QString name = componentNameWithID(requirementId).value_or(kFallbackComponent);
    QObject* component = createComponent(name, params);
    if (component && !dynamic_cast<AxComponentNode*>(component)) {
        delete component;
        component = nullptr;
    }
    if (!component) {
        AxShellServices::displayNotification(underConstructionText());
        return nullptr;
    }
    return attach(component, name, AxShellServices::rootController());
}

QObject* AxComponentFactory::createAndRegComponentWithID(const QString& requirementId, const QVariant& params) {
    return sharedManager().createComponentWithID(requirementId, params);
}

QObject* AxComponentFactory::createComponentWithID(const QString& requirementId, const QVariant& params,
                                                   const QString& componentId) {
    const std::optional<QString> name = componentNameWithID(requirementId);
    if (!name) return nullptr;
    QObject* component = createComponent(*name, params);
    if (!component) return nullptr;
    return attach(component, componentId, AxShellServices::rootController());
}

QObject* AxComponentFactory::createAndRegComponentWithID(const QString& requirementId, const QVariant& params,
                                                         const QString& componentId) {
    return sharedManager().createComponentWithID(requirementId, params, componentId);
}

axp::View* AxViewOfComponent(QObject* component) {
    if (auto* vc = qobject_cast<axp::ViewController*>(component)) return vc->view();
    if (auto* v = qobject_cast<axp::View*>(component)) return v;
    return nullptr;
}

} // namespace ax
