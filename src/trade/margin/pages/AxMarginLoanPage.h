#pragma once
// The repayment order page on the margin order form: sell to repay ("mgsellloan", type 6,
// direction 1: amount 700, order 704 with entrust_type "6" and entrust_bs "2") and buy to
// return ("mgbuyloan", type 7, direction 0: amount 702, order 704 "7"/"1", positions from
// 722). Above the form stand the repayment way (automatic, or the designated contract the
// `margin_money_pay_back_way` setting offers) and the contract picked from 720 (sell) or
// 706 (buy); between price and quantity the amount still owed (705 money, 722 shares).
// A designated repayment names its contract in the order's serial_no.
#include "trade/margin/pages/AxMarginContractModel.h"
#include "trade/margin/pages/AxMarginOrderForm.h"

#include <optional>

namespace ax {

class AxMarginLoanPage : public AxMarginOrderForm {
    Q_OBJECT
public:
    enum LoanSender { kOwedMoneySender = 1010, kOwedVolumeSender = 1011, kSloContractSender = 1012, kFinContractSender = 1013 };
    enum LoanPicker { kWayPicker = 3, kContractPicker = 4 };

    static QObject* createSellPage(const QVariant& params);
    static QObject* createBuyPage(const QVariant& params);
    // "EntrustDirection" up to 0: type 6, direction 0; above 0: type 7, direction 1.
    static QObject* createPage(const QVariant& params);
    static QObject* createTestPage(const QVariant& params);

    // `wayItem`: the item of the repayment-way setting this side reads (-1: none);
    // `directReturn`: the direct stock return (no price, no order kind; 701, 722, 706, 708).
    AxMarginLoanPage(const axp::Rect& frame, int type, int direction, int wayItem, bool directReturn = false);
    ~AxMarginLoanPage() override;

    int type() const { return type_; }
    const QStringList& kindArray() const { return kindArray_; }
    int kindIndex() const { return kindIndex_; }
    const QList<AxMarginContractModel>& contractArray() const { return contracts_; }
    int contractIndex() const { return contractIndex_; }
    axp::TextField* wayField() const { return wayField_; }
    axp::TextField* contractField() const { return contractField_; }
    axp::TextField* owedField() const { return owedField_; }
    bool directReturn() const { return direct_; }
    // The returnable quantity of a direct return; nothing while the counter gives none.
    std::optional<qint64> returnBound() const { return bound_; }

    // The pickers of the repayment way and of the contract.
    void showLoanPicker(int type);
    void chooseWay(int row);
    void chooseContract(int row);
    void sendContractRequest();

    void componentDidDisplay() override;
    void confirmButtonPressed() override;
    void volumeCtrlPressed(int fraction) override;
    bool onNetResponse(AxNetEvent& event) override;
    // The way and contract sheets' done.
    void loanSheetDone();

protected:
    QList<AxKeyTitleObject> optionsFor(int market) const override;
    std::shared_ptr<AxTablePacket> amountRequest() override;
    std::shared_ptr<AxTablePacket> entrustRequest() override;
    void stockLoaded() override;
    void stockCleared() override;
    QString formRefusal() const override;
    // A buy amount refused without words: "无法买入该股票".
    QString amountRefusalText(int sender) const override;
    QString confirmationWayLine(const AxMoneyRequest& request) const override;
    // The way row's words: the automatic way or the designated contract, in the words of
    // what the side gives back (money or shares).
    QString wayWords(bool designatedContract) const;
    QString confirmationText(const AxMoneyRequest& request, const QString& warning) const override;
    void orderAccepted() override;
    void noticeDismissed() override;

private:
    bool designated() const { return kindIndex_ >= 1; }
    // The designated contract the form shows, when the list still holds it.
    const AxMarginContractModel* chosenContract() const;
    // The sides whose form a chosen contract fills (security and quantity).
    bool fillsFromContract() const { return type_ == 7 || direct_; }
    void responseForReturnable(AxNetEvent& event);
    void selectedContract(const AxMarginContractModel& c);
    void responseForContracts(AxNetEvent& event);
    void responseForOwed(AxNetEvent& event);
    void setOwed(const QString& text);
    void realign();

    int type_ = 0;
    bool direct_ = false;
    std::optional<qint64> bound_ = 0;
    QStringList kindArray_;
    int kindIndex_ = -1;
    QList<AxMarginContractModel> contracts_;
    int contractIndex_ = -1;
    // The contract list belongs to the way of repaying it was asked for.
    static constexpr int kContractList = 1;
    AxFormAnswers contractAnswers_;
    struct LoanSheetRelay : AxPickerViewSheetDelegate {
        AxMarginLoanPage* page = nullptr;
        bool onSheetDidDone() override
        {
            page->loanSheetDone();
            return true;
        }
        bool onSheetDidCancel() override { return true; }
    };
    LoanSheetRelay loanRelay_;
    int loanPickerType_ = 0;
    // The chosen contract's security, quantity and price, put on the form once it loaded.
    QString contractCode_, contractVolume_, contractPrice_;
    QPointer<AxPickerViewSheet> loanSheet_;
    QPointer<AxPickerView> loanPicker_;
    // The form's own views and where the form put them, moved as rows show and hide.
    QList<QPair<QPointer<axp::View>, axp::Rect>> formViews_;
    axp::Label* wayHint_;
    axp::Label* contractHint_;
    axp::Label* owedHint_;
    axp::TextField* wayField_;
    axp::TextField* contractField_;
    axp::TextField* owedField_;
};

// The direct stock return ("mgdirectstock", "现券还券"): held shares of the credit account
// returned against securities-lending debt (708), bounded by the returnable quantity of
// 701; the designated way (item 3 of the way setting) picks a 706 contract to fill the form.
class AxMarginDirectStock : public AxMarginLoanPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxMarginDirectStock(const axp::Rect& frame) : AxMarginLoanPage(frame, 0, 1, 3, true) {}
};

} // namespace ax
