#include "config/AxV2ConfigConverter.h"

#include "config/AxConfigration.h"
#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "platform/Sandbox.h"
#include "platform/TextValues.h"

#include <mutex>
#include <optional>

namespace ax {

namespace {

std::mutex& resolverMutex() {
    static std::mutex m;
    return m;
}

std::weak_ptr<AxV2CodeResolver>& resolverSlot() {
    static std::weak_ptr<AxV2CodeResolver> slot;
    return slot;
}

std::shared_ptr<AxV2CodeResolver> currentResolver() {
    std::lock_guard lock(resolverMutex());
    return resolverSlot().lock();
}

} // namespace

void AxV2ConfigConverter::setCodeResolver(std::weak_ptr<AxV2CodeResolver> resolver) {
    std::lock_guard lock(resolverMutex());
    resolverSlot() = std::move(resolver);
}

bool AxV2ConfigConverter::isOldSettings(const QVariantMap& dic) {
    return dic.contains(QStringLiteral("sys-hostset-lastchoice")) || dic.contains(QStringLiteral("sys-curhost"));
}

void AxV2ConfigConverter::convert() {
    if (axp::boolValue(AxConfigration::readConfigWithKey(QStringLiteral("systemp-readv2config")))) return;

    AxConfigration& store = AxConfigration::sharedManager();
    std::optional<QVariantMap> old;
    const QVariantMap layer2 = store.fileConfDic();
    if (isOldSettings(layer2)) {
        old = layer2;
        store.setFileConfDic({});
    } else {
        const QString docs = axp::Sandbox::documentsDir();
        for (const QString& name : axp::listFileNames(docs)) {
            if (!name.contains(QLatin1String(".plist"))) continue;
            const QString path = docs + QLatin1Char('/') + name;
            std::optional<QVariant> content = axp::PropertyList::readFile(path);
            if (!content || content->typeId() != QMetaType::QVariantMap) continue;
            if (!isOldSettings(content->toMap())) continue;
            old = content->toMap();
            axp::removeFile(path);
            break;
        }
    }

    AxConfigration::writeConfigWithKey(QStringLiteral("systemp-readv2config"), QStringLiteral("YES"));
    if (old) convertOld(*old);
    resolveCodes();
}

void AxV2ConfigConverter::convertOld(const QVariantMap& old) {
    const QString mobile = QStringLiteral("var-mobile-no");
    const QString cert = QStringLiteral("var-cert");
    const QString codes = QStringLiteral("bus-stockcode");
    if (old.contains(mobile)) {
        AxConfigration::writeConfigWithKey(QStringLiteral("systemp-v2cert"), QStringLiteral("YES"));
        AxConfigration::writeConfigWithKey(QStringLiteral("user_telephone"), old.value(mobile));
    }
    if (old.contains(cert)) {
        AxConfigration::writeConfigWithKey(QStringLiteral("systemp-v2cert"), QStringLiteral("YES"));
        AxConfigration::writeConfigWithKey(QStringLiteral("reg_certificate"), old.value(cert));
        AxConfigration::writeConfigWithKey(QStringLiteral("should_register_phone"), QStringLiteral("NO"));
    }
    if (old.contains(codes)) {
        for (const QString& c : axp::stringValue(old.value(codes)).split(QLatin1Char(','), Qt::SkipEmptyParts))
            pendingCodes_.append(c.trimmed());
    }
    long long traffic = axp::longLongValue(old.value(QStringLiteral("sys-recvcounth")));
    const QString sent = QStringLiteral("sys-sentcounth");
    if (old.contains(sent)) traffic += axp::longLongValue(old.value(sent));
    AxConfigration::writeUserDefaultWithKey(QStringLiteral("traffic_history"), QString::number(traffic));
}

void AxV2ConfigConverter::resolveCodes() {
    while (!pendingCodes_.isEmpty()) {
        std::shared_ptr<AxV2CodeResolver> resolver = currentResolver();
        if (!resolver) {
            pendingCodes_.clear(); // nobody can resolve them: dropped
            break;
        }
        const QString code = pendingCodes_.takeFirst();
        // Shared with the callback, which may come after we gave up on this code.
        struct Pending {
            bool waiting = true;
            std::optional<QList<AxV2CodeMatch>> matches;
        };
        auto pending = std::make_shared<Pending>();
        resolver->searchWithText(code, [pending](const QList<AxV2CodeMatch>& m) {
            if (pending->waiting && !pending->matches) pending->matches = m;
        });
        resolver.reset();
        axp::RunLoop::spinUntil([&] { return pending->matches.has_value(); }, kSearchWaitMs);
        pending->waiting = false;
        if (pending->matches) searchResultWithArray(*pending->matches); // unanswered: dropped
    }
    axp::RunLoop::runOnce();
}

void AxV2ConfigConverter::searchResultWithArray(const QList<AxV2CodeMatch>& matches) {
    if (matches.size() != 1) return;
    if (std::shared_ptr<AxV2CodeResolver> resolver = currentResolver())
        resolver->addMyStockWithCode(matches.first().code, matches.first().type);
}

} // namespace ax
