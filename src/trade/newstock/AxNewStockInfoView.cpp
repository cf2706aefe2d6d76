#include "trade/newstock/AxNewStockInfoView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/newstock/AxNewStockViews.h"

namespace ax {

namespace {

// A one-key row (type 3): purchase box, name over code, issue price, amount with its steps.
class OneKeyCell : public axp::TableViewCell {
public:
    OneKeyCell(AxNewStockInfoView* view, axp::TextFieldDelegate* digitsOnly)
        : axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("onekey"))
    {
        setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        setBackgroundColor(Qt::white);
        const double W = axp::Screen::main().width(), a = W / 3;
        axp::View* c = contentView();
        box = new AxCheckBoxWidgets(axp::Rect(7, 15, 30, 30), c);
        box->setDeletegate(view);
        name = newStockCellLabel(c, axp::Rect(40, 10, a - 40, 20), axp::Font::boldSystemFont(15));
        code = newStockCellLabel(c, axp::Rect(40, 30, a - 40, 20), axp::Font::systemFont(14));
        price = newStockCellLabel(c, axp::Rect(a + 10, 20, 60, 20), axp::Font::systemFont(16), axp::TextAlignment::Right);
        const double x = a + 85;
        field = new axp::TextField(axp::Rect(x, 10, W - 5 - x, 40), c);
        field->setTag(AxNewStockInfoView::kFieldTag);
        field->setFont(axp::Font::systemFont(11));
        field->setTextAlignment(axp::TextAlignment::Center);
        field->setNumberInput(0);
        field->setBorderStyle(axp::TextBorderStyle::Line);
        field->setDelegate(digitsOnly);
        for (int up = 0; up < 2; ++up) {
            auto* b = new axp::Button(axp::Rect(0, 0, 40, 40));
            b->setTag(1000 + up);
            b->setImage(up ? AxConfigrationHelpers::getImgFile(QStringLiteral("btn_add_newStock"))
                           : AxConfigrationHelpers::getImgFile(QStringLiteral("btn_des")));
            b->addTarget(axp::ControlEventTouchUpInside, [this, view, up](axp::Control*) {
                field->setText(QString::number(view->rowSteppedVolume(code->text(), up == 1)));
                view->rowVolumeEdited(code->text(), field->text());
            }, b);
            if (up) {
                field->setRightView(b);
                field->setRightViewMode(axp::TextFieldViewMode::Always);
            } else {
                field->setLeftView(b);
                field->setLeftViewMode(axp::TextFieldViewMode::Always);
            }
        }
        field->addTarget(axp::ControlEventEditingChanged, [this, view](axp::Control*) {
            view->rowVolumeEdited(code->text(), field->text());
        }, field);
        c->addSubview(AxSysConfig::separateView(axp::Rect(0, 59.5, W, 0.5), 0.5));
    }
    AxCheckBoxWidgets* box;
    axp::Label* name;
    axp::Label* code;
    axp::Label* price;
    axp::TextField* field;
};

} // namespace

AxNewStockInfoView::AxNewStockInfoView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setObjectName(QStringLiteral("newStockInfoView"));
    setBackgroundColor(Qt::transparent);
    header_ = new axp::View(axp::Rect(), this);
    header_->setBackgroundColor(uiColor("#cdcdcd"));
    for (int i = 0; i < 3; ++i)
        headerLabels_ << newStockCellLabel(header_, axp::Rect(), axp::Font::systemFont(14),
                                   i == 0   ? axp::TextAlignment::Left
                                   : i == 1 ? axp::TextAlignment::Center
                                            : axp::TextAlignment::Right);
    allBox_ = new AxCheckBoxWidgets(axp::Rect(5, 9, 17, 17), header_);
    allBox_->setTag(kAllBoxTag);
    allBox_->setDeletegate(this);
    allBox_->setHidden(true);
    table_ = new axp::TableView(axp::Rect(), axp::TableViewStyle::Plain, this);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(Qt::transparent);
    table_->setAllowsSelection(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
    freshHeaderViewTitle({QStringLiteral("申购代码"), QStringLiteral("发行价"), QStringLiteral("申购日期")}, false);
    setFrame(frame);
}

void AxNewStockInfoView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    layoutHeader();
    table_->setFrame(axp::Rect(0, 35, frame.width(), std::max(0.0, frame.height() - 35)));
}

void AxNewStockInfoView::layoutHeader()
{
    const double W = width(), a = W / 3;
    header_->setFrame(axp::Rect(0, 0, W, 35));
    // The one-key header leaves room for the select-all box.
    const double xs[] = {30, cellType_ == 3 ? 101.0 : a - 10, 2 * a - 15};
    for (int i = 0; i < headerLabels_.size(); ++i)
        headerLabels_[i]->setFrame(axp::Rect(xs[i], 0, i == 0 ? a - 15 : a, 35));
}

