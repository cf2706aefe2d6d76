#pragma once
// The agreement signing of both pledge-financing products ("rzdxSignContractPage"): the
// agreements of the setting "vyxo_agreement_url" ("name|address;..."), each with a read
// button, the risk questionnaire row, the box "已阅读上述协议并完成答题" and "协议签署".
// The box enables signing only when the first two agreements were opened and the
// questionnaire reported a score. Signing asks the agreement status (28390, type "093")
// of every main Shanghai and Shenzhen stockholder account, then, after "签署协议" is
// confirmed, signs it (28391) through the request lifecycle for each account that lacks
// it, one after another. "协议签署已提交" only when every signing was placed; otherwise
// the accounts that failed are named. After a signing of unknown outcome the page asks
// every account's status again and shows it under the button, and the box stays ticked:
// "协议签署" signs what is still unsigned. Only http(s) addresses are opened.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/pledge/financing/AxRzdxRiskTestPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxStockAccountModel;

class AxRzdxSignContractPage : public AxViewPage,
                               public AxRzdxTestDelegate,
                               public AxCheckBoxWidgetsDelegate,
                               public AxMoneyObserver {
    Q_OBJECT
public:
    static constexpr int kStatusSender = 20010;
    static QObject* createPage(const QVariant& params);
    explicit AxRzdxSignContractPage(const axp::Rect& frame);

    // "name|address" entries of the setting, in order (malformed ones skipped).
    static QStringList agreementList(const QString& setting);
    const QStringList& agreements() const { return protocols_; }
    const QList<QPointer<axp::Button>>& readButtons() const { return readButtons_; }
    axp::Button* testButton() const { return testButton_; }
    AxCheckBoxWidgets* checkBox() const { return checkBox_; }
    axp::Button* signButton() const { return signButton_; }
    // "签署状态：" and each account's status, shown after a signing of unknown outcome.
    axp::Label* statusLabel() const { return statusLabel_; }
    // An agreement is read once its text has loaded in the client's reader.
    bool firstRead() const { return reads_.isRead(0); }
    bool secondRead() const { return reads_.isRead(1); }
    bool testDone() const { return testDone_; }
    QStringList unsignedAccounts() const;

    void readAgreement(int pair);
    void openQuestionnaire();
    void startSigning();

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxRzdxSignContractPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void testSuccess(const QString& totalScore) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void build();
    void enableSigning(bool on);
    // A round of status queries over the accounts; `thenSign`: the signing round (the
    // confirmation follows), else the statuses are only shown.
    void startRound(bool thenSign);
    void queryNext();
    void statusDone();
    void showStatuses();
    void sign();

    QStringList protocols_;
    QList<QPointer<axp::Button>> readButtons_;
    axp::ScrollView* content_ = nullptr;
    axp::Button* testButton_ = nullptr;
    AxCheckBoxWidgets* checkBox_ = nullptr;
    axp::Button* signButton_ = nullptr;
    AxAgreementReads reads_;
    bool testDone_ = false;
    QString totalScore_;
    struct Account {
        QString exchangeType, stockAccount, key;
    };
    QList<Account> accounts_;
    int cursor_ = -1;
    AxFormAnswers statuses_; // the agreement status of the account the round stands at
    QList<int> unsigned_;
    QMap<int, bool> status_; // account index → signed, as the round's answers said
    bool signAfterRound_ = true;
    axp::Label* statusLabel_ = nullptr;
};

} // namespace ax
