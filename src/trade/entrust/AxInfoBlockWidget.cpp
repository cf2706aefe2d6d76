#include "trade/entrust/AxInfoBlockWidget.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <QPainter>

namespace ax {

namespace {

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

QColor colour(const QString& text, const QColor& fallback)
{
    const QColor c = AxConfigrationHelpers::uiColorFromString(text);
    return text.isEmpty() || !c.isValid() ? fallback : c;
}

axp::Label* plainLabel(axp::View* parent, const axp::Rect& frame, double size, const QColor& color)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextColor(color);
    l->setText(QStringLiteral("--"));
    return l;
}

} // namespace

// --- one block -----------------------------------------------------------------------------------

AxInfoBlockBtn::AxInfoBlockBtn(const axp::Rect& frame, axp::View* superview) : axp::Button(frame, superview) {}

void AxInfoBlockBtn::setInfoData(std::shared_ptr<const AxInfoBlockData> data)
{
    infoData_ = std::move(data);
    update();
}

std::pair<double, double> AxInfoBlockBtn::numberFontAndTop(const QString& number)
{
    // Bold 16 at 26, stepping down while wider than a third of the screen; 8 unmeasured.
    static constexpr std::pair<double, double> kSteps[] = {{16, 26}, {12, 28}, {10, 30}};
    const double limit = axp::Screen::main().width() / 3;
    for (const auto& [size, top] : kSteps)
        if (axp::sizeOfText(number, AxConfigrationHelpers::systemFontOfSize(size, QStringLiteral("bold"))).width() <= limit)
            return {size, top};
    return {8, 32};
}

void AxInfoBlockBtn::drawRect(QPainter& p, const axp::Rect& rect)
{
    axp::Button::drawRect(p, rect);
    if (blockShowType_ != 1 || !infoData_)
        return;
    const AxInfoBlockData& d = *infoData_;
    if (!blank(d.title))
        axp::drawText(p, d.title, axp::Rect(rect.x(), 8, rect.width(), 12),
                      AxConfigrationHelpers::systemFontOfSize(16), colour(d.titleColor, Qt::gray),
                      axp::LineBreakMode::CharWrap, axp::TextAlignment::Center);
    if (!blank(d.numStr)) {
        const auto [size, top] = numberFontAndTop(d.numStr);
        axp::drawText(p, d.numStr, axp::Rect(rect.x(), top, rect.width(), size),
                      AxConfigrationHelpers::systemFontOfSize(size, QStringLiteral("bold")),
                      colour(d.numStrColor, Qt::black), axp::LineBreakMode::CharWrap, axp::TextAlignment::Center);
    }
}

// --- the older grid ---------------------------------------------------------------------------------

AxInfoBlockWidget::AxInfoBlockWidget(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {}

void AxInfoBlockWidget::showLayout()
{
    showRow_ = 0;
    if (showType_ != 1 || showNum_ < 1)
        return;
    const std::int64_t n = infoArray_.size();
    const std::int64_t rows = n / showNum_ + (n % showNum_ ? 1 : 0);
    showRow_ = rows;
    if (rows == 0)
        return;
    const double CW = static_cast<std::int64_t>((width() - showNum_ + 1) / showNum_);
    const double RH = static_cast<std::int64_t>((height() - rows + 1) / rows);
    auto line = [&](const axp::Rect& r) {
        auto* v = new axp::View(r, this);
        v->setBackgroundColor(QColor(QStringLiteral("#d2d2d2")));
        lines_ << v;
    };
    for (std::int64_t i = 0; i < rows; ++i) {
        for (std::int64_t j = 0; j < showNum_; ++j) {
            const std::int64_t k = i * showNum_ + j;
            if (k >= n)
                break;
            auto* b = new AxInfoBlockBtn(axp::Rect(j * (CW + 1), i * RH, CW, RH), this);
            b->setTag(int(k));
            b->setBlockShowType(1);
            b->setInfoData(infoArray_[int(k)]);
            b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { infoBlockBtnClick(b); }, this);
            widgetArray_ << b;
            if (j < showNum_ - 1)
                line(axp::Rect((j + 1) * CW, i * RH + 8, 1, 34));
        }
        if (i < rows - 1)
            line(axp::Rect(0, (i + 1) * RH, axp::Screen::main().width(), 1));
    }
}

void AxInfoBlockWidget::updateInfoObject(std::shared_ptr<const AxInfoBlockData> block, int index)
{
    if (index < 0 || index >= infoArray_.size())
        return;
    infoArray_[index] = block;
    if (index < widgetArray_.size())
        widgetArray_[index]->setInfoData(std::move(block));
}

void AxInfoBlockWidget::infoBlockBtnClick(AxInfoBlockBtn* button)
{
    if (AxInfoBlockWidgetDelegate* d = delegate_.get())
        d->selectInfoBtn(button);
}

// --- the current summary ---------------------------------------------------------------------------------

const QString AxInfoBlockWidgetEx::kExplanation = QStringLiteral(
    "1、参考当日盈亏 （人民币）= 当前持仓市值 + 当日证券卖出金额- 当日证券买入金额 - 前一日持仓市值，2、目前港元、美元不支持当日盈亏，计算结果仅供参考。");

