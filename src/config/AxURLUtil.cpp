#include "config/AxURLUtil.h"
#include "config/AxFileCoder.h"
#include "platform/CredentialStore.h"
#include "platform/FileUtil.h"
#include "platform/Sandbox.h"
#include "platform/TextValues.h"
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace ax {

namespace {
std::atomic<bool> g_readPlain{false};

QString folderOf(int dirType) {
    switch (dirType) {
    case AxURLUtil::DocumentDirectory: return axp::Sandbox::documentsDir();
    case AxURLUtil::CachesDirectory: return axp::Sandbox::cachesDir();
    default: return QString();
    }
}

QString lastComponent(const QString& name) {
    QString n = name;
    while (n.endsWith(QLatin1Char('/')) && n.size() > 1) n.chop(1);
    return QFileInfo(n).fileName();
}
} // namespace

QString AxURLUtil::dataFilePathWithFileName(const QString& name, int dirType) {
    return folderOf(dirType) + QLatin1Char('/') + lastComponent(name);
}

QString AxURLUtil::dataFilePathWithFilePath(const QString& path, int dirType) {
    return folderOf(dirType) + QLatin1Char('/') + path;
}

QString AxURLUtil::appPathWithFileName(const QString& name) {
    return axp::Sandbox::bundleDir() + QLatin1Char('/') + lastComponent(name);
}

QString AxURLUtil::appPathWithFilePath(const QString& path) {
    return axp::Sandbox::bundleDir() + QLatin1Char('/') + path;
}

std::optional<QByteArray> AxURLUtil::dataFromAxUrl(const QString& url) {
    QString name = url;
    if (name.startsWith(QLatin1String("file://"))) name = name.mid(7);
    if (name.isEmpty()) return std::nullopt;
    const QString last = lastComponent(name);
    if (!last.isEmpty()) {
        const QString doc = dataFilePathWithFileName(last, DocumentDirectory);
        if (QFileInfo(doc).isFile()) return axp::readFile(doc);
    }
    const QString pkg = appPathWithFilePath(name);
    if (QFileInfo(pkg).isFile()) return axp::readFile(pkg);
    return std::nullopt;
}

std::optional<QByteArray> AxURLUtil::encryptDataFromAxUrl(const QString& name) {
    auto bytes = dataFromAxUrl(name);
    if (!bytes) return std::nullopt;
    return decodeResource(*bytes);
}

std::optional<QByteArray> AxURLUtil::decodeResource(const QByteArray& bytes) {
    if (readsEncodedFilesPlain()) return bytes;
    const auto key = dataFromAxUrl(fileCoderKeyName());
    if (!key || key->isEmpty()) return bytes;
    return AxFileCoder::decode(bytes, *key);
}

QString AxURLUtil::documentsCopyPath(const QString& name) {
    QString n = name;
    if (n.startsWith(QLatin1String("file://"))) n = n.mid(7);
    const QString last = lastComponent(n);
    if (last.isEmpty()) return QString();
    const QString doc = dataFilePathWithFileName(last, DocumentDirectory);
    return QFileInfo(doc).isFile() ? doc : QString();
}

std::optional<QByteArray> AxURLUtil::packageData(const QString& name) {
    QString n = name;
    if (n.startsWith(QLatin1String("file://"))) n = n.mid(7);
    if (n.isEmpty()) return std::nullopt;
    const QString pkg = appPathWithFilePath(n);
    if (!QFileInfo(pkg).isFile()) return std::nullopt;
    return axp::readFile(pkg);
}

bool AxURLUtil::setAsideDocumentsCopy(const QString& name) {
    const QString doc = documentsCopyPath(name);
    if (doc.isEmpty()) return false;
    const QString aside = doc + setAsideSuffix();
    QFile::remove(aside);
    if (QFile::rename(doc, aside)) return true;
    // Not movable (another file system's rules): it must not be read again all the same.
    return QFile::remove(doc);
}

std::optional<QString> AxURLUtil::encryptStringFromFileAxUrl(const QString& name) {
    const auto bytes = encryptDataFromAxUrl(name);
    if (!bytes) return std::nullopt;
    const qsizetype zero = bytes->indexOf('\0');
    return QString::fromUtf8(zero < 0 ? *bytes : bytes->left(zero));
}

void AxURLUtil::setSysfileEncode(const QVariant& settingValue) {
    bool plain = false;
    if (settingValue.isValid() && !settingValue.isNull()) {
        const bool empty = settingValue.typeId() == QMetaType::QString && settingValue.toString().isEmpty();
        plain = !empty && !axp::boolValue(settingValue);
    }
    g_readPlain.store(plain);
}

bool AxURLUtil::readsEncodedFilesPlain() { return g_readPlain.load(); }

std::optional<QString> AxURLUtil::bundleSeedID() {
    const QString group = axp::CredentialStore::accessGroup();
    if (group.isEmpty()) return std::nullopt;
    return group.section(QLatin1Char('.'), 0, 0);
}

} // namespace ax
