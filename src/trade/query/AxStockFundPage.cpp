#include "trade/query/AxStockFundPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/query/AxTradeSearchTable.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxStockFundPage, "createStockFundPage:", &AxStockFundPage::createStockFundPage);
AX_REGISTER_FACTORY(AxStockFundPage, "createMarginFundPage:", &AxStockFundPage::createMarginFundPage);
AX_REGISTER_FACTORY(AxStockFundPage, "createHuGangTongAssetsQueryPage:", &AxStockFundPage::createHuGangTongAssetsQueryPage);
AX_REGISTER_FACTORY(AxSupplementarySelectPage, "createSupplementarySelectPage:",
                    &AxSupplementarySelectPage::createSupplementarySelectPage);
extern const bool kAxStockFundPageRegistered = true;

namespace {
const QColor kBackground(0xec, 0xec, 0xec);
constexpr qreal kSegmentHeight = 30;

axp::Rect pageFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

AxStockFundPage* make(int system, int function, const char* target)
{
    auto* p = new AxStockFundPage(pageFrame(), system, function, QString::fromLatin1(target));
    p->sendAllMoneyTypeRequest(system, function);
    return p;
}
} // namespace

QObject* AxStockFundPage::createStockFundPage(const QVariant& param)
{
    AxStockFundPage* p = make(103, 405, "tradeStockFundPage");
    p->isFromTrade = param.toMap().contains(QStringLiteral("fromTrade"));
    p->setNavigationStatus(p->isFromTrade ? 2 : 0);
    return p;
}
QObject* AxStockFundPage::createMarginFundPage(const QVariant&) { return make(112, 405, "marginFundPage"); }
QObject* AxStockFundPage::createHuGangTongAssetsQueryPage(const QVariant&)
{
    return make(103, 7767, "huGangTongAssetsQueryPage");
}

AxStockFundPage::AxStockFundPage(const axp::Rect& frame, int subSysNo, int fundId, const QString& targetName)
    : AxViewPage(frame), fundId_(fundId), subSysNo_(subSysNo), targetName_(targetName)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setBackgroundColor(kBackground);
    list_ = new AxTradeSearchTable(axp::Rect(0, kSegmentHeight + 1, frame.width(), frame.height()), this);
    list_->setBackgroundColor(kBackground);
    list_->setAllowsSelection(false);
    // Every currency of the account asked for; a choice's answer also of the currency chosen.
    answers_.declare(kSenderAll, [this] { return accountKey(); });
    answers_.declare(kSenderChoice, [this] { return accountKey().with(AxFormKey::Product, QString::number(moneyType_)); });
}

AxFormKey AxStockFundPage::accountKey() const
{
    return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                     {AxFormKey::Mode, QStringLiteral("%1/%2").arg(subSysNo_).arg(fundId_)}};
}

AxStockFundPage::~AxStockFundPage() { AxNetworkController::removeNetworkListener(this); }

bool AxStockFundPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxStockFundPage>(sel) || AxViewPage::respondsTo(sel);
}

// Figures change with every deal: the page asks again whenever it comes into view.
// The question the factory sent is not asked twice when the page first shows: one
// answer, one message when it is empty.
void AxStockFundPage::componentDidDisplay()
{
    if (!askingAll_)
        sendAllMoneyTypeRequest(subSysNo_, fundId_);
}

QString AxStockFundPage::titleOfMoneyType(const QString& code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("0"))
        return QStringLiteral("人民币");
    if (c == QLatin1String("1"))
        return QStringLiteral("美元");
    if (c == QLatin1String("2"))
        return QStringLiteral("港币");
    return QString();
}

void AxStockFundPage::sendAllMoneyTypeRequest(int subSysNo, int fundId)
{
    subSysNo_ = subSysNo;
    fundId_ = fundId;
    // The currency shown stays the segment's choice once there is one.
    if (!segment_)
        moneyType_ = 0;
    getTableData(kSenderAll);
}

