#include "config/AxCssProc.h"
#include "platform/Encoding.h"
#include "platform/FileUtil.h"

namespace ax {

namespace {
QStringList splitAny(const QString& text, const QString& separators) {
    QStringList parts;
    QString cur;
    for (QChar c : text) {
        if (separators.contains(c)) {
            parts.append(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.append(cur);
    return parts;
}
} // namespace

std::optional<QMap<QString, QString>> AxCssProc::parseCSSBlock(const QString& text) {
    const QStringList raw = splitAny(text, QStringLiteral("{}"));
    if (raw.size() < 2) return std::nullopt;
    QStringList pieces;
    for (const QString& p : raw) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) pieces.append(t);
    }
    QMap<QString, QString> out;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) out.insert(pieces[i], pieces[i + 1]);
    return out;
}

std::optional<AxCssProc::Block> AxCssProc::parseCSSItemString(const QString& body) {
    const QStringList pieces = splitAny(body, QStringLiteral(":;"));
    if (pieces.size() < 2) return std::nullopt;
    Block out;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        const QString prop = pieces[i].trimmed();
        if (prop.isEmpty()) continue;
        out.insert(prop, pieces[i + 1].trimmed());
    }
    return out;
}

std::optional<AxCssProc::Sheet> AxCssProc::parseCSSItem(const QString& text) {
    const auto blocks = parseCSSBlock(text);
    if (!blocks) return std::nullopt;
    Sheet sheet;
    for (auto it = blocks->begin(); it != blocks->end(); ++it) {
        if (it.key().isEmpty()) continue;
        if (auto items = parseCSSItemString(it.value())) sheet.insert(it.key(), *items);
    }
    if (sheet.isEmpty()) return std::nullopt;
    return sheet;
}

std::unique_ptr<AxCssProc> AxCssProc::initWithText(const QString& text) {
    return std::make_unique<AxCssProc>(parseCSSItem(text));
}

std::unique_ptr<AxCssProc> AxCssProc::initWithFileName(const QString& path) {
    const auto bytes = axp::readFile(path);
    if (!bytes) return std::make_unique<AxCssProc>();
    return initWithText(QString::fromUtf8(*bytes));
}

std::unique_ptr<AxCssProc> AxCssProc::initWithUrlPath(const QString& url) {
    QString path = url;
    if (path.startsWith(QLatin1String("file://"))) path = path.mid(7);
    const auto bytes = axp::readFile(path);
    if (!bytes) return std::make_unique<AxCssProc>();
    auto text = axp::decodeText(*bytes, axp::StringEncoding::GB18030);
    if (!text) text = axp::decodeText(*bytes, axp::StringEncoding::UTF8);
    if (!text) return std::make_unique<AxCssProc>();
    return initWithText(*text);
}

bool AxCssProc::isColorProperty(const QString& property) {
    static const QStringList props{QStringLiteral("fc"),  QStringLiteral("font-color"),
                                   QStringLiteral("bc"),  QStringLiteral("background-color"),
                                   QStringLiteral("brc"), QStringLiteral("border-color"),
                                   QStringLiteral("tlc"), QStringLiteral("table-line-color")};
    return props.contains(property);
}

std::optional<QString> AxCssProc::valueOfCSS(const QString& classList, const QString& key) const {
    if (!source_ || classList.isNull() || key.isNull()) return std::nullopt;
    std::optional<QString> result;
    for (const QString& raw : classList.split(QLatin1Char(','))) {
        auto block = source_->constFind(raw.trimmed());
        if (block == source_->constEnd()) continue;
        auto v = block->constFind(key);
        result = v == block->constEnd() ? std::nullopt : std::optional<QString>(v.value());
    }
    if (result && isColorProperty(key))
        if (auto hex = AxStyle::hexOfColorName(*result)) result = *hex;
    return result;
}

QString AxCssProc::addCSSItem(const QString& item, const QString& name) {
    if (!source_) source_ = Sheet();
    QString used = name;
    if (used.isEmpty()) {
        for (unsigned n = 0;; ++n) {
            used = QStringLiteral("unuse") + QString::number(n, 16).toUpper().rightJustified(4, QLatin1Char('0'));
            if (!source_->contains(used)) break;
        }
    }
    source_->insert(used, parseCSSItemString(item).value_or(Block()));
    return used;
}

AxColor AxCssProc::getColorProperty(const QString& classList, int colorType) const {
    if (!source_) return AxColor::black();
    std::optional<QString> found;
    for (const QString& raw : classList.split(QLatin1Char(','))) {
        auto block = source_->constFind(raw.trimmed());
        if (block == source_->constEnd()) continue;
        for (auto it = block->begin(); it != block->end(); ++it) {
            const QString& p = it.key();
            if (!isColorProperty(p)) continue;
            const bool fc = p == QLatin1String("fc");
            const bool bc = p == QLatin1String("bc");
            if ((colorType == 0 && fc) || (colorType == 1 && bc) || (colorType == 2 && !fc && !bc))
                found = it.value();
        }
    }
    if (!found) return AxColor::black();
    return AxStyle::uiColorFromString(AxStyle::hexOfColorName(*found).value_or(*found));
}

} // namespace ax
