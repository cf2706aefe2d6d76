#include "info/messages/AxMessageDetailModel.h"

#include "MainFrame/packets/AxManagementPackets.h"
#include "config/AxConfigration.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"

namespace ax {

namespace {
const QString kFontKey = QStringLiteral("infomationFontTempSize");
}

AxMessageDetailModel::AxMessageDetailModel(const AxNotifyMessagePtr& msg, QObject* parent) : QObject(parent)
{
    const QVariant stored = AxConfigration::readConfigWithKey(kFontKey);
    fontSize_ = stored.isValid() ? int(axp::leadingInteger(stored.toString())) : 0;
    onFontSizeChange();
    setNotifyMsg(msg);
}

AxMessageDetailModel::~AxMessageDetailModel() { componentDidDisappear(); }

void AxMessageDetailModel::setNotifyMsg(const AxNotifyMessagePtr& msg)
{
    msg_ = msg;
    onChangeContent();
    setControlStatus();
    emit changed();
}

void AxMessageDetailModel::onChangeContent()
{
    if (!msg_ || msg_->msg_content.isEmpty())
        return;
    const QString date = msg_->create_date.isEmpty() ? QString() : AxNotifyMessage::slashDate(msg_->create_date);
    const QString time = msg_->create_time.isEmpty() ? QString() : AxNotifyMessage::colonTime(msg_->create_time);
    if (!date.isEmpty() && !time.isEmpty())
        publishTime_ = QStringLiteral("发布时间:%1 %2").arg(date, time);
}

void AxMessageDetailModel::setControlStatus()
{
    if (!msg_)
        return;
    const AxNotifyInfoCenter& c = AxNotifyInfoCenter::defaultCenter();
    prevEnabled_ = c.ifHasPreMessage(true, msg_);
    nextEnabled_ = c.ifHasPreMessage(false, msg_);
}

void AxMessageDetailModel::onFontChangeSize(bool plus)
{
    fontSize_ += plus ? 2 : -2;
    onFontSizeChange();
    emit changed();
}

void AxMessageDetailModel::onFontSizeChange()
{
    plusEnabled_ = minusEnabled_ = true;
    if (fontSize_ > kMaxFont - 1) {
        fontSize_ = kMaxFont;
        plusEnabled_ = false;
    } else if (fontSize_ <= kMinFont) {
        fontSize_ = kMinFont;
        minusEnabled_ = false;
    }
    AxConfigration::writeConfigWithKey(kFontKey, fontSize_);
}

void AxMessageDetailModel::onButtonPageChange(bool previous)
{
    previousPressed_ = previous;
    AxNotifyInfoCenter::defaultCenter().fetchMsgAtDirect(previous, msg_);
}

void AxMessageDetailModel::onNotificationDataEvent(const AxNotifyInfoEvent& event)
{
    if (event.error) {
        setControlStatus();
        emit changed();
        return;
    }
    if (event.type == AxNotifyInfoEvent::Content && event.message) {
        setNotifyMsg(event.message);
    } else if (event.type == AxNotifyInfoEvent::ListPage && !event.messages.isEmpty()) {
        AxNotifyInfoCenter::defaultCenter().requestNotifyContent(previousPressed_ ? event.messages.last()
                                                                                  : event.messages.first());
    }
}

void AxMessageDetailModel::componentDidDisplay()
{
    if (!listening_)
        listening_ = connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventData, this,
                             &AxMessageDetailModel::onNotificationDataEvent);
}

void AxMessageDetailModel::componentDidDisappear()
{
    if (listening_)
        disconnect(listening_);
    listening_ = {};
}

// --- item detail ---------------------------------------------------------------------

AxInformationDetailModelEx::AxInformationDetailModelEx(const Record& source, const QList<AxInfoSection>& sections,
                                                       int section, int row, QObject* parent)
    : QObject(parent), source_(source), sections_(sections), section_(section), row_(row)
{
}

AxInformationDetailModelEx::~AxInformationDetailModelEx() { AxNetworkController::removeNetworkListener(this); }

void AxInformationDetailModelEx::componentDidDisplay()
{
    flat_.clear();
    int position = 0;
    for (int s = 0; s < sections_.size(); ++s) {
        for (int r = 0; r < sections_[s].size(); ++r) {
            const AxInfoItem& item = sections_[s][r];
            Record rec = Record::fromItem(item);
            rec.recStatu.clear(); // the detail page does not carry the receipt status
            flat_.append(rec);
            if (position == 0 && ((section_ >= 0 && s == section_ && r == row_) ||
                                  (section_ < 0 && rec.serialNO == source_.serialNO)))
                position = int(flat_.size());
        }
    }
    current_ = position > 0 ? position : 1;
    requestData();
    prevEnabled_ = current_ >= 2;
    nextEnabled_ = current_ < int(flat_.size());
    emit changed();
}

void AxInformationDetailModelEx::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxInformationDetailModelEx::requestData()
{
    if (flat_.isEmpty())
        return;
    source_ = flat_[current_ - 1];
    if (source_.serialNO.isEmpty())
        return;
    auto p = std::make_shared<AxPushMessageContentQuery>();
    p->setSerialNo(source_.serialNO);
    AxNetEvent event(p);
    pendingId_ = event.getEventID();
    AxNetworkController::sendRequest(event, this);
}

bool AxInformationDetailModelEx::onNetResponse(AxNetEvent& event)
{
    if (event.getErrorNO() != 0 || event.getEventID() != pendingId_)
        return false;
    if (const AxByteData* body = event.getMessageBody()) {
        auto answer = AxPushMessageContentQuery::initWithStream(*body);
        if (std::optional<QString> c = answer->getContent())
            source_.content = *c;
    }
    if (current_ >= 1 && current_ <= flat_.size())
        flat_[current_ - 1].content = source_.content;
    emit changed();
    return true;
}

void AxInformationDetailModelEx::buttonPressed(bool next)
{
    const int count = int(flat_.size());
    if (next) {
        if (current_ >= count) {
            current_ = std::max(1, count);
            nextEnabled_ = false;
            emit changed();
            return;
        }
        prevEnabled_ = true;
        ++current_;
        if (current_ >= count)
            nextEnabled_ = false;
    } else {
        if (current_ <= 1) {
            current_ = 1;
            prevEnabled_ = false;
            emit changed();
            return;
        }
        nextEnabled_ = true;
        --current_;
        if (current_ == 1)
            prevEnabled_ = false;
    }
    requestData();
    emit changed();
}

} // namespace ax