void AxStockFundPage::setSearchParam(int subSysNo, int fundId, int moneyType)
{
    subSysNo_ = subSysNo;
    fundId_ = fundId;
    moneyType_ = moneyType;
    getTableData(kSenderChoice);
}

void AxStockFundPage::getTableData(int senderId)
{
    AxTradeQueryPacket q(subSysNo_, fundId_);
    AxTitledQuery::stamp(AxTradeConfigration::sharedManager().usermodels(),
                         [&](const QString& value, const QString& column) { q.setValue(value, column); });
    // Every currency is asked, also for a currency choice.
    q.setValue(QString(QLatin1String("")), QStringLiteral("money_type"));
    AxNetEvent event(q.tablePacket());
    event.setSenderId(senderId);
    AxTitledQuery::markTitled(event);
    if (senderId == kSenderAll)
        askingAll_ = true;
    answers_.send(event, senderId, this);
}

void AxStockFundPage::showRecord(const QStringList& titles, const QStringList& values)
{
    shownTitles_ = titles;
    shownValues_ = values;
    list_->showDetailLines(titles, values, Qt::black);
}

void AxStockFundPage::layoutList()
{
    const qreal top = segment_ && !segment_->isHidden() ? kSegmentHeight + 1 : 0;
    list_->setFrame(axp::Rect(0, top, width(), height() - top));
}

bool AxStockFundPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    // Only the latest ask of each query while the account (and the currency chosen) is
    // still the one it was asked for.
    const bool ours = answers_.owns(event);
    const bool current = answers_.take(event);
    if (ours && sender == kSenderAll)
        askingAll_ = answers_.waiting(kSenderAll);
    if (!current) {
        // Another moment's answer: the wait ends unless a choice is still on its way.
        if (ours && !answers_.waiting(kSenderChoice))
            AxWaitOverlay::endWaittingInView(this);
        return true;
    }
    AxWaitOverlay::endWaittingInView(this);
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return true;
    }
    std::shared_ptr<AxTradeQueryPacket> answer(AxTradeQueryPacket::initWithStream(event.getMessageBody()).release());
    if (sender == kSenderAll)
        allAnswered(answer);
    else
        choiceAnswered(answer);
    return true;
}

void AxStockFundPage::allAnswered(const std::shared_ptr<AxTradeQueryPacket>& answer)
{
    AxTradeQueryDataModel model(answer);
    model.setSubSysNo(subSysNo_);
    const QList<QStringList> table = model.fullDataTable();
    const int n = answer->contentRowCount();
    if (n < 1) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("资金查询信息为空"));
        showRecord({}, {});
        return;
    }
    QStringList titles;
    QList<int> codes;
    int rmb = -1, rmbTitle = -1, chosen = -1;
    for (int r = 0; r < n; ++r) {
        const QString code = answer->contentAtRow(r, QStringLiteral("money_type")).value_or(QString());
        const QString title = titleOfMoneyType(code);
        if (title.isEmpty())
            continue;
        codes << code.trimmed().toInt();
        titles << title;
        if (code.trimmed() == QLatin1String("0")) {
            rmb = r;
            rmbTitle = static_cast<int>(titles.size() - 1);
        }
        if (chosen < 0 && code.trimmed().toInt() == moneyType_)
            chosen = r;
    }
    // Asked again at a display: the record of the currency the segment has chosen.
    const bool choiceShown = segment_ && !segment_->isHidden();
    const int shown = choiceShown && chosen >= 0 ? chosen : std::max(rmb, 0);
    showRecord(table.value(0), table.value(shown + 1));
    // The currencies are those of the first answer, as the segment shows them.
    if (!segment_) {
        moneyTypeArr_ = codes;
        segment_ = new AxSimpleSegmentView(axp::Rect(0, 0, axp::Screen::main().width(), kSegmentHeight), this);
        segment_->setBackgroundColor(QColor(0x4e, 0x4e, 0x4e));
        segment_->setDelegate(this);
        if (titles.size() < 2) {
            segment_->setHidden(true);
        } else {
            segment_->setTitles(titles);
            segment_->setHidden(false);
            segment_->setFocusIndex(rmbTitle < 0 ? 0 : rmbTitle);
        }
        layoutList();
    }
}

