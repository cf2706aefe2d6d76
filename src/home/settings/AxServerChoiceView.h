#pragma once
// The server-site choice: the sites of the three carriers ("site_cm", "site_ct",
// "site_un"), each measured with a server-time request (104/203) over a connection
// of its own, opened without authentication on its own thread; the user ticks a site
// and confirms, or (hidden mode, at start-up) the fastest site is taken at once.
//
// The fastest real answer wins; a time-out wins only when every site timed out (or
// could not be connected), and then the delegate hears isTimeout. The winning
// site's own carrier is stored in "site_type" with the site in "site_current".
//
// Threads: each test thread creates its connection manager, connects, posts the
// request and serves its own loop for kTestMs of clock time, then stops the manager.
// Answers and time-outs reach the cells on the main thread; the first-answer rule
// runs there only.
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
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
    void setCellDelegate(AxServerChoiceView* view) { celldelegate_ = view; }

    // On the test thread: posts the server-time request over `manager`.
    void sendRequest(AxNetworkManager& manager);
    bool onNetResponse(AxNetEvent& event) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    QString ipAddr_;
    QString carrier_;
    AxCheckBoxWidgets* checkBox_;
    axp::Label* timeLabel_;
    bool isClicked_ = false;
    bool isTimeout_ = false;
    double resultMs_ = -1;
    std::atomic<double> sendTime_{0};
    QPointer<AxServerChoiceView> celldelegate_;
};

class AxServerChoiceView : public axp::View {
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
    void onClickCell(AxServerChoiceCell* cell);
    void respondNetWorkSpeed(AxServerChoiceCell* cell);
    void connectionFailed(AxServerChoiceCell* cell);

    const QStringList& carriers() const { return carriers_; }
    QList<AxServerChoiceCell*> cells() const;
    QString currentName() const { return currentName_; }
    AxServerChoiceCell* currentCell() const { return currentCell_; }
    AxServerChoiceCell* firstAnswerCell() const { return firstAnswer_; }
    int runningTests() const { return running_.load(); }
    // Waits (serving the main loop) until every test thread has ended.
    void joinTests();

private:
    void threadDuringConnection(QPointer<AxServerChoiceCell> cell, QString entry, int generation);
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
    std::atomic<int> generation_{0};
    int reported_ = 0; // cells of this test that timed out or failed
    std::atomic<int> running_{0};
    std::vector<std::unique_ptr<QThread>> threads_;
};

} // namespace ax
