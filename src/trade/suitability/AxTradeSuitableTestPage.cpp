#include "trade/suitability/AxTradeSuitableTestPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxTestedRiskLevel.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeSuitableTestPage, "createPage:", &AxTradeSuitableTestPage::createPage);
AX_REGISTER_FACTORY(AxFundEvalueteTableView, "createPage:", &AxFundEvalueteTableView::createPage);

namespace {
axp::Rect pageFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

const QString kUnfinished = QStringLiteral("问卷尚未完成，请检查！");
const QString kAssessFailed = QStringLiteral("风险等级测评失败，请稍后重试！");
const QString kSetFailed = QStringLiteral("设置风险等级失败，请稍后重试！");
// A scoring or a level set that went unanswered may have been recorded: never tried again
// on the spot.
const QString kAssessUnknown = AxMoneyFunctions::recordUnknownText(QStringLiteral("风险测评"), QStringLiteral("风险等级"));
const QString kSetUnknown = AxMoneyFunctions::recordUnknownText(QStringLiteral("风险等级设置"), QStringLiteral("风险等级"));

template <class P>
std::unique_ptr<P> answerOf(AxNetEvent& event)
{
    return event.getMessageBody() ? P::initWithStream(*event.getMessageBody()) : nullptr;
}
} // namespace

// --- the shared table -------------------------------------------------------------------

AxSuitableQuestionPage::AxSuitableQuestionPage(const axp::Rect& frame, qreal headerHeight, qreal headerFontSize)
    : AxViewPage(frame), headerHeight_(headerHeight), headerFontSize_(headerFontSize)
{
    alertRelay_.page = this;
    setMenuStatus(2);
    tableView_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Grouped, this);
    tableView_->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    footer_ = new axp::View(axp::Rect(0, 0, frame.width(), 40));
    confirmButton_ = new axp::Button(axp::Rect(45, 2, frame.width() - 90, 36), footer_);
    confirmButton_->setTitle(QStringLiteral("确   定"));
    confirmButton_->setTitleColor(Qt::white);
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    footer_->setHidden(true);
    tableView_->setTableFooterView(footer_);
}

AxSuitableQuestionPage::~AxSuitableQuestionPage() { AxNetworkController::removeNetworkListener(this); }

bool AxSuitableQuestionPage::confirmShown() const { return !footer_->isHidden(); }

void AxSuitableQuestionPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!tableView_)
        return;
    // The table places its footer below the last section: keep that place, and size the
    // footer before the table so that a change of width re-places it.
    footer_->setFrame(axp::Rect(0, footer_->frame().y(), frame.width(), 40));
    confirmButton_->setFrame(axp::Rect(45, 2, frame.width() - 90, 36));
    tableView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxSuitableQuestionPage::setQuestions(QList<AxTradeQuestion> questions)
{
    testArray_ = std::move(questions);
    footer_->setHidden(testArray_.isEmpty());
    tableView_->setTableFooterView(footer_);
    tableView_->reloadData();
    tableView_->setContentOffset(axp::Point(0, 0)); // a new list starts at its head
}

int AxSuitableQuestionPage::numberOfSectionsInTableView(axp::TableView*)
{
    // A trailing section without rows keeps the button clear of the last choices.
    return testArray_.isEmpty() ? 0 : int(testArray_.size()) + 1;
}

int AxSuitableQuestionPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return section < testArray_.size() ? int(testArray_[section].answers.size()) : 0;
}

axp::TableViewCell* AxSuitableQuestionPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p)
{
    const QString id = QStringLiteral("suitableTestCell");
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
    cell->textLabel()->setFont(axp::Font::systemFont(14));
    cell->textLabel()->setTextAlignment(axp::TextAlignment::Left);
    cell->textLabel()->setNumberOfLines(0);
    const AxTradeChoice& a = testArray_[p.section].answers[p.row];
    cell->textLabel()->setText(a.text);
    cell->setAccessoryType(a.checked ? axp::TableViewCellAccessory::Checkmark : axp::TableViewCellAccessory::None);
    return cell;
}

qreal AxSuitableQuestionPage::tableViewHeightForHeaderInSection(axp::TableView*, int section)
{
    return section < testArray_.size() ? headerHeight_ : 0;
}

qreal AxSuitableQuestionPage::tableViewHeightForFooterInSection(axp::TableView*, int section)
{
    return section == testArray_.size() - 1 ? 20 : 10;
}

axp::View* AxSuitableQuestionPage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (section >= testArray_.size())
        return nullptr;
    auto* header = new axp::View(axp::Rect(0, 0, width(), headerHeight_));
    auto* label = new axp::Label(axp::Rect(10, 0, width() - 20, headerHeight_), header);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(axp::Font::systemFont(headerFontSize_));
    label->setTextAlignment(axp::TextAlignment::Left);
    label->setNumberOfLines(0);
    label->setText(QStringLiteral("      ") + headerText(testArray_[section]));
    return header;
}

