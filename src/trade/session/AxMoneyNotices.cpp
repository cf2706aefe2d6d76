// The lifecycle's words to the customer and its waits: the words of each outcome
// (noticeText), the one notice per request (notify links the box to its request, so the
// words that settle an unknown outcome replace the unknown ones), telling a settled outcome
// to its page or where the customer is (tell, showOutcome: named by its request away from
// its page), the lasting notices a second tap or a blocked business gets (closed once out
// of date), and the wait view over the page whose request is in flight.
#include "trade/session/AxMoneyLifecycleParts.h"

#include "widgets/hint/AxSimpleViewManager.h"

#include "platform/ui/Text.h"

#include <algorithm>

namespace ax {

using namespace moneylife;

const QString AxMoneyLifecycle::kSessionRenewedText = QStringLiteral("会话已更新，请重新提交");
const QString AxMoneyLifecycle::kInFlightText = QStringLiteral("委托处理中，请稍候");
const QString AxMoneyLifecycle::kNotSentText = QStringLiteral("未提交");
const QString AxMoneyLifecycle::kLookingUpText = QStringLiteral("上一笔委托结果未知，正在查询");
const QString AxMoneyLifecycle::kLinkRemadeText = QStringLiteral("正在重新连接交易服务器，请稍后再试");
const QString AxMoneyLifecycle::kNotFoundText = QStringLiteral("未查到该委托，可重新提交");
const QString AxMoneyLifecycle::kGoneText = QStringLiteral("列表中已无该委托，请勿重复提交");

namespace {
// The words and the number that names them: on one line when the line fits the notice's
// message (the alert's width less its margins, in its font), else the number with its
// label on a line of its own, never broken away from its label.
QString numberedWords(const QString& words, const QString& label, const QString& number)
{
    constexpr qreal kMessageLine = axp::AlertView::kWidth - 2 * 16;
    const QString named = label + QStringLiteral("：") + number;
    const QString oneLine = words + QStringLiteral("，") + named;
    if (axp::sizeOfText(oneLine.section(QLatin1Char('\n'), -1), axp::Font::systemFont(14)).width() <= kMessageLine)
        return oneLine;
    return words + QLatin1Char('\n') + named;
}

// Tells a notice's page that the notice has gone: a child of the box, gone with it.
class ClosedLink : public QObject, public axp::AlertViewDelegate {
public:
    ClosedLink(axp::AlertView* alert, std::function<void()> closed) : QObject(alert), closed_(std::move(closed)) {}
    void alertViewDidDismissWithButtonIndex(axp::AlertView*, int) override
    {
        if (std::function<void()> c = std::exchange(closed_, {}))
            c();
    }

private:
    std::function<void()> closed_;
};
} // namespace

// ---- telling an outcome ------------------------------------------------------------------

void AxMoneyLifecycle::tell(const std::shared_ptr<Unresolved>& u, AxMoneyOutcome outcome)
{
    u->settled = true;
    u->told = outcome.kind;
    u->toldNumber = outcome.number;
    dismissNotices(nullptr, false); // "正在查询" is out of date
    outcome.id = u->id;
    outcome.subject = u->subject;
    // The words that settle it replace the unknown ones: the last words the customer
    // closes are never "结果未知".
    closeUnknown(u->id);
    AxMoneyObserver* obs = u->observer.get();
    const bool shown = obs && obs->moneyRequestDidFinish(outcome);
    if (!shown)
        showOutcome(outcome);
}

void AxMoneyLifecycle::closeUnknown(std::uint64_t id)
{
    if (id == 0)
        return;
    std::vector<QPointer<axp::AlertView>> close;
    for (auto [it, end] = unknownBoxes_.equal_range(id); it != end; ++it)
        close.push_back(it->second);
    unknownBoxes_.erase(id);
    for (const QPointer<axp::AlertView>& a : close)
        if (a)
            a->dismissWithClickedButtonIndex(-1, false);
}

void AxMoneyLifecycle::showOutcome(const AxMoneyOutcome& o)
{
    // Away from its page the words name the request: a customer back home reads which
    // order they are of. A run names its parts itself.
    QString text = noticeText(o);
    if (!o.subject.isEmpty())
        text = o.subject + QLatin1Char('\n') + text;
    notify(o, text);
}

axp::AlertView* AxMoneyLifecycle::notify(const AxMoneyOutcome& o, const QString& text, std::function<void()> closed)
{
    AxMoneyLifecycle& l = sharedManager();
    if (o.resolved)
        l.closeUnknown(o.id);
    QString words = text.isEmpty() ? noticeText(o) : text;
    // Away from the page it was sent from (the customer went on), the words name the
    // request (a batch names its parts itself).
    if (!o.subject.isEmpty() && !words.startsWith(o.subject)) {
        const auto from = l.pages_.find(o.id);
        QObject* front = frontPage();
        if (from != l.pages_.end() && from->second.known && (!from->second.page || from->second.page != front))
            words = o.subject + QLatin1Char('\n') + words;
    }
    axp::AlertView* alert = l.wait_->takeNotice(noticeTitle(o), words);
    if (closed)
        alert->setDelegate(new ClosedLink(alert, std::move(closed)));
    alert->show();
    if (!alert->isVisible()) {
        delete alert;
        return nullptr;
    }
    if (o.unknown() && o.id != 0) {
        // Boxes already closed go from the record.
        for (auto it = l.unknownBoxes_.begin(); it != l.unknownBoxes_.end();)
            it = it->second ? std::next(it) : l.unknownBoxes_.erase(it);
        l.unknownBoxes_.emplace(o.id, alert);
    }
    return alert;
}

void AxMoneyLifecycle::WaitView::prepareNotice()
{
    if (!spareNotice) {
        spareNotice = new axp::AlertView(QString(), QString(), nullptr, QStringLiteral("确定"));
        spareNotice->prepareDimming();
    }
}

axp::AlertView* AxMoneyLifecycle::WaitView::takeNotice(const QString& title, const QString& words)
{
    axp::AlertView* alert = spareNotice.data();
    spareNotice.clear();
    if (!alert)
        return new axp::AlertView(title, words, nullptr, QStringLiteral("确定"));
    alert->setTitle(title);
    alert->setMessage(words);
    return alert;
}

AxMoneyLifecycle::WaitView::~WaitView() { delete spareNotice.data(); }

// ---- words -------------------------------------------------------------------------------

QString AxMoneyLifecycle::noticeTitle(const AxMoneyOutcome& o)
{
    return o.placed() ? QStringLiteral("交易提示") : QStringLiteral("提示");
}

QString AxMoneyLifecycle::noticeText(const AxMoneyOutcome& o)
{
    if (o.resolved)
        return o.text; // the lifecycle's words, number and state in them
    QString text = o.text;
    if (text.isEmpty() && o.function)
        text = o.placed() ? AxMoneyFunctions::placedText(*o.function) : AxMoneyFunctions::unknownText(*o.function);
    const QStringList numbers = o.numbers();
    const QString label = o.function ? AxMoneyFunctions::numberLabel(*o.function) : QStringLiteral("委托编号");
    // A run whose parts the page named: each part by its name, those not sent too.
    const auto labelled = [](const AxMoneyPart& p) { return !p.label.isEmpty(); };
    if (o.parts.size() + o.unsent.size() > 1 &&
        (std::any_of(o.parts.cbegin(), o.parts.cend(), labelled) || std::any_of(o.unsent.cbegin(), o.unsent.cend(), labelled))) {
        for (const AxMoneyPart& p : o.parts) {
            QString words = p.text;
            if (p.kind == AxMoneyPart::Placed) {
                words = p.function ? AxMoneyFunctions::placedText(*p.function) : QString();
                if (!p.number.isEmpty())
                    words += QStringLiteral("，") + (p.function ? AxMoneyFunctions::numberLabel(*p.function) : label) +
                             QStringLiteral("：") + p.number;
            }
            text += QLatin1Char('\n') + p.label + QStringLiteral("：") + words;
        }
        for (const AxMoneyPart& p : o.unsent)
            text += QLatin1Char('\n') + p.label + QStringLiteral("：") + kNotSentText;
        return text;
    }
    if (o.placed()) {
        if (!numbers.isEmpty())
            text = numberedWords(text, label, numbers.join(QLatin1Char(' ')));
        return text;
    }
    // Parts already placed stay placed: name them.
    if (!numbers.isEmpty())
        text += QStringLiteral("\n已提交") + label + QStringLiteral("：") + numbers.join(QLatin1Char(' '));
    return text;
}

// ---- lasting notices ------------------------------------------------------------------------

void AxMoneyLifecycle::showLasting(const QString& text, const void* observer, bool inFlight) const
{
    notices_.erase(std::remove_if(notices_.begin(), notices_.end(),
                                  [](const Notice& n) { return !n.alert || !n.alert->isVisible(); }),
                   notices_.end());
    // A tap again while the words are still up adds no second copy of them.
    for (const Notice& n : notices_)
        if (n.inFlight == inFlight && n.alert->message() == text)
            return;
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible()) {
        delete alert;
        return;
    }
    notices_.push_back({alert, observer, inFlight});
}

