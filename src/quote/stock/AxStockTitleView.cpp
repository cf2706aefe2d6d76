#include "quote/stock/AxStockTitleView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Image.h"
#include "quote/protocol/answers/AxQuoteField.h"

namespace ax {

namespace {
axp::Button* arrow(axp::View* parent, const char* normal, const char* selected, const char* disabled)
{
    auto* b = new axp::Button(axp::Rect(), parent);
    b->setImage(axp::Image::named(QString::fromLatin1(normal)), axp::ControlStateNormal);
    b->setImage(axp::Image::named(QString::fromLatin1(selected)), axp::ControlStateHighlighted);
    b->setImage(axp::Image::named(QString::fromLatin1(disabled)), axp::ControlStateDisabled);
    return b;
}
} // namespace

AxStockTitleView::AxStockTitleView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    leftButton_ = arrow(this, "btn_back_default", "btn_back_selected", "btn_back_unselected");
    rightButton_ = arrow(this, "btn_next_default", "btn_next_selected", "btn_next_unselected");
    leftButton_->setTitle(QStringLiteral("‹"));
    rightButton_->setTitle(QStringLiteral("›"));
    nameLabel_ = new axp::Label(axp::Rect(), this);
    nameLabel_->setFont(AxConfigrationHelpers::systemFontOfSize(20));
    nameLabel_->setTextColor(Qt::white);
    nameLabel_->setTextAlignment(axp::TextAlignment::Center);
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    nameLabel_->setBackgroundColor(Qt::transparent);
    codeLabel_ = new axp::Label(axp::Rect(), this);
    codeLabel_->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    codeLabel_->setTextColor(Qt::white);
    codeLabel_->setTextAlignment(axp::TextAlignment::Center);
    codeLabel_->setAdjustsFontSizeToFitWidth(true);
    codeLabel_->setBackgroundColor(Qt::transparent);
    layoutSubviews();
}

void AxStockTitleView::layoutSubviews()
{
    const double W = width(), H = height();
    leftButton_->setFrame(axp::Rect(0, (H - 35) / 2, 35, 35));
    nameLabel_->setFrame(axp::Rect(35, 2, W - 70, 28));
    codeLabel_->setFrame(axp::Rect(35, 26, W - 70, 14));
    rightButton_->setFrame(axp::Rect(W - 35, (H - 35) / 2, 35, 35));
}

void AxStockTitleView::setMoveAnimation(float a)
{
    leftButton_->setAlpha(a);
    rightButton_->setAlpha(a);
    QColor c(Qt::white);
    c.setAlphaF(a);
    nameLabel_->setTextColor(c);
    codeLabel_->setTextColor(c);
}

AxHuGangTongFinancialData AxHuGangTongFinancialData::fromFieldAnswer(const AxQuoteFieldAnsData& a, const AxCodeInfo& code)
{
    AxHuGangTongFinancialData d;
    d.paidUpShares = a.getCapitalizationTotalEx(code);
    d.epsTTM = a.getPerIncomeWithCodeEx(code);
    d.dividendPerShare = a.getFinanceYieldEx(code);
    d.naps = a.getFinancePerAssetsEx(code);
    d.totalMarketValue = a.getFinanceTotalAssetsEx(code);
    d.peRatio = a.getFinanceAssetsYieldEx(code);
    d.dividendYield = a.getFinanceAdjuperAssetsEx(code);
    return d;
}

AxStockTitleView* AxStockTitleView::forPage(double pageWidth, QObject* context, std::function<void()> pre,
                                            std::function<void()> next)
{
    auto* t = new AxStockTitleView(axp::Rect(0, 0, pageWidth / 320 * 160, 44));
    t->leftButton()->setEnabled(false);
    t->rightButton()->setEnabled(false);
    t->leftButton()->addTarget(axp::ControlEventTouchUpInside, [pre](axp::Control*) { pre(); }, context);
    t->rightButton()->addTarget(axp::ControlEventTouchUpInside, [next](axp::Control*) { next(); }, context);
    return t;
}

} // namespace ax
