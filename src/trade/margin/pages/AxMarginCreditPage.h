#pragma once
// The credit order pages on the margin order form: the financing buy ("mgfinacncing",
// type 6: amount 702, order 704 with entrust_type "6") and the short sell
// ("mgmarginsell", type 7: amount 703, order 704 with entrust_type "7", limit orders
// only); and the collateral order of the margin home's buy and sell tabs
// ("marginentrust": amounts 301/300 and the ordinary order 302 of the credit account).
#include "trade/margin/pages/AxMarginOrderForm.h"

namespace ax {

class AxMarginCreditPage : public AxMarginOrderForm {
    Q_OBJECT
public:
    static QObject* createFinancingPage(const QVariant& params);
    static QObject* createMarginSellPage(const QVariant& params);
    // "EntrustDirection" below 1: financing buy; else short sell.
    static QObject* createPage(const QVariant& params);
    static QObject* createTestPage(const QVariant& params);

    AxMarginCreditPage(const axp::Rect& frame, int type);
    int type() const { return type_; }
    // entrust_type of the order: "6" financing, "7" securities lending, "0" plain.
    QString entrustType() const;

protected:
    std::shared_ptr<AxTablePacket> amountRequest() override;
    std::shared_ptr<AxTablePacket> entrustRequest() override;
    // A short sale sells borrowed shares: whole lots only.
    bool sellsOddLots() const override { return type_ != 7 && !isBuy(); }

private:
    int type_ = 0;
};

class AxMarginCollateralEntrustPage : public AxMarginOrderForm {
    Q_OBJECT
public:
    // "EntrustDirection": "0" buy, "1" sell, "2" market buy, "3" market sell (the first
    // market type of the security's market chosen).
    static QObject* createPage(const QVariant& params);
    AxMarginCollateralEntrustPage(const axp::Rect& frame, int direction);

protected:
    QList<AxKeyTitleObject> optionsFor(int market) const override;
    std::shared_ptr<AxTablePacket> amountRequest() override;
    std::shared_ptr<AxTablePacket> entrustRequest() override;
};

} // namespace ax
