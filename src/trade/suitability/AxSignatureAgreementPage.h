#pragma once
// "signatureAgreement": the electronic-signature agreement of the logged-in account. The
// text of the setting "etc_agreement_doc_details" (paragraphs split at a backslash and an
// n), the status "已签署"/"未签署", the box of consent and "签署协议", which adds the
// agreement's client right on the counter (207). The button acts only while the box is
// ticked and the agreement is not signed.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxSignatureAgreementPage : public AxViewPage, public AxMoneyObserver, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kSender = 207;
    static QObject* createPage(const QVariant& params);
    explicit AxSignatureAgreementPage(const axp::Rect& frame);
    ~AxSignatureAgreementPage() override;

    // The paragraphs of an agreement text.
    static QStringList paragraphsOf(const QString& text);
    const QStringList& contentArray() const { return contentArray_; }
    bool isSigned() const { return isSigned_; }
    axp::Label* statusLabel() const { return statusLabel_; }
    AxCheckBoxWidgets* checkBox() const { return checkBox_; }
    axp::Button* confirmButton() const { return confirmButton_; }

    void setFrame(const axp::Rect& frame) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void confirmPressed();
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void displayContent();
    void updateButton();
    axp::ScrollView* contentView_;
    QStringList contentArray_;
    axp::Label* statusHint_;
    axp::Label* statusLabel_;
    AxCheckBoxWidgets* checkBox_;
    axp::Label* checkBoxLabel_;
    axp::Button* confirmButton_ = nullptr;
    bool isSigned_ = false;
    bool sending_ = false;
};

} // namespace ax
