#include "home/settings/AxServerChoiceView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkManager.h"
#include "network/AxServerTimePacket.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Text.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace ax {

namespace {
constexpr qreal kRowHeight = 44;

struct Carrier {
    const char* name;
    const char* code;
    const char* key;
    int tag;
};
const Carrier kCarriers[] = {
    {"中国移动", "0", "site_cm", 9001},
    {"中国电信", "1", "site_ct", 9002},
    {"中国联通", "2", "site_un", 9003},
};
} // namespace

// --- cell ------------------------------------------------------------------------------

AxServerChoiceCell::AxServerChoiceCell(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
    checkBox_ = new AxCheckBoxWidgets(axp::Rect(20, 8, 180, 30), false, this);
    checkBox_->setTitleColor(Qt::black);
    checkBox_->setDeletegate(this);
    timeLabel_ = new axp::Label(axp::Rect(205, 8, 90, 30), this);
    timeLabel_->setTextAlignment(axp::TextAlignment::Right);
    timeLabel_->setTextColor(Qt::black);
    timeLabel_->setBackgroundColor(Qt::transparent);
    timeLabel_->setFont(axp::Font::systemFont(14));
    timeLabel_->setText(QStringLiteral("--ms"));
}

AxServerChoiceCell::~AxServerChoiceCell() { checkBox_->setDeletegate(nullptr); }

std::optional<QString> AxServerChoiceCell::nameOfIPAddress(const QString& entry)
{
    const QStringList f = entry.split(QLatin1Char(':'));
    if (f.size() < 6) return std::nullopt;
    return f[5].trimmed();
}

void AxServerChoiceCell::setChoiceIpAddress(const QString& entry, const QString& carrierCode)
{
    ipAddr_ = entry;
    carrier_ = carrierCode;
    checkBox_->setTitle(nameOfIPAddress(entry).value_or(QString()), axp::ControlStateNormal);
}

void AxServerChoiceCell::setTrafficSpeed(const QString& text) { timeLabel_->setText(text); }

void AxServerChoiceCell::setCellStatus(bool on)
{
    isClicked_ = on;
    checkBox_->setIsChecked(on);
}

void AxServerChoiceCell::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box->isChecked()) isClicked_ = true;
    if (AxServerChoiceCellDelegate* d = celldelegate_.get()) d->onClickCell(this);
}

bool AxServerChoiceCell::onNetResponse(AxNetEvent& event)
{
    if (event.getSubSystemNo() == 104 && event.getFunctionId() == 203 && event.getErrorNO() == 0) {
        // Measured in microseconds: a near site answers within a millisecond.
        resultMs_ = (axp::Clock::current().monotonicUs() / 1e6 - sendTime_) * 1000.0;
        isTimeout_ = false;
        setTrafficSpeed(axp::fixedText(resultMs_, 2) + QStringLiteral("ms"));
        if (AxServerChoiceCellDelegate* d = celldelegate_.get()) d->respondNetWorkSpeed(this);
        return true;
    }
    timedOut();
    return true;
}

void AxServerChoiceCell::timedOut()
{
    isTimeout_ = true;
    setTrafficSpeed(QStringLiteral("超时"));
    if (AxServerChoiceCellDelegate* d = celldelegate_.get()) d->respondNetWorkSpeed(this);
}

void AxServerChoiceCell::connectFailed()
{
    setTrafficSpeed(QStringLiteral("连接失败"));
    if (AxServerChoiceCellDelegate* d = celldelegate_.get()) d->connectionFailed(this);
}

// --- test threads ----------------------------------------------------------------------

namespace {
std::atomic<int> gLiveThreads{0};
} // namespace

// What a view's test threads share with it: the generation of the test that runs
// (a new test or the view's end moves it on, and the threads of older ones stop
// serving their loop) and how many of its threads still run.
struct AxServerChoiceView::Run {
    std::atomic<int> generation{0};
    std::atomic<int> running{0};
};

