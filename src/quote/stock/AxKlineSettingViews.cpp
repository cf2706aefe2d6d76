#include "quote/stock/AxKlineSettingViews.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "quote/stock/AxStockUi.h"
#include "widgets/hint/AxAlertViewOfToast.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QCoreApplication>

namespace ax {

using namespace stockui;

namespace {

// The parameter fields of each indicator: caption, minimum and maximum per field, and
// the settings key. Indicators without a row have no parameters.
struct Field {
    const char* caption;
    int min, max;
};
struct IndicatorParams {
    std::int64_t index;
    const char* key;
    std::vector<Field> fields;
};
const std::vector<IndicatorParams>& paramTable()
{
    static const std::vector<IndicatorParams> t = {
        {1, "macd_param", {{"短期", 2, 100}, {"长期", 2, 40}, {"参数M", 2, 60}}},
        {2, "rsi_param", {{"日", 2, 100}, {"日", 2, 100}, {"日", 2, 100}}},
        {3, "wr_param", {{"短期", 2, 100}, {"长期", 2, 100}}},
        {4, "kdj_param", {{"日", 2, 100}, {"日", 2, 40}, {"日", 2, 40}}},
        {5, "psy_param", {{"参数N", 2, 100}, {"参数M", 2, 100}}},
        {6, "bias_param", {{"日", 2, 100}, {"日", 2, 100}, {"日", 2, 100}}},
        {8, "vr_param", {{"日", 2, 100}}},
        {9, "boll_param", {{"日", 2, 100}, {"宽度", 2, 10}}},
        {11, "dma_param", {{"短期", 2, 100}, {"长期", 10, 100}, {"参数M", 2, 100}}},
        {12, "dmi_param", {{"参数N", 2, 100}, {"参数M", 2, 100}}},
        {13, "volhs_param", {{"MA1", 2, 10}, {"MA2", 5, 30}}},
        {14, "cci_param", {{"日", 2, 100}}},
    };
    return t;
}
const IndicatorParams* paramsOf(std::int64_t index)
{
    for (const auto& p : paramTable())
        if (p.index == index)
            return &p;
    return nullptr;
}

// Every key the page writes, with its default.
const std::vector<std::pair<const char*, const char*>>& defaults()
{
    static const std::vector<std::pair<const char*, const char*>> d = {
        {"ma_param", "5,10,30"},   {"macd_param", "12,26,9"}, {"kdj_param", "9,3,3"},   {"rsi_param", "6,12,24"},
        {"wr_param", "14,28"},     {"psy_param", "12,6"},     {"bias_param", "6,12,24"}, {"vr_param", "24"},
        {"boll_param", "20,2"},    {"dma_param", "10,50,10"}, {"dmi_param", "14,7"},     {"volhs_param", "5,10"},
        {"cci_param", "14"},
    };
    return d;
}

const char* const kTitles[] = {"成交量", "MACD", "RSI", "WR", "KDJ", "PSY", "BIAS", "ASI", "VR", "BOLL", "OBV", "DMA",
                               "DMI", "VOL", "CCI", "成交额"};

QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

// --- IDXEditView ---------------------------------------------------------------------------------

IDXEditView::IDXEditView(axp::View* superview) : axp::View(axp::Rect(0, 0, 129, 33), superview)
{
    setBackgroundColor(Qt::white);
    setBorderWidth(1);
    setBorderColor(kBorder);
    setCornerRadius(6);
    minusButton_ = new axp::Button(axp::Rect(), this);
    minusButton_->setImage(axp::Image::named(QStringLiteral("idx_decrease.png")));
    minusButton_->setTitle(QStringLiteral("−"));
    minusButton_->setTitleColor(kValue);
    plusButton_ = new axp::Button(axp::Rect(), this);
    plusButton_->setImage(axp::Image::named(QStringLiteral("idx_add.png")));
    plusButton_->setTitle(QStringLiteral("+"));
    plusButton_->setTitleColor(kValue);
    for (axp::Button* b : {minusButton_, plusButton_})
        b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { onChangeButtonPressed(b); }, this);
    editField_ = new axp::TextField(axp::Rect(), this);
    editField_->setTextColor(kValue);
    editField_->setBackgroundColor(Qt::white);
    editField_->setTextAlignment(axp::TextAlignment::Center);
    editField_->setKeyboardType(4);
    editField_->addTarget(axp::ControlEventEditingDidBegin, [this](axp::Control*) { textFieldDidBeginEdit(); }, this);
    editField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) { textFieldDidEnd(); }, this);
    // The caption sits above the field, outside its frame: it belongs to the superview.
    paramLabel_ = makeLabel(superview ? superview : this, axp::Rect(), kHint, 12, axp::TextAlignment::Center);
    layoutSubviews();
}

