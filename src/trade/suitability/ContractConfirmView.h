#pragma once
// The plain electronic-contract pop-up: the documents of the setting
// "trade_electronic_contract" ("title|address;..."), each title a button that opens the
// document in the client's agreement reader (its "xxxx" the encoded fund code), each with
// the box "已阅读同意上述内容", which can be ticked only once its document has loaded there;
// "同意" is enabled only while every box is ticked and tells the delegate; "取消" closes it
// silently. Its backdrop is the page width by 480.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"

#include <QStringList>

namespace axp {
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class ConfirmViewProtocol : public virtual axp::Observed {
public:
    virtual ~ConfirmViewProtocol() = default;
    // `tag` 1: "同意" with every document accepted.
    virtual void OnConfirmed(int tag) = 0;
};

// The framed panel: title over the top image, content area, "同意"/"取消" at the foot.
class ConfirmViewBase : public axp::View {
    Q_OBJECT
public:
    static constexpr int kAgree = 1, kCancel = 2;
    explicit ConfirmViewBase(const axp::Rect& panel);

    void setDelegate(ConfirmViewProtocol* d) { delegate_ = d; }
    void showInFront();
    void dispose();
    void addButtonOKCancel(bool onlyOne);
    virtual void onPanelButtonClicked(int tag);

    axp::Label* titleLabel() const { return titleLabel_; }
    axp::View* contentView() const { return contentView_; }
    axp::Button* buttonOK() const { return buttonOK_; }
    axp::Button* buttonCancel() const { return buttonCancel_; }

protected:
    axp::Rect contentFrame_;
    axp::WeakRef<ConfirmViewProtocol> delegate_;
    axp::Label* titleLabel_;
    axp::View* contentView_;
    axp::Button* buttonOK_ = nullptr;
    axp::Button* buttonCancel_ = nullptr;
};

class ContractConfirmView : public ConfirmViewBase, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    explicit ContractConfirmView(const axp::Rect& panel);

    void setFundCode(const QString& code) { fundCode_ = code; }
    // Title and address alternating, from "trade_electronic_contract".
    static QStringList fileAssociateContract();

    void onButtonClicked(int tag);
    void onPanelButtonClicked(int tag) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    const QList<AxCheckBoxWidgets*>& arrayChecks() const { return arrayChecks_; }
    // The documents' title buttons, in row order.
    QList<axp::Button*> titleButtons() const { return titleButtons_; }
    QList<axp::Button*> consentButtons() const { return consentButtons_; }
    // The last address opened in the reader.
    QString openedAddress() const { return opened_; }
    bool isRead(int index) const { return reads_.isRead(index); }

private:
    void addFileBlockToView(axp::ScrollView* scroll);
    void readsChanged();
    void updateOK();
    AxAgreementReads reads_;
    QString fundCode_, opened_;
    QStringList documents_;
    QList<AxCheckBoxWidgets*> arrayChecks_;
    QList<axp::Button*> titleButtons_, consentButtons_;
};

} // namespace ax
