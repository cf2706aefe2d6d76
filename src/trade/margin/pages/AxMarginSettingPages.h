#pragma once
// Two applications to the credit counter with the same shape: a kind chosen from a
// picker, "提交" asks "确认" (drawn from the request that will be sent) and sends one
// request, "重置" starts over, and the answer ends in a message. The credit-line
// application is a money-moving one: it goes through the one request lifecycle. The repayment mode ("marginRepaidTypeSetPage": 28573 with
// repaid_type "1" to "3", mode 1 again on every display) and the credit line
// ("marginLineAdjustmentApplyPage": 28572 with crquota_type and the two lines typed,
// beside the contract's credit ratio read from 730).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "widgets/keyboards/AxKeyTitleObject.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace ax {

class AxTablePacket;

class AxMarginApplyPage : public AxViewPage,
                          public axp::AlertViewDelegate,
                          public AxPickerViewSheetDelegate,
                          public axp::TextFieldDelegate,
                          public AxMoneyObserver {
    Q_OBJECT
public:
    struct Kind {
        const char* key;
        const char* title;
    };
    AxMarginApplyPage(const axp::Rect& frame, std::initializer_list<Kind> kinds, const QString& kindHint,
                      const QString& pickerTitle, qreal buttonsY);
    ~AxMarginApplyPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginApplyPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override { generateOption(); }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    // The chosen kind's key ("0" when none is chosen).
    QString chosenKey() const;
    axp::TextField* kindField() const { return kindField_; }
    void generateOption();
    void chooseKind(int index);
    void showKindPicker();
    void sureButtonPressed();
    virtual void resetButtonPressed() { generateOption(); }

    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool onSheetDidDone() override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The confirmation's text, drawn from the request that will be sent.
    virtual QString confirmText(const AxTablePacket& request) const = 0;

protected:
    static constexpr int kApplySender = 1;
    // The first failing check's message, empty when the form may go.
    virtual QString checkInput() const { return QString(); }
    virtual std::shared_ptr<AxTablePacket> applyRequest() = 0;
    virtual QString successText() const = 0;
    virtual void applied() {}
    // Answers of the page's other requests.
    virtual void otherAnswer(AxNetEvent& event) { (void)event; }
    // The title of the kind keyed `key` (empty when none is).
    QString kindTitle(const QString& key) const;
    // The request's column the chosen kind travels in (its title words it in the
    // confirmation); empty when none does.
    virtual QString kindColumn() const { return QString(); }
    axp::Label* hintLabel(qreal y, const QString& text);
    axp::TextField* inputField(qreal y);
    // Sends `p` as the query `sender` of the form, asked for the account logged in: only its
    // latest answer, while that account is logged in, reaches the page.
    void send(const std::shared_ptr<AxTablePacket>& p, int sender);

private:
    AxFormAnswers answers_;
    QList<AxKeyTitleObject> optionArray_;
    QList<Kind> kinds_;
    int optionIndex_ = 0;
    QString pickerTitle_;
    axp::TextField* kindField_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<class AxPickerView> picker_;
    bool pending_ = false;
    std::shared_ptr<AxTablePacket> confirming_; // a request outside the lifecycle, while its "确认" is open
};

class AxMarginRepaidTypeSetPage : public AxMarginApplyPage {
    Q_OBJECT
public:
    static QObject* createAxMarginRepaidTypeSetPage(const QVariant& param);
    explicit AxMarginRepaidTypeSetPage(const axp::Rect& frame);
    QString targetName() const { return QStringLiteral("marginRepaidTypeSetPage"); }
    QString repaidType() const { return chosenKey(); }
    // The description of the three modes, whole in its scrolling area.
    axp::Label* descriptionLabel() const { return descriptionLabel_; }

    QString confirmText(const AxTablePacket& request) const override;

protected:
    std::shared_ptr<AxTablePacket> applyRequest() override;
    QString successText() const override { return QStringLiteral("您的偿还模式已经设置成功！"); }

private:
    axp::Label* descriptionLabel_ = nullptr;
};

class AxMarginLineAdjustmentApplyPage : public AxMarginApplyPage {
    Q_OBJECT
public:
    static constexpr int kRatioSender = 730;
    static QObject* createAxMarginLineAdjustmentApplyPage(const QVariant& param);
    explicit AxMarginLineAdjustmentApplyPage(const axp::Rect& frame);
    QString targetName() const { return QStringLiteral("marginLineAdjustmentApplyPage"); }
    void componentDidDisplay() override;
    void resetButtonPressed() override;
    axp::TextField* financingField() const { return financingField_; }
    axp::TextField* marginField() const { return marginField_; }
    axp::Label* ratioLabel() const { return ratioLabel_; }
    // Whether `text` may become an amount field's text: digits and at most two decimals.
    static bool acceptsAmount(const QString& current, const QString& added);
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;

    QString confirmText(const AxTablePacket& request) const override;

protected:
    QString checkInput() const override;
    std::shared_ptr<AxTablePacket> applyRequest() override;
    QString successText() const override { return QStringLiteral("您的申请已经提交成功！"); }
    void applied() override { resetButtonPressed(); }
    void otherAnswer(AxNetEvent& event) override;
    QString kindColumn() const override { return QStringLiteral("crquota_type"); }

private:
    axp::TextField* financingField_;
    axp::TextField* marginField_;
    axp::Label* ratioLabel_;
};

} // namespace ax