bool AxInfoBlockWidgetEx::profitRowHidden() const
{
    return AxConfigration::readConfigWithKey(QStringLiteral("today_profit_loss_value_visibility")).toString() ==
           QLatin1String("false");
}

AxInfoBlockWidgetEx::AxInfoBlockWidgetEx(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setClipsToBounds(true);
    const double w = frame.width();
    const QColor hint(QStringLiteral("#89898b"));
    topHintLabel_ = plainLabel(this, axp::Rect(10, 8, 160, 21), 15, hint);
    if (profitRowHidden())
        return;
    topValueLabel_ = plainLabel(this, axp::Rect((w - 20) / 2, 32, 20, 21), 18, Qt::black);
    topValueLabel_->setTextAlignment(axp::TextAlignment::Center);
    topBtn_ = new axp::Button(axp::Rect(), this);
    topBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_topBtn")));
    topBtn_->setBackgroundColor(Qt::transparent);
    topBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { topBtnClick(); }, this);
    expandBtn_ = new axp::Button(axp::Rect(w - 35, 28, 30, 30), this);
    expandBtn_->setBackgroundColor(Qt::transparent);
    expandBtn_->setSelected(true);
    expandBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_table_section_exp")), axp::ControlStateNormal);
    expandBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_table_section_ret")), axp::ControlStateSelected);
    expandBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { expandBtnPress(expandBtn_); }, this);
}

void AxInfoBlockWidgetEx::setBottomGirdCount(std::int64_t count)
{
    bottomGirdCount_ = count < 0 ? 0 : count;
    if (hints_.size() != bottomGirdCount_)
        reloadBottomUI();
}

void AxInfoBlockWidgetEx::layoutSubviews()
{
    if (hints_.size() != bottomGirdCount_)
        reloadBottomUI();
    if (topValueLabel_) {
        const axp::Rect f = topValueLabel_->frame();
        topValueLabel_->setFrame(axp::Rect(width() / 2 - f.width() / 2, 42 - f.height() / 2, f.width(), f.height()));
        topBtn_->setFrame(axp::Rect(topValueLabel_->frame().right() + 10, 32, 15, 15));
    }
}

axp::View* AxInfoBlockWidgetEx::addSeperateLineWithFrame(const axp::Rect& frame)
{
    auto* v = new axp::View(frame, this);
    QColor red(Qt::red);
    red.setAlphaF(0.5f);
    v->setBackgroundColor(red);
    lines_ << v;
    return v;
}

void AxInfoBlockWidgetEx::reloadBottomUI()
{
    for (QList<axp::View*>* list : {reinterpret_cast<QList<axp::View*>*>(&hints_),
                                    reinterpret_cast<QList<axp::View*>*>(&values_), &lines_}) {
        qDeleteAll(*list);
        list->clear();
    }
    const double w = width();
    const double T = profitRowHidden() ? 40 : 70;
    const std::int64_t cols = bottomColCount_;
    const std::int64_t N = (bottomGirdCount_ + cols - 1) / cols;
    const double W = w / cols;
    for (std::int64_t i = 0; i <= N; ++i)
        addSeperateLineWithFrame(axp::Rect(0, T + 44 * i, w, 0.5));
    for (std::int64_t i = 1; i < cols; ++i)
        addSeperateLineWithFrame(axp::Rect(W * i, T, 0.5, N * 44 + 1));
    for (std::int64_t g = 0; g < bottomGirdCount_; ++g) {
        const double x = (g % cols) * W, y = T + 1 + 44 * (g / cols);
        hints_ << plainLabel(this, axp::Rect(x + 10, y + 11, 60, 21), 14, QColor(QStringLiteral("#89898b")));
        values_ << plainLabel(this, axp::Rect(x + 70, y + 11, W - 61, 21), 15, Qt::black);
    }
}

void AxInfoBlockWidgetEx::resetBottomHintTextArray(const QStringList& texts)
{
    for (int i = 0; i < hints_.size() && i < texts.size(); ++i)
        hints_[i]->setText(texts[i]);
}

void AxInfoBlockWidgetEx::resetBottomValueText(const QString& text, int index)
{
    if (axp::Label* l = readBottomValueLabelAtIndex(index))
        l->setText(text);
}

axp::Label* AxInfoBlockWidgetEx::readBottomValueLabelAtIndex(int index) const
{
    return index >= 0 && index < values_.size() ? values_[index] : nullptr;
}

void AxInfoBlockWidgetEx::expandBtnPress(axp::Button* button)
{
    button->setSelected(!button->isSelected());
    if (AxInfoBlockWidgetDelegate* d = delegate_.get())
        d->expandInfoBtn(button);
}

void AxInfoBlockWidgetEx::topBtnClick()
{
    auto* alert = new axp::AlertView(QStringLiteral("提示信息"), kExplanation, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible())
        delete alert; // no window to show it in: nothing owns it
}

} // namespace ax
