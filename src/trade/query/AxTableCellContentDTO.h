#pragma once
// The row record of the older result lists (three columns of two lines, the row's keys
// and every answer column of the row), the font fitting the result cells use, the base
// of the result cells and the title/value lines of every detail list.
#include "platform/ui/TableView.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace axp {
class Label;
class ScrollView;
class View;
} // namespace axp

namespace ax {

class CellButton;

class AxTableCellContentDTO {
public:
    std::optional<QString> leftUpStr, leftDownStr;
    std::optional<QString> middleUpStr, middelDownStr;
    std::optional<QString> rightUpStr, rightDownStr;
    std::optional<QString> entrustNo, contractCode, exchangeType, stockCode;
    std::optional<QString> positionStr;
    // Every answer column of the row plus the keys the shaping adds; shared with the
    // cell built from the record.
    std::shared_ptr<QVariantMap> params = std::make_shared<QVariantMap>();
    std::optional<QString> dateStr, targetName;
    std::optional<QString> fundCompany, fundCode, entrustPrice, entrustNum;
    std::optional<QString> indexFlag, allotNo, allotDate;
    // The list's titles of the values shown (leftUp, leftDown, middleUp, middelDown,
    // rightUp, rightDown, as far as the row shows them).
    QStringList shownTitles;

    void setSubSysNo(std::int32_t v) { subSysNo_ = v; }
    std::int32_t getSubSysNo() const { return subSysNo_; }

    // The size at which `text` fits `width` in the system font: `defaultSize` when it fits
    // there, else the largest smaller whole size that fits; nothing when none above 0 does.
    static std::optional<double> fittingFontSize(const QString& text, double width, double defaultSize);
    // autoResizeLabelFontWith:text:defaultFontSize: fits the text to the view's width. A
    // plain label that fits only below 8 points (or not at all) gets 8 points on as many
    // lines as it needs; another view gets the font only when a fitting size exists.
    static void autoResizeLabelFontWith(axp::View* view, const QString& text, double defaultFontSize);

private:
    std::int32_t subSysNo_ = 0;
};

// Delegate of the result cells (AxTradeSearchBaseCell).
class AxTradeSearchBaseCellDelegate {
public:
    virtual ~AxTradeSearchBaseCellDelegate() = default;
    virtual void didSelectCellEvent(std::int64_t event) { (void)event; }
};

class AxTradeSearchBaseTableCell : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxTradeSearchBaseTableCell(axp::TableViewCellStyle style = axp::TableViewCellStyle::Default,
                                        const QString& reuseIdentifier = QString());
    // Not owned; a delegate that goes away clears itself first.
    void setDelegate(AxTradeSearchBaseCellDelegate* d) { delegate_ = d; }
    AxTradeSearchBaseCellDelegate* delegate() const { return delegate_; }
    virtual void didSelectCellEvent(std::int64_t event);

    // A clear label in system font 15, parented to the cell's content.
    axp::Label* createCellTextLabelByFrame(const axp::Rect& frame, const QString& content, axp::TextAlignment alignment,
                                           const QColor& color);
    // The result button: background "query_btn.png", black title in system font 14.
    CellButton* createCellButtonByFrame(const axp::Rect& frame, const QString& title, const QString& imageName);

private:
    AxTradeSearchBaseCellDelegate* delegate_ = nullptr;
};

class AxTradeSearchDetailTableCell : public AxTradeSearchBaseTableCell {
    Q_OBJECT
public:
    using AxTradeSearchBaseTableCell::AxTradeSearchBaseTableCell;
    void didSelectCellEvent(std::int64_t event) override { (void)event; }

    // One new line per title: the title at x 50, its value beside it (none when the values
    // run out), both fitted from 15 points, a separator at the foot.
    static std::vector<std::unique_ptr<AxTradeSearchDetailTableCell>>
    buildSearchDetailTableCell(const QStringList& titles, const QStringList& cellValues, const QColor& fontColor);

    // One line, made under `reuseIdentifier`.
    static std::unique_ptr<AxTradeSearchDetailTableCell> makeLine(const QString& title, const QString& value,
                                                                  const QColor& fontColor,
                                                                  const QString& reuseIdentifier = QString());
    // Another title and value for a line taken back from a table.
    void refill(const QString& title, const QString& value, const QColor& fontColor);


    axp::Label* titleLabel() const { return title_; }
    axp::Label* valueLabel() const { return value_; }

private:
    axp::Label* title_ = nullptr;
    axp::Label* value_ = nullptr;
};

} // namespace ax
