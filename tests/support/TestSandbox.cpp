#include "support/TestSandbox.h"
#include <QDir>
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

} // namespace axtest
