// The pages' check read from the other side: every listener of src/trade, src/services and
// src/hybrid - its onNetResponse as written - hands its answers to keyed answers
// (widgets/form/AxFormAnswers, trade/session/AxAnswerGate: take, dispatch, or a kit's head
// that takes them), held by its class, a base or a member's class, or to a base that does.
// PageAnswersTest hears the answers of every page as its menu opens it; this check also
// reaches the listeners whose questions go only after a tap, a choice or a submit, and those
// no menu opens, so that a new listener that applies answers by its sender or event id
// cannot pass unseen because nothing in the opening asked.
//
// The listeners that read answers otherwise stand below with the reason; those not converted
// yet stand on a list that only shrinks: a listed one that now takes its answers through the
// keyed answers must leave it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>

namespace pagelisteners {

// Matched by the code they carry (the quote screens' rule), or the session's, login's and
// the request lifecycle's own answers: not a form's figures.
const std::map<QString, const char*>& readOtherwise()
{
    static const std::map<QString, const char*> list = {
        {QStringLiteral("AxBiddingQuotationPage"), "quote answers of the item it shows"},
        {QStringLiteral("AxTradeSearchView"), "code-search answers, matched by the text searched"},
        {QStringLiteral("AxTradeTReportTableView"), "quote answers of the contracts it lists"},
        {QStringLiteral("AxMoneyLifecycle"), "the request lifecycle: money-moving answers"},
        {QStringLiteral("AxTradeConfigration"), "the session"},
        {QStringLiteral("AxTradeLoginService"), "the login"},
        {QStringLiteral("AxTradeLoginPageForDunm"), "the login"},
        {QStringLiteral("AxCaoPanLoginService"), "a login"},
        {QStringLiteral("AxCentralizedCertService"), "the certificate service"},
        {QStringLiteral("AxTradePasswordModify"), "the password change of the session"},
        {QStringLiteral("AxPassWordModifyPage"), "the futures password change: its one request's outcome, no figure"},
        {QStringLiteral("HyBirdBaseView"),
         "a web page's product requests: every answer goes to the page's script, which asked it and reads it by its content "
         "(several may be under way)"},
        {QStringLiteral("AxTradeSearchBusinessSupport"),
         "the futures cancel's look-ups, each matched to the one cancel under way; the cancel goes through the lifecycle"},
    };
    return list;
}

// Not converted yet: each with the way it reads its answers. Converting one takes it off;
// nothing is added.
const std::map<QString, const char*>& notYetKeyed()
{
    static const std::map<QString, const char*> list = {};
    return list;
}

// What a body that hands its answers to keyed answers calls.
bool readsThroughKeyedAnswers(const QString& body)
{
    static const QRegularExpression keyed(QStringLiteral(
        R"((\.|->)(take|dispatch|answer)\(|\btaken\(|\btakeGated\(|\btakeHead\(|\w::onNetResponse\()"));
    return keyed.match(body).hasMatch();
}

// The text from `open` (just after a '{') to its matching '}', strings, characters and
// comments skipped.
QString bodyFrom(const QString& s, qsizetype open)
{
    int depth = 1;
    qsizetype i = open;
    while (i < s.size() && depth > 0) {
        const QChar c = s[i];
        if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('/')) {
            i = s.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            i = s.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == QLatin1Char('\\'))
                    ++i;
            ++i;
            continue;
        }
        if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        ++i;
    }
    return s.mid(open, i - open);
}

// The class a member defined inside a class body belongs to: the last class opened before it.
QString enclosingClass(const QString& s, qsizetype at)
{
    static const QRegularExpression cls(QStringLiteral(R"(\b(?:class|struct)\s+(\w+)[^;{()]*\{)"));
    QString name;
    for (auto it = cls.globalMatch(s.left(at)); it.hasNext();)
        name = it.next().captured(1);
    return name;
}

struct Listener {
    QString file;
    bool keyed = false;
};

struct Sources {
    std::map<QString, QString> text;         // path -> text, of every file scanned
    std::map<QString, QStringList> bases;     // class -> its bases, as its header declares them
    std::map<QString, QString> declaredIn;    // class -> the header that declares it
};

Sources sources()
{
    static const QRegularExpression decl(QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::\s*([^{;]+))?\{)"));
    Sources out;
    for (const char* folder : {"MainFrame", "widgets", "trade", "services", "hybrid"}) {
        const QString root = QStringLiteral(AX_SOURCE_DIR "/src/") + QLatin1String(folder);
        for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            out.text[path] = text;
            if (!path.endsWith(QLatin1String(".h")))
                continue;
            for (auto m = decl.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch d = m.next();
                QStringList bases;
                for (QString b : d.captured(2).split(QLatin1Char(','))) {
                    b.remove(QRegularExpression(QStringLiteral(R"(\b(public|protected|private|virtual)\b|<.*)")));
                    b = b.trimmed().section(QStringLiteral("::"), -1);
                    if (!b.isEmpty())
                        bases << b;
                }
                out.bases[d.captured(1)] = bases;
                out.declaredIn[d.captured(1)] = path;
            }
        }
    }
    return out;
}

