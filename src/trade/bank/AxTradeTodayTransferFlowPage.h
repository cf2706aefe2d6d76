#pragma once
// Today's bank transfers of the securities or option account ("bankTodayTransferFlowPage",
// the bank menu's "当日转账查询"): a strip of column titles over the query table of 501,
// asked through the business query support each time the page shows; the page stops
// hearing the answers when it leaves.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/query/AxSearchPageSupport.h"

#include <QList>

namespace axp {
class ImageView;
class Label;
} // namespace axp

namespace ax {

class AxTableViewThree;

class AxTradeTodayTransferFlowPage : public AxViewPage, public StockSearchDataResolveDelegate {
    Q_OBJECT
public:
    // "pageType" 3 (or 955): the option account's transfers, on its counter (18).
    static QObject* createAxTodayTransferFlowPage(const QVariant& param);
    AxTradeTodayTransferFlowPage(const axp::Rect& frame, int tradeType);
    ~AxTradeTodayTransferFlowPage() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxTradeTodayTransferFlowPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void dictionaryDataCallBack(const AxQueryListResult* result) override;

    int tradeType() const { return tradeType_; }
    AxTableViewThree* tableView() const { return table_; }
    // The strip's titles as shown.
    QStringList headTitles() const;
    axp::View* headerStrip() const { return header_; }

private:
    void layoutTitles(const QStringList& titles);
    int tradeType_ = 0;
    axp::View* header_ = nullptr;
    AxTableViewThree* table_ = nullptr;
};

} // namespace ax
