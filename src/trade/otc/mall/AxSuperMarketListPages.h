#pragma once
// The mall's list pages, opened by a section's "更多" with the section name as "pageTitle":
// the funds of one fund type under four type tabs ("superMarketForFundPage", 720001), the
// wealth-management products ("superMarketForMoneyPage", 721001) and the bank or service
// products ("superMarketForMltFinancePage", 729001); and the mode-3 mall
// ("supermarketPageForPAVT"), the fund list of equity funds as the mall itself.
//
// Paging: ten rows a page; a pull-up asks for the page after the last one that came, a
// pull-down, a sort change or a type change reloads from page 1. Each reload starts a new
// generation: an answer to a request of an older generation is dropped. The page number
// moves on only when its page came (a failed page is asked again by the next pull-up),
// and one page is asked at a time. An answer without rows ends the list (no pull-up
// until the next reload).
#include "trade/otc/mall/AxMallPage.h"
#include "widgets/container/AxPageContainer.h"

namespace ax {

class AxSuperMarketListPage : public AxMallPage {
    Q_OBJECT
public:
    bool respondsTo(AxSel sel) const override;
    // Reload from the first page.
    void sendRequest() override;
    void clearData();
    bool onNetResponse(AxNetEvent& event) override;

    void topBarSelectButtonState(AxCustomButton* item, int state) override;
    void refreshData() override { sendRequest(); }
    void loadMoreData() override;
    void tableCellSelectData(const AxFundMarketListItemModel& model) override;

    AxTableViewFour* table() const { return table_; }
    // The last page that came since the reload (0 before the first).
    int start() const { return start_; }
    QString orderColumn() const { return orderColumn_; }
    QString orderDirection() const { return orderDirection_; }
    bool listEnded() const { return ended_; }
    int rowCount() const { return int(rows_.size()); }

protected:
    AxSuperMarketListPage(const QString& targetName, int functionId);
    // The request of page `page` with the page's columns.
    virtual std::shared_ptr<AxTablePacket> makeRequest(int page) = 0;
    virtual AxMallRow rowRule() const = 0;
    virtual bool fitsFigures() const { return false; }
    void sendPage(int page);
    void buildTable(const axp::Rect& frame, axp::View* parent, double barHeight, const QStringList& titles);

    int functionId_;
    QString orderColumn_, orderDirection_ = QStringLiteral("asc");
    AxTableViewFour* table_ = nullptr;

private:
    int start_ = 0;
    bool ended_ = false;
    QMap<int, int> pending_; // event id -> page, of this generation
    QList<QPointer<AxMarketCardCell>> rows_;
};

class AxSuperMarketForFundPage : public AxSuperMarketListPage, public AxPageContainerDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxSuperMarketForFundPage();
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override { sendRequest(); }
    void sendQueryFunds() { sendRequest(); }
    void changePage(std::uint64_t index) override;
    QString fundType() const { return fundType_; }
    AxPageContainer* container() const { return container_; }

protected:
    // `typeTabs` false: the mode-3 mall, equity funds only, no title bar.
    AxSuperMarketForFundPage(const QString& targetName, bool typeTabs);
    std::shared_ptr<AxTablePacket> makeRequest(int page) override;
    AxMallRow rowRule() const override { return AxMallRow(AxMallRow::List::Fund); }

private:
    AxPageContainer* container_;
    QString fundType_ = QStringLiteral("3");
    int tab_ = 0;
};

class AxSuperMarketPageForPAVT : public AxSuperMarketForFundPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxSuperMarketPageForPAVT();
};

class AxSuperMarketForMoneyPage : public AxSuperMarketListPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxSuperMarketForMoneyPage();
    void sendQueryFinancials() { sendRequest(); }

protected:
    std::shared_ptr<AxTablePacket> makeRequest(int page) override;
    AxMallRow rowRule() const override;
};

class AxSuperMarketForMltFinancePage : public AxSuperMarketListPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxSuperMarketForMltFinancePage();
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override { sendRequest(); }
    // The kind, sort titles and bar of the list named `title`.
    void loadSortStuff(const QString& title);
    QString productKind() const { return productKind_; }

protected:
    std::shared_ptr<AxTablePacket> makeRequest(int page) override;
    AxMallRow rowRule() const override;
    bool fitsFigures() const override { return true; }

private:
    QString title_, productKind_;
    QMap<QString, QString> terms_;
};

} // namespace ax
