#pragma once
// A fresh sandbox per test: a temporary data root and, unless given, the built
// bundle folder as the application package.
#include "platform/Sandbox.h"
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace axtest {

class TestSandbox {
public:
    explicit TestSandbox(const QString& bundleDir = QString());
    QString root() const { return dir_.path(); }
    QString documents() const;
    // Writes `data` into the Documents folder under `name` (sub-folders created).
    void putDocument(const QString& name, const QByteArray& data) const;

private:
    QTemporaryDir dir_;
};

// Folder for screenshots and other things a person may look at after a run.
QString artifactsDir();

// The files under `root` (every folder, hidden files too) that hold `secret` in clear,
// as UTF-8 or UTF-16.
QStringList filesHolding(const QString& root, const QString& secret);

} // namespace axtest
