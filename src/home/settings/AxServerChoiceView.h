#pragma once
// The server-site choice: the sites of the three carriers ("site_cm", "site_ct",
// "site_un"), each measured with a server-time request (104/203) over a connection
// of its own, opened without authentication on its own thread; the user ticks a site
// and confirms, or (hidden mode, at start-up) the fastest site is taken at once.
//
// The fastest real answer wins; when every site timed out or could not be connected
// the delegate hears isTimeout at once and the stored site stays as it was. In hidden
// mode the winning site and its own carrier are stored ("site_current", "site_type")
// at once; in shown mode only "确定" stores the ticked site.
//
// Threads: each test thread creates its connection manager, connects, posts the
// request and serves its own loop for kTestMs of clock time, then stops the manager.
// A thread holds neither the view nor a cell: it shares only a small probe (the
// request's listener, which reaches its cell through a QPointer on the main thread)
// and the run's generation, so the view never waits for a thread and may go at any
// time. Answers and time-outs reach the cells on the main thread; the first-answer
// rule runs there only.
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace ax {

class AxNetworkManager;
class AxServerChoiceView;
class AxServerChoiceCell;

class AxServerChoiceDelegate {
public:
    virtual ~AxServerChoiceDelegate() = default;
    virtual void serverChoiceDone(AxServerChoiceView*) {}
    virtual void serverNoChoiceDone(AxServerChoiceView*) {}
    virtual void serverSpeedTestDone(AxServerChoiceView*, bool isTimeout) { (void)isTimeout; }
};

// What a site row reports to its view; every operation optional.
class AxServerChoiceCellDelegate : public virtual axp::Observed {
public:
    virtual ~AxServerChoiceCellDelegate() = default;
    virtual void onClickCell(AxServerChoiceCell* cell) { (void)cell; }
    virtual void respondNetWorkSpeed(AxServerChoiceCell* cell) { (void)cell; }
    // The row's site could not be connected.
    virtual void connectionFailed(AxServerChoiceCell* cell) { (void)cell; }
};

class AxServerChoiceCell : public axp::View, public AxNetworkListener, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    explicit AxServerChoiceCell(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxServerChoiceCell() override;

    void setChoiceIpAddress(const QString& entry, const QString& carrierCode);
    const QString& ipAddr() const { return ipAddr_; }
    const QString& carrierCode() const { return carrier_; }
    // The sixth ":"-field, trimmed; nothing with fewer than six fields.
    static std::optional<QString> nameOfIPAddress(const QString& entry);
    void setTrafficSpeed(const QString& text);
    QString trafficSpeed() const { return timeLabel_->text(); }
    void setCellStatus(bool on);
    void clearStatus() { setCellStatus(false); }
    bool isClicked() const { return isClicked_; }
    bool isTimeout() const { return isTimeout_; }
    double resultMs() const { return resultMs_; }
    AxCheckBoxWidgets* checkBox() const { return checkBox_; }
    // Not owned; never called once destroyed.
    void setCellDelegate(AxServerChoiceCellDelegate* d) { celldelegate_ = d; }

    // The test result (main thread): a server-time answer or a time-out, against the
    // send time the test thread recorded.
    void setSendTime(double seconds) { sendTime_ = seconds; }
    bool onNetResponse(AxNetEvent& event) override;
    // The site could not be connected (main thread): shown, and counted by the view.
    void connectFailed();
    // The site gave no answer in the test's time (main thread): "超时", and counted.
    void timedOut();
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    QString ipAddr_;
    QString carrier_;
    AxCheckBoxWidgets* checkBox_;
    axp::Label* timeLabel_;
    bool isClicked_ = false;
    bool isTimeout_ = false;
    double resultMs_ = -1;
    double sendTime_ = 0;
    axp::WeakRef<AxServerChoiceCellDelegate> celldelegate_;
};

class AxServerChoiceView : public axp::View, public AxServerChoiceCellDelegate {
    Q_OBJECT
public:
    static constexpr axp::Millis kTestMs = 6000;

    explicit AxServerChoiceView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxServerChoiceView() override;

    void setDelegate(AxServerChoiceDelegate* delegate, QObject* owner);
    void setFrame(const axp::Rect& frame) override;
    void willMoveToWindow(axp::Window* window) override;
    void setupSpeedEvent();
    void loadServersFromConfig();
    void displayCurrentServers();
    void onStartButtonClick();
    void setDone();
    void setNoDone();
    void startSrcollEvent() { table_->setScrollEnabled(true); }
    void stopSrcollEvent() { table_->setScrollEnabled(false); }

    // Carrier table: name <-> code ("0", "1", "2"; "-1" none) and tab tag.
    static QString operationWithServersName(const QString& name);
    static QString serversNameWithTag(const QString& code);
    static int tagWithServersName(const QString& name);
    bool compareServerName(const QString& name) const { return carriers_.contains(name); }

    // Cell callbacks (main thread).
    void onClickCell(AxServerChoiceCell* cell) override;
    void respondNetWorkSpeed(AxServerChoiceCell* cell) override;
    void connectionFailed(AxServerChoiceCell* cell) override;

    const QStringList& carriers() const { return carriers_; }
    QList<AxServerChoiceCell*> cells() const;
    QString currentName() const { return currentName_; }
    AxServerChoiceCell* currentCell() const { return currentCell_; }
    AxServerChoiceCell* firstAnswerCell() const { return firstAnswer_; }
    int runningTests() const;
    // Test threads of every view still running (they end by themselves within
    // kTestMs plus the connect time).
    static int liveTestThreads();
    int generation() const;

    struct Run;
    struct Probe;

private:
    void reportNoAnswer();
    void decide(AxServerChoiceCell* winner);

    AxServerChoiceDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateOwner_;
    axp::ScrollView* table_;
    QStringList carriers_;
    QList<QPointer<AxServerChoiceCell>> cells_;
    QString currentName_;
    QPointer<AxServerChoiceCell> currentCell_;
    QPointer<AxServerChoiceCell> firstAnswer_;
    axp::Timer refreshTimer_;
    double startTime_ = 0;
    std::shared_ptr<Run> run_; // shared with the test threads
    int reported_ = 0; // cells of this test that timed out or failed
    bool decided_ = false;
};

} // namespace ax
