#include "info/messages/AxInfoListModel.h"

#include "info/messages/AxNotifyInfoCenter.h"
#include "network/AxNetworkController.h"

namespace ax {

AxInformationTitleCellDataEx AxInformationTitleCellDataEx::fromItem(const AxInfoItem& item)
{
    AxInformationTitleCellDataEx r;
    r.contentTitle = item.value(QStringLiteral("title")).toString();
    r.date = item.value(QStringLiteral("time-string")).toString();
    r.serialNO = item.value(QStringLiteral("serial-no")).toString();
    r.group = item.value(QStringLiteral("group")).toString();
    r.filepath = item.value(QStringLiteral("filepath")).toString();
    r.recStatu = item.value(QStringLiteral("RecStatus")).toString();
    return r;
}

AxInfoListModel::AxInfoListModel(QObject* parent) : QObject(parent) {}

AxInfoListModel::~AxInfoListModel() { AxNetworkController::removeNetworkListener(this); }

void AxInfoListModel::setDelegate(AxNotifyInfoListModelDelegate* delegate)
{
    delegate_ = delegate ? AxWeakRef<AxNotifyInfoListModelDelegate>(delegate, delegate->liveToken())
                         : AxWeakRef<AxNotifyInfoListModelDelegate>();
}

void AxInfoListModel::viewDidDisappear() { AxNetworkController::removeNetworkListener(this); }

QList<AxInfoSection> AxInfoListModel::sectionedListForInfoListPage() const { return sectionsOf(received_); }

QList<AxInfoSection> AxInfoListModel::sectionsOf(const QList<AxInfoItem>& items)
{
    QList<AxInfoSection> out;
    if (items.isEmpty())
        return out;
    const QString key = QStringLiteral("date-string");
    QString day = items.first().value(key).toString();
    out.append(AxInfoSection());
    for (const AxInfoItem& item : items) {
        const QString d = item.value(key).toString();
        if (!day.isEmpty() && d != day) {
            out.append(AxInfoSection());
            day = d;
        }
        out.last().append(item);
    }
    return out;
}

void AxInfoListModel::refreshTableWithDataWithEvent(int type)
{
    if (type == 0) {
        beginPosition = 0;
        requestList();
    } else if (type == 1) {
        requestList();
    } else {
        requestListNextPage();
    }
}

void AxInfoListModel::scrollToNextPage()
{
    beginPosition += requestNum;
    requestList();
}

void AxInfoListModel::scrollToPrePage()
{
    beginPosition = std::max(0, beginPosition - requestNum);
    requestList();
}

void AxInfoListModel::setGettingData(bool on)
{
    if (AxNotifyInfoListModelDelegate* d = delegate_.get())
        d->setGettingData(on);
}

void AxInfoListModel::changed()
{
    if (AxNotifyInfoListModelDelegate* d = delegate_.get())
        d->listModelChanged();
}

// --- message list -------------------------------------------------------------------

AxNotifyInfoListModel::AxNotifyInfoListModel(QObject* parent) : AxInfoListModel(parent)
{
    connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventData, this,
            &AxNotifyInfoListModel::onNotificationDataEvent);
}

void AxNotifyInfoListModel::setMyPage(AxNotifyInfoListPageHost* page)
{
    myPage_ = page ? AxWeakRef<AxNotifyInfoListPageHost>(page, page->liveToken()) : AxWeakRef<AxNotifyInfoListPageHost>();
}

void AxNotifyInfoListModel::requestList()
{
    if (bWaitForData)
        return;
    bWaitForData = true;
    setGettingData(true);
    received_.clear();
    appendPage_ = false;
    sendRequest();
}

void AxNotifyInfoListModel::requestListNextPage()
{
    // One page at a time, and only while the server counts more.
    if (bWaitForData || requestedPage_ + 1 >= AxNotifyInfoCenter::defaultCenter().allPageCount())
        return;
    beginPosition = (requestedPage_ + 1) * AxNotifyInfoCenter::kPageSize;
    appendPage_ = true;
    bWaitForData = true;
    setGettingData(true);
    sendRequest();
}

