#pragma once
// "tradeSuitableTestPageForDUNM": the risk questionnaire of editions that keep it in the
// setting "answer_from_qurn" (a JSON text of questions, choice marks and level ranges)
// instead of on the counter. The marks of the ticked choices are added up here, the level
// whose range holds the total is offered, and the accepted level is set on the counter
// (240); the level list behind "否" offers every level of the text, in its order, and the
// one picked is set instead. Storing the level and closing work as on the counter's
// questionnaire.
#include "trade/suitability/AxTradeSuitableTestPage.h"

#include <QVariantMap>

namespace ax {

class AxTradeSuitableTestPageForDUNM : public AxSuitableQuestionPage {
    Q_OBJECT
public:
    enum Sender { kLevelSender = 102 };
    enum Tag { kResultTag = 100, kLevelSetTag = 300 };
    static QObject* createPage(const QVariant& params);
    explicit AxTradeSuitableTestPageForDUNM(const axp::Rect& frame);

    CallBackTestDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CallBackTestDelegate* d) { delegate_ = d; }
    int step() const { return step_; }
    QString riskLevel() const { return riskLevel_; }
    QString riskLevelName() const { return riskLevelName_; }
    const QList<QVariantMap>& riskLevelArray() const { return riskLevelArray_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxTradeSuitableTestPageForDUNM>(sel) || AxSuitableQuestionPage::respondsTo(sel);
    }
    void componentDidDisplay() override { parseQuestionJsonData(); }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void confirmPressed() override;
    void parseQuestionJsonData();
    // The total of the ticked marks; nullopt while a question has no tick.
    static std::optional<int> totalScore(const QList<AxTradeQuestion>& questions);
    void checkRiskLevel(int total);
    void loadRiskSetContext();
    void sendSetSuitablLevel();
    void updateDataAndBack();

private:
    void alertDismissed(int tag, int index) override;
    axp::WeakRef<CallBackTestDelegate> delegate_;
    int step_ = 0;
    QList<QVariantMap> riskLevelArray_;
    QString riskLevel_, riskLevelName_;
};

} // namespace ax
