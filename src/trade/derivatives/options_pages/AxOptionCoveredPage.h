#pragma once
// The covered transfer page ("optioncovered", "备兑划转"): locks underlying securities
// for covered calls or unlocks them. The customer chooses the direction, types a code
// and an amount; the page shows the security's name and the most that can be moved
// (9130) and sends the transfer (9131) with the client's ordinary and option fund
// accounts through the one request lifecycle (confirmed from the transfer that is sent,
// once). The exchange and account are those of the code typed last: until its search
// has answered, no transfer goes. The form itself is the option form page's.
#include "trade/derivatives/options_pages/AxOptionFormPage.h"

namespace ax {

class AxOptionCoveredPage : public AxOptionFormPage {
    Q_OBJECT
public:
    enum Sender { kCodeSender = 1001, kAmountSender = 1002 };

    static QObject* createPage(const QVariant& params);
    explicit AxOptionCoveredPage(const axp::Rect& frame);

    // Row 0 "备兑证券锁定" (entrust_bs "1"), row 1 "备兑证券解锁" ("2").
    static QStringList typeTitles();
    QString entrustBs() const { return choiceRow_ == 1 ? QStringLiteral("2") : QStringLiteral("1"); }
    void chooseType(int row);
    QString check() const override;
    // The transfer as it would be sent now (null when the checks fail).
    std::unique_ptr<AxMoneyRequest> transferRequest() const;
    void resetButtonPressed();

    const QString& exchangeType() const { return exchangeType_; }
    axp::TextField* typeField() const { return choiceField_; }
    axp::Label* nameView() const { return stockNameView_; }
    axp::Label* maxView() const { return avaiBuyAmountView_; }

    bool onNetResponse(AxNetEvent& event) override;

private:
    void codeChanged() override;
    void choose(int row) override { chooseType(row); }
    std::unique_ptr<AxMoneyRequest> formRequest() const override { return transferRequest(); }
    QString confirmationText(AxMoneyRequest& transfer) const override;
    void outcomeArrived(const AxMoneyOutcome& outcome) override;
    void clearTextField();
    void requestMaximum();
    // The columns both requests carry: fund accounts, account (and seat), code, direction.
    template <class P>
    void fillCommon(P& p) const;

    QString exchangeType_;
    axp::Label* stockNameView_;
    axp::Label* avaiBuyAmountView_;
};

} // namespace ax
