#pragma once
// The financing order and the supplementary pledge order of both pledge-financing
// products: one form, whose mode is the kind (order or supplementary) and the product
// (a row of AxPledgeFinanceProduct). The four components are "vyxoPledgeEntrustPage",
// "duxaPledgeEntrustPage", "vyxoSupplementaryEntrustPage" and
// "duxaSupplementaryEntrustPage".
//
// - Order: the use of the money (product A: any use or new-stock subscription; product
//   B: new-stock subscription), the stock (typed code with the drop-down, or a tapped
//   holding), product B's term from the counter's term list (7785), and the amount to
//   borrow. The counter's trial calculation (28762) gives the pledgeable volume, the
//   borrowable amount, the repurchase date, the guarantee ratio and, for a typed amount,
//   the volume it needs; product A's rate comes from 7785, product B's terms with their
//   rates and least loans ("融资起点金额", an amount under it is not sent) too. The order
//   (7797, the product's funder, product A's 365 days) goes through the one request
//   lifecycle; its confirmation names the amount in money and the rate (product B: the
//   term and its repurchase date too).
// - Supplementary: the product's initial contracts (7786, the contracts joined to
//   themselves and of the product's funder), the stock and the volume to add; the trial
//   (28762, action_in "1", asked for the volume stepped or typed) gives the pledgeable
//   volume and the guarantee ratio the contract would have with that volume (the
//   contract's own ratio while no volume is tried); the order is a 7797 joined to the
//   contract with the amount "0".
//
// Every figure belongs to the inputs it was asked for: the rate and the terms to the market
// and the use, a trial to the stock, use, term and contract, and the volume to pledge and
// the guarantee ratio also to the amount the trial carried. A changed input takes its
// figures off the form ("--") and withdraws an open confirmation; "下单" confirms only
// the figures of the form as it is: while the trial of a new amount (or term) is on its
// way, the confirmation opens once it answers. The contract is kept by its number: a list
// without it chooses none, so no trial or order goes without the contract's repurchase
// date.
//
// Its definitions are cut by concern: AxPledgeFinanceEntrustPage.cpp (creation, rows, key and
// values, shown and hidden), AxPledgeFinanceEntrustPageInput.cpp,
// AxPledgeFinanceEntrustPageFigures.cpp and AxPledgeFinanceEntrustPageOrder.cpp, each saying
// what it owns.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/pledge/financing/AxPledgeFinanceProduct.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"

#include <QMap>
#include <QPointer>
#include <memory>
#include <optional>

namespace axp {
class Button;
class Label;
class ScrollView;
class TextField;
} // namespace axp

