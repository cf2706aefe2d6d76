#pragma once
// The holdings tab ("tradeholdingpage", title "持仓"): the asset summary of one currency
// at a time over the account's positions. Each show refreshes two independent branches:
// the capital of the shown currency (405) fills the summary's cells, and the positions
// answer of the list (403) starts one reference profit-and-loss cycle, which joins the
// day's deals (402, through the query operation) with the previous closes of the held
// codes (104/200 for their security types, then one quote field request of field 2):
//     profit and loss = SALES − BUYS + MV − PREV
// computed once both branches of the cycle have reported, in whatever order. A holding
// is one stock on one market (the same code on two markets is two holdings), joined to
// its deals and its previous close by code and market. A cycle starts with both branches
// unreported, an answer asked for an earlier refresh or cycle is dropped, and a branch
// that fails shows "--" rather than joining an older answer. A holding held yesterday
// whose previous close is unknown has no figure of the day: the total leaves it out and
// says it is partial ("--" when no holding has one). Amounts keep two decimals; above
// 10000 (either sign) they are written in 万, above 100000000 in 亿.
//
// While shown the page follows the quote push of the held stocks: the rows' price,
// market value and floating profit, the summary's market value, total assets and
// floating profit and the day's figure move with every pushed price.
//
// A position row's "买入"/"卖出" posts AxTradeNotificationForSwitchToStockEntrust, which
// the trade home answers by opening its order tab on that stock, while the holdings'
// account is the current one; otherwise the trade router opens the order for an account
// of the holdings' trade type.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/ScrollView.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "trade/entrust/AxInfoBlockWidget.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/session/AxAnswerGate.h"

#include <QColor>
#include <QMap>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace axp {
class Button;
}

namespace ax {

class AxPageControl;

class AxTradeHoldingPage : public AxViewPage,
                           public AxStockPositionDelegate,
                           public AxInfoBlockWidgetDelegate,
                           public AxTradeQueryOperationDelegate,
                           public AxAutoPushDelegate,
                           public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    enum Sender { kTypesSender = 200, kCapitalSender = 405, kPreCloseSender = 5135 };
    // Join bits of one profit-and-loss cycle.
    static constexpr int kDealsReported = 1, kPricesReported = 2;

    static QObject* createPage(const QVariant& params);
    explicit AxTradeHoldingPage(const axp::Rect& frame);
    ~AxTradeHoldingPage() override;

    void changeIntoMargin();
    bool isForMargin() const { return isForMargin_; }
    // One refresh of the shown currency: capital, positions and a new cycle.
    void sendRequest() override;
    int currentMoneyType() const { return currentMoneyType_; }

    // Asset and profit-and-loss figures: two decimals, 万 from 10000 and 亿 from
    // 100000000 on either side of zero.
    static QString convertStringForWithNum(double x);
    static QColor readColorForYyWithNum(double x);
    // The day's figure of a total that leaves out holdings without a previous close.
    static QString partialText(const QString& figure) { return figure + QStringLiteral("(部分)"); }

    AxInfoBlockWidgetEx* summary() const { return widgetEx_; }
    AxStockPositionView* positionView() const { return positionView_; }
    axp::ScrollView* pager() const { return scrollView_; }
    axp::Button* transferButton() const { return transBtn_; }
    const QList<std::shared_ptr<AxInfoBlockData>>& blocks() const { return dataInfoArray_; }
    std::optional<QString> totalAsssetBalance() const { return totalAsssetBalance_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxTradeHoldingPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    void getReturnPacket(AxTablePacket& answer) override;
    void positionQueryDidFail() override;
    // The wait view over the page while the capital or the positions of a refresh have not
    // answered: a slow counter shows a wait, never a blank that looks like an empty account.
    bool isWaiting() const { return waitingCapital_ || waitingPositions_; }
    axp::View* waitView() const { return waitBox_; }
    void userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row) override;
    void userSelectedRowData(const AxPositionRowData& row) override;
    void expandInfoBtn(axp::Button* button) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation& op) override;
    std::optional<bool> tradeQueryOperationCanDisplayNotify(AxTradeQueryOperation&) override { return false; }
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* view, bool decelerate) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* view) override;
    // The held stocks whose prices the page follows.
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    // The pager settled: another page shows another currency.
    virtual void dealWithScollEndAciton();
    AxPageControl* pageControl() const { return pageControl_; }

private:
    struct Holding {
        QString currentAmount, marketValue;
        long long sellAmount = 0, buyAmount = 0;
        double sales = 0, buys = 0;
        std::optional<AxCodeInfo> codeInfo;
        std::optional<double> preClosePrice;
    };
    // A holding's key: its code and its market (exchange type).
    using HoldingKey = std::pair<QString, QString>;
    Holding* holdingOf(const QString& code, const QString& exchangeType);

    void loadBaseInfo();
    void createSummary();
    void deleteSubView();
    void bankCapitalQuery(const QString& moneyType);
    void responseBankCapitalQuery(AxNetEvent& event);
    void doMoneyTypeData(const QString& moneyType);
    void createWidgetWithIndex(int index);
    void nobackResponse();
    bool addTransBtn();
    void transBtnClick();
    void getTypesWithStocks();
    void responseForTypes(AxNetEvent& event);
    void getStockCodePreClosePrice();
    void responseForStockCodePreClosePrice(AxNetEvent& event);
    void branchReported(int bit);
    void branchFailed();
    void calProfitLoss();
    void showTopValue(const std::optional<double>& value, bool partial = false);
    // The figures the rows add up to after a pushed price: market values, floating profit.
    void followRows();
    void showFloating(double floating);

    axp::ScrollView* totalScrollView_;
    axp::ScrollView* scrollView_;
    AxPageControl* pageControl_;
    AxInfoBlockWidgetEx* widgetEx_ = nullptr;
    AxStockPositionView* positionView_;
    axp::Button* transBtn_ = nullptr;
    QList<std::shared_ptr<AxInfoBlockData>> dataInfoArray_;
    std::optional<QString> totalAsssetBalance_;
    int currentMoneyType_ = 0;
    bool isForMargin_ = false;
    int flag_ = 0;
    bool cycleFailed_ = false;
    // The cycle computed its figure: pushed prices compute it again.
    bool cycleComputed_ = false;
    std::unique_ptr<AxTradeQueryOperation> tradeQueryOp_;
    std::map<HoldingKey, Holding> curPositionData_;
    // The capital answer counts for the refresh that asked it, the code and price answers
    // for the cycle that asked them.
    AxAnswerGate refreshGate_, cycleGate_;
    void showWait();
    bool waitingCapital_ = false, waitingPositions_ = false;
    axp::View* waitBox_ = nullptr;
    std::uint64_t refreshRound_ = 0, cycleRound_ = 0;
    // The capital's market value and total assets, and what the rows added up to when the
    // positions answered: a pushed price moves the summary by the rows' change.
    std::optional<double> capitalMarket_, capitalAsset_;
    double rowsMarketAtAnswer_ = 0;
};

} // namespace ax