void IDXEditView::setText(const QString& t)
{
    editField_->setText(t);
    keepParam_ = t.toLongLong();
}

void IDXEditView::onChangeButtonPressed(axp::Button* b)
{
    int v = editField_->text().toInt();
    if (b == minusButton_) {
        if (v > 2)
            --v;
    } else {
        ++v;
    }
    editField_->setText(axp::fixedText(double(v), 0));
}

void IDXEditView::textFieldDidBeginEdit() { keepParam_ = editField_->text().toLongLong(); }

void IDXEditView::checkInputValue()
{
    const QString t = editField_->text();
    const int v = t.toInt();
    const QString canonical = axp::fixedText(double(v), 0);
    if (!t.isEmpty() && canonical.size() != t.size())
        editField_->setText(canonical);
    if (v > maxValue_) {
        alertWithMessage(QStringLiteral("输入参数超出最大值:%1 ,请重新输入参数！").arg(maxValue_));
        editField_->setText(axp::fixedText(double(keepParam_), 0));
    } else if (v < minValue_) {
        alertWithMessage(QStringLiteral("输入参数超出最小值:%1 ,请重新输入参数！").arg(minValue_));
        editField_->setText(axp::fixedText(double(keepParam_), 0));
    } else {
        keepParam_ = v;
    }
}

void IDXEditView::alertWithMessage(const QString& m)
{
    lastMessage_ = m;
    axp::View* host = window();
    if (!host)
        return;
    const axp::Size page = axp::Screen::main().pageSize();
    auto* toast = new AxAlertViewOfToast(axp::Rect((page.width() - 300) / 2, (page.height() - 40) / 2, 300, 40));
    toast->setMessage(m);
    toast->showInSuperView(host);
}

void IDXEditView::layoutSubviews()
{
    const double w = width(), h = height(), iw = 20, ih = 20;
    minusButton_->setFrame(axp::Rect((h - iw) / 2 + 3, (h - ih) / 2, iw, ih));
    plusButton_->setFrame(axp::Rect(w - 3 - (h - iw) / 2 - iw, (h - ih) / 2, iw, ih));
    editField_->setFrame(axp::Rect(h + 3, 0, w - 2 * h - 6, h));
    const bool outside = paramLabel_->superview() != this;
    paramLabel_->setFrame(axp::Rect((outside ? left() : 0) + h + 3, (outside ? top() : 0) - 6 - 16, w - 2 * h - 6, 16));
}

void IDXEditView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    layoutSubviews();
}

void IDXEditView::setHidden(bool hidden)
{
    axp::View::setHidden(hidden);
    paramLabel_->setHidden(hidden);
}

// --- QuoteKlineSettingPage ---------------------------------------------------------------------------

