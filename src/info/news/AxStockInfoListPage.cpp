#include "info/news/AxStockInfoListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "info/news/AxStockInfoListModel.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/stock/AxNewCompositePage.h" // the stock parameter's type

namespace ax {

AX_REGISTER_FACTORY(AxStockInfoListPage, "createPage:", &AxStockInfoListPage::createPage);
AX_REGISTER_FACTORY(AxStockInfoListPage, "createSelfStocksInfoPage:", &AxStockInfoListPage::createSelfStocksInfoPage);
extern const bool kAxStockInfoListPageRegistered = true;

namespace {

constexpr qreal kDateRow = 40;

bool embedded(const QVariant& param) { return param.toMap().value(QStringLiteral("embedded")).toBool(); }

axp::Button* rowButton(const axp::Rect& frame, const QString& title, axp::View* parent)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setBorderWidth(1);
    b->setBorderColor(Qt::white);
    return b;
}

} // namespace

QObject* AxStockInfoListPage::createPage(const QVariant& param)
{
    QString code;
    const QVariant stock = param.toMap().value(QStringLiteral("AxStockBasicInfo"));
    if (auto info = stock.value<std::shared_ptr<AxStockBasicInfo>>())
        code = info->code();
    auto* page = new AxStockInfoListPage(!embedded(param));
    page->setTitle(QStringLiteral("个股资讯"));
    page->setListModel(std::make_unique<AxStockInfoListModel>(code));
    return page;
}

QObject* AxStockInfoListPage::createSelfStocksInfoPage(const QVariant& param)
{
    auto* page = new AxStockInfoListPage(!embedded(param));
    page->setTitle(QStringLiteral("自选资讯"));
    page->setListModel(std::make_unique<AxSelfStocksInfoListModel>());
    return page;
}

// The date sheet's delegate.
class AxStockInfoListPage::SheetHandler final : public AxPickerViewSheetDelegate {
public:
    explicit SheetHandler(AxStockInfoListPage& p) : page_(p) {}
    bool onSheetDidDone() override
    {
        page_.onSheetDidDone();
        return true;
    }

private:
    AxStockInfoListPage& page_;
};

AxStockInfoListPage::AxStockInfoListPage(bool withDateRow)
    : withDateRow_(withDateRow), createdAt_(axp::exchangeNow()), chosen_(createdAt_.date()),
      sheetHandler_(std::make_unique<SheetHandler>(*this))
{
    setMenuStatus(2);
    // White titles on the quote pages' dark background; a row opens the news detail.
    infoTableView()->setCellTitleColor(Qt::white);
    infoTableView()->setCellMaker([](const QString& id) -> AxInformationTitleCellEx* { return new AxStockInfoTitleCellEx(id); });
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("quotemodel"), QStringLiteral("bg")));
    if (!withDateRow_) {
        adjustForContentSize(frame().size());
        return;
    }
    auto* label = new axp::Label(axp::Rect(5, 5, 60, 34), this);
    label->setText(QStringLiteral("结束日期"));
    label->setFont(axp::Font::systemFont(16));
    label->setTextColor(Qt::white);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBackgroundColor(Qt::transparent);
    dateButton_ = rowButton(axp::Rect(70, 5, 155, 34), dateTitle(chosen_), this);
    dateButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { changeSearchTime(); }, this);
    searchButton_ = rowButton(axp::Rect(245, 5, 60, 34), QStringLiteral("查询"), this);
    searchButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { searchWithTime(); }, this);
}

AxStockInfoListPage::~AxStockInfoListPage() = default;

void AxStockInfoListPage::adjustForContentSize(const axp::Size& size)
{
    if (!infoTableView())
        return;
    if (withDateRow_)
        infoTableView()->setFrame(axp::Rect(0, kDateRow, size.width(), size.height() - 45));
    else
        infoTableView()->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

void AxStockInfoListPage::changeSearchTime()
{
    // The sheet owns its picker and deletes both when it closes.
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    picker->setMaximumDate(createdAt_);
    picker->setDate(QDateTime(chosen_, createdAt_.time()));
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择结束日期"));
    sheet->setSheetDelegate(sheetHandler_.get());
    sheet->show();
}

void AxStockInfoListPage::onSheetDidDone()
{
    if (!picker_)
        return;
    chosen_ = picker_->date().date();
    if (dateButton_)
        dateButton_->setTitle(dateTitle(chosen_));
    // The calendar year, month and day (never a week-based year).
    if (auto* model = qobject_cast<AxStockInfoListModel*>(listModel()))
        model->setEndDate(chosen_.toString(QStringLiteral("yyyyMMdd")));
}

void AxStockInfoListPage::searchWithTime()
{
    if (listModel())
        listModel()->requestList();
}

} // namespace ax