void AxNotifyInfoListModel::sendRequest()
{
    const unsigned page = unsigned(std::max(0, beginPosition) / AxNotifyInfoCenter::kPageSize);
    requestedPage_ = int(page);
    if (!AxNotifyInfoCenter::defaultCenter().requestNotifyList(page, bNewMessage_)) {
        // Nothing was sent, so no answer will end the wait.
        bWaitForData = false;
        setGettingData(false);
    }
}

void AxNotifyInfoListModel::setBNewMessage(bool unreadOnly)
{
    bNewMessage_ = unreadOnly;
    AxNotifyInfoCenter::defaultCenter().setModeNew(unreadOnly);
    beginPosition = 0;
    // A page of the other kind still under way must not keep the new kind from being
    // asked for; its answer is told apart by its kind when it arrives.
    bWaitForData = false;
    refreshTableWithDataWithEvent(0);
}

void AxNotifyInfoListModel::refreshCurrentPage()
{
    notifyMsgToReceiveList();
    changed();
}

void AxNotifyInfoListModel::notifyMsgToReceiveList()
{
    received_.clear();
    for (const AxNotifyMessagePtr& m : cache_)
        received_.append(infoItemWithPacket(*m));
}

void AxNotifyInfoListModel::onNotificationDataEvent(const AxNotifyInfoEvent& event)
{
    switch (event.type) {
    case AxNotifyInfoEvent::ListPage:
        // A page of the other kind (asked for before the switch), or another page than
        // the one asked for last, is not this list's.
        if (!event.error && (event.newData != bNewMessage_ || int(event.pageNum) != requestedPage_))
            return;
        bWaitForData = false;
        setGettingData(false);
        if (event.error)
            return;
        // A page asked for as "more" joins the list; any other replaces it.
        if (appendPage_)
            cache_ += event.messages;
        else
            cache_ = event.messages;
        notifyMsgToReceiveList();
        postionIndex = int(cache_.size()) + 1;
        changed();
        if (AxNotifyInfoListPageHost* p = myPage_.get())
            p->onFinishedListLoad();
        break;
    case AxNotifyInfoEvent::Content:
        if (!event.error && onTop_ && event.message)
            AxNotifyInfoCenter::defaultCenter().showNotifyInfoDetail(event.message);
        break;
    case AxNotifyInfoEvent::Receipt:
        if (event.error) {
            // A failed list request ends the wait as well.
            bWaitForData = false;
            setGettingData(false);
        } else {
            refreshCurrentPage();
        }
        break;
    case AxNotifyInfoEvent::Refresh: refreshTableWithDataWithEvent(1); break;
    default: break;
    }
}

AxInfoItem AxNotifyInfoListModel::infoItemWithPacket(const AxNotifyMessage& msg)
{
    return AxInfoItem{{QStringLiteral("title"), msg.msg_title},
                      {QStringLiteral("group"), QStringLiteral("Group")},
                      {QStringLiteral("filepath"), QStringLiteral("filePath")},
                      {QStringLiteral("serial-no"), msg.msg_id},
                      {QStringLiteral("RecStatus"), msg.push_receipt_status},
                      {QStringLiteral("date-string"), AxNotifyMessage::slashDate(msg.create_date)},
                      {QStringLiteral("time-string"), AxNotifyMessage::colonTime(msg.create_time)}};
}

void AxNotifyInfoListModel::displayDetailPageWithData(const QList<AxInfoSection>& sections, int section, int row)
{
    if (section < 0 || section >= sections.size() || row < 0 || row >= sections[section].size())
        return;
    AxNotifyInfoCenter::defaultCenter().showNotifyInfoDetailOfMsgID(
        sections[section][row].value(QStringLiteral("serial-no")).toString());
}

} // namespace ax
