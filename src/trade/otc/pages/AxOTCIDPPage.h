#pragma once
// The transfer of OTC securities products between investors by quotation: one form whose
// six kinds are rows of data - an intent quote to buy or sell ("HB0"/"HS0", with a
// contact), a determine order ("1B0"/"1S0", with the counterparty's seat and the
// agreement number) and a pricing order ("OB0"/"OS0", with a validity date). Edition
// "vbak" adds the deal modes (the intent kinds' "全部成交"/"可部分成交"; the determine
// kinds' "意向成交", "普通成交" and "定价成交", each with its rows), the form's modes.
//
// The code looks the product up (10400 / 834007), a sell asks the sellable amount (10490
// / 834022), a buy with a price the buyable amount (10491 / 834023); "委托" checks the
// kind's rows, confirms "交易确认" from the order that will be sent and sends it (10492 /
// 834024) through the request lifecycle.
#include "trade/otc/pages/AxOtcFormPage.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/otc/AxOtcProductInfoData.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <optional>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFormView;

class AxOTCIDPPage : public AxOtcFormPage {
    Q_OBJECT
public:
    enum Sender { kCapitalSender = 405, kCodeSender = 10400, kSellableSender = 10490, kBuyableSender = 10491 };
    static constexpr int kQuoteMarketFunction = 397;
    enum Kind { kIntent = 0, kDetermine = 1, kPricing = 2 };
    static QObject* create(int pageType, const QVariant& params);
    AxOTCIDPPage(const axp::Rect& frame, int pageType);

    int pageType() const { return pageType_; }
    bool isBuy() const { return pageType_ % 2 == 0; }
    Kind kind() const { return Kind(pageType_ / 2); }
    QString prodProp() const;
    // The edition's deal mode row ("意向成交" 0, "普通成交" 1, "定价成交" 2; intent kinds:
    // "全部成交" 0, "可部分成交" 1).
    int dealMode() const { return dealMode_; }
    void setDealMode(int row);
    void submitPressed();

    axp::TextField* field(const QString& label) const;
    axp::Label* amountLabel() const { return enableLabel_; }
    axp::Button* submitButton() const { return submit_; }
    AxStockPositionView* listView() const { return list_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOTCIDPPage>(sel) || AxOtcFormPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    // Edition vbak's determine kinds list the agreement-quote market (397): a touched quote
    // is taken over by its trans_type (an intent quote "HB"/"HS" as "意向成交", a pricing
    // quote "OB"/"OS" as "定价成交" with its seller's account, any other empties the deal).
    void userSelectedRowData(const AxPositionRowData& row) override;
    bool onNetResponse(AxNetEvent& event) override;
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    void textFieldDidEndEditing(axp::TextField* f) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // After an unknown outcome, once its list has answered: the funds are asked again.
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;

private:
    axp::TextField* addField(const QString& label, unsigned modes, bool picker = false);
    void layout();
    void codeChanged() override;
    axp::TextField* productCodeField() const override;
    void lookUp();
    void askAmount();
    void sendCapital();
    void resetForm();
    QString text(const char* label) const;
    std::unique_ptr<AxMoneyRequest> orderRequest() const;

    int pageType_;
    bool edition_;
    int dealMode_ = 0;
    QList<AxOtcProductInfoData> records_;
    std::optional<AxOtcProductInfoData> chosen_;
    std::optional<QVariantMap> account_;
    AxFormAnswers answers_;
    // The product's answers belong to the code asked (a new lookup starts a new cycle).
    axp::ScrollView* scroll_;
    AxFormView* form_;
    QMap<QString, axp::TextField*> fields_;
    axp::Label* nameLabel_;
    axp::Label* cashLabel_ = nullptr;
    axp::Label* enableLabel_;
    axp::Button* submit_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<axp::TextField> sheetField_;
};

} // namespace ax
