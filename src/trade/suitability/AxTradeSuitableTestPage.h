#pragma once
// The risk questionnaires of the logged-in account, one table of questions with a tick per
// choice and the "确   定" button under it:
// - "tradeSuitableTestPage": the counter's questions (28339) are answered and scored by the
//   counter (28340); the customer accepts the assessed level, or picks one of the levels
//   the counter knows from the level list and sets it on the counter (240), which may
//   refuse it. The level goes into the session record, the assessment is read again
//   (7424), the page closes and tells its delegate.
// - "fundEvaluetePage" (and the fund menu's "localfundevaluateTableView"): the counter's fund
//   questionnaire (28308, one choice per question), answered with 28307; the level the
//   counter returns is shown, the page stays.
// Each display asks the questions again; leaving the page drops its pending answers.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/TableView.h"
#include "trade/suitability/AxSuitableQuestions.h"
#include "widgets/form/AxFormAnswers.h"

namespace axp {
class Button;
}

namespace ax {

class AxNetEvent;
class AxTradePacket;

// Told when an assessment is done (the product pages that open the questionnaire).
class CallBackTestDelegate : public virtual axp::Observed {
public:
    virtual ~CallBackTestDelegate() = default;
    virtual void testCommitSuccess() {}
};

// The table, the choosing and the confirm button the questionnaires share.
class AxSuitableQuestionPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    AxSuitableQuestionPage(const axp::Rect& frame, qreal headerHeight, qreal headerFontSize);
    ~AxSuitableQuestionPage() override;

    const QList<AxTradeQuestion>& testArray() const { return testArray_; }
    axp::TableView* tableView() const { return tableView_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    bool confirmShown() const;
    // A tap on a choice row, as the table reports it.
    void choose(int section, int row);
    virtual void confirmPressed() = 0;

    void setFrame(const axp::Rect& frame) override;
    int numberOfSectionsInTableView(axp::TableView*) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 54; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override;
    qreal tableViewHeightForFooterInSection(axp::TableView*, int section) override;
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    std::optional<axp::IndexPath> tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

protected:
    void setQuestions(QList<AxTradeQuestion> questions);
    void showAlert(const QString& title, const QString& message, int tag, const QString& cancel, const QStringList& others = {});
    virtual void alertDismissed(int tag, int index) = 0;
    virtual QString headerText(const AxTradeQuestion& q) const { return q.text; }
    // False after a failed answer, whose words are shown: the counter's, else `fallback`;
    // for a request that changes the customer's record, a time-out or lost link is
    // `unknown` (the request may have been recorded).
    bool accepted(AxNetEvent& event, const QString& fallback, const QString& unknown = QString());
    // Sends `packet` as the query `sender` of the form, asked for the account logged in.
    void send(const std::shared_ptr<AxTradePacket>& packet, int sender);
    // True for the latest answer of a query sent, while its account is still logged in.
    bool taken(const AxNetEvent& event) { return answers_.take(event); }
    QList<AxTradeQuestion> testArray_;

private:
    struct AlertRelay : axp::AlertViewDelegate {
        AxSuitableQuestionPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    };
    AlertRelay alertRelay_;
    qreal headerHeight_;
    qreal headerFontSize_;
    axp::TableView* tableView_ = nullptr;
    axp::View* footer_;
    axp::Button* confirmButton_;
    AxFormAnswers answers_;
};

class AxTradeSuitableTestPage : public AxSuitableQuestionPage {
    Q_OBJECT
public:
    enum Sender { kQuerySender = 100, kSubmitSender = 101, kLevelSender = 102 };
    enum Tag { kResultTag = 100, kMustSetTag = 101, kLevelSetTag = 300 };
    static QObject* createPage(const QVariant& params);
    explicit AxTradeSuitableTestPage(const axp::Rect& frame);

    CallBackTestDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CallBackTestDelegate* d) { delegate_ = d; }
    int step() const { return step_; }
    QString riskLevel() const { return riskLevel_; }
    QString riskLevelName() const { return riskLevelName_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxTradeSuitableTestPage>(sel) || AxSuitableQuestionPage::respondsTo(sel);
    }
    void componentWillDisplay() override { sendSuitableQuery(); }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void confirmPressed() override;
    void sendSuitableQuery();
    void sendSuitableSubmit();
    void loadRiskSetContext();
    void sendSetSuitablLevel();
    void updateDataAndBack();

private:
    void alertDismissed(int tag, int index) override;
    void responseForSuitableSubmit(AxNetEvent& event);
    void responseForSetSuitablLevel(AxNetEvent& event);
    axp::WeakRef<CallBackTestDelegate> delegate_;
    int step_ = 0;
    bool submitting_ = false;
    QString riskLevel_, riskLevelName_;
};

class AxFundEvalueteTableView : public AxSuitableQuestionPage {
    Q_OBJECT
public:
    enum Sender { kQuerySender = 208, kAnswerSender = 209 };
    static QObject* createPage(const QVariant& params);
    explicit AxFundEvalueteTableView(const axp::Rect& frame);

    QString riskLevel() const { return riskLevel_; }
    QString riskLevelName() const { return riskLevelName_; }
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundEvalueteTableView>(sel) || AxSuitableQuestionPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void confirmPressed() override;

private:
    void alertDismissed(int, int) override {}
    QString headerText(const AxTradeQuestion& q) const override { return q.questionNO + QLatin1Char('.') + q.text; }
    bool answering_ = false;
    QString riskLevel_, riskLevelName_;
};

} // namespace ax