void AxStockFundPage::choiceAnswered(const std::shared_ptr<AxTradeQueryPacket>& answer)
{
    AxTradeQueryDataModel model(answer);
    model.setSubSysNo(subSysNo_);
    const QList<QStringList> table = model.fullDataTable();
    const int n = answer->contentRowCount();
    for (int r = 0; r < n; ++r)
        if (answer->contentAtRow(r, QStringLiteral("money_type")).value_or(QString()).trimmed().toInt() == moneyType_) {
            if (r + 1 < table.size()) {
                showRecord(table.value(0), table.value(r + 1));
            } else {
                AxConfigrationHelpers::MessageBox(QStringLiteral("资金查询信息为空"));
                showRecord({}, {});
            }
            break;
        }
}

void AxStockFundPage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to >= 0 && to < moneyTypeArr_.size()) {
        AxWaitOverlay::startWaittingInView(this, QString());
        setSearchParam(subSysNo_, fundId_, moneyTypeArr_[to]);
    }
}

// --- wait overlay -----------------------------------------------------------------------------

void AxWaitOverlay::startWaittingInView(axp::View* view, const QString& text)
{
    if (view)
        startWaittingInView(view, text, axp::Size(276, 128), axp::Point(22, view->width() / 2 - 64), Qt::transparent, 2, 30);
}

void AxWaitOverlay::startWaittingInView(axp::View* view, const QString& text, const axp::Size& size,
                                        const axp::Point& pos, const QColor& background, int indicatorStyle,
                                        qreal indicatorSize)
{
    if (!view || view->viewWithTag(kTag))
        return;
    auto* box = new axp::View(axp::Rect(pos.x(), pos.y(), size.width(), size.height()), view);
    QColor c = background;
    c.setAlphaF(c.alphaF() * 0.8);
    box->setBackgroundColor(c);
    box->setCornerRadius(6);
    box->setTag(kTag);
    auto* spinner = new axp::ActivityIndicatorView(static_cast<axp::ActivityIndicatorViewStyle>(indicatorStyle), box);
    spinner->setFrame(axp::Rect((size.width() - indicatorSize) / 2, (size.height() - indicatorSize) / 2 - 10,
                                indicatorSize, indicatorSize));
    spinner->startAnimating();
    auto* label = new axp::Label(axp::Rect(0, (size.height() + indicatorSize) / 2 - 5, size.width(), 30), box);
    label->setText(text);
    label->setTextAlignment(axp::TextAlignment::Center);
    label->setTextColor(Qt::darkGray);
    label->setFont(axp::Font::systemFont(16));
    label->setBackgroundColor(Qt::transparent);
    view->bringSubviewToFront(box);
    view->setUserInteractionEnabled(false);
}

void AxWaitOverlay::endWaittingInView(axp::View* view)
{
    if (!view)
        return;
    delete view->viewWithTag(kTag);
    view->setUserInteractionEnabled(true);
}

// --- details page -----------------------------------------------------------------------------

QObject* AxSupplementarySelectPage::createSupplementarySelectPage(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    auto* page = new AxSupplementarySelectPage(pageFrame());
    if (m.contains(QStringLiteral("fullTitle"))) {
        page->fullTitlesArray = m.value(QStringLiteral("fullTitle")).toStringList();
        page->fullDataArray = m.value(QStringLiteral("cellValues")).toStringList();
    }
    page->setTitle(QStringLiteral("详情"));
    page->refreshTableData();
    return page;
}

AxSupplementarySelectPage::AxSupplementarySelectPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setBackgroundColor(kBackground);
    table_ = new AxTradeSearchTable(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setBackgroundColor(kBackground);
    table_->setAllowsSelection(false);
}

void AxSupplementarySelectPage::refreshTableData()
{
    table_->showDetailLines(fullTitlesArray, fullDataArray, Qt::black);
}

} // namespace ax
