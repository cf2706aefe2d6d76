#pragma once
// The block-trade page ("dzjyEntrustPage"): large negotiated trades on the exchanges,
// placed through the stock order functions (sellable 300, buyable 301, order 302). The
// menu item that opens it ("1-21-53-1" to "1-21-53-6") sets its direction and the tab
// first shown; three tabs hold one form each, one per block-trade kind: confirm ("a"),
// fixed price ("b") and intent ("c"). A form's mode is tab × 2 + direction (0 buy, 1
// sell); the modes differ by data (AxDzjyMode): the order property, the amount asked, the
// rows shown (funds and contact rows, or the counterparty's seat and agreement number),
// the proposed price and the confirm button's colour.
//
// Every answer is judged by the one rule; a failed amount or funds request shows the
// counter's words (a silent failure would leave the customer with stale figures). The
// order goes through the one request lifecycle.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/ScrollView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxFormView;
class AxStockAccountModel;
class AxStockBasicInfo;
template <class T>
class AxFormPicker;

// One mode of a block-trade form.
struct AxDzjyMode {
    const char* tabTitle;
    const char* entrustProp;
    bool sell;
    bool contactRows; // "联系人", "联系电话" and "可用资金"; else "对方席位", "约定号"
    static const AxDzjyMode* of(int mode); // null outside 0 to 5
};

// The block-trade price step: 0.001 (three decimals) for the code types 4354 and 4610
// and for funds, else 0.01.
double axDzjyPriceStep(std::int32_t codeType, bool isFund);

class AxDzjyEntrustView : public axp::ScrollView,
                          public AxNetworkListener,
                          public AxTradeSearchDelegate,
                          public AxStockAccountListener,
                          public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kFieldSender = 1000, kBuyableSender = 1001, kSellableSender = 1002, kFundsSender = 1003 };
    AxDzjyEntrustView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxDzjyEntrustView() override;

    void setPageEntrustProp(int mode);
    int pageEntrustProp() const { return mode_; }
    void pageWillShow();
    void pageWillDisappear();

    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* fundsLabel() const { return fundsLabel_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxFormView* rows() const { return rows_; }
    const std::shared_ptr<AxStockBasicInfo>& security() const { return security_; }
    void stepPrice(int direction);
    void stepAmount(int direction);
    void confirmButtonPressed();

    bool onNetResponse(AxNetEvent& event) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void onStockAccountReceived() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void build();
    void codeChanged();
    void take(const AxSearchCodeInfo& info);
    // The quote fields of the security taken (limits, prices, hand).
    void askFields();
    void resetSecurity();
    void takeAccounts();
    void askAmount();
    void askFunds();
    void fieldAnswer(AxNetEvent& event);
    void colourPrice();
    void colourAmount();
    const AxStockAccountModel* chosenAccount() const;

    int mode_ = 6;
    QString exchangeType_;
    std::shared_ptr<AxStockBasicInfo> security_;
    int priceUnit_ = 1000;
    double upLimit_ = 0, downLimit_ = 0;
    double available_ = 0;
    bool autoFillPrice_ = true;
    AxAnswerGate gate_{this};
    AxFormView* rows_ = nullptr;
    axp::TextField* accountField_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::Label* nameLabel_ = nullptr;
    axp::TextField* priceField_ = nullptr;
    axp::Label* fundsLabel_ = nullptr;
    axp::Label* availableLabel_ = nullptr;
    axp::TextField* amountField_ = nullptr;
    axp::TextField* extraFields_[2] = {nullptr, nullptr};
    axp::Button* confirmButton_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
};

class AxDzjyEntrustPage : public AxViewPage, public AxSimpleSegmentDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxDzjyEntrustPage(const axp::Rect& frame);
    void configPageWithParam(const QVariantMap& params);
    bool isSell() const { return sell_; }
    int currentTab() const { return tab_; }
    void showTab(int tab);
    AxDzjyEntrustView* currentForm() const;
    AxSimpleSegmentView* tabs() const { return tabs_; }

    bool respondsTo(AxSel sel) const override { return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || AxViewPage::respondsTo(sel); }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;

private:
    bool sell_ = false;
    int tab_ = 0;
    AxSimpleSegmentView* tabs_ = nullptr;
    QPointer<AxDzjyEntrustView> forms_[3];
};

} // namespace ax
