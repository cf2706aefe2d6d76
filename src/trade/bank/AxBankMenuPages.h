#pragma once
// The bank menus of the securities and option accounts: the bank transfer menu "1-21-6"
// ("tradeBankTransferListPage"; the "option" functions for a stock option account, whose
// bank requests go to the option counter 18), which loads the account's depository banks
// (452) into the session as it is made; and the multi-bank menu "1-21-7"
// ("multiBankMgrPage"), which loads the multi-bank fund accounts (9601). Either answer is
// stored for the account that asked, whichever page shows by then.
#include "network/AxNetworkListener.h"
#include "trade/bank/AxBankAccountList.h"
#include "trade/home/AxTradeFunctionListPage.h"


namespace ax {

class AxTradeBankTransferListPage : public AxTradeFunctionListPage {
public:
    static QObject* createAxTradeBankTransferListPage(const QVariant& param);
    AxTradeBankTransferListPage(const axp::Rect& frame, int tradeType);
    ~AxTradeBankTransferListPage() override;
    QString targetName() const { return QStringLiteral("tradeBankTransferListPage"); }
    int tradeType() const { return tradeType_; }
    bool onNetResponse(AxNetEvent& event) override;

private:
    void submit();
    int tradeType_ = 0;
    AxBankListAsk asked_;
};

class AxMultiBankMgrPage : public AxTradeFunctionListPage {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxMultiBankMgrPage(const axp::Rect& frame);
    ~AxMultiBankMgrPage() override;
    QString targetName() const { return QStringLiteral("multiBankMgrPage"); }
    bool onNetResponse(AxNetEvent& event) override;

private:
    void requestBankInfo();
    AxBankListAsk asked_;
};

} // namespace ax