struct QuoteKlineSettingPage::PickerGlue final : axp::PickerViewDataSource, axp::PickerViewDelegate,
                                                 AxPickerViewSheetDelegate {
    explicit PickerGlue(QuoteKlineSettingPage* p) : page(p) {}
    int numberOfComponentsInPickerView(axp::PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(axp::PickerView*, int) override { return page->idxNameArray_.size(); }
    std::optional<QString> pickerViewTitleForRowForComponent(axp::PickerView*, int row, int) override
    {
        if (row < 0 || row >= page->idxNameArray_.size())
            return std::nullopt;
        return page->idxNameArray_[row];
    }
    bool onSheetDidDone() override
    {
        page->onSheetDidDone(page->picker_ ? page->picker_->selectedRowInComponent(0) : 0);
        return true;
    }
    bool onSheetDidCancel() override
    {
        page->onSheetDidCancel();
        return true;
    }
    QuoteKlineSettingPage* page;
};

std::int64_t QuoteKlineSettingPage::getFocusIndexWithTitle(const QString& title)
{
    for (int i = 0; i < 16; ++i)
        if (title == u(kTitles[i]))
            return i;
    return 0;
}

QString QuoteKlineSettingPage::getTitleWithIdxType(std::int64_t index)
{
    return index >= 0 && index < 16 ? u(kTitles[index]) : QString();
}

QStringList QuoteKlineSettingPage::idxArrayForLayout(int layoutType)
{
    if (layoutType == 3)
        return {u("成交额"), "MACD", "KDJ", "RSI", "BOLL", "PSY", "DMI", "WR"};
    return {u("成交量"), "MACD", "KDJ", "RSI", "VOL", "BOLL", "PSY", "OBV", "DMI", "WR", "ASI", "DMA", "BIAS", "VR", "CCI"};
}

axp::Button* QuoteKlineSettingPage::buttonWithTitle(const QString& title)
{
    auto* b = new axp::Button(axp::Rect(), this);
    b->setTitle(title);
    b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
    b->setTitleColor(kValue);
    b->setBackgroundColor(Qt::white);
    b->setBorderWidth(1);
    b->setBorderColor(kBorder);
    b->setCornerRadius(6);
    return b;
}

QuoteKlineSettingPage::QuoteKlineSettingPage(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), glue_(std::make_unique<PickerGlue>(this))
{
    setBackgroundColor(Qt::white);
    auto band = [this](const QString& caption) {
        auto* v = new axp::View(axp::Rect(), this);
        v->setBackgroundColor(hex("#f6f6f8"));
        v->setBorderWidth(1);
        v->setBorderColor(kBorder);
        auto* l = makeLabel(v, axp::Rect(15, 0, 66, 35), kHint, 14, axp::TextAlignment::Left);
        l->setText(caption);
        return v;
    };
    maBand_ = band(QStringLiteral("均线设置"));
    maBand_->setCornerRadius(1);
    idxBand_ = band(QStringLiteral("指标设置"));
    for (int i = 0; i < 3; ++i) {
        maFields_[i] = new IDXEditView(this);
        maFields_[i]->setParamLabel(QStringLiteral("MA%1").arg(i + 1));
        idxFields_[i] = new IDXEditView(this);
        idxFields_[i]->setHidden(true);
    }
    idxSelectBtn_ = new axp::Button(axp::Rect(81, 4, 112, 27), idxBand_);
    idxSelectBtn_->setTitle(QStringLiteral("选择指标"));
    idxSelectBtn_->setTitleColor(kValue);
    idxSelectBtn_->setBackgroundColor(Qt::white);
    idxSelectBtn_->setBorderWidth(1);
    idxSelectBtn_->setBorderColor(kBorder);
    idxSelectBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showIndicatorPicker(); }, this);
    idxSettingBtn_ = buttonWithTitle(QStringLiteral("设置"));
    idxSettingBtn_->setHidden(true);
    idxSettingBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showParameterFields(); }, this);
    idxConfirmBtn_ = buttonWithTitle(QStringLiteral("确定"));
    idxConfirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirm(); }, this);
    textLabel_ = makeLabel(this, axp::Rect(), kHint, 15, axp::TextAlignment::Center);
    textLabel_->setText(QStringLiteral("此指标无参数设置项"));
    textLabel_->setHidden(true);
    idxNameArray_ = idxArrayForLayout(delegate_ ? delegate_->getLayoutType() : 0);
    for (const auto& [key, def] : defaults()) {
        const QString stored = AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString();
        valueDict_.insert(QString::fromLatin1(key), stored.isEmpty() ? QString::fromLatin1(def) : stored);
    }
    const QStringList ma = valueDict_.value(QStringLiteral("ma_param")).split(QLatin1Char(','));
    for (int i = 0; i < 3 && i < ma.size(); ++i)
        maFields_[i]->setText(ma[i]);
    const QVariant idx = AxConfigration::readConfigWithKey(QStringLiteral("kline_index"));
    setFocusIndex(idx.isValid() ? idx.toLongLong() : 1);
    layoutSubviews();
}

QuoteKlineSettingPage::~QuoteKlineSettingPage()
{
    onSheetDidCancel();
}

void QuoteKlineSettingPage::layoutSubviews()
{
    maBand_->setFrame(axp::Rect(0, 0, 480, 35));
    idxBand_->setFrame(axp::Rect(0, 100, 480, 35));
    const double xs[] = {15, 173, 331};
    for (int i = 0; i < 3; ++i) {
        maFields_[i]->setFrame(axp::Rect(xs[i], 59, 129, 33));
        idxFields_[i]->setFrame(axp::Rect(xs[i], 159, 129, 33));
    }
    idxConfirmBtn_->setFrame(axp::Rect(173, 202, 129, 33));
    textLabel_->setFrame(axp::Rect(0, 150, width(), 33));
}

