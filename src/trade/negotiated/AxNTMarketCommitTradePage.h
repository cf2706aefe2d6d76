#pragma once
// The share-transfer agreement trade page ("ntmcommit"): a confirmed trade that accepts a
// counterparty's reported agreement. entrustType (value / 2 the kind, value mod 2 the
// direction): kind 0 ("c") picks the agreement from the other side's reported intent
// quotations (393, "6S" when buying, "6B" when selling; the names by code type 7173),
// which fill code, price, seat and agreement number; kind 1 ("e") types the agreement,
// the seat and the counterparty's stockholder account. The buyable (301) or sellable (403)
// amount follows the code and price; the order (332) is confirmed and sent through the one
// request lifecycle.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"

#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxStockAccountModel;
class AxStockBasicInfo;
template <class T>
class AxFormPicker;

// One reported agreement of the intent quotations.
struct ContractElem {
    QString stockCode, stockName, volume, price, seatNoDF, agreementNo;
    QString description() const;
};

class AxNTMarketCommitTradePage : public AxViewPage,
                                  public AxTradeSearchDelegate,
                                  public AxStockAccountListener,
                                  public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kContractSender = 393, kNameSender = 1039, kBuyableSender = 1004, kSellableSender = 1005 };

    static QObject* createPage(const QVariant& params);
    // The second factory: the bare page, titled, without its rows (it asks nothing).
    static QObject* createTestPage(const QVariant& params);
    AxNTMarketCommitTradePage(const axp::Rect& frame, int entrustType, bool withRows = true);
    bool hasRows() const { return confirmButton_ != nullptr; }
    ~AxNTMarketCommitTradePage() override;

    int entrustType() const { return kind_; }
    bool isSell() const { return direction_ == 1; }
    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::TextField* contractField() const { return contractField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::TextField* seatField() const { return seatField_; }
    axp::TextField* counterpartyField() const { return counterpartyField_; }
    axp::Button* contractButton() const { return contractButton_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    const QList<ContractElem>& contracts() const;

    // The agreement list of the other side (kinds other than 1).
    void requestContracts();
    // Takes a listed agreement as Done of the list does.
    void chooseContract(int index);
    void confirmButtonPressed();

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void onStockAccountReceived() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void take(const AxSearchCodeInfo& info);
    void takeAccounts();
    void askAmount();
    void contractAnswer(AxNetEvent& event);
    void namesAnswer(AxNetEvent& event);
    void clearFields();
    const AxStockAccountModel* chosenAccount() const;
    // The code the agreement list is asked for: the code typed where the edition filters
    // the list by it (kind 0, six characters), else none.
    QString listCode() const;
    // The agreements offered by the list's sheet (`preselect`: its row shown first): the
    // sheet only offers, the form takes an agreement with "确定" alone.
    void offerContracts(const QList<ContractElem>& list, int preselect = -1);

    int kind_ = 0;
    int direction_ = 0;
    std::shared_ptr<AxStockBasicInfo> security_;
    QString exchangeType_;
    double available_ = 0;
    bool withCode_ = false;
    int listGeneration_ = 0; // agreement lists taken: the names asked belong to one
    bool offering_ = false;  // a list is being put in the sheet: no choice of the customer's
    AxAnswerGate gate_{this};
    axp::TextField* accountField_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::Label* nameLabel_ = nullptr;
    axp::TextField* contractField_ = nullptr;
    AxFormPicker<ContractElem>* contractPicker_ = nullptr;
    axp::Button* contractButton_ = nullptr;
    axp::TextField* priceField_ = nullptr;
    axp::Label* availableLabel_ = nullptr;
    axp::TextField* volumeField_ = nullptr;
    axp::TextField* seatField_ = nullptr;
    axp::TextField* counterpartyField_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
    axp::Button* resetButton_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
};

} // namespace ax
