#pragma once
// The one-record answers of the Hong Kong connect business as title and value lines
// (AxStockSearchDetailPage): the connect assets, the trading limit and the exchange
// rates. The page asks the query support service with a detail query each time it is
// shown, and stops listening when it goes.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/query/AxSearchPageSupport.h"

namespace ax {

class AxTradeSearchTable;

class AxStockSearchDetailPage : public AxViewPage, public StockSearchDataResolveDelegate {
    Q_OBJECT
public:
    static QObject* createHuGangTongAssetsQueryPage(const QVariant& param);
    static QObject* createHuGangTongLimitQueryPage(const QVariant& param);
    static QObject* createHuGangTongForeignExchageRateQueryPage(const QVariant& param);
    AxStockSearchDetailPage(const axp::Rect& frame, int fundId);
    ~AxStockSearchDetailPage() override;

    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void setSendParams(const QString& key, const QString& value) { params_.insert(key, value); }
    void tableDetailCallBack(const QStringList& titles, const QStringList& values) override;

    QString targetName;
    // The counter asked (the credit pages ask 112).
    int subSysNo = 103;
    int fundId() const { return fundId_; }
    AxTradeSearchTable* tableView() const { return table_; }

private:
    AxTradeSearchTable* table_ = nullptr;
    int fundId_;
    AxSearchParams params_;
};

} // namespace ax
