#include "support/TestSandbox.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace axtest {

TestSandbox::TestSandbox(const QString& bundleDir) {
    axp::Sandbox::setup(bundleDir.isEmpty() ? QString(AX_BUNDLE_BUILD_DIR) : bundleDir, dir_.path());
}

QString TestSandbox::documents() const { return axp::Sandbox::documentsDir(); }

void TestSandbox::putDocument(const QString& name, const QByteArray& data) const {
    const QString path = documents() + "/" + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
}

QString artifactsDir() {
    QString d = qEnvironmentVariable("AX_TEST_ARTIFACTS");
    if (d.isEmpty()) d = QString(AX_BINARY_DIR) + "/test-artifacts";
    QDir().mkpath(d);
    return d;
}

QStringList filesHolding(const QString& root, const QString& secret) {
    QStringList out;
    const QByteArray utf8 = secret.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        if (bytes.contains(utf8) || bytes.contains(utf16)) out << path;
    }
    return out;
}

} // namespace axtest
