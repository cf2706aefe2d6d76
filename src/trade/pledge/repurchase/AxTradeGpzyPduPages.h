#pragma once
// The initial pledge of a stock-pledge repo, under a standard product ("gpzypdustandardpage",
// from the product list's standard section) or a custom one ("gpzypducustompage"): the
// product's terms, the stocks and amounts chosen on the chooser ("gpzycanpledgestockpage"),
// the fees the counter computes (one 7790 per stock), and after "确认" one 7789 per stock
// through the serial transaction, then the summary. The two pages differ in their terms
// (a product picker and the repayment date of its term; or the end date picked and the
// rate asked for it), their kind ("0", "34") and their confirmation's title.
//
// The fees and the rate belong to the product and the date they were asked for: another
// product or end date takes them off the form, closes an open confirmation and asks them
// again; "提交" confirms only the rate of the date shown (while its check is on its way,
// the confirmation opens once it answers).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/pledge/repurchase/AxGpzyCanPledgeStockPage.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxGpzyPduPage : public AxViewPage, public AxTradePacketTransactionDelegate, public AxGpzyCanPledgeStockPageDelegate {
    Q_OBJECT
public:
    static const QStringList& fundUses();

    // Rows of the form both pages show.
    axp::Label* applySumLabel() const { return applySum_; }
    axp::Label* registerFeeLabel() const { return registerFee_; }
    axp::Label* commissionLabel() const { return commission_; }
    axp::Label* predictLabel() const { return predict_; }
    axp::Label* quotaLabel() const { return quota_; }
    axp::Label* rateLabel() const { return rate_; }
    axp::Button* inputButton() const { return inputButton_; }
    axp::Button* submitButton() const { return submitButton_; }
    const QList<QVariantMap>& inputBaseDataArray() const { return inputRows_; }
    AxTradePacketTransaction* transaction() const { return transaction_.get(); }

    void inputBtnPress();
    void submitBtnPress();
    void canPledgeStockPageSubmitData(QObject* page, const QList<QVariantMap>& rows) override;

    void transactionApplyOrCoverCheck(AxTradePacketTransaction&, AxRepurchasedaimaCheck& p) override;
    void transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p) override;
    void transactionParamCheckDidFail(AxTradePacketTransaction&) override;
    void transactionInitOrCoverEntrust(AxTradePacketTransaction&, AxRepurchaseInitEntrust& p) override;
    // The run of the orders confirmed last.
    const gpzy::AxGpzyOrderRun& orderRun() const { return run_; }

    bool onNetResponse(AxNetEvent& event) override { return answers_.dispatch(event); }
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxGpzyPduPage>(sel) || AxViewPage::respondsTo(sel); }

protected:
    AxGpzyPduPage(const axp::Rect& frame, const QString& kind);
    // The rows above "申请金额合计" and below "资金用途", built by each page.
    virtual void addTermRows() = 0;
    virtual void addLowerRows() = 0;
    virtual QString productName() const = 0;
    virtual QString dateBack() const = 0;
    virtual QString checkEntrustDate() const = 0;
    virtual QString confirmationTitle() const = 0;
    // Whether what the confirmation shows belongs to the form as it is; else the page asks
    // it (when it is not on its way) and submitBtnPress runs again once it answered.
    virtual bool figuresReady() { return true; }
    // The product or the end date changed: the fees of the last ones go and, for stocks
    // chosen, are asked again.
    void termsChanged();
    void build();
    void sendQuotaQuery();
    axp::TextField* pickerField(const QString& text);
    void ordersFinished(const QString& summary, const AxMoneyOutcome& outcome, bool shown);

    QString kind_;
    QString kindCode_, kindDays_, funderNo_, papercontId_;
    QVariantMap curProductItem_;
    QPointer<axp::ScrollView> scroll_;
    std::unique_ptr<gpzy::AxGpzyForm> form_;
    QPointer<axp::Label> applySum_, registerFee_, commission_, predict_, quota_, rate_;
    QPointer<axp::TextField> fundUseField_;
    AxFormPicker<QString>* fundUse_ = nullptr;
    QPointer<axp::Button> inputButton_, submitButton_;
    QList<QVariantMap> inputRows_;
    std::unique_ptr<AxTradePacketTransaction> transaction_;
    AxFormAnswers answers_;
    gpzy::AxGpzyOrderRun run_;
};

class AxTradeGpzyPduStandardPage : public AxGpzyPduPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyPduStandardPage(const axp::Rect& frame);
    void setParamInfo(const QVariantMap& params);
    // The products known, by term (after the answer) or by name (before it).
    QStringList productKeys() const;
    AxFormPicker<QString>* productPicker() const { return product_; }
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyPduStandardPage>(sel) || AxGpzyPduPage::respondsTo(sel); }

protected:
    void addTermRows() override;
    void addLowerRows() override;
    QString productName() const override;
    QString dateBack() const override;
    QString checkEntrustDate() const override;
    QString confirmationTitle() const override { return QStringLiteral("标准产品委托确认"); }

private:
    void reloadContent();
    void productsAnswered(AxTablePacket& a);
    void setProductItems();
    QList<std::pair<QString, QVariantMap>> products_;
    QString currentKindDays_;
    bool listing_ = false; // the picker's list is replaced: no choice of the customer's
    QPointer<axp::TextField> productField_;
    AxFormPicker<QString>* product_ = nullptr;
    QPointer<axp::Label> dateBack_, initialBalance_, reportUnit_, advanceBuy_, delay_, interestPeriod_, priDelay_;
};

class AxTradeGpzyPduCustomPage : public AxGpzyPduPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyPduCustomPage(const axp::Rect& frame);
    void setParamInfo(const QVariantMap& params);
    axp::TextField* endDateField() const { return endDate_; }
    bool allowsAdvanceReturn() const { return advance_; }
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyPduCustomPage>(sel) || AxGpzyPduPage::respondsTo(sel); }

protected:
    void addTermRows() override;
    void addLowerRows() override;
    QString productName() const override;
    QString dateBack() const override;
    QString checkEntrustDate() const override;
    QString confirmationTitle() const override { return QStringLiteral("私人定制委托确认"); }
    bool figuresReady() override;

private:
    void termsAnswered(AxTablePacket& a);
    void sendRateCheck();
    void relayLastRows();
    QString exchange_, customKindDays_;
    bool advance_ = false;
    QPointer<axp::Label> name_, entryDate_, range_, initialBalance_, reportUnit_, advanceBuy_, delay_, interestPeriod_,
        advRate_, priDelay_, warning_;
    QPointer<axp::TextField> endDate_;
    int advRow_ = -1;
    bool submitWaits_ = false; // "提交" waits for the rate of the end date shown
};

} // namespace ax
