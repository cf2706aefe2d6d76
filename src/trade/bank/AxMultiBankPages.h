#pragma once
// The multi-bank customer's pages between the fund accounts of the securities account:
// the transfer from one fund account to another ("multibanktransfer", 9603 after a
// confirmation, both sides' balances from 9602) and the collection of the ticked
// auxiliary accounts into the main bank's account ("multibanktomainbankpage", one 9603
// per ticked account with a collectable amount, one report when the last is answered).
// Both go through the one request lifecycle: a collection is a batch that outlives its
// page, so a page that leaves mid-collection still has its report shown.
//
// The transfer's balances are the list's of the account now (trade/session/AxAnswerGate):
// a list that comes while a transfer is being confirmed redraws the sides and empties the
// amount, so the confirmation is withdrawn; "确定" sends only what the form still shows.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"

#include <QMap>

namespace ax {

// One fund account of a 9602 answer, by column name.
using AxMultiBankFundRow = QMap<QString, QString>;

class AxMultiBankTransferPage : public AxViewPage, public axp::TextFieldDelegate, public AxMoneyObserver {
    Q_OBJECT
public:
    static constexpr int kFundSender = 9602;
    static QObject* createMultiBankTransfer(const QVariant& params);
    explicit AxMultiBankTransferPage(const axp::Rect& frame);
    ~AxMultiBankTransferPage() override;
    QString targetName() const { return QStringLiteral("multibanktransfer"); }

    // "[%@%@ 主]" for the main account, else "[%@%@ 辅]": fund account, then bank name.
    static QString infoOf(const AxMultiBankFundRow& row);

    axp::TextField* fromField() const { return fromField_; }
    axp::TextField* toField() const { return toField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* fromBalance() const { return fromBalance_; }
    axp::Label* fromCollect() const { return fromCollect_; }
    axp::Label* toBalance() const { return toBalance_; }
    axp::Label* toCollect() const { return toCollect_; }
    axp::Button* confirmButton() const { return confirmBtn_; }
    AxFormPicker<AxMultiBankFundRow>* fromPicker() const { return from_; }
    AxFormPicker<AxMultiBankFundRow>* toPicker() const { return to_; }

    void requestFundInfo();
    void confirmButtonPressed();
    void resetButtonPressed();

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMultiBankTransferPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override { requestFundInfo(); }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void showSide(bool from);
    void fundsAnswered(AxTablePacket& answer);

    AxFormPicker<AxMultiBankFundRow>* from_ = nullptr;
    AxFormPicker<AxMultiBankFundRow>* to_ = nullptr;
    axp::TextField* fromField_ = nullptr;
    axp::TextField* toField_ = nullptr;
    axp::TextField* amountField_ = nullptr;
    axp::Label* fromBalance_ = nullptr;
    axp::Label* fromCollect_ = nullptr;
    axp::Label* toBalance_ = nullptr;
    axp::Label* toCollect_ = nullptr;
    axp::Button* confirmBtn_ = nullptr;
    AxAnswerGate gate_{this};
};

class AxMultiBankToMainBankPage : public AxViewPage,
                                  public axp::TableViewDataSource,
                                  public axp::TableViewDelegate,
                                  public AxCheckBoxWidgetsDelegate,
                                  public AxMoneyObserver {
    Q_OBJECT
public:
    static constexpr int kFundSender = 211;
    static QObject* createMultiBankToMainBank(const QVariant& params);
    explicit AxMultiBankToMainBankPage(const axp::Rect& frame);
    ~AxMultiBankToMainBankPage() override;
    QString targetName() const { return QStringLiteral("multibanktomainbankpage"); }

    struct Row {
        AxMultiBankFundRow record;
        QStringList values; // the first six short-titled values
        bool main = false;
        bool ticked = false;
        // Neither the main account nor one without a collectable amount.
        bool offersCheckBox() const;
    };
    const QList<Row>& rows() const { return rows_; }
    const QStringList& titles() const { return titles_; }
    AxCheckBoxWidgets* selectAllBox() const { return selectAll_; }
    axp::Button* collectButton() const { return collectBtn_; }
    axp::TableView* tableView() const { return table_; }
    // The main account a row is collected into: the first main one of its own currency.
    const AxMultiBankFundRow* targetOf(const Row& row) const;

    void requestFundInfo();
    void setTicked(int row, bool ticked);
    void selectAllBank();
    void confirmButtonPressed();

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMultiBankToMainBankPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override { requestFundInfo(); }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 46; }
    std::optional<axp::IndexPath> tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override
    {
        return std::nullopt;
    }
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    QList<Row> rows_;
    QStringList titles_;
    axp::TableView* table_ = nullptr;
    AxCheckBoxWidgets* selectAll_ = nullptr;
    axp::Button* collectBtn_ = nullptr;
    AxAnswerGate gate_{this}; // the latest list of the account logged in
};

} // namespace ax
