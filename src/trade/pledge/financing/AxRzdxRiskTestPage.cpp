#include "trade/pledge/financing/AxRzdxRiskTestPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxTestedRiskLevel.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"

namespace ax {

AX_REGISTER_FACTORY(AxRzdxRiskTestPage, "createPage:", &AxRzdxRiskTestPage::createPage);

namespace {
const QString kRzdxUnfinished = QStringLiteral("问卷尚未完成，请检查！");
const QString kRzdxAssessFailed = QStringLiteral("风险等级测评失败，请稍后重试！");
const QString kRzdxSetFailed = QStringLiteral("设置风险等级失败，请稍后重试！");
// A scoring or a level set that went unanswered may have been recorded: never tried again
// on the spot.
const QString kRzdxAssessUnknown = AxMoneyFunctions::recordUnknownText(QStringLiteral("风险测评"), QStringLiteral("风险等级"));
const QString kRzdxSetUnknown = AxMoneyFunctions::recordUnknownText(QStringLiteral("风险等级设置"), QStringLiteral("风险等级"));

template <class Packet>
std::shared_ptr<Packet> rzdxStamped()
{
    auto p = std::make_shared<Packet>();
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        record->setLoginInfoToPacket(*p);
    return p;
}
} // namespace

QObject* AxRzdxRiskTestPage::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxRzdxRiskTestPage(axp::Rect(0, 0, s.width(), s.height() - 44));
}

AxRzdxRiskTestPage::AxRzdxRiskTestPage(const axp::Rect& frame) : AxSuitableQuestionPage(frame, 74, 14)
{
    setMenuStatus(2);
    setTitle(QStringLiteral("风险承受能力评测"));
}

void AxRzdxRiskTestPage::componentWillDisplay()
{
    // Every showing starts afresh: answers given before are gone.
    step_ = 0;
    submitting_ = false;
    setQuestions({});
    auto p = rzdxStamped<AxTradeSuitableQuesQuery>();
    p->setOrganFlag(QStringLiteral("0"));
    p->insertValue(QStringLiteral("o"), QStringLiteral("paper_type"));
    send(p, kQuerySender);
}

void AxRzdxRiskTestPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    submitting_ = false;
    if (step_ == 4)
        step_ = 1; // the setting's answer is dropped with the listener
}

void AxRzdxRiskTestPage::confirmPressed()
{
    if (step_ == 1) {
        // The level choice: the checked level of its one list.
        for (const AxTradeChoice& a : testArray_.isEmpty() ? QList<AxTradeChoice>() : testArray_.first().answers)
            if (a.checked) {
                riskLevel_ = a.score;
                riskLevelName_ = a.text;
                auto p = rzdxStamped<AxTradeSuitableLevelSetPacket>();
                p->setCorpRiskLevel(riskLevel_);
                step_ *= 4;
                send(p, kLevelSender);
                return;
            }
        AxConfigrationHelpers::MessageBox(QStringLiteral("请选择风险等级"));
        return;
    }
    if (step_ != 0 || submitting_)
        return;
    const std::optional<QString> text = AxSuitableQuestions::riskAnswerText(testArray_);
    if (!text) {
        AxConfigrationHelpers::MessageBox(kRzdxUnfinished);
        return;
    }
    auto p = rzdxStamped<AxTradeSuitableSubmitPacket>();
    p->setBatchEntrustInfo(*text);
    p->insertValue(QStringLiteral("o"), QStringLiteral("paper_type"));
    submitting_ = true;
    send(p, kSubmitSender);
}

bool AxRzdxRiskTestPage::onNetResponse(AxNetEvent& event)
{
    if (!taken(event))
        return true;
    if (event.getSenderId() == kQuerySender) {
        if (accepted(event, kRzdxAssessFailed))
            if (const AxByteData* body = event.getMessageBody())
                if (auto answer = AxTradeSuitableQuesQuery::initWithStream(*body))
                    setQuestions(AxSuitableQuestions::fromAnswer(*answer, AxSuitableQuestions::kRiskColumns, true));
    } else if (event.getSenderId() == kSubmitSender) {
        submitting_ = false;
        submitAnswer(event);
    } else if (event.getSenderId() == kLevelSender) {
        levelAnswer(event);
    }
    return true;
}

void AxRzdxRiskTestPage::levelAnswer(AxNetEvent& event)
{
    if (step_ == 4)
        step_ /= 4;
    // Judged as the scoring is: a silent or refused setting keeps nothing, the list stays.
    if (!accepted(event, kRzdxSetFailed, kRzdxSetUnknown))
        return;
    showAlert(QStringLiteral("提示"), QStringLiteral("风险等级成功设置为：%1级,%2!").arg(riskLevel_, riskLevelName_), kLevelSetTag,
              QStringLiteral("确定"));
}

void AxRzdxRiskTestPage::submitAnswer(AxNetEvent& event)
{
    // The event and the dataset together: a silent or bodiless answer is no assessment.
    if (!accepted(event, kRzdxAssessFailed, kRzdxAssessUnknown))
        return;
    std::unique_ptr<AxTradeSuitableSubmitPacket> answer =
        event.getMessageBody() ? AxTradeSuitableSubmitPacket::initWithStream(*event.getMessageBody()) : nullptr;
    const QString level = answer ? answer->getCorpRiskLevel().value_or(QString()).trimmed() : QString();
    if (level.isEmpty()) {
        AxConfigrationHelpers::MessageBox(kRzdxAssessUnknown);
        return;
    }
    totalScores_ = answer->getTotalScore().value_or(QString());
    riskLevel_ = level;
    riskLevelName_ = AxConfigrationHelpers::getClientRiskNameWithLevel(level);
    const QString flag = answer->getUpdateFlag().value_or(QString()).trimmed();
    const QString head = QStringLiteral("投资有风险，入市须谨慎！\r您的得分为%1分,风险等级为%2\r").arg(totalScores_, riskLevelName_);
    if (flag.isEmpty() || flag == QLatin1String("0"))
        showAlert(QStringLiteral("测评结果"), head, kResultTag, QStringLiteral("确定"));
    else // the counter wants the level set: "确定" leads into the level choice, nothing is kept yet
        showAlert(QStringLiteral("测评结果"), head + QStringLiteral("风险等级需要设置，确定进入设置"), kMustSetTag,
                  QStringLiteral("确定"));
}

void AxRzdxRiskTestPage::alertDismissed(int tag, int index)
{
    if ((tag == kResultTag || tag == kLevelSetTag) && index == 0) {
        accept();
    } else if (tag == kMustSetTag) {
        step_ = 1;
        setQuestions({AxSuitableQuestions::levelList(riskLevel_)});
    }
}

void AxRzdxRiskTestPage::accept()
{
    takeTestedRiskLevel(riskLevel_, riskLevelName_);
    axp::WeakRef<AxRzdxTestDelegate> told = delegate_;
    const QString score = totalScores_;
    AxViewController::sharedManager().back();
    if (AxRzdxTestDelegate* d = told.get())
        d->testSuccess(score);
    if (AxRzdxTestDelegate* d = told.get())
        d->testCommitSuccess();
}

} // namespace ax
