#pragma once
// The style sheet "styles.css" in the system's small CSS-like dialect:
// `name { property: value; ... }` blocks, no comments, selectors or nesting.
// Parsed once into a map; the settings store holds one sheet at a time.
#include "config/AxStyle.h"
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace ax {

class AxCssProc {
public:
    using Block = QMap<QString, QString>;  // property -> value text
    using Sheet = QMap<QString, Block>;    // style-class name -> block

    // A sheet without blocks.
    AxCssProc() = default;
    explicit AxCssProc(std::optional<Sheet> source) : source_(std::move(source)) {}

    // Reads the file as UTF-8 and parses it; an unreadable file gives a sheet without source.
    static std::unique_ptr<AxCssProc> initWithFileName(const QString& path);
    // A "file://" URL or a plain path, read as GB 18030 and, failing that, as UTF-8.
    static std::unique_ptr<AxCssProc> initWithUrlPath(const QString& url);
    // Parses sheet text (what both initialisers do after reading).
    static std::unique_ptr<AxCssProc> initWithText(const QString& text);

    // The value of `key` in the last class of the ","-separated `classList` that has
    // a block; colour names in colour properties become their "#RRGGBB" text.
    std::optional<QString> valueOfCSS(const QString& classList, const QString& key) const;
    // Stores `item` (a block body) under `name`, or under the first free "unuse%04X".
    QString addCSSItem(const QString& item, const QString& name = QString());
    // Black unless a listed class gives the colour: type 0 "fc", 1 "bc", 2 any other
    // colour property; the last one found wins.
    AxColor getColorProperty(const QString& classList, int colorType) const;
    const std::optional<Sheet>& source() const { return source_; }

    static std::optional<QMap<QString, QString>> parseCSSBlock(const QString& text);
    static std::optional<Block> parseCSSItemString(const QString& body);
    static std::optional<Sheet> parseCSSItem(const QString& text);
    // Whether `property` is one of the colour properties (fc, bc, brc, tlc and long forms).
    static bool isColorProperty(const QString& property);

    // Hooks the application calls around loading and dropping a sheet; nothing to do.
    static void initialize() {}
    static void unintialize() {}

private:
    std::optional<Sheet> source_;
};

} // namespace ax
