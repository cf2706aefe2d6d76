#pragma once
// What the three choice pages of the stock-pledge forms share (the pledgeable-stock
// chooser, the contract choice of a repayment, the stock choice of a cover): a strip of
// three column heads over a list with a typed figure per row, a "确定" that hands every
// row back to the calling page (the "delegate" parameter) and closes, the list asked once
// per page, and the query detail of a row tapped outside its field.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxGpzyChoicePage : public AxViewPage,
                         public axp::TableViewDataSource,
                         public axp::TableViewDelegate,
                         public axp::TextFieldDelegate,
                         public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    const QList<QVariantMap>& baseDataArray() const { return rows_; }
    axp::TableView* showTableView() const { return table_; }
    void submitBtnPress();

    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    bool textFieldShouldReturn(axp::TextField* f) override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxGpzyChoicePage>(sel) || AxViewPage::respondsTo(sel); }

protected:
    // `heads`: the three column titles; `submitName`: the object name of "确定".
    AxGpzyChoicePage(const axp::Rect& frame, const QString& title, const QVariantMap& params, const QStringList& heads,
                     const char* submitName);
    // The list's query function (103).
    virtual int queryFunction() const = 0;
    // Hands the rows to `delegate`; false when it is not the page's caller.
    virtual bool handBack(QObject* delegate) = 0;
    // The index in the rows (and in the query's detail rows) of a list position.
    virtual int flatIndex(const axp::IndexPath& p) const { return p.row; }
    // A row's field: its tag names the row.
    static void tagField(axp::TextField* f, int row) { f->setTag(1000 * (row + 1)); }
    static int rowOfField(const axp::TextField* f) { return f ? f->tag() / 1000 - 1 : -1; }
    // The amount field of a row, made for a cell.
    axp::TextField* amountField(axp::View* parent, const axp::Rect& frame, const QString& placeholder, int places,
                                const char* name);
    axp::Label* head(int i) const { return heads_.value(i); }
    // A page whose rows another view draws (with its own column heads): `view` takes the
    // strip's and the list's place, and `rows` is the list from now on.
    void adoptTable(axp::View* view, axp::TableView* rows);
    // The query detail of the row at `index` of the list's rows.
    void openRowDetail(int index);

    QVariantMap params_;
    QPointer<QObject> delegate_;
    QPointer<axp::TableView> table_;
    QList<QVariantMap> rows_;
    bool loaded_ = false;
    std::unique_ptr<AxTradeQueryOperation> query_;

private:
    QList<axp::Label*> heads_;
    axp::View* strip_ = nullptr;
};

} // namespace ax
