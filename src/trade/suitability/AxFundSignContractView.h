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
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"

#include <QPointer>
#include <QSet>
#include <QStringList>

namespace axp {
class Label;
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

// The pop-up's frame: over the whole screen, a framed panel (the rectangle given) with its
// title over the top image, a content area and the buttons at its foot; the pressed
// button's tag goes to the delegate.
class AxFundSignContractViewBase : public axp::View {
    Q_OBJECT
public:
    static constexpr int kAgree = 1, kCancel = 2;
    explicit AxFundSignContractViewBase(const axp::Rect& panel);

    void setDelegate(AxFundSignContractProtocol* d) { delegate_ = d; }
    void setEContractType(int type) { eContractType_ = type; }
    void setEContractShowType(int type) { eContractShowType_ = type; }
    axp::Rect contentFrame() const { return contentFrame_; }
    axp::Label* titleLabel() const { return titleLabel_; }
    axp::View* contentView() const { return contentView_; }
    axp::Button* buttonOK() const { return buttonOK_; }
    axp::Button* buttonCancel() const { return buttonCancel_; }

    // Into the key window.
    void showInFront();
    void dispose();
    // "同意" and, unless `onlyOne`, "取消" at the panel's foot.
    void addButtonOKCancel(bool onlyOne);
    // The base hands the tag to the delegate.
    virtual void onPanelButtonClicked(int tag);

protected:
    // Shown in the key window (the pop-up builds its rows then).
    virtual void didShowInFront() {}
    AxFundSignContractProtocol* delegate() const { return delegate_.get(); }
    int eContractType_ = 0, eContractShowType_ = 0;

private:
    axp::WeakRef<AxFundSignContractProtocol> delegate_;
    axp::Rect contentFrame_;
    axp::Label* titleLabel_;
    axp::View* contentView_;
    axp::Button* buttonOK_ = nullptr;
    axp::Button* buttonCancel_ = nullptr;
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

    const QList<AxCheckBoxWidgets*>& arrayChecks() const { return arrayChecks_; }
    // The rows' "阅读" buttons, in row order.
    const QList<axp::Button*>& readButtons() const { return readButtons_; }
    // The last address "阅读" opened.
    QString openedAddress() const { return opened_; }
    // The reader of the document last opened, while it is on screen (else null).
    AxAgreementReader* reader() const { return reader_; }
    // Whether document `index` has been opened and its text has loaded.
    bool isRead(int index) const { return reads_.isRead(index); }

protected:
    void didShowInFront() override;

private:
    void addFileBlockToView(axp::ScrollView* scroll);
    void readsChanged();
    void updateOK();
    QString fundCode_, contentURL_, opened_;
    int fundType_ = 0;
    axp::ScrollView* scrollView_;
    QList<AxCheckBoxWidgets*> arrayChecks_;
    QList<axp::Button*> readButtons_;
    AxAgreementReads reads_;
    QPointer<AxAgreementReader> reader_;
};

} // namespace ax
