#pragma once
// The board agreements before a buy: a stock of the delisting-arrangement board ("Z") or
// the risk-warning board ("S") may be bought only from a stockholder account that signed
// the board's agreement. AxTradeDelist shows the board's notice, and when the account has
// not signed ("N") shows the agreement (an alert with the default prompt, or the overlay
// with the configured text or page) and signs it on the counter (262 delisting, 264 risk
// warning) through the request lifecycle. Only an answer the counter confirmed counts as
// signed; a refusal, a time-out, a lost link or an answer without a body shows why and
// the order does not go out. The order page is called back when the agreement is in
// place; it records "Y" and sends the order.
//
// AxTradeDelistGate is the check as the order pages run it on a confirmed buy: requirement
// "1-27", the board of the buyable answer, the setting "trade_enable_delist", the
// account's statuses, one AxTradeDelist per page. The stock order page runs it through
// its buy check; later order pages call checkBuy the same way.
#include "config/AxMessage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Delegate.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

namespace axp {
class View;
}

namespace ax {

class AxTradeDelistDelegae : public virtual axp::Observed {
public:
    virtual ~AxTradeDelistDelegae() = default;
    virtual void backEntrustRequest() = 0;
    virtual void backEntrustRequestForRisk() = 0;
};

class AxTradeDelist : public QObject, public AxMoneyObserver, public AxMessageHandleDelegate {
    Q_OBJECT
public:
    enum Sender { kDelistSender = 101, kRiskSender = 102 };
    static const QString kDefaultPrompt; // "签署协议请点击确认,不签署请点击取消"

    explicit AxTradeDelist(QObject* parent = nullptr);
    ~AxTradeDelist() override;

    AxTradeDelistDelegae* delegate() const { return delegate_.get(); }
    void setDelegate(AxTradeDelistDelegae* d) { delegate_ = d; }

    void msgBoxForDelistStockInfo(const QVariantMap& stock, axp::View* parentView);
    void msgBoxForDelistRiskTip(const QVariantMap& stock, axp::View* parentView);
    // The agreement of the board on the exchange: its setting, else the default prompt.
    static QString getMarketTypeWitType(const QString& exchangeType, bool isRisk);

    bool isRisk() const { return isRisk_; }
    QString strTip() const { return strTip_; }
    axp::View* infoView() const { return infoView_; }
    bool signing() const { return signing_; }
    void confirmPressed();
    void cancelPressed();
    void disMissView();

    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    bool handleMessage(AxMessage& message) override;

private:
    enum Tag { kNoticeTag = 1, kRefusalTag = 2, kPromptTag = 3 };
    void alertClicked(int tag, int index);
    void noticeConfirmed();
    void msgBoxForIsSupportSubscribe();
    void showAgreement();
    void generateViewWithContent(const QString& content);
    void sendSubscribe();
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& buttons);
    void signedBack();

    struct AlertRelay : axp::AlertViewDelegate {
        AxTradeDelist* owner = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            owner->alertClicked(int(alert->tag()), index);
        }
    };
    AlertRelay alertRelay_;
    axp::WeakRef<AxTradeDelistDelegae> delegate_;
    QString delistAgrStatus_, riskAgrStatus_, exchangeType_, stockAccount_, holderRights_, strTip_;
    bool isRisk_ = false;
    bool signing_ = false;
    QPointer<axp::View> parentView_;
    QPointer<axp::View> infoView_;
};

class AxTradeDelistGate {
public:
    // Runs the board check of a confirmed buy of `stock` ("stockcode", "stockname",
    // "exchangetype", "stockaccount", "stockplate", "tradedeadline", "riskinfo") on `page`;
    // `send` goes out when the order may (at once for other boards or without "1-27").
    // `holderRights` passes the account's rights (the stock order page does).
    static void checkBuy(axp::View* page, const QVariantMap& stock, std::function<void()> send, bool holderRights = true);
    // The check of `page`, once one ran (tests and the overlay's host).
    static AxTradeDelist* delistOf(axp::View* page);
};

} // namespace ax
