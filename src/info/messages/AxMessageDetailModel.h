#pragma once
// What the message detail page shows and does, without its view: one push message with
// its publish time, previous and next through the centre's current list page, and the
// content font size (14 to 24 points in steps of 2, kept as "infomationFontTempSize").
//
// And the item detail model of news-style lists: the sections it was opened from,
// flattened, a 1-based position, and one content request (101/52811) per step of which
// only the latest answer counts.
#include "info/messages/AxInfoListModel.h"
#include "info/messages/AxNotifyInfoEvents.h"
#include "network/AxNetworkListener.h"

#include <QMetaObject>
#include <QObject>

namespace ax {

class AxMessageDetailModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinFont = 14;
    static constexpr int kMaxFont = 24;

    explicit AxMessageDetailModel(const AxNotifyMessagePtr& msg, QObject* parent = nullptr);
    ~AxMessageDetailModel() override;

    void setNotifyMsg(const AxNotifyMessagePtr& msg);
    AxNotifyMessagePtr notifyMsg() const { return msg_; }
    void onChangeContent();
    void setControlStatus();
    // Plus (true) or minus: 2 points up or down, then onFontSizeChange.
    void onFontChangeSize(bool plus);
    void onFontSizeChange();
    // Previous (true) or next.
    void onButtonPageChange(bool previous);
    void onNotificationDataEvent(const AxNotifyInfoEvent& event);
    // The page follows the centre's events only while displayed.
    void componentDidDisplay();
    void componentDidDisappear();

    QString title() const { return msg_ ? msg_->msg_title : QString(); }
    QString content() const { return msg_ ? msg_->msg_content : QString(); }
    QString publishTime() const { return publishTime_; }
    int fontSize() const { return fontSize_; }
    bool previousEnabled() const { return prevEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    bool plusEnabled() const { return plusEnabled_; }
    bool minusEnabled() const { return minusEnabled_; }

signals:
    void changed();

private:
    AxNotifyMessagePtr msg_;
    int fontSize_ = 0;
    bool previousPressed_ = false;
    QString publishTime_;
    bool prevEnabled_ = false, nextEnabled_ = false, plusEnabled_ = true, minusEnabled_ = true;
    QMetaObject::Connection listening_;
};

class AxInformationDetailModelEx : public QObject, public AxNetworkListener {
    Q_OBJECT
public:
    using Record = AxInformationTitleCellDataEx;

    // `sections` as the list handed them over; `source` the tapped item; with
    // `section`/`row` (>= 0) the position is that item's.
    AxInformationDetailModelEx(const Record& source, const QList<AxInfoSection>& sections, int section = -1,
                               int row = -1, QObject* parent = nullptr);
    ~AxInformationDetailModelEx() override;

    void componentDidDisplay();
    void componentDidDisappear();
    virtual void requestData();
    bool onNetResponse(AxNetEvent& event) override;
    // Next (true) or previous.
    void buttonPressed(bool next);

    const Record& source() const { return source_; }
    const QList<Record>& dataOneDim() const { return flat_; }
    int currentIndex() const { return current_; }
    bool previousEnabled() const { return prevEnabled_; }
    bool nextEnabled() const { return nextEnabled_; }
    int pendingEventId() const { return pendingId_; }

signals:
    void changed();

protected:
    // Derived models fetch the content from other servers.
    Record source_;
    QList<AxInfoSection> sections_;
    int section_, row_;
    QList<Record> flat_;
    int current_ = 1;
    int pendingId_ = -1;
    bool prevEnabled_ = true, nextEnabled_ = true;
};

} // namespace ax
