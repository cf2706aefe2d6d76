#pragma once
// The catalogue query pages. AxStockSearchPage serves every target of the query
// catalogue (AxQueryCatalogue.def): the row gives function, target and fixed send
// parameters; the target's rules give the date bar, the code filter, the counter, the
// paging and the first requests (the new-stock issues before 401, the e-contracts before
// 653). AxMarginSearchPage is the same page on the credit counter with its own code bar
// and refresh. The single-record credit pages (summaries 705 in their forms, upper bound,
// rates ...), the credit fund page and the credit transfers of the day sit beside them.
//
// The query itself runs in the query support service; the page registers with it while
// shown and lets go when hidden, so late answers never reach a hidden page.
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxQueryCatalogue.h"
#include "trade/query/AxSearchPageSupport.h"
#include "trade/query/AxStockSearchDetailPage.h"
#include "trade/query/AxTradeQueryDateWidgets.h"
#include "widgets/form/AxFormAnswers.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace axp {
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxTableViewThree;
class AxTradeSearchTable;

class AxStockSearchPage : public AxViewPage,
                          public StockSearchDataResolveDelegate,
                          public AxTradeQueryDateDelegate {
    Q_OBJECT
public:
    static constexpr int kNewStocksSender = 107;
    static constexpr int kEContractsSender = 103;
    // The page a catalogue row makes of a creator's parameters.
    static QObject* createFromRow(const AxQueryCatalogueRow& row, const QVariant& param);
    AxStockSearchPage(const axp::Rect& frame, int fundId, bool margin = false);
    ~AxStockSearchPage() override;

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override { pageWillShow(); }
    void componentDidDisappear() override { pageWillDisappear(); }
    void pageWillShow();
    void pageWillDisappear();

    void setTargetName(const QString& name);
    QString targetName() const { return targetName_; }
    void setSendParams(const QString& key, const QString& value) { params_.insert(key, value); }
    const AxSearchParams& sendParams() const { return params_; }
    void setUseTimeFrame(bool on) { useTimeFrame_ = on; }
    void setNoUseTimeFrame(bool on) { noUseTimeFrame_ = on; }
    void setHistroyDate(bool on) { histroyDate_ = on; }
    int funcId() const { return fundId_; }
    void setFuncId(int id) { fundId_ = id; }
    int subSystemNo() const { return subSystemNo_; }
    void setTradeType(int t) { tradeType_ = t; }
    bool isFromTrade = false;
    QString stockCodeForHistroy;
    QString freshCodeBackup;

    // Callbacks.
    void dictionaryDataCallBack(const AxQueryListResult* result) override;
    // A later page failed: the list stops fetching, so "更多" asks again.
    void listQueryFailed() override;
    void refreshTableDate() override;
    void onQueryButtonClick(const QString& begin, const QString& end) override;
    bool onNetResponse(AxNetEvent& event) override;

    // Code filter bar (rosk) and credit code bar.
    void searchButtonClick();
    void freshButtonClick();
    // The whole replacement is checked: letters and digits only, beginning with a digit.
    static bool acceptsCodeEdit(const QString& replacement);

    AxTradeQueryDateWidgets* dateWidgets() const { return dateWidgets_; }
    AxTableViewThree* tableView() const { return tableView_; }
    axp::TextField* filterText() const { return filterText_; }
    axp::View* headerView() const { return headerview_; }
    QStringList headerTitles() const;
    int dateWidgetsHeight() const { return dateWidgetsHeight_; }

private:
    void send(bool onShow);
    void sendList(int system);
    void sendNewStocksQuery();
    void sendElectornicContractsQuery();
    void buildCodeBar(bool margin);
    void resizeHeader(const QStringList& titles);
    bool vbak() const;

    bool margin_;
    int fundId_;
    int subSystemNo_;
    int tradeType_ = 0;
    QString targetName_;
    bool targetSet_ = false;
    bool useTimeFrame_ = false, noUseTimeFrame_ = false, histroyDate_ = false;
    bool hasCellList_ = false;
    AxSearchParams params_;
    AxTableViewThree* tableView_ = nullptr;
    AxTradeQueryDateWidgets* dateWidgets_ = nullptr;
    axp::View* headerview_ = nullptr;
    axp::TextField* filterText_ = nullptr;
    int dateWidgetsHeight_ = 0;
    int ownPending_ = 0; // sender of the page's own request on its way

    class CodeLink : public axp::TextFieldDelegate {
    public:
        // The credit code bar gives up the keyboard once its sixth character is typed.
        bool closesAtSix = false;
        bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                     const QString& replacement) override;
        bool textFieldShouldReturn(axp::TextField* field) override;
    };
    CodeLink codeLink_;
    AxFormAnswers answers_; // its own lists, the latest of each for the account logged in
};

// The credit counter's list page (system 112).
class AxMarginSearchPage : public AxStockSearchPage, public AxMenuBarDelegate {
    Q_OBJECT
public:
    AxMarginSearchPage(const axp::Rect& frame, int fundId) : AxStockSearchPage(frame, fundId, true) {}
    // A bottom-menu item of a configured entry: "menuId" (plus 4096), "menuTitle",
    // "menuImagePath" (its highlighted image: the same name with "_highlighted").
    static std::shared_ptr<AxMenuItemInfo> createMenuItem(const QVariantMap& entry);
    // 4096 (the entry of menu id 0) opens the stock buy page, through the trade session
    // so that an account not logged in logs in first; other ids do nothing.
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
};

// A single record of the credit counter as title and value lines.
class AxMarginSearchDetailPage : public AxStockSearchDetailPage {
    Q_OBJECT
public:
    AxMarginSearchDetailPage(const axp::Rect& frame, int fundId);
};

// The credit account's fund summary: the page's own 705 request, six money lines.
class AxMarginAccountFundPage : public AxViewPage {
    Q_OBJECT
public:
    static const QStringList& fundTitles();
    explicit AxMarginAccountFundPage(const axp::Rect& frame);
    ~AxMarginAccountFundPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override { sendAccountFundRequest(); }
    void componentDidDisappear() override;
    void sendAccountFundRequest();
    bool onNetResponse(AxNetEvent& event) override;
    AxTradeSearchTable* tableView() const { return table_; }
    QString targetName;
    AxSearchParams params;

private:
    AxTradeSearchTable* table_ = nullptr;
    AxFormAnswers answers_; // the latest funds of the account logged in
};

// The credit account's bank transfers of the day, with the transfer kinds on its menu.
class AxMarginTradeTodayTransferFlowPage : public AxViewPage,
                                           public StockSearchDataResolveDelegate,
                                           public AxMenuBarDelegate {
    Q_OBJECT
public:
    explicit AxMarginTradeTodayTransferFlowPage(const axp::Rect& frame);
    ~AxMarginTradeTodayTransferFlowPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void dictionaryDataCallBack(const AxQueryListResult* result) override;
    // Bottom-menu ids are the configured id plus 4096: 1 to the stock account, 2 to the
    // bank, 4 the bank balance, 5 the money of the account.
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    AxTableViewThree* tableView() const { return table_; }
    QString targetName;

private:
    AxTableViewThree* table_ = nullptr;
};

} // namespace ax
