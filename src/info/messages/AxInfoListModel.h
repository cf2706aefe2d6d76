#pragma once
// The list machinery of the message centre and the stock news lists: a model that
// fetches items page by page and hands them, grouped by day, to the table that shows
// it; and the message list model built on the message centre.
//
// An item is a dictionary of texts: "title", "time-string" (the row's date label),
// "date-string" (the day, the section header), "serial-no", "group", "filepath" and
// optionally "RecStatus" ("0" unread, "3" read).
#include "info/messages/AxNotifyInfoEvents.h"
#include "network/AxNetworkListener.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

namespace ax {

using AxInfoItem = QVariantMap;
using AxInfoSection = QList<AxInfoItem>;

// The row record of these lists and of the item detail page (all texts, empty at first).
struct AxInformationTitleCellDataEx {
    QString date;         // the row's date label ("time-string")
    QString contentTitle; // "title"
    QString content;
    QString serialNO;     // "serial-no"
    QString group;
    QString filepath;
    QString recStatu;     // "RecStatus"

    static AxInformationTitleCellDataEx fromItem(const AxInfoItem& item);
};

// The table that shows a list model.
class AxNotifyInfoListModelDelegate : public AxLiveObject {
public:
    virtual void listModelChanged() = 0;
    virtual void setGettingData(bool getting) { (void)getting; }
};

// The page that shows a message list model.
class AxNotifyInfoListPageHost : public AxLiveObject {
public:
    virtual void onFinishedListLoad() {}
};

class AxInfoListModel : public QObject, public AxNetworkListener {
    Q_OBJECT
public:
    explicit AxInfoListModel(QObject* parent = nullptr);
    ~AxInfoListModel() override;

    void setDelegate(AxNotifyInfoListModelDelegate* delegate);
    AxNotifyInfoListModelDelegate* delegate() const { return delegate_.get(); }

    // Overridable steps (the base does nothing).
    virtual void requestList() {}
    virtual void requestListNextPage() {}
    // Drops every pending request of the model.
    virtual void viewDidDisappear();
    // The received items in sections of adjacent items of the same day.
    virtual QList<AxInfoSection> sectionedListForInfoListPage() const;
    static QList<AxInfoSection> sectionsOf(const QList<AxInfoItem>& items);
    virtual QString cellClass() const { return QStringLiteral("AxInformationTitleCellEx"); }

    // What the table does on a refresh: type 0 resets to the first page, 0 and 1 ask
    // for the page again, any other type asks for the next page.
    void refreshTableWithDataWithEvent(int type);
    // The table's paging: one page further or back (not below 0).
    void scrollToNextPage();
    void scrollToPrePage();

    const QList<AxInfoItem>& infoList() const { return received_; }
    int beginPosition = 0;
    int requestNum = 20;
    bool bWaitForData = false;
    int postionIndex = 0;

protected:
    void setGettingData(bool on);
    void changed();
    QList<AxInfoItem> received_;

private:
    AxWeakRef<AxNotifyInfoListModelDelegate> delegate_;
};

// The message centre's list: all messages or only unread ones.
class AxNotifyInfoListModel : public AxInfoListModel {
    Q_OBJECT
public:
    explicit AxNotifyInfoListModel(QObject* parent = nullptr);

    void sendRequest();
    void requestList() override;
    void requestListNextPage() override;
    // Chooses the kind and starts again from the first page.
    void setBNewMessage(bool unreadOnly);
    bool bNewMessage() const { return bNewMessage_; }
    void setPageOnTop(bool onTop) { onTop_ = onTop; }
    void refreshCurrentPage();
    void notifyMsgToReceiveList();
    void onNotificationDataEvent(const AxNotifyInfoEvent& event);
    static AxInfoItem infoItemWithPacket(const AxNotifyMessage& msg);
    QString cellClass() const override { return QStringLiteral("AxNotifyListCell"); }
    const AxNotifyMessageList& cache() const { return cache_; }

    void setMyPage(AxNotifyInfoListPageHost* page);
    // A tapped row: the centre opens the message (fetching its content first).
    void displayDetailPageWithData(const QList<AxInfoSection>& sections, int section, int row);

private:
    bool bNewMessage_ = false;
    int requestedPage_ = 0; // the page of the list request sent last
    bool appendPage_ = false; // that page adds to the list (requestListNextPage)
    bool onTop_ = false;
    AxNotifyMessageList cache_;
    AxWeakRef<AxNotifyInfoListPageHost> myPage_;
};

} // namespace ax
