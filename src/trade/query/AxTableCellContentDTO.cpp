#include "trade/query/AxTableCellContentDTO.h"

#include "config/AxSysConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "widgets/button/AxLinkWidgets.h"

#include <cmath>
#include <typeinfo>

namespace ax {

namespace {
constexpr double kSmallestLabelSize = 8;
constexpr double kLineHeight = 44;

double textWidth(const QString& text, double size)
{
    return AxSysConfig::sizeForString(text, axp::Font::systemFont(size)).width();
}
} // namespace

std::optional<double> AxTableCellContentDTO::fittingFontSize(const QString& text, double width, double defaultSize)
{
    if (textWidth(text, defaultSize) <= width)
        return defaultSize;
    // Widths grow with the size: the largest of default - 1, default - 2, ... (above 0)
    // that fits, found by halving the steps.
    int lo = 1, hi = static_cast<int>(std::ceil(defaultSize)) - 1;
    if (defaultSize - hi <= 0)
        --hi;
    std::optional<double> best;
    while (lo <= hi) {
        const int k = lo + (hi - lo) / 2;
        const double size = defaultSize - k;
        if (textWidth(text, size) <= width) {
            best = size;
            hi = k - 1;
        } else {
            lo = k + 1;
        }
    }
    return best;
}

void AxTableCellContentDTO::autoResizeLabelFontWith(axp::View* view, const QString& text, double defaultFontSize)
{
    if (!view || textWidth(text, defaultFontSize) <= view->width())
        return;
    const std::optional<double> size = fittingFontSize(text, view->width(), defaultFontSize);
    auto* label = dynamic_cast<axp::Label*>(view);
    if (label && typeid(*label) == typeid(axp::Label)) {
        double s = size.value_or(0);
        if (s < kSmallestLabelSize) {
            label->setNumberOfLines(0);
            s = kSmallestLabelSize;
        }
        label->setFont(axp::Font::systemFont(s));
    } else if (label && size) {
        label->setFont(axp::Font::systemFont(*size));
    }
}

// --- base cell -------------------------------------------------------------------------------

AxTradeSearchBaseTableCell::AxTradeSearchBaseTableCell(axp::TableViewCellStyle style, const QString& reuseIdentifier)
    : axp::TableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
}

void AxTradeSearchBaseTableCell::didSelectCellEvent(std::int64_t event)
{
    if (delegate_)
        delegate_->didSelectCellEvent(event);
}

axp::Label* AxTradeSearchBaseTableCell::createCellTextLabelByFrame(const axp::Rect& frame, const QString& content,
                                                                   axp::TextAlignment alignment, const QColor& color)
{
    auto* label = new axp::Label(frame, contentView());
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setFont(axp::Font::systemFont(15));
    label->setText(content);
    return label;
}

CellButton* AxTradeSearchBaseTableCell::createCellButtonByFrame(const axp::Rect& frame, const QString& title,
                                                                const QString& imageName)
{
    (void)imageName; // every result button wears the same picture
    auto* button = new CellButton(frame, contentView());
    button->setBackgroundImage(axp::Image::named(QStringLiteral("query_btn.png")));
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    if (axp::Label* l = button->titleLabel())
        l->setFont(axp::Font::systemFont(14));
    return button;
}

// --- detail lines -----------------------------------------------------------------------------

std::unique_ptr<AxTradeSearchDetailTableCell> AxTradeSearchDetailTableCell::makeLine(const QString& title,
                                                                                    const QString& value,
                                                                                    const QColor& fontColor,
                                                                                    const QString& reuseIdentifier)
{
    const double screen = axp::Screen::main().width();
    const double unit = screen / 320.0;
    auto cell = std::make_unique<AxTradeSearchDetailTableCell>(axp::TableViewCellStyle::Default, reuseIdentifier);
    cell->setSelected(false);
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    cell->setFrame(axp::Rect(0, 0, screen, kLineHeight));
    cell->title_ = cell->createCellTextLabelByFrame(axp::Rect(50, 0, unit * 100, kLineHeight), QString(),
                                                    axp::TextAlignment::Left, fontColor);
    cell->value_ = cell->createCellTextLabelByFrame(axp::Rect(50 + unit * 100, 0, unit * 160, kLineHeight), QString(),
                                                    axp::TextAlignment::Left, fontColor);
    auto* separator = new axp::ImageView(axp::Rect(0, kLineHeight - 1, screen, 1), cell->contentView());
    separator->setImage(axp::Image::named(QStringLiteral("table_cell_white_separator")));
    cell->refill(title, value, fontColor);
    return cell;
}

void AxTradeSearchDetailTableCell::refill(const QString& title, const QString& value, const QColor& fontColor)
{
    title_->setText(title);
    value_->setText(value);
    title_->setTextColor(fontColor);
    value_->setTextColor(fontColor);
    for (axp::Label* l : {title_, value_}) {
        l->setNumberOfLines(1);
        l->setFont(axp::Font::systemFont(15));
    }
    AxTableCellContentDTO::autoResizeLabelFontWith(title_, title, 15);
    AxTableCellContentDTO::autoResizeLabelFontWith(value_, value, 15);
}

std::vector<std::unique_ptr<AxTradeSearchDetailTableCell>>
AxTradeSearchDetailTableCell::buildSearchDetailTableCell(const QStringList& titles, const QStringList& cellValues,
                                                         const QColor& fontColor)
{
    std::vector<std::unique_ptr<AxTradeSearchDetailTableCell>> cells;
    cells.reserve(titles.size());
    for (int i = 0; i < titles.size(); ++i)
        cells.push_back(makeLine(titles[i], i < cellValues.size() ? cellValues[i] : QString(), fontColor));
    return cells;
}


} // namespace ax
