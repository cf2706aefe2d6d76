#include "trade/query/AxQueryResultCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/query/AxTableCellContentDTO.h"

#include <algorithm>

namespace ax {

namespace {
AxQueryResultCellMaker& maker()
{
    static AxQueryResultCellMaker m;
    return m;
}

const QColor kUpper(0x38, 0x38, 0x38);
const QColor kLower(0x82, 0x82, 0x82);

// Three columns of two lines, made once per column count and refilled on reuse.
class TextCell : public AxTradeSearchBaseTableCell {
public:
    TextCell(int columns, qreal width)
        : AxTradeSearchBaseTableCell(axp::TableViewCellStyle::Default, identifier(columns))
    {
        setSelectionStyle(axp::TableViewCellSelectionStyle::Gray);
        const qreal w = (width - 10) / columns;
        for (int c = 0; c < columns; ++c)
            for (int line = 0; line < 2; ++line) {
                const axp::TextAlignment a = c == 0                ? axp::TextAlignment::Left
                                             : c == columns - 1 ? axp::TextAlignment::Right
                                                                : axp::TextAlignment::Center;
                axp::Label* l =
                    createCellTextLabelByFrame(axp::Rect(5 + c * w, line ? 23 : 3, w, 19), QString(), a, line ? kLower : kUpper);
                l->setAdjustsFontSizeToFitWidth(true);
                l->setMinimumScaleFactor(0.6);
                labels << l;
            }
    }
    static QString identifier(int columns) { return QStringLiteral("AxQueryTextCell%1").arg(columns); }
    QList<axp::Label*> labels;
};
} // namespace

void AxQueryResultCell::setMaker(AxQueryResultCellMaker m) { maker() = std::move(m); }

axp::TableViewCell* AxQueryResultCell::make(axp::TableView& table, const AxQueryResultCellSpec& spec)
{
    if (maker())
        if (axp::TableViewCell* c = maker()(table, spec))
            return c;
    return makeTextCell(table, spec);
}

axp::TableViewCell* AxQueryResultCell::makeTextCell(axp::TableView& table, const AxQueryResultCellSpec& spec)
{
    const int columns = std::clamp(spec.titleCount, 1, 4);
    auto* cell = static_cast<TextCell*>(table.dequeueReusableCellWithIdentifier(TextCell::identifier(columns)));
    if (!cell)
        cell = new TextCell(columns, table.width());
    const AxTableCellContentDTO* d = spec.content;
    const std::optional<QString> texts[] = {d ? d->leftUpStr : std::nullopt,   d ? d->leftDownStr : std::nullopt,
                                            d ? d->middleUpStr : std::nullopt, d ? d->middelDownStr : std::nullopt,
                                            d ? d->rightUpStr : std::nullopt,  d ? d->rightDownStr : std::nullopt};
    for (int i = 0; i < cell->labels.size(); ++i)
        cell->labels[i]->setText(i < 6 ? texts[i].value_or(QString()) : QString());
    cell->setTag(spec.tag);
    return cell;
}

} // namespace ax