void AxNewStockInfoView::freshHeaderViewTitle(const QStringList& titles, bool oneKey)
{
    for (int i = 0; i < headerLabels_.size(); ++i)
        headerLabels_[i]->setText(titles.value(i));
    if (oneKey) {
        cellType_ = 3;
        allBox_->setHidden(axp::leadingInteger(configText("counter_type")) != 3);
        layoutHeader();
        table_->reloadData();
    }
}

void AxNewStockInfoView::setDataArray(const QList<AxSubscribeModel>& rows)
{
    QStringList before, after;
    for (const AxSubscribeModel& m : dataArray_)
        before << m.prodCode;
    for (const AxSubscribeModel& m : rows)
        after << m.prodCode;
    if (before != after || dataArray_.isEmpty()) {
        dataArray_ = rows;
        flags_.clear();
        for (const AxSubscribeModel& m : dataArray_)
            flags_[m.prodCode] = false;
        refreshAllBox();
    }
    table_->reloadData();
}

void AxNewStockInfoView::setVolume(const QString& code, const QString& volume) { volumeDic_[code] = volume; }

void AxNewStockInfoView::setTicked(const QString& code, bool on)
{
    flags_[code] = on;
    refreshAllBox();
}

void AxNewStockInfoView::refreshAllBox()
{
    bool all = true;
    for (const AxSubscribeModel& m : dataArray_)
        all = all && flags_.value(m.prodCode);
    allBox_->setIsChecked(all && !dataArray_.isEmpty());
}

void AxNewStockInfoView::tagAllPurchase(bool ticked)
{
    isAllPurchase_ = ticked;
    for (const AxSubscribeModel& m : dataArray_) {
        flags_[m.prodCode] = ticked;
        if (AxNewStockInfoViewDelegate* d = delegate_.get())
            d->saveIsPurchase(m.prodCode, ticked);
    }
    table_->reloadData();
}

void AxNewStockInfoView::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box == allBox_) {
        tagAllPurchase(box->isChecked());
        return;
    }
    for (axp::View* up = box; up; up = up->superview())
        if (auto* cell = dynamic_cast<OneKeyCell*>(up)) {
            const QString code = cell->code->text();
            setTicked(code, box->isChecked());
            if (AxNewStockInfoViewDelegate* d = delegate_.get())
                d->saveIsPurchase(code, box->isChecked());
            return;
        }
}

void AxNewStockInfoView::rowVolumeEdited(const QString& code, const QString& volume)
{
    volumeDic_[code] = volume;
    if (AxNewStockInfoViewDelegate* d = delegate_.get())
        d->saveVolume(code, volume);
}

long long AxNewStockInfoView::rowSteppedVolume(const QString& code, bool up) const
{
    if (const AxNewStockInfoViewDelegate* d = delegate_.get())
        return d->steppedVolume(code, up);
    return wholeShares(volumeDic_.value(code));
}

int AxNewStockInfoView::tableViewNumberOfRowsInSection(axp::TableView*, int) { return std::max<int>(1, int(dataArray_.size())); }

qreal AxNewStockInfoView::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&)
{
    return dataArray_.isEmpty() ? 45 : 60;
}

axp::TableViewCell* AxNewStockInfoView::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    if (dataArray_.isEmpty()) {
        auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("empty"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        auto* l = newStockCellLabel(cell->contentView(), axp::Rect(0, 0, width(), 45), axp::Font::systemFont(14),
                            axp::TextAlignment::Center);
        l->setText(QStringLiteral("今日暂无新股发行"));
        l->setAlpha(0.7);
        return cell;
    }
    const AxSubscribeModel& m = dataArray_[std::clamp(path.row, 0, int(dataArray_.size()) - 1)];
    if (cellType_ != 3) {
        auto* cell = dynamic_cast<AxSubscribeBaseCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("plain")));
        if (!cell)
            cell = new AxSubscribeBaseCell(0, QStringLiteral("plain"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        cell->setCellModel(m);
        return cell;
    }
    auto* cell = dynamic_cast<OneKeyCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("onekey")));
    if (!cell)
        cell = new OneKeyCell(this, &digitsOnly_);
    cell->name->setText(m.prodName);
    cell->code->setText(m.prodCode);
    cell->price->setText(m.issuePrice());
    const QString v = volumeDic_.value(m.prodCode);
    cell->field->setText(v.isEmpty() ? QStringLiteral("0") : v);
    cell->box->setIsChecked(flags_.value(m.prodCode));
    return cell;
}

} // namespace ax
