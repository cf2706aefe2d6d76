#pragma once
// The connect order page ("huGangTongEntrustPage"): buy (type 0), sell (1) and odd-lot
// sell (3) of a Hong Kong stock through the connect, on the typed order base. Five-digit
// codes searched in connect mode (exchange type "G"), an order-type row fed by the
// setting "hk_aisle_trade_entrust_prop" ("HGZX:增强限价,HGXJ:竞价限价" by default), a price
// row whose minus and plus step by the tick of the price's range (the counter's tick
// table 7761, asked once per page and served from memory), the trading unit of the last
// amount answer, the counter's buyable (7763) and sellable (7762) amounts and the order
// (7764) through the request lifecycle. With "hk_aisle_trade_overnight_increase_enable"
// "true" an enhanced limit order between 9:00 and 9:15 (Beijing) first warns that only
// at-auction limit orders are taken then.
#include "trade/entrust/AxSuperEnturstTypePage.h"
#include "trade/etf_hk_vote/AxHKTickTable.h"
#include "trade/session/AxAnswerGate.h"
#include "widgets/form/AxTypingRule.h"

#include <QList>
#include <QPair>

namespace ax {

class AxHuGangTongEntrustPage : public AxSuperEnturstTypePage {
    Q_OBJECT
public:
    static constexpr int kTickSender = 7761;
    static constexpr int kWarningTag = 2003;
    static constexpr int kMinusTag = 1002, kPlusTag = 1003;

    static QObject* createPage(const QVariant& params);
    explicit AxHuGangTongEntrustPage(const axp::Rect& frame);
    ~AxHuGangTongEntrustPage() override;

    void setType(int type) override;
    // The code goes into the field and is searched.
    void setCodeAndSearch(const QString& code);
    void setPrice(const QString& price, bool autoFill);
    bool onNetResponse(AxNetEvent& event) override;
    int checkFieldsValid() override;

    // Minus (kMinusTag) or plus (kPlusTag).
    void changePriceBtnClick(int tag);
    void chooseOrderType(int index);
    void showOrderTypePicker();

    axp::TextField* priceField() const { return priceField_; }
    axp::Label* orderTypeField() const { return orderTypeField_; }
    axp::Label* handLabel() const { return handLabel_; }
    const QString& stepPrice() const { return stepPrice_; }
    const AxHKTickTable& tickTable() const { return ticks_; }
    const QList<QPair<QString, QString>>& orderTypes() const { return orderTypes_; }
    int tickRequests() const { return tickRequests_; }
    // The order types of a setting text ("KEY:title,KEY:title"); pairs without a key or a
    // title are left out, and an empty list falls back to the default.
    static QList<QPair<QString, QString>> parseOrderTypes(const QString& setting);

protected:
    void initVariable() override;
    void initUpLeftView() override;
    void initUpRightView() override;
    void layoutItems() override;
    void setUpOptionArray() override;
    void sendAvailableRequest(bool shown) override;
    void popConfirmView() override;
    void resetStockQuote() override;
    void takeFieldQuote(const AxEntrustForm::FieldQuote& quote, std::int64_t fillPrice) override;

private:
    void generateFallOption();
    void sendStepPriceRequest();
    void priceChanged();
    void responseForAvailable(AxNetEvent& event, bool buy);
    AxAnswerGate amountGate_;
    std::unique_ptr<AxMoneyRequest> orderRequest();
    bool chargeEnhanceLimitOrder();

    struct WarningRelay : axp::AlertViewDelegate {
        AxHuGangTongEntrustPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    };
    WarningRelay warningRelay_;
    struct TypeSheetRelay : AxPickerViewSheetDelegate {
        AxHuGangTongEntrustPage* page = nullptr;
        void OnMultiSheetDidDone(axp::View* content) override;
    };
    TypeSheetRelay typeSheetRelay_;
    QPointer<AxPickerViewSheet> typeSheet_;

    axp::Label* orderTypeHint_ = nullptr;
    axp::Label* orderTypeField_ = nullptr;
    axp::Button* orderTypeButton_ = nullptr;
    axp::Label* priceHint_ = nullptr;
    axp::TextField* priceField_ = nullptr;
    axp::Button* minusButton_ = nullptr;
    axp::Button* plusButton_ = nullptr;
    axp::Label* handHint_ = nullptr;
    axp::Label* handLabel_ = nullptr;
    AxNumberFilter priceFilter_{AxTypingRule::of(AxTypingKind::OrderDecimal)};
    QList<QPair<QString, QString>> orderTypes_;
    int orderTypeIndex_ = 0;
    AxHKTickTable ticks_;
    QString stepPrice_;
    QString lastPrice_;
    bool tickAsked_ = false;
    int tickRequests_ = 0;
};

} // namespace ax