void AxMoneyLifecycle::dismissNotices(const void* observer, bool inFlight)
{
    std::vector<Notice> keep;
    std::vector<QPointer<axp::AlertView>> close;
    for (const Notice& n : notices_) {
        if (!n.alert)
            continue;
        if (n.inFlight == inFlight && (!observer || n.observer == observer))
            close.push_back(n.alert);
        else
            keep.push_back(n);
    }
    notices_ = std::move(keep);
    for (const QPointer<axp::AlertView>& a : close)
        if (a)
            a->dismissWithClickedButtonIndex(-1, false);
}

// ---- the wait view --------------------------------------------------------------------------

void AxMoneyLifecycle::updateWaitView()
{
    // The newest request in flight of a page on screen shows the wait view over that page.
    axp::View* host = nullptr;
    for (auto it = flights_.crbegin(); it != flights_.crend() && !host; ++it)
        if (axp::View* v = (*it)->waitHost) {
            bool shown = v->window() != nullptr;
            for (axp::View* up = v; up && shown; up = up->superview())
                shown = !up->isHidden();
            if (shown)
                host = v;
        }
    AxSimpleViewManager& manager = AxSimpleViewManager::sharedInstance();
    if (!host) {
        wait_->restart.invalidate();
        if (wait_->box && wait_->box->superview() == wait_->host)
            manager.clearWaitView();
        wait_->box = nullptr;
        wait_->host = nullptr;
        return;
    }
    axp::View* box = manager.startWaitView();
    if (!box)
        return;
    box->setFrame(axp::Rect((host->width() - 40) / 2, host->height() / 4, 40, 40));
    if (box->superview() != host)
        host->addSubview(box);
    host->bringSubviewToFront(box);
    wait_->box = box;
    wait_->host = host;
    if (!wait_->restart.isValid())
        wait_->restart.start(WaitView::kRestartMs, true, [this] { updateWaitView(); });
}

} // namespace ax
