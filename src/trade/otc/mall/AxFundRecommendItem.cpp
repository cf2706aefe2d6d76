#include "trade/otc/mall/AxFundRecommendItem.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"

namespace ax {

namespace {

QColor css(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }

axp::Label* tileLabel(axp::View* parent, const axp::Rect& r, double size, const char* color = "#545454")
{
    auto* l = new axp::Label(r, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextAlignment(axp::TextAlignment::Left);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setFont(AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextColor(css(color));
    return l;
}

// Applies the three widths to the columns: x of the first kept, the others side by side.
void placeColumns(axp::Label* a, axp::Label* b, axp::Label* c, const QList<double>& w)
{
    if (w.size() < 3)
        return;
    a->setFrame(axp::Rect(a->frame().x(), a->frame().y(), w[0], a->frame().height()));
    b->setFrame(axp::Rect(w[0], b->frame().y(), w[1], b->frame().height()));
    if (c)
        c->setFrame(axp::Rect(w[0] + w[1], c->frame().y(), w[2], c->frame().height()));
}

} // namespace

AxFundRecommendItem::AxFundRecommendItem(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview)
{
    const double W = axp::Screen::main().width();
    // The 16- and 32-point texts get the height their glyphs need, about the same middle.
    name_ = tileLabel(this, axp::Rect(10, 7, 120, 20), 16);
    description_ = tileLabel(this, axp::Rect(10, 32, W - 20, 40), 12);
    description_->setNumberOfLines(0);
    line_ = new axp::View(axp::Rect(10, 72, W - 20, 1), this);
    line_->setBackgroundColor(css("#DFDFE0"));
    rateHint_ = tileLabel(this, axp::Rect(20, 82, 128, 15), 12);
    rateHint_->setText(QStringLiteral("预期年化收益率"));
    doubleHint_ = tileLabel(this, axp::Rect(154, 82, 128, 15), 12);
    doubleHint_->setText(QStringLiteral("是银行活期利率的"));
    rate_ = tileLabel(this, axp::Rect(20, 106, 128, 44), 32, "#C23640");
    double_ = tileLabel(this, axp::Rect(154, 106, 128, 44), 32, "#C23640");
    button_ = new axp::Button(axp::Rect(15, 155, frame.width() - 30, 32), this);
    button_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    button_->setTitle(QStringLiteral("即将发售"));
    button_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    button_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
}

void AxFundRecommendItem::setData(const AxFundRecommendModel& model)
{
    name_->setText(model.name);
    description_->setText(model.description);
    rate_->setText(model.rate);
    double_->setText(model.doublerate);
    rateHint_->setText(QStringLiteral("预期年化收益率"));
    doubleHint_->setText(QStringLiteral("是银行活期利率的"));
    status_ = QStringLiteral("正常");
}

FinancialCell::FinancialCell(axp::TableViewCellStyle style, const QString& reuseIdentifier, bool withButton)
    : axp::TableViewCell(style, reuseIdentifier)
{
    const auto column = [this](double x, const QColor& background) {
        auto* l = new axp::Label(axp::Rect(x, 0, 100, 70), contentView());
        l->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        l->setNumberOfLines(0);
        l->setBackgroundColor(background);
        return l;
    };
    label1_ = column(0, Qt::red);
    label2_ = column(107, Qt::green);
    if (withButton) {
        button_ = new axp::Button(axp::Rect(240, 18, 80, 30), contentView());
        button_->setBorderWidth(1);
        button_->setBorderColor(css("#3d73a5"));
        button_->setCornerRadius(4);
        button_->setTitle(QStringLiteral("签署"));
        button_->setTitleColor(css("#3d73a5"));
    } else {
        label3_ = column(214, Qt::yellow);
    }
}

void FinancialCell::setColumnWidth(const QList<double>& widths) { placeColumns(label1_, label2_, label3_, widths); }

FinancialHeader::FinancialHeader(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    background_ = new axp::ImageView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    background_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_title")));
    const auto column = [&](double x) {
        auto* l = new axp::Label(axp::Rect(x, 0, 100, frame.height()), this);
        l->setBackgroundColor(Qt::transparent);
        l->setTextAlignment(axp::TextAlignment::Center);
        return l;
    };
    label1_ = column(0);
    label2_ = column(107);
    label3_ = column(214);
}

void FinancialHeader::setColumnWidth(const QList<double>& widths) { placeColumns(label1_, label2_, label3_, widths); }

} // namespace ax
