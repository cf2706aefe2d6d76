// Every setting the code reads as an address it connects or sends to, a certificate, a
// secret or key, or a cipher choice is one the settings store's table protects from
// outside values (AxConfigration::protectedSettings): the sources are read for the
// settings each reader asks for, so a new reader of such a setting fails here until the
// table names it, or until this file says why a server may decide it.
//
// What counts as a reader: a call of the store's readers (readConfigWithKey, configText,
// configStringValue) or of a file's own function that hands its argument to one, with a
// key written in the call, a constant of the file, or a "...SettingName()" function.
// Readers of the files that open links, certificates and keys, and every file that makes
// an HTTP request, are judged whole: each setting they read is in the table or named below
// as one they read for another purpose; a key they read through an expression is named
// below with the keys it takes. Elsewhere a setting whose name speaks of an address, a
// certificate, a key or a cipher is judged the same way.
#include "config/AxConfigration.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using ax::AxConfigration;

namespace {

// Settings the readers below read that a server may decide, and why.
const QHash<QString, const char*> kNotProtected = {
    // web pages shown in a web view (http or https only, no bridge for an outside page)
    {"advertisement_web_url", "a page shown in a web view"},
    {"home_product_mall_url", "a page shown in a web view"},
    {"information_source_url", "pages shown in a web view"},
    {"info_attachments_download_adds", "attachments opened in a web view"},
    {"nelk_agreement_url", "agreement pages shown in a web view"},
    {"vyxo_agreement_url", "agreement pages shown in a web view"},
    {"trade_firm_web_site", "a page shown in a web view"},
    {"trade_open_account_url_normal", "a page shown in a web view"},
    {"url_xbsh_tolbek_fund", "a page shown in a web view"},
    {"web_evaluation_url", "a page shown in a web view"},
    {"web_url_home", "a page shown in a web view"},
    {"web_url_info", "a page shown in a web view"},
    // pages the system opens, with nothing of the customer's
    {"c_update_url", "the update page the system opens"},
    {"appstore_base_url", "the store the system opens"},
    {"app_store_url_", "store pages the system opens (a prefix of several)"},
    {"apple_id", "the store's number of the application"},
    // which file the access server itself hands over (its content read as a download)
    {"url_trade_function_config", "a file of the access server, judged by its reader"},
    {"url_quote_moreItem_config", "a file of the access server, judged by its reader"},
    // settings of the same readers that decide nothing of the kind
    {"appstore_upload", "whether to check the version"},
    {"business_type_flag", "the edition's business"},
    {"c_update_str", "the update's words"},
    {"clientReqVersion", "a version number"},
    {"clientSysVersion", "a version number"},
    {"cmp_interval_time", "the heartbeat's period"},
    {"custumer_type_flag", "the edition"},
    {"mark_id", "the session's mark the trading server gives, sent back to it"},
    {"network_connect_timeout", "a time"},
    {"network_reconnect_type", "how to reconnect"},
    {"network_ssl_timeout", "a time"},
    {"network_timeout", "a time"},
    {"reg_certificate", "the registration's state"},
    {"reg_mode", "the registration's kind"},
    {"show_type_home", "which home"},
    {"site_choice_when_app_launch", "whether to test the sites' speed at each start"},
    {"sjkh_version_code", "the account opening's version number"},
    {"splash_out_time", "a time"},
    {"splash_text_color", "a colour"},
    {"sys_clientver", "the client's version"},
    {"traffic_history", "the traffic counted"},
    {"user_telephone", "the registered phone"},
    {"version", "a version number"},
    {"version_update", "a version number"},
    {"wqmb_videostart_prompt", "the recording's hint"},
    {"wqmb-video-prompt", "the recording's hint"},
    {"sys-tcp-connectTried", "the link's own record"},
    {"sys-ssl-connectTried", "the link's own record"},
    // names that only look like it
    {"counter_type_support", "which counters are supported"},
    {"keyboard_futures", "a keyboard"},
    {"need_system_keyboard", "a keyboard"},
    {"mac_addr", "the device's own address, not one it connects to"},
    {"reg_help_onekey", "a switch of the registration"},
    {"reg_support", "a switch of the registration"},
    {"reg_support_show", "a switch of the registration"},
    {"reg_support_with_title", "a switch of the registration"},
    {"regsupport_show", "a switch of the registration"},
    {"server_address_setting_command", "the search text that opens the address page"},
    {"share_transfer_market", "a market list"},
    {"support_message_center", "whether the message centre is on"},
};

// Files that open links, trust certificates, use keys or ciphers: every setting they read
// is judged (and every file that makes an HTTP request, found by its call).
const char* const kTrustReaders[] = {
    "network/AxSecretToolkit", "network/AxNetworkAddrManager", "network/AxNetworkConnection", "network/AxTlsPipe",
    "network/AxNetworkController", "hybrid/account_opening/", "cloudtrade/", "MainFrame/splash/",
    "config/DES3Util", "config/AxCryptionWidget", "config/AxFileCoder", "home/settings/AxServerAddrPages",
    "home/settings/AxServerChoiceView", "info/messages/QVRAPushController", "trade/newstock/AxNewStockCalendar",
};

// Reads in those files whose key is an expression, with the keys it takes.
struct IndirectRead {
    const char* file;       // path below src/
    const char* expression; // the start of the key's expression
    QStringList keys;
};
const IndirectRead kIndirect[] = {
    {"MainFrame/splash/AxSplashConnect.cpp", "key", {"site_cm", "site_ct", "site_un"}},
    {"home/settings/AxServerChoiceView.cpp", "carrier.key", {"site_cm", "site_ct", "site_un"}},
    {"cloudtrade/AxZelbNetManager.cpp", "kind_.addressSetting", {"zelb_net_address_list", "zelb_other_net_address_list"}},
};

// A name that speaks of an address, a certificate, a key or a cipher.
const QRegularExpression kTrustName(QStringLiteral("server|sever|url|adds|addr|host|site|_ip|ip_|port|cert|ca_file|passw|pwd|"
                                                   "secret|key|token|md5|sha|cipher|digest|encr|ssl|tls"),
                                    QRegularExpression::CaseInsensitiveOption);

const QString kQuoted = QStringLiteral(
    "(?:QStringLiteral\\(|QLatin1String\\(|QString::fromLatin1\\(|QString::fromUtf8\\()?\\s*\"([^\"\\\\]+)\"");

// The source with its comments blanked (string and character literals kept).
QString withoutComments(const QString& s)
{
    QString out = s;
    enum { Code, Line, Block, Str, Chr } st = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i), n = i + 1 < out.size() ? out.at(i + 1) : QChar();
        switch (st) {
        case Code:
            if (c == u'/' && n == u'/') st = Line, out[i] = u' ';
            else if (c == u'/' && n == u'*') st = Block, out[i] = u' ';
            else if (c == u'"') st = Str;
            else if (c == u'\'') st = Chr;
            break;
        case Line:
            if (c == u'\n') st = Code;
            else out[i] = u' ';
            break;
        case Block:
            if (c == u'*' && n == u'/') out[i] = out[i + 1] = u' ', ++i, st = Code;
            else if (c != u'\n') out[i] = u' ';
            break;
        case Str:
        case Chr:
            if (c == u'\\') ++i;
            else if ((st == Str && c == u'"') || (st == Chr && c == u'\'')) st = Code;
            break;
        }
    }
    return out;
}

