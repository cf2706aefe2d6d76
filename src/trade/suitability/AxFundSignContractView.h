#pragma once
// The electronic-contract pop-up before a fund or product is bought under a contract the
// customer has not signed: one row per contract document with "阅读" and the box
// "已阅读同意上述内容"; "同意" is enabled only while every box is ticked and reports the
// acceptance to the delegate, which then signs on the counter. "取消" closes it silently.
// Documents: the settings "trade_electronic_contract" / "trade_cash_financial_contract"
// (cash products, fund type 109) or the caller's list ("title|address;..."), or one
// product contract "产品合同书". A document's "xxxx" stands for the fund code, which goes
// into the address percent-encoded.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <QPointer>
#include <QStringList>

namespace axp {
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFundSignContractView;

class AxFundSignContractProtocol : public virtual axp::Observed {
public:
    virtual ~AxFundSignContractProtocol() = default;
    // `tag` 1: "同意" with every document accepted.
    virtual void SignContract(AxFundSignContractView* view, int tag) = 0;
};

class AxFundSignContractView : public axp::View, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kAgree = 1, kCancel = 2;
    // `panel` is the framed panel's rectangle; the pop-up covers the screen.
    explicit AxFundSignContractView(const axp::Rect& panel);

    void setDelegate(AxFundSignContractProtocol* d) { delegate_ = d; }
    void setFundCode(const QString& code) { fundCode_ = code; }
    QString fundCode() const { return fundCode_; }
    void setFundType(int type) { fundType_ = type; }
    void setEContractType(int type) { eContractType_ = type; }
    void setEContractShowType(int type) { eContractShowType_ = type; }
    void setContentURL(const QString& url) { contentURL_ = url; }

    // Title and address alternating, as the kinds choose them.
    QStringList fileAssociateContract() const;
    // Splits "title|address;..." into the flat list; entries not of two parts are skipped.
    static QStringList documentsOf(const QString& list);
    // The address of a document opened outside: every "xxxx" replaced by the encoded code.
    static QString addressWithCode(const QString& address, const QString& fundCode);

    // Into the key window; the rows are built then.
    void showInFront();
    void dispose();
    void onButtonClicked(int tag);
    void onPanelButtonClicked(int tag);
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

    axp::Label* titleLabel() const { return titleLabel_; }
    axp::View* contentView() const { return contentView_; }
    axp::Button* buttonOK() const { return buttonOK_; }
    const QList<AxCheckBoxWidgets*>& arrayChecks() const { return arrayChecks_; }
    // The last address "阅读" opened (outside the application or in the preview).
    QString openedAddress() const { return opened_; }

private:
    void addFileBlockToView(axp::ScrollView* scroll);
    void updateOK();
    axp::WeakRef<AxFundSignContractProtocol> delegate_;
    QString fundCode_, contentURL_, opened_;
    int fundType_ = 0, eContractType_ = 0, eContractShowType_ = 0;
    axp::Label* titleLabel_;
    axp::View* contentView_;
    axp::ScrollView* scrollView_;
    axp::Button* buttonOK_;
    QList<AxCheckBoxWidgets*> arrayChecks_;
};

} // namespace ax
