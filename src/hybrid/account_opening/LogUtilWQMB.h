#pragma once
// The two small text files of the account-opening flow in the Documents folder: the
// business log "SJKH_Log.txt" (only ever emptied: no line is kept) and the last branch
// the customer chose, "SJKH_Temp.txt" ("number#name"). `VemtoStringUtil` holds the
// blank-text test. Class operations only; main thread.
#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

namespace ax {

class LogUtilWQMB {
public:
    static QString getDocumentDirectory();
    // Path of the file in the Documents folder, created empty when missing.
    static QString createFile(const QString& fileName);
    static void createFiles();
    static bool writeFile(const QString& fileName, const QString& text, bool append);
    // Accepts a business-log line and keeps nothing.
    static void writeBusinessLog(const QString& line);
    static void writeBranchInfo(const QString& branchNo, const QString& branchName);
    static std::optional<QString> readBranchInfo();
    static void clearFile(const QString& fileName);
    static void clearLogFile();
    static bool isLogFileEmpty();
    static bool isMobileEmpty();
    static QString getLogFilePath();
    static QString getMobileFilePath();

    static const QString kLogFile;
    static const QString kTempFile;
};

class VemtoStringUtil {
public:
    static bool isBlankString(const QVariant& value);
    static QColor colorWithHex(quint32 rgb, qreal alpha);
};

} // namespace ax