std::optional<axp::IndexPath> AxSuitableQuestionPage::tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    choose(p.section, p.row);
    return std::nullopt; // the tapped row never stays selected
}

void AxSuitableQuestionPage::choose(int section, int row)
{
    if (section < 0 || section >= testArray_.size())
        return;
    const QList<int> changed = testArray_[section].choose(row);
    for (int r : changed)
        if (axp::TableViewCell* cell = tableView_->cellForRowAtIndexPath(axp::IndexPath{section, r}))
            cell->setAccessoryType(testArray_[section].answers[r].checked ? axp::TableViewCellAccessory::Checkmark
                                                                           : axp::TableViewCellAccessory::None);
}

void AxSuitableQuestionPage::showAlert(const QString& title, const QString& message, int tag, const QString& cancel,
                                       const QStringList& others)
{
    auto* alert = new axp::AlertView(title, message, &alertRelay_, cancel, others);
    alert->setTag(tag);
    alert->show();
    if (!alert->isVisible())
        delete alert; // no window to show it in
}

void AxSuitableQuestionPage::AlertRelay::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    page->alertDismissed(int(alert->tag()), index);
}

bool AxSuitableQuestionPage::accepted(AxNetEvent& event, const QString& fallback, const QString& unknown)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success)
        AxConfigrationHelpers::MessageBox(v.transportFailure && !unknown.isEmpty() ? unknown
                                          : v.errorInfo.isEmpty()                  ? fallback
                                                                                   : v.errorInfo);
    return v.success;
}

void AxSuitableQuestionPage::send(const std::shared_ptr<AxTradePacket>& packet, int sender)
{
    AxNetEvent event(packet);
    event.setSenderId(sender);
    if (!answers_.declared(sender))
        answers_.declare(sender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(event, sender, this);
}

namespace {
template <class P>
std::shared_ptr<P> stamped()
{
    auto p = std::make_shared<P>();
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        record->setLoginInfoToPacket(*p);
    return p;
}
} // namespace

// --- the risk questionnaire -------------------------------------------------------------

QObject* AxTradeSuitableTestPage::createPage(const QVariant&) { return new AxTradeSuitableTestPage(pageFrame()); }

AxTradeSuitableTestPage::AxTradeSuitableTestPage(const axp::Rect& frame) : AxSuitableQuestionPage(frame, 74, 14)
{
    setTitle(QStringLiteral("风险承受能力评测"));
}

void AxTradeSuitableTestPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    submitting_ = false;
    if (step_ == 4)
        step_ = 1;
}

void AxTradeSuitableTestPage::sendSuitableQuery()
{
    step_ = 0;
    submitting_ = false;
    auto p = stamped<AxTradeSuitableQuesQuery>();
    p->setOrganFlag(QStringLiteral("0"));
    // Edition vbak keeps its questionnaire on its own counter system.
    if (AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("vbak"))
        p->setSubSystemNo(5003);
    send(p, kQuerySender);
}