// The listener of one site's request. Created and released on the main thread; the
// test thread only records the send time and hands it to its manager. It reaches its
// cell through a QPointer, read on the main thread only.
struct AxServerChoiceView::Probe : AxNetworkListener {
    Probe(AxServerChoiceCell* c, std::shared_ptr<Run> r, int g) : cell(c), run(std::move(r)), generation(g) {}
    bool current() const { return cell && generation == run->generation.load(); }
    bool onNetResponse(AxNetEvent& event) override
    {
        heard = true;
        if (!current()) return true;
        cell->setSendTime(sendTime.load());
        return cell->onNetResponse(event);
    }
    void connectFailed()
    {
        heard = true;
        if (current()) cell->connectFailed();
    }
    // The thread has ended and its manager with it. A site it handed neither an answer nor
    // a time-out for counts as timed out: its thread came to its loop after the loop's end
    // (a busy processor kept it off its core), so the request's time-out was never served,
    // or its answer came in the loop's last pass and went with the manager. Without this
    // the view would wait for that site for ever, and the start-up for its expiry.
    void ended()
    {
        if (!heard && current()) cell->timedOut();
        heard = true;
    }
    const QPointer<AxServerChoiceCell> cell;
    const std::shared_ptr<Run> run;
    const int generation;
    std::atomic<double> sendTime{0};
    bool heard = false; // main thread only
};

namespace {
// One site's test on its own thread: a private connection, opened without the
// connect authentication, one server-time request, kTestMs of its own loop. The
// probe goes back to the main thread to be released there, after the manager that
// could still deliver to it is gone.
// `work` is the thread's work held out (see axp::OffThreadWork): its start, its connect and
// its request's write are held for a test clock's steps, as no site holds them back; the wait
// for the answer, which a site may hold back, only for a round of each step.
void threadDuringConnection(std::shared_ptr<AxServerChoiceView::Probe> probe, const QString& entry,
                            std::shared_ptr<AxServerChoiceView::Run> run, std::shared_ptr<axp::OffThreadWork> work)
{
    const AxNetworkAddr addr = AxNetworkAddr::initWithString(entry);
    const int generation = probe->generation;
    {
        std::unique_ptr<AxNetworkManager> manager = AxNetworkManager::initWithNoRetainListener();
        manager->setTimeOut(int(AxServerChoiceView::kTestMs));
        manager->setIsTestSpeed(true);
        if (manager->establishConnect(0, addr.addr, addr.socketPort)) {
            auto packet = std::make_shared<AxServerTimePacket>();
            AxNetEvent event(packet);
            probe->sendTime = axp::Clock::current().monotonicUs() / 1e6;
            manager->postEvent(event, probe.get());
        } else {
            axp::postToMain([probe] { probe->connectFailed(); });
        }
        // Made before the first is let go, so that the thread is never counted as done.
        work = std::make_shared<axp::OffThreadWork>(axp::OffThreadWork::Holds::Rounds);
        // A little past the request's own time-out, so that its answer is out first.
        const axp::Millis deadline = axp::Clock::current().monotonicMs() + AxServerChoiceView::kTestMs + 200;
        while (generation == run->generation.load() && axp::Clock::current().monotonicMs() < deadline) {
            if (QAbstractEventDispatcher* d = QThread::currentThread()->eventDispatcher())
                d->processEvents(QEventLoop::AllEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        manager->stopthreadFunction();
    }
    axp::postToMain([probe = std::move(probe)]() mutable {
        probe->ended();
        probe.reset();
    });
    --run->running;
    --gLiveThreads;
}
} // namespace

int AxServerChoiceView::liveTestThreads() { return gLiveThreads.load(); }

// --- view ------------------------------------------------------------------------------

AxServerChoiceView::AxServerChoiceView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), run_(std::make_shared<Run>())
{
    setBackgroundColor(uiColor("#ececec"));
    table_ = new axp::ScrollView(axp::Rect(0, 0, frame.width(), frame.height() - 94), this);
    table_->setBackgroundColor(Qt::transparent);
    const qreal w = frame.width(), bw = w * 127 / 320;
    auto button = [&](const QString& title, qreal x, std::function<void()> action) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(x, frame.height() - 100, bw, 30), this);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")), axp::ControlStateNormal);
        b->setBackgroundColor(uiColor("#c23640"));
        b->setTitle(title, axp::ControlStateNormal);
        b->setTitleColor(Qt::white, axp::ControlStateNormal);
        b->titleLabel()->setFont(axp::Font::systemFont(16));
        b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, this);
    };
    button(QStringLiteral("确定"), w * 20 / 320, [this] { setDone(); });
    button(QStringLiteral("测速"), w * 173 / 320, [this] { onStartButtonClick(); });
}

