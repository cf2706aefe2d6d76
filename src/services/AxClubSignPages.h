#pragma once
// "岱舟策签约": the club's agreements (component "qelvgoldsignpage"), each unfolding to its
// text, and "已阅读且同意"; then the package sign-up (component "lorvSignPage"): the
// applicant's data (710108) with "佣金", the rate of the package chosen, the four
// packages with their rates (710115), only those the
// join or upgrade check allowed being choosable, the applicant and recommender, the
// agreement box, and the package order (710109) through the request lifecycle: its
// confirmation is drawn from the order and only "确定" sends it; a placed order opens
// the member's page. The rates are asked again at every display: the package chosen is
// kept by its product id, and the order carries its rate as the buttons show it now (a
// new rate of the chosen package withdraws an open confirmation).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/button/AxRadioButton.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxExpansionTableWidget;

class AxQELVGoldSignPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    AxQELVGoldSignPage();
    ~AxQELVGoldSignPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void nextBtnClick();
    AxExpansionTableWidget* table() const { return table_; }
    axp::Button* agreeButton() const { return agree_; }

private:
    AxExpansionTableWidget* table_;
    axp::Button* agree_;
    std::optional<QString> productId_;
    int eventId_ = -1;
    AxFormAnswers asked_; // the member's products, keyed by the customer asked for
    AxFormAnswers::Ticket ticket_ = 0;
};

class AxLorvSignPage : public AxViewPage,
                       public AxMoneyObserver,
                       public AxRadioButtonDelegate,
                       public AxCheckBoxWidgetsDelegate,
                       public axp::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kOrderSender = 710109;
    static QObject* createPage(const QVariant& param);
    AxLorvSignPage();
    ~AxLorvSignPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    void submitButtonPressed();
    // 0 valid, −1 no applicant, −2 no package.
    int validateInputFiledStatus() const;
    static QString geterrorInfo(int code);
    void didSelectedRadioButtonGroupId(AxRadioButton* button, const QString& groupId) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // An order of unknown outcome settled: found among the member's products (or answered
    // late) the sign-up is over and the member's page opens; not found, the form stays.

    const QList<AxRadioButton*>& packages() const { return packages_; }
    AxCheckBoxWidgets* agreementBox() const { return box_; }
    axp::TextField* applicantField() const { return applicant_; }
    axp::TextField* recommenderField() const { return recommender_; }
    axp::Button* submitButton() const { return submit_; }
    const QString& branchId() const { return branchId_; }
    // The product id of the package chosen ("" none) and its rate as its button shows it now.
    const QString& chosenProduct() const { return productId_; }
    QString chosenRate() const;
    // The "佣金" row: the rate of the package chosen ("--" before one is).
    axp::Label* commissionLabel() const { return commission_; }

private:
    // The button of product `id` among the rates answered (null when none shows it).
    AxRadioButton* packageOf(const QString& id) const;
    void ratesAnswered(AxTablePacket& answer);
    void showCommission();
    void clientAnswered(AxTablePacket& answer);
    void sendClientInfoRequest();
    void sendYongRequest();
    void sendSignRequset();
    axp::ScrollView* scroll_;
    QMap<QString, axp::Label*> values_; // answer column -> value label
    axp::Label* commission_ = nullptr;
    axp::TextField* applicant_;
    axp::TextField* recommender_;
    AxCheckBoxWidgets* box_;
    axp::Button* submit_;
    QList<AxRadioButton*> packages_;
    bool judgeConfimClick_ = false;
    QString productId_;
    // The branch number the information server keeps for the customer (710108).
    QString branchId_;
    AxAnswerGate gate_{this};
};

} // namespace ax
