#pragma once
// The global search view: a text field whose every change searches (AxCodeSearchService,
// hot keys on), the result rows (hot keys, then securities with an add button or the
// mark "自选"), "无匹配结果" when nothing is found (while the answer to the text typed
// is out, neither the last text's rows nor its "无匹配结果"), and the search history
// (the recently browsed stocks, named by a quote request) while the field is empty.
// Choosing a security puts it first in the recently browsed list and opens the stock
// page; choosing a hot key runs its action from the fixed table.
#include "network/AxNetworkListener.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/selfstock/AxCodeSearchService.h"
#include "widgets/textfield/AxTextField.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace axp {
class Button;
class ImageView;
} // namespace axp

namespace ax {

class AxCodeInfo;
class AxMessage;
class AxSearchView;
class AxSearchLastBrowser;

// What the history list asks of its owner; every operation is optional: without an
// owner that answers, no stock counts as a self stock, nothing is added and a tapped
// row opens nothing.
class AxSearchLastBrowserDelegate : public virtual axp::Observed {
public:
    virtual ~AxSearchLastBrowserDelegate() = default;
    // Whether the stock is a self stock.
    virtual bool searchLastBrowserCheckIsAddedCode(AxSearchLastBrowser* view, const QString& code, std::int16_t type)
    {
        (void)view, (void)code, (void)type;
        return false;
    }
    // Adds the stock to the self stocks; true when it was added.
    virtual bool searchLastBrowserAddMyStockCode(AxSearchLastBrowser* view, const QString& code, std::int16_t type)
    {
        (void)view, (void)code, (void)type;
        return false;
    }
    // Opens the stock of a history row ("codeName", "code", "codeType"); true when
    // the owner took it.
    virtual bool searchLastBrowserWithParams(AxSearchLastBrowser* view, const QVariantMap& row)
    {
        (void)view, (void)row;
        return false;
    }
    // Opens a stock by code (the history list itself never asks it).
    virtual void searchLastBrowserDidSelectAtCode(AxSearchLastBrowser* view, const QString& code, std::int16_t type)
    {
        (void)view, (void)code, (void)type;
    }
};

// The history list: the recently browsed stocks with their names.
class AxSearchLastBrowser : public axp::View,
                            public axp::TableViewDataSource,
                            public axp::TableViewDelegate,
                            public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kSenderId = 80000;
    explicit AxSearchLastBrowser(const axp::Rect& frame);
    // Not owned; never called once destroyed.
    void setDelegate(AxSearchLastBrowserDelegate* d) { delegate_ = d; }
    AxSearchLastBrowserDelegate* delegate() const { return delegate_.get(); }
    ~AxSearchLastBrowser() override;

    void reloadHistoryData();
    bool onNetResponse(AxNetEvent& event) override;
    void removeBrowseStocks();
    const QList<QVariantMap>& rows() const { return histroyDataArray_; }
    axp::TableView* tableView() const { return table_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int) override;
    void setFrame(const axp::Rect& frame) override;

private:
    // The recently browsed codes in order: what a history answer belongs to.
    static QString browseKey();
    axp::WeakRef<AxSearchLastBrowserDelegate> delegate_;
    axp::TableView* table_ = nullptr;
    QList<QVariantMap> histroyDataArray_;
    AxQuoteAnswers answers_{this};
};

class AxSearchView : public axp::View,
                     public axp::TableViewDataSource,
                     public axp::TableViewDelegate,
                     public AxCodeSearchServiceDelegate,
                     public AxSearchLastBrowserDelegate {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 44;
    explicit AxSearchView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxSearchView() override;

    // Typing: searches and shows or hides the history.
    void textFieldTextChanged();
    bool textFieldShouldReturn(axp::TextField* field);
    void backButtonPressed();
    void searchResultWithArray(const QList<AxSearchResult>& results) override;
    void refreshControlsWithIsNoSearch(bool empty);
    void cleanSearchField();
    bool handleMessage(AxMessage& message);
    // The view is shown: empty field, history, keyboard; shown again by a back from the
    // stock it opened, the text and results the customer left.
    void didShow();
    // Choosing a result row.
    void chooseResult(int row);
    bool addResultToMyStocks(int row);

    // History delegate.
    bool searchLastBrowserCheckIsAddedCode(AxSearchLastBrowser* view, const QString& code, std::int16_t type) override;
    bool searchLastBrowserAddMyStockCode(AxSearchLastBrowser* view, const QString& code, std::int16_t type) override;
    bool searchLastBrowserWithParams(AxSearchLastBrowser* view, const QVariantMap& row) override;
    void searchLastBrowserDidSelectAtCode(AxSearchLastBrowser* view, const QString& code, std::int16_t type) override;

    AxTextField* textField() const { return field_; }
    axp::TableView* resultTable() const { return table_; }
    AxSearchLastBrowser* historyView() const { return history_; }
    const QList<AxSearchResult>& results() const { return results_; }
    bool noResultShown() const;
    AxCodeSearchService& service() { return *service_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(results_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void setFrame(const axp::Rect& frame) override;
    void willMoveToWindow(axp::Window* window) override;

private:
    void layout();
    // The stock page of `code`, opened from the search: on the quotes entry from the home
    // and trade entries (back returns to the entry it was opened from), else on the current
    // one; back from it shows the search again.
    void openStock(const AxCodeInfo& code);
    // What the customer left when a result opened its stock.
    struct Left {
        QString text;
        QList<AxSearchResult> results;
    };
    std::optional<Left> left_;

    std::unique_ptr<AxCodeSearchService> service_;
    QList<AxSearchResult> results_;
    axp::View* bar_ = nullptr;
    // Typed on the stock keypad first, the letters one switch key away.
    AxTextField* field_ = nullptr;
    axp::TableView* table_ = nullptr;
    axp::Label* noResultText_ = nullptr;
    axp::View* noResultIcon_ = nullptr;
    QPointer<AxSearchLastBrowser> history_;
    bool bflag_ = false;
    std::uint32_t requestType_ = 0;
    class Listener;
    std::unique_ptr<Listener> listener_;
    class FieldDelegate;
    std::unique_ptr<FieldDelegate> fieldDelegate_;
};

} // namespace ax
