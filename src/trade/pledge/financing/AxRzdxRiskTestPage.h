#pragma once
// The risk questionnaire of the pledge-financing products ("rzdxRiskTestPage", "风险承受能力
// 评测"), opened by their agreement signing: the counter's questions (28339, paper "o"),
// the answer string scored by the counter (28340), the score and level shown, and on
// "确定" the level in the session record, the counter's record asked again, the page closed
// and the opener told the score.
//
// The submit answer is judged by the event first, then its error_no: a time-out, a lost
// link or a refusal stores nothing and leaves the answers for another try; so does an
// answer without a level. A counter that wants the level set ("风险等级需要设置，确定进入
// 设置") leads into the level choice: the assessed level only (the level kept is the
// counter's, never one picked on the device), set with 240 and then accepted as above.
#include "trade/suitability/AxTradeSuitableTestPage.h"

namespace ax {

// The opener of the questionnaire: the score first, then the commit; both optional.
class AxRzdxTestDelegate : public CallBackTestDelegate {
public:
    virtual void testSuccess(const QString& totalScore) { (void)totalScore; }
};

class AxRzdxRiskTestPage : public AxSuitableQuestionPage {
    Q_OBJECT
public:
    enum Sender { kQuerySender = 100, kSubmitSender = 101, kLevelSender = 102 };
    enum Tag { kResultTag = 110, kMustSetTag = 111, kLevelSetTag = 112 };
    static QObject* createPage(const QVariant& params);
    explicit AxRzdxRiskTestPage(const axp::Rect& frame);

    void setDelegate(AxRzdxTestDelegate* d) { delegate_ = d; }
    AxRzdxTestDelegate* delegate() const { return delegate_.get(); }
    // 0 the questionnaire, 1 the level choice, 4 while its setting is out.
    int step() const { return step_; }
    QString riskLevel() const { return riskLevel_; }
    QString riskLevelName() const { return riskLevelName_; }
    QString totalScores() const { return totalScores_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxRzdxRiskTestPage>(sel) || AxSuitableQuestionPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void confirmPressed() override;

private:
    void alertDismissed(int tag, int index) override;
    void submitAnswer(AxNetEvent& event);
    void levelAnswer(AxNetEvent& event);
    void accept();
    axp::WeakRef<AxRzdxTestDelegate> delegate_;
    int step_ = 0;
    bool submitting_ = false;
    QString riskLevel_, riskLevelName_, totalScores_;
};

} // namespace ax
