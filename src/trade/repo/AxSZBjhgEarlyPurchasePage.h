#pragma once
// The Shenzhen quoted repo early buy-back page ("bjhgEarlyPurchasePage", "提前购回"): a
// contract row of the contracts list, the amount it can still buy back (the generic query
// 7721 of that contract), the amount the customer takes back (at most that amount, above
// zero) and the early buy-back 7704 of that amount, through the one request lifecycle.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxTypingRule.h"

#include <QVariantMap>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxSZBjhgEarlyPurchasePage : public AxViewPage,
                                  public AxMoneyObserver,
                                  public AxTradeQueryOperationDelegate,
                                  public axp::TextFieldDelegate {
    Q_OBJECT
public:
    static QObject* createSZBjhgEarlyPurchasePage(const QVariant& params);
    explicit AxSZBjhgEarlyPurchasePage(const QVariantMap& params);
    ~AxSZBjhgEarlyPurchasePage() override;

    void setParams(const QVariantMap& params);
    const QVariantMap& params() const { return params_; }
    // The amount that can be bought back, as last read.
    const QString& allPurchaseValue() const { return allPurchaseValue_; }
    axp::TextField* amountField() const { return amount_; }
    void allPurchase();
    void confirmPressed();
    // The first failing check's message, or nothing.
    std::optional<QString> checkInput() const;

    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxSZBjhgEarlyPurchasePage>(sel) || AxViewPage::respondsTo(sel);
    }
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void tradeQueryOperationRequestPacket(AxTradeQueryOperation& op, AxTradeQueryPacket& packet) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

private:
    void sendPurchaseBalanceRequest();
    axp::Label* row(int i, const QString& hint);

    QVariantMap params_;
    QString allPurchaseValue_;
    AxNumberFilter amountFilter_;
    std::unique_ptr<AxTradeQueryOperation> amountQuery_;
    axp::ScrollView* content_ = nullptr;
    axp::Label *name_ = nullptr, *code_ = nullptr, *due_ = nullptr, *rate_ = nullptr, *earlyRate_ = nullptr,
               *available_ = nullptr;
    axp::TextField* amount_ = nullptr;
    axp::Button* allButton_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
};

} // namespace ax
