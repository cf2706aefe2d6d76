#pragma once
// The smaller fund order pages over the fund support:
// - AxRedeemPage ("赎回", fundRedeemPage): the client's fund holdings (7411) under the
//   form; a holding or a typed code brings the fund (7413) and its redeemable shares
//   (7411); the redemption (7403) sends a quantity above zero as the one amount rule reads it (widgets/form/AxAmountRule.h).
// - AxDividendsPage (fundDividendsPage): the dividend method of a held fund (7406).
// - AxFundWithdrawPage (fundWithdrawPage): the fund orders of the day that can still be
//   cancelled (7410) in the query table; a row's cancel sends 7404, and the list is asked
//   again after a cancel and every time the page is shown, so it never shows orders that
//   are gone.
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/fund/AxFundBasePage.h"
#include "trade/query/AxTableViewThree.h"

namespace ax {

class AxRedeemPage : public AxFundBasePage, public axp::AlertViewDelegate, public AxStockPositionDelegate {
    Q_OBJECT
public:
    static constexpr int kConfirmTag = 100;
    static QObject* createRedeemPage(const QVariant& params);
    AxRedeemPage();

    axp::TextField* sharesField() const { return sharesField_; }
    axp::TextField* redeemField() const { return redeemField_; }
    AxStockPositionView* holdView() const { return contentHoldView_; }
    // Drawn from the redemption that will be sent.
    static QString confirmationText(const AxMoneyRequest& order);

    bool inputFieldValidate() override;
    void resetInputField() override;
    void resetLabels() override;
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    void propertiesDataCallBack(const QString& value) override;
    void userSelectedRowData(const AxPositionRowData& row) override;
    void alertViewClickedButtonAtIndex(axp::AlertView*, int) override {}
    void componentDidDisappear() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

protected:
    int amountTag() const override { return kRedeemTag; }
    void displayRequests() override;

private:
    void clearShares();
    axp::TextField* sharesField_;
    QString sharesAskedFor_; // the fund whose shares were asked last
    axp::TextField* redeemField_;
    AxStockPositionView* contentHoldView_;
    double enableMoney_ = 0;
};

class AxDividendsPage : public AxFundBasePage, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kConfirmTag = 100;
    static QObject* createDividendsPage(const QVariant& params);
    AxDividendsPage();

    QString methodName() const;
    static QString methodName(const QString& flag);
    bool inputFieldValidate() override;
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    void alertViewClickedButtonAtIndex(axp::AlertView*, int) override {}
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void componentDidDisappear() override;
    void textFieldDidEndEditing(axp::TextField* f) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

protected:
    void codeEditingChanged() override;
    void displayRequests() override;
};

class AxFundWithdrawPage : public AxFundBasePage, public AxTableViewThreeDelegate {
    Q_OBJECT
public:
    static QObject* createWithdrawPage(const QVariant& params);
    AxFundWithdrawPage();

    AxTableViewThree* tableView() const { return tableView_; }
    axp::View* headerView() const { return headerview_; }
    void setFrame(const axp::Rect& frame) override;
    void sendRequest() override;
    void dictionaryDataCallBack(const AxQueryListResult& orders) override;
    void refreshTableDate() override;
    bool tableViewThreeDidSelectRowAtIndexPath(AxTableViewThree*, const axp::IndexPath&) override { return false; }

protected:
    void displayRequests() override;

private:
    void layoutHeader(const QStringList& titles);
    AxTableViewThree* tableView_;
    axp::View* headerview_;
};

} // namespace ax
