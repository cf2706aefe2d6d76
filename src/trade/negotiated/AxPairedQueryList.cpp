#include "trade/negotiated/AxPairedQueryList.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "trade/query/AxTableCellContentDTO.h"

namespace ax {

namespace {

QColor pairedHex(const char* c) { return QColor(QString::fromLatin1(c)); }
const QString kPairedCell = QStringLiteral("TradeExtensionCellIdentifier");
const QString kPairedControl = QStringLiteral("pairedControl");

} // namespace

AxPairedQueryList::AxPairedQueryList(const axp::Rect& frame, Shape shape, axp::View* superview)
    : axp::View(frame, superview), shape_(shape)
{
    setBackgroundColor(pairedHex("#FAFAFA"));
    header_ = new axp::View(axp::Rect(0, 0, frame.width(), 22), this);
    table_ = new axp::TableView(axp::Rect(0, 22, frame.width(), std::max<qreal>(0, frame.height() - 22)),
                                axp::TableViewStyle::Plain, this);
    table_->setRowHeight(44);
    table_->setDataSource(this);
    table_->setDelegate(this);
    buildHeader();
}

void AxPairedQueryList::setContent(const QStringList& titles, const QList<QStringList>& rows)
{
    titles_ = titles;
    rows_ = rows;
    buildHeader();
    table_->reloadData();
}

void AxPairedQueryList::buildHeader()
{
    for (axp::View* v : QList<axp::View*>(header_->subviews()))
        delete v;
    const qreal W = width();
    const qreal colW = (W - 10) / 4;
    QStringList texts;
    for (int j = 0; j < shape_.pairs && 2 * j + 1 < titles_.size(); ++j)
        texts << titles_[2 * j] + QLatin1Char('/') + titles_[2 * j + 1];
    headerFont_ = 15;
    qreal h = 22;
    for (const QString& t : texts)
        if (AxTableCellContentDTO::fittingFontSize(t, colW, 15).value_or(0) < 15)
            headerFont_ = 12;
    for (QString& t : texts)
        if (headerFont_ == 12 && AxTableCellContentDTO::fittingFontSize(t, colW, 12).value_or(0) < 12)
            h = 44;
    if (h == 44)
        for (QString& t : texts)
            t.replace(QLatin1Char('/'), QStringLiteral("/\n"));
    header_->setFrame(axp::Rect(0, 0, W, h));
    auto* back = new axp::ImageView(axp::Rect(0, 0, W, h), header_);
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_title")));
    back->setBackgroundColor(pairedHex("#eef1f6"));
    for (int j = 0; j < texts.size(); ++j) {
        auto* l = new axp::Label(axp::Rect(5 + j * colW, 0, colW, h), header_);
        l->setText(texts[j]);
        l->setFont(axp::Font::systemFont(headerFont_));
        l->setTextColor(pairedHex("#383838"));
        l->setBackgroundColor(Qt::transparent);
        l->setNumberOfLines(h == 44 ? 2 : 1);
        l->setTextAlignment(j == 0 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
    }
    if (shape_.controlWidth > 0) {
        auto* op = new axp::Label(axp::Rect(W - shape_.controlWidth - 4, 0, shape_.controlWidth, h), header_);
        op->setText(QStringLiteral("操作"));
        op->setFont(axp::Font::systemFont(12));
        op->setTextColor(pairedHex("#3D73A5"));
        op->setBackgroundColor(Qt::transparent);
        op->setTextAlignment(axp::TextAlignment::Center);
    }
    table_->setFrame(axp::Rect(0, h, W, std::max<qreal>(0, height() - h)));
}

axp::TableViewCell* AxPairedQueryList::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kPairedCell);
    const qreal W = table->width();
    const qreal rest = std::max<qreal>(0, W - 5 - shape_.firstWidth - shape_.controlWidth - 8);
    const qreal otherW = shape_.pairs > 1 ? rest / (shape_.pairs - 1) : 0;
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kPairedCell);
        cell->contentView()->setBackgroundColor(pairedHex("#FAFAFA"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::Gray);
        for (int j = 0; j < shape_.pairs; ++j) {
            const qreal x = j == 0 ? 5 : 5 + shape_.firstWidth + (j - 1) * otherW;
            const qreal w = j == 0 ? shape_.firstWidth : otherW;
            for (int k = 0; k < 2; ++k) {
                auto* l = new axp::Label(axp::Rect(x, 3 + k * 19, w, 18), cell->contentView());
                l->setTag(501 + 2 * j + k);
                l->setFont(axp::Font::systemFont(11));
                l->setTextColor(pairedHex("#383838"));
                l->setBackgroundColor(Qt::transparent);
                l->setAdjustsFontSizeToFitWidth(true);
                l->setTextAlignment(j == 0 ? axp::TextAlignment::Left : axp::TextAlignment::Center);
            }
        }
        auto* line = new axp::View(axp::Rect(0, 43.5, W, 0.5), cell->contentView());
        line->setBackgroundColor(pairedHex("#DDDDDD"));
    }
    const int row = path.row;
    const QStringList values = row < rows_.size() ? rows_[row] : QStringList();
    for (int i = 0; i < 2 * shape_.pairs; ++i)
        if (auto* l = dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(501 + i)))
            l->setText(values.value(i));
    if (controlMaker_) {
        axp::View* old = nullptr;
        for (axp::View* v : cell->contentView()->subviews())
            if (v->objectName() == kPairedControl)
                old = v;
        axp::View* control = controlMaker_(row, old);
        if (control && control != old) {
            delete old;
            cell->contentView()->addSubview(control);
            control->setFrame(axp::Rect(W - shape_.controlWidth - 4, 7, shape_.controlWidth, 30));
            control->setObjectName(kPairedControl);
        }
    }
    return cell;
}

void AxPairedQueryList::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    if (onSelect_ && path.row < rows_.size())
        onSelect_(path.row);
}

} // namespace ax
