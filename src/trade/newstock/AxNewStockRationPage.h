#pragma once
// The new-stock subscription order page ("newStockRation", title "委托买入"): the form
// (stockholder account, code, issue price, buyable amount, subscription quota, amount)
// over today's new stocks (107, titled, in the positions list). A stock, tapped in the
// list or found by the code drop-down, brings its issue price (107), its quota (28525)
// and then the amount that can be bought at that price (301); the quota is the row of the
// stock's exchange and stockholder account, asked again once the exchange is known. The
// answers go through an answer gate: a stock, account or reset starts a new cycle, so a
// late answer of the previous stock never fills the next. "买入" checks the amount,
// builds the buy order (302) at the issue price and confirms it through the request
// lifecycle ("交易确认", drawn from the order); a stock of the delisting or risk-warning
// board ("Z"/"S", requirement "1-27") goes through the board's notice and agreement first
// and is ordered only after a confirmed signing. The outcome is placed (the order number,
// the form cleared), refused (the counter's text) or unknown (the lifecycle's words, the
// day's orders asked again).
//
// The lot is the issue data's subscription unit (buy_unit): a subscription code is not a
// listed security, so the quote server knows no lot for it. Amounts are whole numbers of
// lots, at least one lot and not above the buyable amount; other amounts are refused
// before anything is sent, since the counter would refuse them anyway.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxStockAccountModel;

class AxNewStockRationPage : public AxViewPage,
                             public AxMoneyObserver,
                             public AxTradeSearchDelegate,
                             public AxStockPositionDelegate {
    Q_OBJECT
public:
    enum Sender { kBuyableSender = 1004, kIssuePriceSender = 1012, kRationSender = 28525 };
    static constexpr int kConfirmTag = 2000;
    static constexpr int kResultTag = 2001;

    // createNewStockRationPage: the menu's creation; "subSystemID" addresses the list.
    static QObject* createNewStockRationPage(const QVariant& params);
    explicit AxNewStockRationPage(const axp::Rect& frame);
    ~AxNewStockRationPage() override;

    void setSubSystemID(int id) { positionView_->setSubSystemID(id); }
    // A chosen stock: code, name and exchange type; asks issue price and quota.
    void chooseStock(const QString& code, const QString& name, const QString& exchangeType);
    void confirmButtonPressed();
    void reset();

    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Label* rationLabel() const { return rationLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    axp::Button* clearButton() const { return clearButton_; }
    AxStockPositionView* positionView() const { return positionView_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    QString exchangeType() const { return exchangeType_; }
    long long hand() const { return hand_; }
    long long availableVolume() const { return availableVolume_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNewStockRationPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The security descriptor the board check reads.
    QVariantMap boardStock() const;

    // The list's touched row and the code drop-down.
    void userSelectedCode(const QString& code) override;
    void userSelectedRowData(const AxPositionRowData& row) override;
    void userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    // The page's alerts (through their relay).
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);
    void accountPicked(axp::View* contentView);

    // The "选择股东账户" sheet over every stockholder account.
    void showAccountPicker();
    AxPickerViewSheet* accountSheet() const { return accountSheet_; }

private:
    void codeChanged();
    void chooseDefaultAccount();
    void selectAccount(AxStockAccountModel* account);
    void sendIssuePriceRequest();
    void sendRationRequest();
    void sendAvailableRequest();
    void responseForIssuePrice(AxNetEvent& event);
    void responseForRation(AxNetEvent& event);
    void responseForAvailable(AxNetEvent& event);
    void clearForm();
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& others = {});

    QString code_, name_, exchangeType_;
    QString stockAccount_, accountKey_;
    long long hand_ = 0;
    long long availableVolume_ = 0;
    QString stockPlate_, tradeDeadLine_, warningInfo_;
    AxAnswerGate gate_;
    axp::TextField* accountField_;
    axp::TextField* codeField_;
    axp::TextField* priceField_;
    axp::TextField* volumeField_;
    axp::Label* availableLabel_;
    axp::Label* rationLabel_;
    axp::Button* confirmButton_;
    axp::Button* clearButton_;
    AxTradeSearchView* searchView_;
    AxStockPositionView* positionView_;
    QPointer<AxPickerViewSheet> accountSheet_;
    struct SheetRelay : AxPickerViewSheetDelegate {
        AxNewStockRationPage* page = nullptr;
        void OnMultiSheetDidDone(axp::View* contentView) override { page->accountPicked(contentView); }
    };
    SheetRelay sheetRelay_;
    struct AlertRelay : axp::AlertViewDelegate {
        AxNewStockRationPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page->alertViewClickedButtonAtIndex(alert, index);
        }
    };
    AlertRelay alertRelay_;
};

} // namespace ax
