#include "hybrid/account_opening/LogUtilWQMB.h"

#include "platform/FileUtil.h"
#include "platform/Sandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace ax {

namespace {
Q_LOGGING_CATEGORY(lcSjkh, "ax.sjkh")
}

const QString LogUtilWQMB::kLogFile = QStringLiteral("SJKH_Log.txt");
const QString LogUtilWQMB::kTempFile = QStringLiteral("SJKH_Temp.txt");

QString LogUtilWQMB::getDocumentDirectory() { return axp::Sandbox::documentsDir(); }

QString LogUtilWQMB::createFile(const QString& fileName)
{
    const QString path = getDocumentDirectory() + QLatin1Char('/') + fileName;
    // Made under its own name: a link there (one to no file included) is replaced.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        axp::writeFileAtomically(path, QByteArray());
    return path;
}

void LogUtilWQMB::createFiles()
{
    createFile(kLogFile);
    createFile(kTempFile);
}

bool LogUtilWQMB::writeFile(const QString& fileName, const QString& text, bool append)
{
    // Whole-file writes replace the name, never a file a link there names.
    const QString path = createFile(fileName);
    QByteArray bytes;
    if (append)
        bytes = axp::readFile(path).value_or(QByteArray());
    bytes += text.toUtf8();
    if (!axp::writeFileAtomically(path, bytes)) {
        qCWarning(lcSjkh, "Open of file for writing failed");
        return false;
    }
    return true;
}

void LogUtilWQMB::writeBusinessLog(const QString&) {}

void LogUtilWQMB::writeBranchInfo(const QString& branchNo, const QString& branchName)
{
    writeFile(kTempFile, branchNo + QLatin1Char('#') + branchName, false);
}

std::optional<QString> LogUtilWQMB::readBranchInfo()
{
    QFile f(getDocumentDirectory() + QLatin1Char('/') + kTempFile);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.read(64 * 1024);
    return QString::fromUtf8(bytes);
}

void LogUtilWQMB::clearFile(const QString& fileName)
{
    const QString path = getDocumentDirectory() + QLatin1Char('/') + fileName;
    QFile::remove(path);
    createFile(fileName);
}

void LogUtilWQMB::clearLogFile() { clearFile(kLogFile); }

namespace {
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.read(64 * 1024)) : QString();
}
} // namespace

bool LogUtilWQMB::isLogFileEmpty() { return VemtoStringUtil::isBlankString(fileText(getLogFilePath())); }
bool LogUtilWQMB::isMobileEmpty() { return VemtoStringUtil::isBlankString(fileText(getMobileFilePath())); }
QString LogUtilWQMB::getLogFilePath() { return getDocumentDirectory() + QLatin1Char('/') + kLogFile; }
QString LogUtilWQMB::getMobileFilePath() { return getDocumentDirectory() + QLatin1Char('/') + kTempFile; }

bool VemtoStringUtil::isBlankString(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() != QMetaType::QString)
        return false;
    return value.toString().trimmed().isEmpty();
}

QColor VemtoStringUtil::colorWithHex(quint32 rgb, qreal alpha)
{
    QColor c(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace ax