namespace ax {

class AxFormView;
class AxKeyboardForm;
class AxStockBasicInfo;
class AxKeyTitleObject;
class AxFormPickerBase;
template <class T>
class AxFormPicker;

// One contract of the supplementary list, under the pledge record keys.
using AxPledgeContract = QMap<QString, QString>;
// The records of a contract answer (every row), each key filled from its column.
QList<AxPledgeContract> axPledgeContractsOf(AxTablePacket& answer);

class AxPledgeFinanceEntrustPage : public AxViewPage,
                                   public AxMoneyObserver,
                                   public AxTradeSearchDelegate,
                                   public AxStockPositionDelegate,
                                   public AxStockAccountListener,
                                   public axp::TextFieldDelegate {
    Q_OBJECT
public:
    enum Kind { Order, Supplementary };
    enum Sender { kTrialSender = 1002, kRateSender = 1003, kSecondTrialSender = 1005, kContractSender = 1006 };
    // The inputs the first trial was asked for (and a second trial, with the amount sent).
    AxFormKey trialKey() const;

    static QObject* create(const AxPledgeFinanceProduct& product, Kind kind, const QVariant& params);
    AxPledgeFinanceEntrustPage(const axp::Rect& frame, const AxPledgeFinanceProduct& product, Kind kind);
    ~AxPledgeFinanceEntrustPage() override;

    const AxPledgeFinanceProduct& product() const { return product_; }
    Kind kind() const { return kind_; }
    const QString& targetName() const { return targetName_; }

    axp::TextField* choiceField() const { return choiceField_; } // use, or contract
    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* termField() const { return termField_; }
    axp::TextField* amountField() const { return amountField_; } // amount, or volume
    axp::Button* minusButton() const { return minus_; }
    axp::Button* plusButton() const { return plus_; }
    axp::Button* orderButton() const { return orderButton_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxStockPositionView* positions() const { return positions_; }
    AxFormView* rows() const { return rows_; }
    // The upper part: the rows and "下单", which make room while the keyboard is up.
    AxKeyboardForm* form() const { return scroll_; }
    // The text a value row shows ("质押数量", "可借金额", "可质押数量", "购回日期", "融资利率",
    // "预警值", "履约保障比").
    QString valueText(const QString& label) const;
    const QList<AxPledgeContract>& contracts() const { return contracts_; }
    int contractIndex() const;
    // The contract field's picker (null on the order pages).
    AxFormPickerBase* contractPicker() const;
    QString exchangeType() const { return exchangeType_; }
    double availableVolume() const { return availableVolume_; }
    const std::shared_ptr<AxStockBasicInfo>& security() const { return security_; }

    // The minus (-1) or plus (+1) button.
    void step(int direction);
    void orderButtonPressed();
    // Chooses row `index` of the use, term or contract picker as its sheet's Done would.
    void chooseUse(int index);
    void chooseTerm(int index);
    void chooseContract(int index);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxPledgeFinanceEntrustPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // An order of unknown outcome settled: found among the pledge orders (or answered
    // late) the form lets go of its stock and term; not found, the form stays.
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    // The session's accounts give the stockholder account of the chosen stock's market.
    void onStockAccountReceived() override {}
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool textFieldShouldClear(axp::TextField* field) override;
    void textFieldDidBeginEditing(axp::TextField* field) override;
    void textFieldDidEndEditing(axp::TextField* field) override;

private:
    bool formTakesOutcome(const AxMoneyOutcome& outcome);
    void build();
    QString code() const;
    QString marketOfOrder() const;
    void setValue(const QString& label, const QString& text);
    void codeChanged();
    void take(const AxSearchCodeInfo& info);
    void clearStock();
    void askRate();
    void askTrial(bool second);
    void askContracts();
    void takeContract(int index);
    // The chosen contract's own guarantee ratio ("--" without a contract).
    void showContractRatio();
    // Product B: the chosen term's least loan in cents (5000.00 when the counter lists
    // none), and its row "融资起点金额".
    qint64 minimumCents() const;
    void showMinimum();
    void trialAnswer(AxTablePacket& answer, bool second);
    void trialFailed(const AxTradeAnswerVerdict& verdict);
    void rateAnswer(AxTablePacket& answer);
    void contractAnswer(AxTablePacket& answer);
    void colourAmount();
    bool amountValid() const;
    // The amount a trial carries now: the amount typed when it is at least 5000.
    QString trialAmount() const;
    // After an input changed: the figures of the last inputs go (the gate's clears; the
    // volume and ratio of another amount); a waiting order is dropped.
    void formChanged();
    // Whether the volume to pledge and the ratio shown belong to the form as it is.
    bool amountFiguresCurrent() const;
    // Whether the order's figures belong to the form as it is; else the trial that gives
    // them is asked (when none is on its way) and the order waits for it.
    bool figuresReady();
    void resumeOrder();
    void endEditing();
    std::shared_ptr<AxTablePacket> stamped(std::shared_ptr<AxTablePacket> packet) const;

    const AxPledgeFinanceProduct& product_;
    const Kind kind_;
    QString targetName_;
    QString exchangeType_;
    std::shared_ptr<AxStockBasicInfo> security_;
    double availableVolume_ = 0;
    double borrowable_ = 0;
    QString rate_;
    QString dateBack_;
    QString curSrpKind_;
    int lastErrorId_ = 0;
    bool typedVolume_ = false; // a supplementary volume typed since its last trial
    QString trialVolume_;      // the supplementary volume the latest trial carried
    QString ratioVolume_;      // the volume the ratio shown was tried for ("" the contract's own)
    QString firstTrialAmount_;               // the amount the latest first trial carried
    std::optional<AxFormKey> amountFigures_; // the key the volume and ratio were answered for
    bool orderWaits_ = false;                // "下单" waits for the trial of the form as it is
    bool listingTerms_ = false;              // the term list is being replaced
    QList<AxPledgeContract> contracts_;
    QMap<QString, QString> termRates_, termMinimums_; // product B's terms by key: rate, least loan
    AxAnswerGate gate_{this};
    AxKeyboardForm* scroll_ = nullptr;
    AxFormView* rows_ = nullptr;
    axp::TextField* choiceField_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::TextField* termField_ = nullptr;
    axp::TextField* amountField_ = nullptr;
    axp::Button* minus_ = nullptr;
    axp::Button* plus_ = nullptr;
    axp::Button* orderButton_ = nullptr;
    AxFormPicker<AxPledgeFinanceUse>* uses_ = nullptr;
    AxFormPicker<QPair<QString, QString>>* terms_ = nullptr; // key, title
    AxFormPicker<AxPledgeContract>* contractPicker_ = nullptr;
    QMultiMap<QString, QPointer<axp::Label>> values_;
    AxTradeSearchView* searchView_ = nullptr;
    AxStockPositionView* positions_ = nullptr;
};

} // namespace ax