struct Source {
    QString path; // below src/
    QString text;
};

std::vector<Source> sources()
{
    std::vector<Source> out;
    const QString root = QStringLiteral(AX_SOURCE_DIR "/src/");
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.push_back({path.mid(root.size()), withoutComments(QString::fromUtf8(f.readAll()))});
    }
    return out;
}

// The body of the function whose brace opens before `from`, to its closing brace.
QString bodyAt(const QString& text, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text.at(i) == u'{')
            ++depth;
        else if (text.at(i) == u'}' && depth-- == 0)
            return text.mid(from, i - from);
    }
    return text.mid(from);
}

// The arguments of the call whose parenthesis opens before `from`, each trimmed.
QStringList arguments(const QString& text, qsizetype from)
{
    QStringList out;
    QString arg;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = from; i < text.size() && i < from + 400; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            arg += c;
            if (c == u'\\' && i + 1 < text.size())
                arg += text.at(++i);
            else if (c == u'"')
                quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0) {
                out << arg.trimmed();
                return out;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            out << arg.trimmed();
            arg.clear();
            continue;
        }
        arg += c;
    }
    return out;
}

struct Reads {
    QHash<QString, QSet<QString>> keys; // key -> files that read it
    struct Indirect {
        QString file, expression;
    };
    std::vector<Indirect> indirect;
};

