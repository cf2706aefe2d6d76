#pragma once
// The settings the home pages read, with the values a deployment ships when the
// store has none, and the parsers of their list forms. One table, so that the
// defaults live in one place.
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QStringList>
#include <optional>

namespace ax {

struct AxHomeIndexEntry {
    std::int32_t type = 0;
    QString code;
};

struct AxHomeInfoTab {
    QString name;
    QString type;
};

namespace homesettings {
// The stored value of `key`, or the shipped default when nothing is stored.
QString value(const QString& key);
// "type-code" entries of "home_indexs" (market type in decimal); malformed ones left out.
QList<AxHomeIndexEntry> indexEntries(const QString& text);
QString indexEntriesText(const QList<AxHomeIndexEntry>& entries);
// The parameters of the home index setting page ("homesettingpage"): the tile strip to
// refresh and the index entries shown; every home opens it with these.
QVariantMap indexSettingPageParams(QObject* tiles, const QList<AxHomeIndexEntry>& entries);
// The sections of "home_model"; nothing when the setting is absent (every section).
std::optional<QList<int>> sections(const QString& text, bool present);
// The information tab of "home_info_no": element m - 2 (element 0 when m < 2).
std::optional<AxHomeInfoTab> infoTab(const QString& text);
// File names after "qurn://" of a mode-"0" "advertisement"; empty when any entry has
// fewer than four "|" fields or no "qurn://" in field 1.
QStringList advertisementFilesFromQurn(const QStringList& settingElements);
// The address of the advertisement document: the setting "advertisement_web_url",
// else the document path on the HTTP port of the site in use.
QString advertisementDocumentUrl();
// The site entry in use: "site_current", else the first entry of the site lists.
QString currentSite();
// An http or https address: the only links the home pages open in a web page (a
// server's script or file links go nowhere).
bool isWebAddress(const QUrl& url);
} // namespace homesettings

} // namespace ax
