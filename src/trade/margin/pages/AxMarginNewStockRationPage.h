#pragma once
// The new-stock order page of the credit account ("marginNewStockRation"): the stock
// order form in margin mode, its price the issue price the credit counter's issue data
// (107 on 112) gives, read-only, and a row "配售额度" with the account's subscription
// quota (28525). A sell asks the holdings per seat (403 on 112) and is split over the
// seats that hold the stock into orders (302) sent one after the other, each in whole
// shares; buys of a delisting or risk-warning board pass the agreement gates first.
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/session/AxAnswerGate.h"

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class AxMarginNewStockRationPage : public AxStockEntrustPage {
    Q_OBJECT
public:
    enum Sender { kIssuePriceSender = 1012, kRationSender = 28525 };

    // The menu's creation: a buy page; "subSystemID" addresses the list below.
    static QObject* createNewStockRationPage(const QVariant& params);
    // "EntrustDirection" 0 buy, 1 sell, 2 market buy, 3 market sell (others: buy), with
    // the caller's "basicInfo", "EntrustPrice"/"PriceString" and "EntrustVolume".
    static QObject* createPage(const QVariant& params);
    AxMarginNewStockRationPage(const axp::Rect& frame, int type);

    void setType(int type) override;
    axp::Label* rationLabel() const { return rationLabel_; }
    axp::Button* resetButton() const { return resetButton_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginNewStockRationPage>(sel) || AxStockEntrustPage::respondsTo(sel);
    }
    bool onNetResponse(AxNetEvent& event) override;
    // A single match of a full code is taken as it comes (two matches wait for a choice).
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    // A row of the issue list is the stock itself: a subscription code the code search
    // may not know is taken with the row's name and market.
    void userSelectedRowData(const AxPositionRowData& row) override;

protected:
    QString splitAmountText(double amount) const override;
    // "可能无法买入该股票", "无法卖出该股票".
    QString amountRefusalText(bool buy) const override;

private:
    void sendIssuePriceRequest();
    void sendRationRequest();
    void responseForIssuePrice(AxNetEvent& event);
    void responseForRation(AxNetEvent& event);
    void shapeForm();

    axp::Label* rationLabel_ = nullptr;
    axp::Button* resetButton_ = nullptr;
    QString askedCode_; // the stock whose issue price and quota were asked last
    // The issue price and the quota count only for the stock they were asked for.
    AxAnswerGate issueGate_;
};

} // namespace ax
