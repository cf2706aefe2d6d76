#pragma once
// The news list pages: "个股资讯" (the news of one stock, parameter "AxStockBasicInfo")
// and "自选资讯" (the news of every self stock), each a paged table under an end-date
// row: the date button opens a date picker (no later than the page's creation), "查询"
// asks again. The stock news send the picked date as their last date; the self-stock
// news have none, so there the row changes nothing. A tapped row opens its detail.
//
// With the parameter "embedded" the page is a news table only (no date row), for the
// news tab of the tabbed self-stock page, which shows it as a child view.
#include "info/messages/AxInfoListPage.h"
#include "info/messages/AxInformationTitleCellEx.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <memory>

namespace ax {

// A news row: opens the news detail page ("stockinformationDetailPageEx").
class AxStockInfoTitleCellEx : public AxInformationTitleCellEx {
    Q_OBJECT
public:
    using AxInformationTitleCellEx::AxInformationTitleCellEx;
    QString detailPageName() const override { return QStringLiteral("stockinformationDetailPageEx"); }
};

class AxStockInfoListPage : public AxInfoListPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    static QObject* createSelfStocksInfoPage(const QVariant& param);
    explicit AxStockInfoListPage(bool withDateRow);
    ~AxStockInfoListPage() override;

    void adjustForContentSize(const axp::Size& size) override;

    // The date row.
    void changeSearchTime();
    // The picked date becomes the button's title and the stock news' last date.
    void onSheetDidDone();
    void searchWithTime();
    axp::Button* dateButton() const { return dateButton_; }
    axp::Button* searchButton() const { return searchButton_; }
    axp::DatePicker* datePicker() const { return picker_; }
    static QString dateTitle(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

private:
    bool withDateRow_;
    QPointer<axp::Button> dateButton_, searchButton_;
    QPointer<axp::DatePicker> picker_;
    QDateTime createdAt_;
    QDate chosen_;
    class SheetHandler;
    std::unique_ptr<SheetHandler> sheetHandler_;
};

} // namespace ax