void AxTradeSuitableTestPage::confirmPressed()
{
    if (step_ == 0) {
        sendSuitableSubmit();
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

void AxTradeSuitableTestPage::sendSuitableSubmit()
{
    if (submitting_)
        return; // one scoring at a time
    const std::optional<QString> text = AxSuitableQuestions::riskAnswerText(testArray_);
    if (!text) {
        AxConfigrationHelpers::MessageBox(kUnfinished);
        return;
    }
    auto p = stamped<AxTradeSuitableSubmitPacket>();
    p->setBatchEntrustInfo(*text);
    submitting_ = true;
    send(p, kSubmitSender);
}

void AxTradeSuitableTestPage::loadRiskSetContext()
{
    step_ = 1;
    setQuestions({AxSuitableQuestions::levelList()});
}

void AxTradeSuitableTestPage::sendSetSuitablLevel()
{
    if (riskLevel_.isEmpty() || step_ != 1)
        return;
    step_ = 4;
    auto p = stamped<AxTradeSuitableLevelSetPacket>();
    p->setCorpRiskLevel(riskLevel_);
    send(p, kLevelSender);
}

bool AxTradeSuitableTestPage::onNetResponse(AxNetEvent& event)
{
    if (!taken(event))
        return true;
    switch (event.getSenderId()) {
    case kQuerySender:
        if (accepted(event, kAssessFailed))
            if (auto answer = answerOf<AxTradeSuitableQuesQuery>(event))
                setQuestions(AxSuitableQuestions::fromAnswer(*answer, AxSuitableQuestions::kRiskColumns, true));
        break;
    case kSubmitSender:
        submitting_ = false;
        responseForSuitableSubmit(event);
        break;
    case kLevelSender:
        responseForSetSuitablLevel(event);
        break;
    default:
        break;
    }
    return true;
}

void AxTradeSuitableTestPage::responseForSuitableSubmit(AxNetEvent& event)
{
    if (!accepted(event, kAssessFailed, kAssessUnknown))
        return;
    auto answer = answerOf<AxTradeSuitableSubmitPacket>(event);
    const QString level = answer ? answer->getCorpRiskLevel().value_or(QString()).trimmed() : QString();
    if (level.isEmpty()) {
        // The counter named no level: no level to keep, and what it recorded is not known.
        AxConfigrationHelpers::MessageBox(kAssessUnknown);
        return;
    }
    const QString score = answer->getTotalScore().value_or(QString());
    const QString flag = answer->getUpdateFlag().value_or(QString()).trimmed();
    riskLevel_ = level;
    riskLevelName_ = AxConfigrationHelpers::getClientRiskNameWithLevel(level);
    const QString head = QStringLiteral("投资有风险，入市须谨慎！\r您的得分为%1分,风险等级为%2\r").arg(score, riskLevelName_);
    if (flag.isEmpty() || flag == QLatin1String("0"))
        showAlert(QStringLiteral("测评结果"), head + QStringLiteral("您是否认可？[点击否进入设置]"), kResultTag,
                  QStringLiteral("是"), {QStringLiteral("否")});
    else
        showAlert(QStringLiteral("测评结果"), head + QStringLiteral("风险等级需要设置，确定进入设置"), kMustSetTag,
                  QStringLiteral("确定"));
}

void AxTradeSuitableTestPage::responseForSetSuitablLevel(AxNetEvent& event)
{
    if (step_ == 4)
        step_ = 1;
    if (!accepted(event, kSetFailed, kSetUnknown))
        return; // the list stays for another try
    showAlert(QStringLiteral("提示"), QStringLiteral("风险等级成功设置为：%1级,%2!").arg(riskLevel_, riskLevelName_), kLevelSetTag,
              QStringLiteral("确定"));
}

void AxTradeSuitableTestPage::alertDismissed(int tag, int index)
{
    if (tag == kResultTag && index == 0)
        updateDataAndBack();
    else if ((tag == kResultTag && index == 1) || tag == kMustSetTag)
        loadRiskSetContext();
    else if (tag == kLevelSetTag)
        updateDataAndBack();
}

void AxTradeSuitableTestPage::updateDataAndBack()
{
    takeTestedRiskLevel(riskLevel_, riskLevelName_);
    axp::WeakRef<CallBackTestDelegate> told = delegate_;
    AxViewController::sharedManager().back();
    if (CallBackTestDelegate* d = told.get())
        d->testCommitSuccess();
}

// --- the fund questionnaire -------------------------------------------------------------

QObject* AxFundEvalueteTableView::createPage(const QVariant&)
{
    auto* p = new AxFundEvalueteTableView(pageFrame());
    p->setNavigationStatus(0);
    return p;
}

AxFundEvalueteTableView::AxFundEvalueteTableView(const axp::Rect& frame) : AxSuitableQuestionPage(frame, 64, 17) {}

void AxFundEvalueteTableView::componentWillDisplay()
{
    setQuestions({});
    answering_ = false;
    auto p = stamped<AxFundRiskQuery>();
    p->setOrganFlag(QStringLiteral("0"));
    p->setClientType(QStringLiteral("0"));
    send(p, kQuerySender);
}

void AxFundEvalueteTableView::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    answering_ = false;
}

void AxFundEvalueteTableView::confirmPressed()
{
    if (answering_)
        return;
    const std::optional<QString> text = AxSuitableQuestions::fundAnswerText(testArray_);
    if (!text) {
        AxConfigrationHelpers::MessageBox(kUnfinished);
        return;
    }
    auto p = stamped<AxFundSetRiskPacket>();
    p->setOrganFlag(QStringLiteral("0"));
    p->setCommBatchEntrustInfo(*text);
    answering_ = true;
    send(p, kAnswerSender);
}

bool AxFundEvalueteTableView::onNetResponse(AxNetEvent& event)
{
    if (!taken(event))
        return true;
    if (event.getSenderId() == kQuerySender) {
        if (accepted(event, QString()))
            if (auto answer = answerOf<AxFundRiskQuery>(event))
                setQuestions(AxSuitableQuestions::fromAnswer(*answer, AxSuitableQuestions::kFundColumns, false));
        return true;
    }
    if (event.getSenderId() != kAnswerSender)
        return true;
    answering_ = false;
    if (!accepted(event, kAssessFailed, kAssessUnknown))
        return true;
    auto answer = answerOf<AxFundSetRiskPacket>(event);
    riskLevel_ = answer ? answer->getClientRisklevel().value_or(QString()) : QString();
    const QString name = answer ? answer->getClientRisklevelName().value_or(QString()) : QString();
    riskLevelName_ = name.isEmpty() ? riskLevel_ : name;
    if (riskLevel_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(kAssessUnknown);
        return true;
    }
    AxConfigrationHelpers::MessageBox(QStringLiteral("投资有风险，入市须谨慎！\r风险等级为%1\r").arg(riskLevelName_));
    return true;
}

} // namespace ax
