#pragma once
// The plain electronic-contract pop-up: the documents of the setting
// "trade_electronic_contract" ("title|address;..."), each title a button that opens the
// document in the client's agreement reader (its "xxxx" the encoded fund code), each with
// the box "已阅读同意上述内容", which can be ticked only once its document has loaded there;
// "同意" is enabled only while every box is ticked and tells the delegate; "取消" closes it
// silently. Its backdrop is the page width by 480.
#include "platform/ui/Delegate.h"
#include "trade/suitability/AxContractPanel.h"

#include <QStringList>

namespace axp {
class ScrollView;
} // namespace axp

namespace ax {

class ConfirmViewProtocol : public virtual axp::Observed {
public:
    virtual ~ConfirmViewProtocol() = default;
    // `tag` 1: "同意" with every document accepted.
    virtual void OnConfirmed(int tag) = 0;
};

// The contract panel over a backdrop of the page width by 480; the pressed button's tag
// goes to the delegate.
class ConfirmViewBase : public AxContractPanel {
    Q_OBJECT
public:
    explicit ConfirmViewBase(const axp::Rect& panel);

    void setDelegate(ConfirmViewProtocol* d) { delegate_ = d; }
    void onPanelButtonClicked(int tag) override;

protected:
    ConfirmViewProtocol* delegate() const { return delegate_.get(); }

private:
    axp::WeakRef<ConfirmViewProtocol> delegate_;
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
    const QList<AxCheckBoxWidgets*>& arrayChecks() const { return consents_.boxes(); }
    // The documents' title buttons, in row order.
    QList<axp::Button*> titleButtons() const { return titleButtons_; }
    QList<axp::Button*> consentButtons() const { return consentButtons_; }
    // The last address opened in the reader.
    QString openedAddress() const { return opened_; }
    bool isRead(int index) const { return consents_.isRead(index); }

private:
    void addFileBlockToView(axp::ScrollView* scroll);
    AxContractConsents consents_;
    QString fundCode_, opened_;
    QStringList documents_;
    QList<axp::Button*> titleButtons_, consentButtons_;
};

} // namespace ax