void QuoteKlineSettingPage::willMoveToWindow(axp::Window* window)
{
    if (window && delegate_)
        setFocusIndex(delegate_->selectedIndicatrix());
}

void QuoteKlineSettingPage::setFocusIndex(std::int64_t index)
{
    for (IDXEditView* f : idxFields_)
        f->setHidden(true);
    focusIndex_ = index;
    idxSelectBtn_->setTitle(getTitleWithIdxType(index));
    const IndicatorParams* p = paramsOf(index);
    if (!p) {
        idxSettingBtn_->setEnabled(false);
        textLabel_->setHidden(false);
        return;
    }
    textLabel_->setHidden(true);
    idxSettingBtn_->setEnabled(true);
    showParameterFields();
    const QStringList values = valueDict_.value(QString::fromLatin1(p->key)).split(QLatin1Char(','));
    for (int i = 0; i < 3; ++i) {
        if (i < int(p->fields.size())) {
            idxFields_[i]->setParamLabel(u(p->fields[size_t(i)].caption));
            idxFields_[i]->setMinValue(p->fields[size_t(i)].min);
            idxFields_[i]->setMaxValue(p->fields[size_t(i)].max);
        }
        if (i < values.size())
            idxFields_[i]->setText(values[i]);
    }
    saveIdxData();
}

void QuoteKlineSettingPage::showParameterFields()
{
    const IndicatorParams* p = paramsOf(focusIndex_);
    for (int i = 0; i < 3; ++i)
        idxFields_[i]->setHidden(!p || i >= int(p->fields.size()));
}

void QuoteKlineSettingPage::saveIdxData()
{
    valueDict_[QStringLiteral("ma_param")] =
        QStringLiteral("%1,%2,%3").arg(maFields_[0]->text(), maFields_[1]->text(), maFields_[2]->text());
    const IndicatorParams* p = paramsOf(focusIndex_);
    if (!p)
        return;
    QStringList parts;
    for (int i = 0; i < int(p->fields.size()); ++i)
        parts << idxFields_[i]->text();
    valueDict_[QString::fromLatin1(p->key)] = parts.join(QLatin1Char(','));
}

void QuoteKlineSettingPage::confirm()
{
    for (int i = 0; i < 3; ++i) {
        maFields_[i]->resignTextResponder();
        idxFields_[i]->resignTextResponder();
    }
    saveIdxData();
    for (auto it = valueDict_.cbegin(); it != valueDict_.cend(); ++it)
        AxConfigration::writeConfigWithKey(it.key(), it.value());
    if (auto* d = delegate_.get())
        d->indicatrixSelectedWithIndex(focusIndex_);
}

void QuoteKlineSettingPage::showIndicatorPicker()
{
    if (!picker_) {
        picker_ = new axp::PickerView(axp::Rect(0, 0, axp::Screen::main().width(), 216));
        picker_->setDataSource(glue_.get());
        picker_->setDelegate(glue_.get());
    }
    if (!sheet_) {
        sheet_ = new AxPickerViewSheet(picker_);
        sheet_->setSheetDelegate(glue_.get());
    }
    const int row = int(idxNameArray_.indexOf(getTitleWithIdxType(focusIndex_)));
    picker_->selectRow(std::max(0, row), 0, false);
    sheet_->show();
}

void QuoteKlineSettingPage::onSheetDidDone(int row)
{
    if (!idxNameArray_.isEmpty()) {
        row = std::clamp(row, 0, int(idxNameArray_.size()) - 1);
        const std::int64_t index = getFocusIndexWithTitle(idxNameArray_[row]);
        if (index != focusIndex_)
            setFocusIndex(index);
    }
    AxConfigration::writeConfigWithKey(QStringLiteral("kline_index"), axp::fixedText(double(focusIndex_), 0));
    onSheetDidCancel();
    if (auto* d = delegate_.get())
        d->changeFocusIndex(focusIndex_);
}

void QuoteKlineSettingPage::onSheetDidCancel()
{
    if (sheet_)
        sheet_->dismissViews();
}

// --- AxKLineSwitchView -----------------------------------------------------------------------------------

AxKLineSwitchViewCell::AxKLineSwitchViewCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier),
      label_(new axp::Label(axp::Rect(), contentView()))
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    label_->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    label_->setTextColor(kValue);
    label_->setTextAlignment(axp::TextAlignment::Center);
    label_->setBackgroundColor(Qt::transparent);
}

void AxKLineSwitchViewCell::layoutSubviews()
{
    axp::TableViewCell::layoutSubviews();
    label_->setFrame(axp::Rect(0, 0, contentView()->width(), contentView()->height()));
}

