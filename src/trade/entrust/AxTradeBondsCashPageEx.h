#pragma once
// The bond repo order page ("tradeBondsCashPage"): the stock order page for the two
// repo sides, type 4 financing ("可融", "买入") and type 5 reverse repo ("可逆",
// "卖出"). Every request carries the repo order property "4" and the security's own
// exchange; the price field holds the rate as typed. The available amount is asked
// by the setting "bond_repo_circuit": 1 asks 301 (financing) or 300 (reverse repo),
// anything else 409 (financing) or 301 (reverse repo). The form asks for a repo code and
// an annual rate, and shows the repo's term under its name.
#include "trade/entrust/AxStockEntrustPage.h"

namespace ax {

class AxTradeBondsCashPageEx : public AxStockEntrustPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeBondsCashPageEx(const axp::Rect& frame);

    void setType(int type) override;
    void confirmButtonPressed() override;
    // The repo's term in days, from its name ("GC001") or a Shanghai repo code (204001);
    // 0 when unknown.
    static int termDays(const AxStockBasicInfo& repo);

protected:
    void sendAvailableRequest(bool report = true) override;
    std::vector<std::unique_ptr<AxMoneyRequest>> buildOrders() override;
    QString confirmationText(const AxMoneyRequest& first, const QString& totalAmount) override;
    QString nameText(const AxStockBasicInfo& security) const override;

private:
    // The stock account the account field names (for a key with more than one "-",
    // the session's account of the security's exchange).
    QString repoStockAccount() const;
    QString repoExchangeType() const;
};

} // namespace ax