// Every read of a setting in the sources.
Reads settingReads(const std::vector<Source>& files)
{
    // "static QString accessTokenKeySettingName() { return QStringLiteral("..."); }"
    QHash<QString, QString> named;
    const QRegularExpression namedRe(QStringLiteral("\\b(\\w+SettingName)\\s*\\(\\s*\\)\\s*(?:const\\s*)?\\{\\s*return\\s+") + kQuoted);
    for (const Source& f : files)
        for (auto m = namedRe.globalMatch(f.text); m.hasNext();) {
            const auto x = m.next();
            named.insert(x.captured(1), x.captured(2));
        }
    const QRegularExpression constRe(QStringLiteral("\\b(k[A-Z]\\w*)\\s*(?:\\[\\])?\\s*=\\s*") + kQuoted);
    const QRegularExpression funcRe(QStringLiteral("\\b(\\w+)\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?\\{"));
    const QRegularExpression paramRe(QStringLiteral("(?:QString|char|QStringView|QLatin1String)\\s*(?:const\\s*)?[&*]?\\s*(\\w+)\\s*(?:,|$)"));
    const QRegularExpression quotedAt(QStringLiteral("^") + kQuoted + QStringLiteral("\\s*\\)?$"));
    const QRegularExpression nameAt(QStringLiteral("^(?:QString::fromLatin1\\(\\s*|QString::fromUtf8\\(\\s*)?((?:\\w+::)*\\w+)\\s*(\\(\\s*\\))?\\s*\\)?$"));
    const QRegularExpression declarationAt(QStringLiteral("^(?:const\\s+)?(?:QString|char|QStringView)\\s*(?:const\\s*)?[&*]?\\s*\\w*$"));
    const QRegularExpression expressionAt(QStringLiteral("^(?:QString::fromLatin1\\(\\s*|QString::fromUtf8\\(\\s*)?([\\w.:>\\[\\]-]+)"));

    Reads reads;
    for (const Source& f : files) {
        // The store's readers and the file's functions that hand a parameter on to one of
        // them (twice: a function may hand it to another such function), with the places of
        // the parameters they hand on.
        QHash<QString, QList<int>> readers{{QStringLiteral("readConfigWithKey"), {0}}, {QStringLiteral("configText"), {0}},
                                           {QStringLiteral("configStringValue"), {0}}};
        QSet<QString> params;
        for (int pass = 0; pass < 2; ++pass)
            for (auto m = funcRe.globalMatch(f.text); m.hasNext();) {
                const auto fn = m.next();
                const QString body = bodyAt(f.text, fn.capturedEnd());
                const QStringList declared = fn.captured(2).split(QLatin1Char(','));
                for (int at = 0; at < declared.size(); ++at) {
                    const auto p = paramRe.match(declared.at(at).trimmed() + QLatin1Char(','));
                    if (!p.hasMatch())
                        continue;
                    const QString param = p.captured(1);
                    const QRegularExpression hands(QStringLiteral("\\b(?:%1)\\s*\\(\\s*(?:QString::fromLatin1\\(\\s*|QString::fromUtf8\\(\\s*)?%2\\b")
                                                       .arg(QStringList(readers.keys()).join(QLatin1Char('|')), param));
                    if (hands.match(body).hasMatch()) {
                        params.insert(param);
                        QList<int>& places = readers[fn.captured(1)];
                        if (!places.contains(at))
                            places.append(at);
                    }
                }
            }
        QHash<QString, QString> constants;
        for (auto m = constRe.globalMatch(f.text); m.hasNext();) {
            const auto x = m.next();
            constants.insert(x.captured(1), x.captured(2));
        }
        const QRegularExpression call(QStringLiteral("(?<![\\w.>])(?:AxConfigration::)?(%1)\\s*\\(")
                                          .arg(QStringList(readers.keys()).join(QLatin1Char('|'))));
        for (auto m = call.globalMatch(f.text); m.hasNext();) {
            const auto c = m.next();
            const QStringList args = arguments(f.text, c.capturedEnd());
            for (int at : readers.value(c.captured(1))) {
                const QString arg = at < args.size() ? args.at(at) : QString();
                if (arg.isEmpty())
                    continue;
                if (const auto q = quotedAt.match(arg); q.hasMatch()) {
                    reads.keys[q.captured(1)].insert(f.path);
                    continue;
                }
                if (declarationAt.match(arg).hasMatch())
                    continue; // the reader's own declaration or definition
                if (const auto n = nameAt.match(arg); n.hasMatch()) {
                    const QString name = n.captured(1);
                    const QString last = name.section(QStringLiteral("::"), -1);
                    if (n.captured(2).isEmpty() && constants.contains(name)) {
                        reads.keys[constants.value(name)].insert(f.path);
                        continue;
                    }
                    if (!n.captured(2).isEmpty() && named.contains(last)) {
                        reads.keys[named.value(last)].insert(f.path);
                        continue;
                    }
                    if (n.captured(2).isEmpty() && params.contains(name))
                        continue; // inside a function that hands its parameter on: read where it is called
                }
                reads.indirect.push_back({f.path, expressionAt.match(arg).captured(1)});
            }
        }
    }
    return reads;
}

