#pragma once
// The bank transfer of the credit account ("marginTradeBankTransferPage"): the one bank
// transfer form (trade/bank/AxBankTransferForm.h) on the credit counter (112): transfer in
// (500 with transfer_direction "1"), transfer out ("2") or the bank balance (502, then the
// flow 501 of its serial). The banks come from the session's bank lists (452, filled by
// the credit account's bank-transfer list or by this page, "MarginGetPassword").
#include "trade/bank/AxBankTransferForm.h"

namespace ax {

class AxMarginTradeBankTransferPage : public AxBankTransferForm {
    Q_OBJECT
public:
    static QObject* createAxMarginTradeBankTransferPage(const QVariant& params);
    AxMarginTradeBankTransferPage(const axp::Rect& frame, int kind);
    QString targetName() const { return QStringLiteral("marginTradeBankTransferPage"); }

protected:
    std::shared_ptr<AxTablePacket> bankListRequest() const override;
    std::shared_ptr<AxTablePacket> transferRequest(const Values& v, const QString& direction,
                                                   const QString& amount) const override;
    std::shared_ptr<AxTablePacket> balanceRequest(const Values& v) const override;
    std::shared_ptr<AxTablePacket> flowRequest(const QString& serial) const override;
    std::optional<QString> takeBankList(const AxNetEvent& event, const QString& account) override;

private:
    template <class P>
    std::shared_ptr<P> bankRequest(const Values& v) const;
};

} // namespace ax