struct AxKLineSwitchView::TableGlue final : axp::TableViewDataSource, axp::TableViewDelegate {
    TableGlue(AxKLineSwitchView* v, bool up) : view(v), upper(up) {}
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override
    {
        return int((upper ? view->upArray_ : view->downArray_).size());
    }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override
    {
        auto* cell = qobject_cast<AxKLineSwitchViewCell*>(t->dequeueReusableCellWithIdentifier(QStringLiteral("CELL_ID")));
        if (!cell)
            cell = new AxKLineSwitchViewCell(QStringLiteral("CELL_ID"));
        cell->label()->setText((upper ? view->upArray_ : view->downArray_).value(p.row));
        cell->label()->setTextColor(view->rowColor(upper, p.row));
        return cell;
    }
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return view->cellHeight_; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override { view->didSelect(upper, p.row); }
    AxKLineSwitchView* view;
    bool upper;
};

AxKLineSwitchView::AxKLineSwitchView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), upGlue_(std::make_unique<TableGlue>(this, true)),
      downGlue_(std::make_unique<TableGlue>(this, false))
{
    up_ = new axp::TableView(axp::Rect(0, 0, frame.width(), 90), axp::TableViewStyle::Plain, this);
    down_ = new axp::TableView(axp::Rect(0, 90, frame.width(), frame.height() - 90), axp::TableViewStyle::Plain, this);
    for (auto [t, g] : {std::pair{up_, upGlue_.get()}, std::pair{down_, downGlue_.get()}}) {
        t->setDataSource(g);
        t->setDelegate(g);
    }
    line_ = new axp::View(axp::Rect(0, 90, frame.width(), 1), this);
    QColor sep = kBorder;
    sep.setAlphaF(0.7f);
    line_->setBackgroundColor(sep);
    setBorderWidth(1);
    setBorderColor(kBorder);
    setCornerRadius(2);
    setFrame(frame);
}

AxKLineSwitchView::~AxKLineSwitchView()
{
    up_->setDataSource(nullptr);
    up_->setDelegate(nullptr);
    down_->setDataSource(nullptr);
    down_->setDelegate(nullptr);
}

void AxKLineSwitchView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (!up_)
        return;
    cellHeight_ = frame.height() / 7;
    up_->setFrame(axp::Rect(0, 0, frame.width(), 3 * cellHeight_));
    down_->setFrame(axp::Rect(0, up_->bottom(), frame.width(), frame.height() - up_->bottom()));
    line_->setFrame(axp::Rect(0, up_->bottom(), frame.width(), 1));
    up_->reloadData();
    down_->reloadData();
}

void AxKLineSwitchView::setUpArray(const QStringList& a)
{
    upArray_ = a;
    up_->reloadData();
}

void AxKLineSwitchView::setDownArray(const QStringList& a)
{
    downArray_ = a;
    down_->reloadData();
}

QColor AxKLineSwitchView::rowColor(bool upper, int row) const
{
    const int selected = upper ? upSelected_ : downSelected_;
    return row == (selected < 0 ? 0 : selected) ? kRise : kValue;
}

void AxKLineSwitchView::didSelect(bool upper, int row)
{
    if (upper) {
        upSelected_ = row;
        klineIdxType_ = row == 1 ? 17 : row == 2 ? 18 : 16;
        up_->reloadData();
    } else {
        downSelected_ = row;
        klineIdxType_ = QuoteKlineSettingPage::getFocusIndexWithTitle(downArray_.value(row));
        down_->reloadData();
    }
    if (auto* d = delegate_.get())
        d->swithChartType(klineIdxType_);
}

void AxKLineSwitchView::reloadSwithView(std::int64_t index)
{
    up_->reloadData();
    const int row = int(downArray_.indexOf(QuoteKlineSettingPage::getTitleWithIdxType(index)));
    downSelected_ = row;
    if (row >= 0)
        down_->scrollToRowAtIndexPath(axp::IndexPath{0, row}, axp::TableViewScrollPosition::None, true);
    down_->reloadData();
}

void AxKLineSwitchView::hideChuquanView()
{
    up_->setHidden(true);
    line_->setHidden(true);
    down_->setFrame(axp::Rect(0, 0, width(), height()));
}

void AxKLineSwitchView::viewDidDisplay()
{
    if (auto* d = delegate_.get())
        d->swithChartType(klineIdxType_);
}

} // namespace ax