bool judgedWhole(const Source& f)
{
    static const QRegularExpression http(QStringLiteral("\\bHttp::(?:get|post)\\s*\\("));
    for (const char* prefix : kTrustReaders)
        if (f.path.startsWith(QLatin1String(prefix)))
            return true;
    return http.match(f.text).hasMatch();
}

} // namespace

TEST(ProtectedSettings, EveryAddressCertificateKeyOrCipherTheCodeReadsIsInTheTable)
{
    const std::vector<Source> files = sources();
    ASSERT_GT(files.size(), 100u) << "the sources were not found under " AX_SOURCE_DIR;
    QHash<QString, const Source*> byPath;
    for (const Source& f : files)
        byPath.insert(f.path, &f);
    const Reads reads = settingReads(files);

    // The readers this test knows of are found (the scan itself works).
    for (const char* key : {"sjkh_server", "encry_cert_file", "site_tcp_set", "network_ssl_ca_file", "sjkh_cert_md5"})
        EXPECT_TRUE(reads.keys.contains(QString::fromLatin1(key))) << key << " is read nowhere the scan sees";

    QHash<QString, QSet<QString>> keys = reads.keys;
    for (const IndirectRead& r : kIndirect) {
        const bool found = std::any_of(reads.indirect.begin(), reads.indirect.end(), [&](const Reads::Indirect& i) {
            return i.file == QLatin1String(r.file) && i.expression == QLatin1String(r.expression);
        });
        EXPECT_TRUE(found) << r.file << ": no read of " << r.expression << " any more: take it out of this test";
        for (const QString& k : r.keys)
            keys[k].insert(QString::fromLatin1(r.file));
    }
    for (const Reads::Indirect& i : reads.indirect) {
        const Source* f = byPath.value(i.file);
        if (!f || !judgedWhole(*f))
            continue;
        const bool declared = std::any_of(std::begin(kIndirect), std::end(kIndirect), [&](const IndirectRead& r) {
            return i.file == QLatin1String(r.file) && i.expression == QLatin1String(r.expression);
        });
        EXPECT_TRUE(declared) << qPrintable(i.file) << " reads a setting through \"" << qPrintable(i.expression)
                              << "\": name here the keys it takes";
    }

    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const QString& key = it.key();
        bool byReader = false;
        for (const QString& file : it.value())
            if (const Source* f = byPath.value(file); f && judgedWhole(*f))
                byReader = true;
        if (!byReader && !kTrustName.match(key).hasMatch())
            continue;
        if (AxConfigration::isProtectedKey(key) || kNotProtected.contains(key))
            continue;
        QStringList where = it.value().values();
        where.sort();
        ADD_FAILURE() << qPrintable(key) << " (read in " << qPrintable(where.join(QStringLiteral(", ")))
                      << ") is neither in the table of protected settings nor named here as one a server may decide";
    }
}

// The table names settings the code has: a key spelled wrong protects nothing.
TEST(ProtectedSettings, EveryKeyOfTheTableIsOneTheCodeUses)
{
    const std::vector<Source> files = sources();
    for (const ax::AxProtectedSetting& p : AxConfigration::protectedSettings()) {
        const QString key = QString::fromLatin1(p.key);
        const QString quoted = QLatin1Char('"') + key + QLatin1Char('"');
        const bool used = std::any_of(files.begin(), files.end(), [&](const Source& f) {
            // The table's own line does not count.
            return f.text.count(quoted) > (f.path == QLatin1String("config/AxConfigration.cpp") ? 1 : 0);
        });
        EXPECT_TRUE(used) << p.key << " is named nowhere in the sources but the table";
    }
}