// Whether `cls` (its own files, or a base's header) holds keyed answers of its form.
bool holdsKeyedAnswers(const Sources& src, const QString& cls, const QString& file, int depth = 0)
{
    static const QRegularExpression names(QStringLiteral(R"(\b(AxFormAnswers|AxAnswerGate|AxFormKey)\b|\banswers\(\))"));
    QStringList files{file};
    if (const auto h = src.declaredIn.find(cls); h != src.declaredIn.end())
        files << h->second;
    for (QString f : files) {
        for (const QString& twin : {f, f.endsWith(QLatin1String(".cpp")) ? f.chopped(4) + QStringLiteral(".h") : f})
            if (const auto t = src.text.find(twin); t != src.text.end() && names.match(t->second).hasMatch())
                return true;
    }
    if (depth >= 4)
        return false;
    // Its bases, and the classes of its members (a kit that keeps the keyed answers for it).
    QStringList others;
    if (const auto b = src.bases.find(cls); b != src.bases.end())
        others << b->second;
    if (const auto h = src.declaredIn.find(cls); h != src.declaredIn.end()) {
        const QString& text = src.text.at(h->second);
        const QRegularExpressionMatch at =
            QRegularExpression(QStringLiteral(R"(\b(?:class|struct)\s+%1\b[^;{]*\{)").arg(cls)).match(text);
        if (at.hasMatch()) {
            static const QRegularExpression member(QStringLiteral(R"((?:^|\n)\s*(\w+)(?:<[^;>]*>)?\s+\w+_\s*(?:[;{=]))"));
            for (auto m = member.globalMatch(bodyFrom(text, at.capturedEnd())); m.hasNext();)
                others << m.next().captured(1);
        }
    }
    for (const QString& other : others)
        if (const auto h = src.declaredIn.find(other); other != cls && h != src.declaredIn.end() &&
                                                        holdsKeyedAnswers(src, other, h->second, depth + 1))
            return true;
    return false;
}

// Every onNetResponse defined under src/trade, src/services and src/hybrid, by class: keyed
// when its body hands the answers on as keyed answers do and the class holds them.
std::map<QString, Listener> listeners()
{
    static const QRegularExpression def(QStringLiteral(
        R"(\bbool\s+(?:(\w+)::)?onNetResponse\(\s*(?:ax::)?AxNetEvent\s*&\s*\w*\s*\)\s*(?:override\s*)?(?:final\s*)?\{)"));
    const Sources src = sources();
    const QString pages = QStringLiteral(AX_SOURCE_DIR "/src/");
    std::map<QString, Listener> out;
    for (const auto& [path, text] : src.text) {
        const QString rel = path.mid(pages.size());
        if (!rel.startsWith(QLatin1String("trade/")) && !rel.startsWith(QLatin1String("services/")) &&
            !rel.startsWith(QLatin1String("hybrid/")))
            continue;
        for (auto m = def.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch d = m.next();
            const QString cls = d.captured(1).isEmpty() ? enclosingClass(text, d.capturedStart()) : d.captured(1);
            Listener& l = out[cls];
            l.file = QStringLiteral("src/") + rel;
            l.keyed = l.keyed || (readsThroughKeyedAnswers(bodyFrom(text, d.capturedEnd())) && holdsKeyedAnswers(src, cls, path));
        }
    }
    return out;
}

TEST(PageListeners, EveryListenerOfTheTradeServiceAndHybridPagesTakesItsAnswersThroughKeyedAnswers)
{
    const std::map<QString, Listener> all = listeners();
    // The scan finds the listeners the keyed answers were built for.
    ASSERT_GT(all.size(), 50u);
    for (const char* known : {"AxStockEntrustPage", "AxLorvSignPage", "AxNTMarketCommitTradePage"})
        ASSERT_TRUE(all.count(QString::fromLatin1(known))) << known;
    for (const auto& [name, l] : all) {
        if (readOtherwise().count(name))
            continue;
        if (notYetKeyed().count(name))
            EXPECT_FALSE(l.keyed) << name.toStdString() << " (" << l.file.toStdString()
                                  << ") takes its answers through keyed answers: it leaves the list of those not yet converted";
        else
            EXPECT_TRUE(l.keyed) << name.toStdString() << " (" << l.file.toStdString()
                                 << ") applies answers outside the keyed answers of its form (widgets/form/AxFormAnswers, "
                                    "trade/session/AxAnswerGate)";
    }
    // Every listed name is still a listener (a renamed one leaves no stale exemption).
    for (const auto* list : {&readOtherwise(), &notYetKeyed()})
        for (const auto& [name, why] : *list)
            EXPECT_TRUE(all.count(name)) << name.toStdString() << " is no listener any more: it leaves the list (" << why << ")";
}

} // namespace pagelisteners