AxServerChoiceView::~AxServerChoiceView()
{
    refreshTimer_.invalidate();
    // Running threads stop serving their loop and end by themselves; none is waited for.
    ++run_->generation;
}

int AxServerChoiceView::runningTests() const { return run_->running.load(); }
int AxServerChoiceView::generation() const { return run_->generation.load(); }

void AxServerChoiceView::setDelegate(AxServerChoiceDelegate* delegate, QObject* owner)
{
    delegate_ = delegate;
    delegateOwner_ = owner;
}

void AxServerChoiceView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (table_) table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxServerChoiceView::willMoveToWindow(axp::Window* window)
{
    if (window) setupSpeedEvent();
}

void AxServerChoiceView::setupSpeedEvent()
{
    loadServersFromConfig();
    if (isHidden()) onStartButtonClick();
}

QString AxServerChoiceView::operationWithServersName(const QString& name)
{
    for (const Carrier& c : kCarriers)
        if (name == QString::fromUtf8(c.name)) return QString::fromLatin1(c.code);
    return QStringLiteral("-1");
}

QString AxServerChoiceView::serversNameWithTag(const QString& code)
{
    for (const Carrier& c : kCarriers)
        if (code == QLatin1String(c.code)) return QString::fromUtf8(c.name);
    return {};
}

int AxServerChoiceView::tagWithServersName(const QString& name)
{
    for (const Carrier& c : kCarriers)
        if (name == QString::fromUtf8(c.name)) return c.tag;
    return -1;
}

QList<AxServerChoiceCell*> AxServerChoiceView::cells() const
{
    QList<AxServerChoiceCell*> out;
    for (const auto& c : cells_)
        if (c) out.append(c.data());
    return out;
}

void AxServerChoiceView::loadServersFromConfig()
{
    carriers_.clear();
    for (const auto& c : cells_)
        if (c) {
            c->setCellDelegate(nullptr);
            c->removeFromSuperview();
            c->deleteLater();
        }
    cells_.clear();
    for (const Carrier& carrier : kCarriers) {
        const auto entries = AxSysConfig::ipListWithString(configText(carrier.key));
        if (!entries) continue;
        carriers_.append(QString::fromUtf8(carrier.name));
        for (const QString& e : *entries) {
            auto* cell = new AxServerChoiceCell(axp::Rect(0, cells_.size() * kRowHeight, width(), kRowHeight - 1), table_);
            cell->setChoiceIpAddress(e, QString::fromLatin1(carrier.code));
            cell->setCellDelegate(this);
            cells_.append(cell);
        }
    }
    table_->setContentSize(axp::Size(width(), std::max<qreal>(1, cells_.size()) * kRowHeight));
    displayCurrentServers();
}

void AxServerChoiceView::displayCurrentServers()
{
    if (carriers_.isEmpty()) return;
    const QString byType = serversNameWithTag(configText("site_type"));
    currentName_ = carriers_.contains(byType) ? byType : carriers_.front();
    currentCell_ = cells_.value(0);
    QString current = configText("site_current");
    if (current.isEmpty()) current = configText("site_tcp_list").split(QLatin1Char(',')).value(0).trimmed();
    if (!AxSysConfig::checkIPAddress(current)) return;
    for (const auto& c : cells_)
        if (c && c->ipAddr() == current) {
            if (cells_.value(0)) cells_.value(0)->setCellStatus(false);
            c->setCellStatus(true);
            currentCell_ = c;
            return;
        }
}

