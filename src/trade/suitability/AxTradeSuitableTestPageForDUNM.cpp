#include "trade/suitability/AxTradeSuitableTestPageForDUNM.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/TextValues.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxTestedRiskLevel.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ax {

AX_REGISTER_FACTORY(AxTradeSuitableTestPageForDUNM, "createPage:", &AxTradeSuitableTestPageForDUNM::createPage);

namespace {
const QString kSetFailed = QStringLiteral("设置风险等级失败，请稍后重试！");
const QString kSetUnknown = AxMoneyFunctions::recordUnknownText(QStringLiteral("风险等级设置"), QStringLiteral("风险等级"));
const QString kNoLevel = QStringLiteral("未找到对应等级");

// A mark or level value: a number as it is, a text by its leading integer, absent 0.
int numberOf(const QVariant& v) { return v.isValid() ? axp::intValue(v) : 0; }
} // namespace

QObject* AxTradeSuitableTestPageForDUNM::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxTradeSuitableTestPageForDUNM(axp::Rect(0, 0, s.width(), s.height() - 44));
}

AxTradeSuitableTestPageForDUNM::AxTradeSuitableTestPageForDUNM(const axp::Rect& frame)
    : AxSuitableQuestionPage(frame, 64, axp::Font::kSystemFontSize)
{
    setTitle(QStringLiteral("风险承受能力评测"));
}

void AxTradeSuitableTestPageForDUNM::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    if (step_ == 4)
        step_ = 1;
}

void AxTradeSuitableTestPageForDUNM::parseQuestionJsonData()
{
    step_ = 0;
    riskLevelArray_.clear();
    // A level found on an earlier display is never sent again.
    riskLevel_.clear();
    riskLevelName_.clear();
    const QJsonObject root = QJsonDocument::fromJson(configText("answer_from_qurn").toUtf8()).object();
    QList<AxTradeQuestion> questions;
    const QJsonArray qs = root.value(QStringLiteral("Question")).toArray();
    for (qsizetype i = 0; i < qs.size(); ++i) {
        const QJsonObject o = qs[i].toObject();
        AxTradeQuestion q;
        q.text = o.value(QStringLiteral("QuestionContent")).toString();
        q.questionNO = QString::number(i + 1);
        for (const QJsonValue& c : o.value(QStringLiteral("SelectionContent")).toArray()) {
            const QJsonObject choice = c.toObject();
            q.answers << AxTradeChoice{choice.value(QStringLiteral("SelectionContent")).toString(), false,
                                       axp::stringValue(choice.value(QStringLiteral("mark")).toVariant()), QString()};
        }
        questions << q;
    }
    for (const QJsonValue& l : root.value(QStringLiteral("Level_Num")).toArray())
        if (!l.toObject().isEmpty())
            riskLevelArray_ << l.toObject().toVariantMap();
    setQuestions(std::move(questions));
}

std::optional<int> AxTradeSuitableTestPageForDUNM::totalScore(const QList<AxTradeQuestion>& questions)
{
    if (questions.isEmpty())
        return std::nullopt;
    int total = 0;
    for (const AxTradeQuestion& q : questions) {
        if (!q.answered())
            return std::nullopt;
        for (const AxTradeChoice& a : q.answers)
            if (a.checked)
                total += axp::intValue(a.score);
    }
    return total;
}

void AxTradeSuitableTestPageForDUNM::confirmPressed()
{
    if (step_ == 0) {
        if (const std::optional<int> total = totalScore(testArray_))
            checkRiskLevel(*total);
        else
            AxConfigrationHelpers::MessageBox(QStringLiteral("问卷尚未完成，请检查！"));
        return;
    }
    if (step_ != 1 || testArray_.isEmpty())
        return;
    for (const AxTradeChoice& a : testArray_[0].answers)
        if (a.checked) {
            riskLevel_ = a.score;
            riskLevelName_ = a.text;
            sendSetSuitablLevel();
            return;
        }
    AxConfigrationHelpers::MessageBox(QStringLiteral("请选择风险等级"));
}

void AxTradeSuitableTestPageForDUNM::checkRiskLevel(int total)
{
    riskLevel_.clear();
    riskLevelName_.clear();
    for (const QVariantMap& level : riskLevelArray_)
        if (numberOf(level.value(QStringLiteral("minmark"))) <= total && total <= numberOf(level.value(QStringLiteral("maxmark")))) {
            riskLevel_ = QString::number(numberOf(level.value(QStringLiteral("Level"))));
            riskLevelName_ = level.value(QStringLiteral("LevelName")).toString();
            break;
        }
    showAlert(QStringLiteral("测评结果"),
              QStringLiteral("投资有风险，入市须谨慎！\r您的得分为%1分,风险等级为%2\r您是否认可？[点击否进入设置]")
                  .arg(total)
                  .arg(riskLevel_.isEmpty() ? kNoLevel : riskLevelName_),
              kResultTag, QStringLiteral("是"), {QStringLiteral("否")});
}

void AxTradeSuitableTestPageForDUNM::loadRiskSetContext()
{
    step_ = 1;
    AxTradeQuestion q;
    q.text = QStringLiteral("   风险等级");
    // Every level of the text, in its order.
    for (const QVariantMap& level : riskLevelArray_)
        q.answers << AxTradeChoice{level.value(QStringLiteral("LevelName")).toString(), false,
                                   QString::number(numberOf(level.value(QStringLiteral("Level")))), QString()};
    setQuestions({q});
}

void AxTradeSuitableTestPageForDUNM::sendSetSuitablLevel()
{
    if (riskLevel_.isEmpty() || (step_ != 0 && step_ != 1))
        return;
    step_ *= 4;
    auto p = std::make_shared<AxTradeSuitableLevelSetPacket>();
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        record->setLoginInfoToPacket(*p);
    p->setCorpRiskLevel(riskLevel_);
    send(p, kLevelSender);
}

bool AxTradeSuitableTestPageForDUNM::onNetResponse(AxNetEvent& event)
{
    if (!taken(event) || event.getSenderId() != kLevelSender)
        return true;
    step_ /= 4;
    if (!accepted(event, kSetFailed, kSetUnknown))
        return true; // the list stays for another try
    showAlert(QStringLiteral("提示"), QStringLiteral("风险等级成功设置为：%1级,%2!").arg(riskLevel_, riskLevelName_), kLevelSetTag,
              QStringLiteral("确定"));
    return true;
}

void AxTradeSuitableTestPageForDUNM::alertDismissed(int tag, int index)
{
    if (tag == kResultTag && index == 0)
        sendSetSuitablLevel();
    else if (tag == kResultTag && index == 1)
        loadRiskSetContext();
    else if (tag == kLevelSetTag)
        updateDataAndBack();
}

void AxTradeSuitableTestPageForDUNM::updateDataAndBack()
{
    takeTestedRiskLevel(riskLevel_, riskLevelName_);
    axp::WeakRef<CallBackTestDelegate> told = delegate_;
    AxViewController::sharedManager().back();
    if (CallBackTestDelegate* d = told.get())
        d->testCommitSuccess();
}

} // namespace ax
