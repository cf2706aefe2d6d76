#pragma once
// The code-search drop-down under the code field of the order forms: it sends the
// extended code search of the mobile access server (104/217) for the text its owner
// gives and lists the matches as rows of name and code; a touched row goes to the owner.
// Only the answer to the latest search is shown: a slower answer to an earlier text
// never replaces it. The drop-down stops listening when it goes away.
#include "network/AxNetworkListener.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "quote/selfstock/AxSearchCodeInfo.h"

#include <QList>

namespace ax {

// A row of name and code (also the row of other code lists).
class AxTradeSearchCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxTradeSearchCell(axp::TableViewCellStyle style, const QString& reuseIdentifier);
    void setName(const QString& name) { nameLabel_->setText(name); }
    void setCode(const QString& code) { codeLabel_->setText(code); }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* codeLabel() const { return codeLabel_; }
    void setFrame(const axp::Rect& frame) override;

private:
    axp::Label* nameLabel_;
    axp::Label* codeLabel_;
};

class AxTradeSearchDelegate : public virtual axp::Observed {
public:
    virtual ~AxTradeSearchDelegate() = default;
    // The results of one answer to the latest search, possibly empty.
    virtual void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) { (void)results; }
    virtual void userSelectedRowWithInfo(const AxSearchCodeInfo& info) { (void)info; }
};

class AxTradeSearchView : public axp::View,
                          public AxNetworkListener,
                          public axp::TableViewDataSource,
                          public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxTradeSearchView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxTradeSearchView() override;

    // Sends one search for `text` as typed (an empty text too).
    void searchForString(const QString& text);
    bool onNetResponse(AxNetEvent& event) override;
    void responseForSearchForString(AxNetEvent& event);

    const QList<AxSearchCodeInfo>& searchResults() const { return searchResults_; }
    int searchType() const { return searchType_; }
    void setSearchType(int t) { searchType_ = t; }
    bool huGangTongSearchView() const { return huGangTong_; }
    void setHuGangTongSearchView(bool on) { huGangTong_ = on; }
    void setDelegate(AxTradeSearchDelegate* d) { delegate_ = d; }
    axp::TableView* tableView() const { return tableView_; }

    void setFrame(const axp::Rect& frame) override;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(searchResults_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 28; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 1; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

private:
    axp::TableView* tableView_;
    QList<AxSearchCodeInfo> searchResults_;
    int searchType_ = 0;
    bool huGangTong_ = false;
    axp::WeakRef<AxTradeSearchDelegate> delegate_;
    int latestEventId_ = 0; // the search whose answer may still be shown
};

} // namespace ax
