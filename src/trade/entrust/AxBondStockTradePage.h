#pragma once
// The convertible-bond page ("bondStockTrade"): type 4 converts a convertible bond into
// stock ("债转股", order property "7"), type 5 sells it back to its issuer ("转股回购",
// "8", with the available capital shown). There is no price: both orders go at "1".
// The available amount is the sellable amount of the bond (300, side "2"), asked for the
// security, its market, the stockholder account and the page's type (the typed-order
// base's security key, trade/session/AxAnswerGate): a late amount of a code typed over
// is dropped, a change clears the amount at once and withdraws an open confirmation.
#include "trade/entrust/AxSuperEnturstTypePage.h"
#include "trade/session/AxAnswerGate.h"

namespace ax {

class AxBondStockTradePage : public AxSuperEnturstTypePage {
    Q_OBJECT
public:
    static constexpr int kCapitalSender = 1012;

    static QObject* createPage(const QVariant& params);
    explicit AxBondStockTradePage(const axp::Rect& frame);

    void setType(int type) override;
    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;
    QString messageInfo() const { return messageInfo_; }
    axp::Label* capitalLabel() const { return availableCaptital_; }

protected:
    void initVariable() override;
    void initUpLeftView() override;
    void layoutItems() override;
    void sendAvailableRequest(bool shown) override;
    // The confirmation drawn from the order that will be sent (code, account, amount as sent).
    void popConfirmView() override;

private:
    void sendBankCapitalQuery();
    void responseForAvailableSell(AxNetEvent& event);
    std::unique_ptr<AxMoneyRequest> orderRequest();
    void capitalAnswered(AxTablePacket& answer);

    AxAnswerGate gate_{this};
    axp::Label* availableCaptitalHint_ = nullptr;
    axp::Label* availableCaptital_ = nullptr;
    QString messageInfo_;
};

} // namespace ax
