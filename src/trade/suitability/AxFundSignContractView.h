#pragma once
// The electronic-contract pop-up before a fund or product is bought under a contract the
// customer has not signed: one row per contract document with "阅读" and the box
// "已阅读同意上述内容"; "同意" is enabled only while every box is ticked and reports the
// acceptance to the delegate, which then signs on the counter; "取消" closes it and tells
// the delegate too (tag 2).
// "阅读" opens the document in the client's agreement reader (never the system's opener); a
// box can be ticked only once its document has been opened and its text has loaded, and a
// load that fails clears it again.
// Documents: the settings "trade_electronic_contract" / "trade_cash_financial_contract"
// (cash products, fund type 109) or the caller's list ("title|address;..."), or one
// product contract "产品合同书". A document's "xxxx" stands for the fund code, which goes
// into the address percent-encoded.
#include "platform/ui/Delegate.h"
#include "trade/suitability/AxContractPanel.h"

#include <QPointer>
#include <QStringList>

namespace axp {
class ScrollView;
} // namespace axp

namespace ax {

class AxFundSignContractViewBase;

class AxFundSignContractProtocol : public virtual axp::Observed {
public:
    virtual ~AxFundSignContractProtocol() = default;
    // `tag` 1: "同意" with every document accepted.
    virtual void SignContract(AxFundSignContractViewBase* view, int tag) = 0;
};

// The pop-up's frame: the contract panel over the whole screen; the pressed button's tag
// goes to the delegate.
class AxFundSignContractViewBase : public AxContractPanel {
    Q_OBJECT
public:
    explicit AxFundSignContractViewBase(const axp::Rect& panel);

    void setDelegate(AxFundSignContractProtocol* d) { delegate_ = d; }
    void setEContractType(int type) { eContractType_ = type; }
    void setEContractShowType(int type) { eContractShowType_ = type; }
    // The base hands the tag to the delegate.
    void onPanelButtonClicked(int tag) override;

protected:
    AxFundSignContractProtocol* delegate() const { return delegate_.get(); }
    int eContractType_ = 0, eContractShowType_ = 0;

private:
    axp::WeakRef<AxFundSignContractProtocol> delegate_;
};

class AxFundSignContractView : public AxFundSignContractViewBase, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    // `panel` is the framed panel's rectangle; the pop-up covers the screen.
    explicit AxFundSignContractView(const axp::Rect& panel);

    void setFundCode(const QString& code) { fundCode_ = code; }
    QString fundCode() const { return fundCode_; }
    void setFundType(int type) { fundType_ = type; }
    void setContentURL(const QString& url) { contentURL_ = url; }

    // Title and address alternating, as the kinds choose them.
    QStringList fileAssociateContract() const;
    // Splits "title|address;..." into the flat list; entries not of two parts are skipped.
    static QStringList documentsOf(const QString& list);
    // The address of a document of the settings' lists: every "xxxx" replaced by the
    // encoded code.
    static QString addressWithCode(const QString& address, const QString& fundCode);

    void onButtonClicked(int tag);
    void onPanelButtonClicked(int tag) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

    const QList<AxCheckBoxWidgets*>& arrayChecks() const { return consents_.boxes(); }
    // The rows' "阅读" buttons, in row order.
    const QList<axp::Button*>& readButtons() const { return readButtons_; }
    // The last address "阅读" opened.
    QString openedAddress() const { return opened_; }
    // The reader of the document last opened, while it is on screen (else null).
    AxAgreementReader* reader() const { return reader_; }
    // Whether document `index` has been opened and its text has loaded.
    bool isRead(int index) const { return consents_.isRead(index); }

protected:
    void didShowInFront() override;

private:
    void addFileBlockToView(axp::ScrollView* scroll);
    QString fundCode_, contentURL_, opened_;
    int fundType_ = 0;
    axp::ScrollView* scrollView_;
    QList<axp::Button*> readButtons_;
    AxContractConsents consents_;
    QPointer<AxAgreementReader> reader_;
};

} // namespace ax