void AxServerChoiceView::onStartButtonClick()
{
    if (!refreshTimer_.isValid())
        refreshTimer_.start(5000, false, [this] { refreshTimer_.invalidate(); }, this);
    firstAnswer_ = nullptr;
    reported_ = 0;
    decided_ = false;
    const int generation = ++run_->generation;
    startTime_ = axp::Clock::current().monotonicMs() / 1000.0;
    for (const auto& c : cells_) {
        if (!c) continue;
        c->setCellDelegate(this);
        c->setProperty("axGeneration", generation);
        c->setProperty("axReported", false);
        c->setTrafficSpeed(QStringLiteral("--ms"));
        auto probe = std::make_shared<Probe>(c.data(), run_, generation);
        ++run_->running;
        ++gLiveThreads;
        // A thread with an event dispatcher of its own, for the connection's socket;
        // it deletes itself once it has ended.
        auto work = std::make_shared<axp::OffThreadWork>(axp::OffThreadWork::Holds::Steps);
        QThread* t = QThread::create([probe, entry = c->ipAddr(), run = run_, work]() mutable {
            threadDuringConnection(std::move(probe), entry, std::move(run), std::move(work));
        });
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        t->start();
    }
}

void AxServerChoiceView::respondNetWorkSpeed(AxServerChoiceCell* cell)
{
    if (decided_ || !cell || cell->property("axGeneration").toInt() != generation()) return;
    if (!cell->isTimeout()) {
        decide(cell);
        return;
    }
    // A time-out counts only when no site answers at all.
    connectionFailed(cell);
}

void AxServerChoiceView::connectionFailed(AxServerChoiceCell* cell)
{
    if (decided_ || !cell || cell->property("axGeneration").toInt() != generation()) return;
    if (!cell->property("axReported").toBool()) {
        cell->setProperty("axReported", true);
        ++reported_;
    }
    if (reported_ >= cells().size()) reportNoAnswer();
}

// No site answered: nothing is stored, the site in use stays; the host hears it at
// once rather than at its own expiry.
void AxServerChoiceView::reportNoAnswer()
{
    decided_ = true;
    if (!isHidden()) return;
    for (const auto& c : cells_)
        if (c) c->setCellDelegate(nullptr);
    if (delegate_ && delegateOwner_) delegate_->serverSpeedTestDone(this, true);
}

void AxServerChoiceView::decide(AxServerChoiceCell* winner)
{
    decided_ = true;
    firstAnswer_ = winner;
    currentCell_ = winner;
    for (const auto& c : cells_)
        if (c) c->setCellStatus(c == winner);
    // Shown, the fastest site is only ticked: the user confirms with "确定".
    if (!isHidden()) return;
    AxConfigration::writeConfigWithKey(QStringLiteral("site_current"), winner->ipAddr());
    // The winning site's own carrier, not the view's current one.
    AxConfigration::writeConfigWithKey(QStringLiteral("site_type"), winner->carrierCode());
    for (const auto& c : cells_)
        if (c) c->setCellDelegate(nullptr);
    if (delegate_ && delegateOwner_) delegate_->serverSpeedTestDone(this, winner->isTimeout());
}

void AxServerChoiceView::onClickCell(AxServerChoiceCell* cell)
{
    if (cell == currentCell_) return;
    if (cell->isClicked())
        for (const auto& c : cells_)
            if (c && c != cell) c->setCellStatus(false);
    currentCell_ = cell;
}

void AxServerChoiceView::setDone()
{
    if (carriers_.isEmpty()) {
        if (delegate_ && delegateOwner_) delegate_->serverNoChoiceDone(this);
        return;
    }
    if (!currentCell_ || !currentCell_->isClicked()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请选择一个站点"));
        return;
    }
    AxConfigration::writeConfigWithKey(QStringLiteral("site_current"), currentCell_->ipAddr());
    AxConfigration::writeConfigWithKey(QStringLiteral("site_type"), currentCell_->carrierCode());
    if (delegate_ && delegateOwner_) delegate_->serverChoiceDone(this);
}

void AxServerChoiceView::setNoDone()
{
    if (delegate_ && delegateOwner_) delegate_->serverNoChoiceDone(this);
}

} // namespace ax
