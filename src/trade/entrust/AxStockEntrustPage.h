#pragma once
// The stock order page ("stockentrustpage"): code, price and quantity of one limit buy
// or sell, with the bid/ask pane and the limit rows beside the form, the code drop-down
// under the code field, and the stock header over the positions list below. A chosen
// security brings its field quote (previous close, limits, hand) and its realtime book;
// the buyable (301) or sellable (300) amount follows, and the fraction buttons divide
// it in whole hands. "买入"/"卖出" shows the "交易确认" text; its "确定" sends the order
// (302) once — a second tap while it is out sends nothing — and the answer is read by
// the order rule: placed (notice with the order number, form reset, positions
// refreshed), refused (the counter's text, form kept) or unknown (form kept).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "trade/home/AxTradeMenus.h"
#include "widgets/keyboards/AxKeyTitleObject.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QVariant>
#include <functional>
#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxStockEntrustPage : public AxViewPage,
                           public AxStockEntrustTab,
                           public AxTradePaneDelegate,
                           public AxTradeSearchDelegate,
                           public AxStockPositionDelegate {
    Q_OBJECT
public:
    // Sender ids of the page's own requests.
    enum Sender { kFieldSender = 1001, kRealtimeSender = 1002, kBuyableSender = 1003, kSellableSender = 1004,
                  kEntrustSender = 1008 };
    static constexpr int kConfirmTag = 2000;
    static constexpr int kNoticeTag = 2001;

    // The factory's creation: "EntrustDirection" gives the type (0 buy, 1 sell, 2 market buy, 3 market sell), an
    // "basicInfo" security the code.
    static QObject* createPage(const QVariant& params);
    explicit AxStockEntrustPage(const axp::Rect& frame, int type = 0);
    ~AxStockEntrustPage() override;

    int type() const { return type_; }
    void setType(int type);
    bool isBuy() const { return type_ == 0 || type_ == 2; }
    // Types 2 and 3: the price field holds a market-order kind of the security's market.
    bool isMarket() const { return type_ == 2 || type_ == 3; }
    const QList<AxKeyTitleObject>& marketKinds() const { return optionArray_; }
    // The kind picker's choice: the order property and the field's title.
    void chooseMarketKind(int index);
    // The "选择交易类型" sheet over the kinds; Done chooses the picked row.
    void showMarketKindPicker();
    AxPickerViewSheet* marketKindSheet() const { return kindSheet_; }
    // What the order carries: the chosen kind's key (else "0") and, for market orders, price "1".
    QString entrustProp() const;
    QString entrustPrice() const;
    // Makes the security current and asks its quotes (and then its amount).
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    // Fills from another page: the code is searched and the matching result chosen.
    void setCodeAndExchangeType(const QString& code, const QString& exchangeType);
    // Clears the security and the form (the code too when asked).
    void reset(bool clearCode);
    // As a tab of the stock trade home: cleared, then handed the security of a switch.
    void reset() override { reset(true); }
    void setCode(const QString& code, const QString& exchangeType) override
    {
        setCodeAndExchangeType(code, exchangeType);
    }
    void confirmButtonPressed();
    // A check that a later business (the board agreements) runs on a confirmed buy before it
    // goes out: it gets the page, the security as the buyable answer described it and the
    // sending step, and calls that step only when the order may go. Without one the order
    // goes at once.
    using BuyCheck = std::function<void(AxStockEntrustPage& page, const QVariantMap& stock, std::function<void()> send)>;
    static void setBuyCheck(BuyCheck check);
    // "stockcode", "stockname", "exchangetype", "stockaccount", "stockplate", "tradedeadline", "riskinfo".
    QVariantMap buyCheckStock() const;
    void volumeCtrlPressed(int fraction);
    void changePriceBtnClick(int direction);

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Label* accountLabel() const { return accountLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxTradePaneView* infoPane() const { return infoPane_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxStockPositionView* positionView() const { return positionView_; }
    AxTradeStockInfoView* statusView() const { return statusView_; }
    double availableVolume() const { return availableVolume_; }
    QString messageInfo() const { return messageInfo_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxStockEntrustPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    void userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row) override;
    // The confirmation's buttons (its own alert delegate calls it).
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);

private:
    void codeChanged();
    void sendQuoteRequests();
    void sendAvailableRequest();
    void sendEntrustRequest();
    void responseForField(AxNetEvent& event);
    void loadMarketKinds();
    void responseForRealtime(AxNetEvent& event);
    void responseForAvailable(AxNetEvent& event);
    void responseForEntrust(AxNetEvent& event);
    QString stockAccount() const;
    QString accountKey() const;
    static QColor limitColour(bool rise);
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& others = {});

    struct AlertRelay : axp::AlertViewDelegate {
        AxStockEntrustPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page->alertViewClickedButtonAtIndex(alert, index);
        }
    };
    AlertRelay alertRelay_;
    struct SheetRelay : AxPickerViewSheetDelegate {
        AxStockEntrustPage* page = nullptr;
        void OnMultiSheetDidDone(axp::View* contentView) override { page->marketKindPicked(contentView); }
    };
    SheetRelay sheetRelay_;
    QPointer<AxPickerViewSheet> kindSheet_;
    void marketKindPicked(axp::View* contentView);
    int type_ = 0;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    QString exchangeType_;
    QString pendingCode_; // a code handed over by another page, chosen when its search answers
    bool autoFillPrice_ = true;
    bool entrustPending_ = false;
    QList<AxKeyTitleObject> optionArray_;
    int optionIndex_ = 0;
    QString entrustProp_;
    double availableVolume_ = 0;
    std::int64_t upLimitPrice_ = 0, downLimitPrice_ = 0;
    QString messageInfo_;
    QVariantMap boardInfo_; // board, last trading day and warning of the buyable answer
    axp::Label* accountLabel_;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::TextField* priceField_;
    axp::TextField* volumeField_;
    axp::Label* availableLabel_;
    QList<axp::Button*> fractionButtons_;
    axp::Button* confirmButton_;
    AxTradePaneView* infoPane_;
    AxTradeInfoView* upLimitView_;
    AxTradeInfoView* downLimitView_;
    AxTradeSearchView* searchView_;
    AxTradeStockInfoView* statusView_;
    AxStockPositionView* positionView_;
};

} // namespace ax
