#pragma once
// The bank transfer of the securities and option accounts ("tradeBankTransferPage"): the
// one bank transfer form on the securities counter (103), or on the option counter (18)
// for a stock option account (trade type 3): bank to securities ("transToStock"),
// securities to bank ("transToBank") or the bank balance ("transTobalance"). The banks
// are the session's depository bank lists (452), loaded by the bank menu or by this page
// and announced with "stockGetPassword".
//
// The multi-bank form ("multibankbank2stock", "multibankstock2bank",
// "multibankbalancepage") is the same form over the session's multi-bank list (9601),
// each bank with the fund account tied to it.
#include "trade/bank/AxBankTransferForm.h"

namespace ax {

class AxTradeBankTransferPage : public AxBankTransferForm {
    Q_OBJECT
public:
    static QObject* createAxTradeBankTransferPage(const QVariant& params);
    AxTradeBankTransferPage(const axp::Rect& frame, int kind, int tradeType);
    QString targetName() const { return QStringLiteral("tradeBankTransferPage"); }
    int tradeType() const { return tradeType_; }
    void setFromTradeHomePage(const QString& from);
    // The counter of the account: 18 for a stock option account, else 103.
    int systemNo() const { return tradeType_ == 3 ? 18 : 103; }

protected:
    std::shared_ptr<AxTablePacket> bankListRequest() const override;
    std::shared_ptr<AxTablePacket> transferRequest(const Values& v, const QString& direction,
                                                   const QString& amount) const override;
    std::shared_ptr<AxTablePacket> balanceRequest(const Values& v) const override;
    std::shared_ptr<AxTablePacket> flowRequest(const QString& serial) const override;

private:
    template <class P>
    std::shared_ptr<P> stamped() const;
    int tradeType_ = 0;
};

class AxMultiBankToStockPage : public AxBankTransferForm {
    Q_OBJECT
public:
    static QObject* createBankToStockPage(const QVariant& params);
    AxMultiBankToStockPage(const axp::Rect& frame, int kind);
    QString targetName() const { return QStringLiteral("multiBankToStockPage"); }
    // "美元" "1", "港币" "2", anything else "0".
    static QString formatMoneyType(const QString& name);

protected:
    QList<Bank> banks() const override;
    bool bankListReady() const override;
    std::shared_ptr<AxTablePacket> bankListRequest() const override;
    std::optional<QString> takeBankList(const AxNetEvent& event, const QString& account) override;
    std::shared_ptr<AxTablePacket> transferRequest(const Values& v, const QString& direction,
                                                   const QString& amount) const override;
    std::shared_ptr<AxTablePacket> balanceRequest(const Values& v) const override;
    std::shared_ptr<AxTablePacket> flowRequest(const QString& serial) const override;
};

} // namespace ax
