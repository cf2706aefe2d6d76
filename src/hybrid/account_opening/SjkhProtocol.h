#pragma once
// What the account-opening flow reads from outside and writes back, as plain functions:
// the page's "objc:" commands (SjkhCommands.def), text quoted into the page's scripts,
// the page's cookie strings, the multipart form of an upload and the upload server's
// answer, the reverse geocoder's answer, the stored branch, and the size rules of
// photos and recordings. Everything here is pure and safe on any input.
#include "platform/Http.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace ax::sjkh {

enum class Command {
#define SJKH_COMMAND(id, name, needs, split, script) id,
#include "hybrid/account_opening/SjkhCommands.def"
#undef SJKH_COMMAND
};

struct CommandSpec {
    Command command;
    const char* name;
    int needs;          // parts the command needs, its name included
    bool dollarSplit;   // split at "$?" instead of "?"
    const char* script; // default callback or answer script ("" none)
};
const QList<CommandSpec>& commandTable();
const CommandSpec& spec(Command c);

struct ParsedCommand {
    Command command;
    QStringList parts; // part 0 is the command's own text
};
// The command an "objc:" address carries: the text after the first "//", split as the
// command's row says, looked up in the table's order (names without case: the engine
// lowers the part where a host would stand). Nothing for an address of no
// command, and for a command with fewer parts than it needs.
std::optional<ParsedCommand> parseCommand(const QString& absoluteString);

// `text` for a single-quoted script string: backslash, quote, carriage return, line
// feed and the two line separators written as escapes.
QString quoted(const QString& text);
// A callback name of the page as it may stand in a script: a dotted name of letters,
// digits, "_" and "$"; anything else gives `fallback`.
QString callbackName(const QString& given, const QString& fallback);

// A cookie string of the page ("a=1; b=2"): each piece holding "=" is a cookie, name
// before its first "=", value after; names and values as they stand.
QList<axp::HttpCookie> parseCookieString(const QString& cookies, const QString& domain, const QString& path);

inline constexpr const char* kBoundary = "0xKhTmLbOuNdArY";
struct FilePart {
    QString field;
    QString fileName;
    QByteArray typeLine; // "Content-Type: ...\r\n\r\n"
    QByteArray bytes;
};
// The body of an upload: the fields in order, then the file part, then the closing
// boundary (nothing after it). Field names and values never break the form: a quote,
// carriage return or line feed in them is dropped.
QByteArray multipartBody(const QList<std::pair<QString, QString>>& fields, const std::optional<FilePart>& file);
QByteArray multipartContentType();

struct UploadAnswer {
    bool json = false;   // an object came
    bool resMap = false; // it holds the object "resMap"
    QString fileType;    // "resMap" → "fileType" as text ("" when missing)
    std::optional<qint64> errorNo;
};
UploadAnswer parseUploadAnswer(const QByteArray& body);

// "status" 0 with "result" → "addressComponent" → province and city.
std::optional<std::pair<QString, QString>> parseGeocoderAnswer(const QByteArray& body);

// "number#name" → (number, name); anything else, or nothing, → two empty texts.
std::pair<QString, QString> branchFromText(const std::optional<QString>& text);

// The size a photo is uploaded at: its longer side at most 500, aspect kept.
QSize uploadSize(const QSize& picture);
// The identity-card area of a picture of that pixel size, inside the picture.
QRect cardCutOut(const QSize& picture);
// The longest recording: 5 s per prompt and 5 s more.
int maxRecordSeconds(int prompts);
// Whether a track's transform (a, b, c, d) turns the picture upright into portrait.
bool isPortraitTransform(double a, double b, double c, double d);
// The picture size of the exported video.
QSize renderSize(const QSize& natural, bool portrait);

} // namespace ax::sjkh
