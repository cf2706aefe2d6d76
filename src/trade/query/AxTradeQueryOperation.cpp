#include "trade/query/AxTradeQueryOperation.h"

#include "trade/entrust/AxQueryDisplay.h"

#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "trade/query/AxSearchPageSupport.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"

namespace ax {

namespace {
constexpr int kQuery = 1;
} // namespace

AxTradeQueryOperation::AxTradeQueryOperation()
{
    answers_.declare(kQuery, [this] {
        return AxFormKey{{AxFormKey::Code, asked_},
                         {AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    });
}

AxTradeQueryOperation::~AxTradeQueryOperation() { AxNetworkController::removeNetworkListener(this); }

void AxTradeQueryOperation::setDelegate(AxTradeQueryOperationDelegate* d)
{
    delegate_ = d ? AxWeakRef<AxTradeQueryOperationDelegate>(d, d->liveToken()) : AxWeakRef<AxTradeQueryOperationDelegate>();
}

AxTradeQueryOperation& AxTradeQueryOperation::sendRequestWithSubSysNo(int subSysNo, int funcId, std::int64_t titleCount,
                                                                      AxTradeQueryOperationDelegate* delegate,
                                                                      const AxQueryParams& params)
{
    answered_ = false;
    subSysNo_ = subSysNo;
    funcId_ = funcId;
    showTitleCount_ = titleCount;
    setDelegate(delegate);

    AxTradeQueryPacket query(subSysNo, funcId);
    AxTitledQuery::stamp(AxTradeConfigration::sharedManager().usermodels(),
                         [&](const QString& value, const QString& column) { query.setValue(value, column); });
    for (const auto& [column, value] : params)
        query.setValue(value, column);
    if (AxTradeQueryOperationDelegate* d = delegate_.get())
        d->tradeQueryOperationRequestPacket(*this, query);

    AxNetEvent event(query.tablePacket());
    AxTitledQuery::markTitled(event);
    if (AxTradeQueryOperationDelegate* d = delegate_.get())
        d->tradeQueryOperationRequestEvent(*this, event);

    // The query's own conditions (the session's columns aside) are what its answer is for.
    QStringList conditions{QString::number(subSysNo), QString::number(funcId)};
    for (const auto& [column, value] : params)
        conditions << column + QLatin1Char('=') + value;
    asked_ = conditions.join(QLatin1Char('&'));
    answers_.asked(event, kQuery);

    // The session's password must never cross the plain link.
    const bool stamped = query.parameter(QStringLiteral("password")).has_value();
    if (!stamped || AxNetworkController::isTradeSystemNo(event))
        AxNetworkController::sendRequest(event, this);
    else if (!AxNetworkController::sendRequest(event, this, 2))
        failLocally(QStringLiteral("安全连接未建立，查询未发送"));
    eventId_ = event.getEventID();
    return *this;
}

void AxTradeQueryOperation::failLocally(const QString& text)
{
    answered_ = true;
    failureText_ = text;
    if (AxTradeQueryOperationDelegate* d = delegate_.get())
        d->tradeQueryOperationDidFail(*this);
    if (!quiet_)
        AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示"));
}

bool AxTradeQueryOperation::onNetResponse(AxNetEvent& event)
{
    // The latest query's answer (or its local failure: a time-out, a lost link), for the
    // account that asked it; any other is dropped.
    if (!answers_.take(event))
        return true;
    answered_ = true;
    // A titled query: its title records are never a refusal.
    AxTradeAnswerVerdict verdict = AxTradeAnswer::judgeTitled(event);
    if (!verdict.success) {
        // Not answered in time over a link that stood: the query says so.
        if (event.isUnanswered())
            verdict.errorInfo = AxSearchPageSupport::queryTimedOutText();
        failureText_ = !verdict.errorInfo.isEmpty() ? verdict.errorInfo
                       : verdict.transportFailure  ? QStringLiteral("无法连接到服务器，请稍后重试一下")
                                                   : QString();
        if (AxTradeQueryOperationDelegate* d = delegate_.get())
            d->tradeQueryOperationDidFail(*this);
        if (!verdict.errorInfo.isEmpty() && !quiet_)
            AxConfigrationHelpers::MessageBox(verdict.errorInfo, QStringLiteral("提示"));
        return true;
    }
    response_ = AxTradeQueryPacket::initWithStream(event.getMessageBody());
    splitAnswer(*response_);
    if (response_->contentRowCount() == 0) {
        std::optional<bool> show;
        if (AxTradeQueryOperationDelegate* d = delegate_.get())
            show = d->tradeQueryOperationCanDisplayNotify(*this);
        if (show.value_or(true) && !quiet_)
            AxShellServices::displayNotification(textNoRecord());
    }
    if (AxTradeQueryOperationDelegate* d = delegate_.get())
        d->tradeQueryOperationDidSuccessResponsePacket(*this, *response_);
    return true;
}

void AxTradeQueryOperation::splitAnswer(const AxTradeQueryPacket& answer)
{
    static const QString kMissing = QStringLiteral("--");
    showTitleArray_.clear();
    showTitleIdxArray_.clear();
    showDataArray_.clear();
    detailTitleArray_.clear();
    detailDataArray_.clear();
    const int n = answer.contentRowCount();
    const QStringList columns = answer.columnNames();
    if (const std::optional<QStringList> shortTitles = answer.shortTitles()) {
        for (int i = 0; i < shortTitles->size(); ++i) {
            if (shortTitles->at(i).isEmpty())
                continue;
            showTitleArray_ << shortTitles->at(i);
            showTitleIdxArray_ << i;
            // Tested after the append: a count of 0 still shows the first titled column.
            if (showTitleArray_.size() >= showTitleCount_)
                break;
        }
    }
    QList<int> detailIdx;
    if (const std::optional<QStringList> fullTitles = answer.fullTitles())
        for (int i = 0; i < fullTitles->size(); ++i)
            if (!fullTitles->at(i).isEmpty()) {
                detailTitleArray_ << fullTitles->at(i);
                detailIdx << i;
            }
    showDataArray_.reserve(std::max(n, 0));
    detailDataArray_.reserve(std::max(n, 0));
    const int codeColumn = int(columns.indexOf(QStringLiteral("stock_code")));
    const int exchangeColumn = int(columns.indexOf(QStringLiteral("exchange_type")));
    for (int r = 0; r < n; ++r) {
        const std::optional<QList<std::optional<QString>>> cells = answer.cellsAtRow(r);
        auto raw = [&](int i) {
            return cells && i >= 0 && i < cells->size() && cells->at(i) ? cells->at(i)->trimmed() : QString();
        };
        const AxQueryRowSecurity security{raw(codeColumn), raw(exchangeColumn)};
        auto at = [&](int i, bool trim) -> QString {
            if (!cells || i >= cells->size() || !cells->at(i) || cells->at(i)->isNull())
                return kMissing;
            // As the customer reads it: names for codes, times and numbers in their form.
            return AxQueryDisplay::text(subSysNo_, columns.value(i), trim ? cells->at(i)->trimmed() : *cells->at(i),
                                        security);
        };
        QStringList shown;
        shown.reserve(showTitleIdxArray_.size());
        for (int i : showTitleIdxArray_)
            shown << at(i, true);
        QStringList detail;
        detail.reserve(detailIdx.size());
        for (int i : detailIdx)
            detail << at(i, false);
        showDataArray_ << shown;
        detailDataArray_ << detail;
    }
}

// --- data model ------------------------------------------------------------------------------

AxTradeQueryDataModel::AxTradeQueryDataModel(std::shared_ptr<AxTradeQueryPacket> packet, NoCopy)
    : packet_(std::move(packet))
{
    if (packet_) {
        fullTitle_ = packet_->fullTitles().value_or(QStringList());
        shortTitle_ = packet_->shortTitles().value_or(QStringList());
        columns_ = packet_->columnNames();
        subSysNo_ = packet_->subSystemNo();
    }
}

AxTradeQueryDataModel::AxTradeQueryDataModel(std::shared_ptr<AxTradeQueryPacket> packet)
    : AxTradeQueryDataModel(std::move(packet), NoCopy{})
{
    const int n = packet_ ? packet_->contentRowCount() : 0;
    dataTable_.reserve(std::max(n, 0));
    for (int r = 0; r < n; ++r)
        addContentAtRow(r);
}

std::unique_ptr<AxTradeQueryDataModel> AxTradeQueryDataModel::initWithPacketContentNotCopy(
    std::shared_ptr<AxTradeQueryPacket> packet)
{
    return std::unique_ptr<AxTradeQueryDataModel>(new AxTradeQueryDataModel(std::move(packet), NoCopy{}));
}

void AxTradeQueryDataModel::addContentAtRow(int row)
{
    if (!packet_)
        return;
    if (std::optional<QStringList> values = packet_->fullContentsAtRow(row))
        dataTable_ << *values;
}

QList<QStringList> AxTradeQueryDataModel::titledTable(const QStringList& titles) const
{
    QList<int> idx;
    QStringList head;
    for (int i = 0; i < titles.size(); ++i)
        if (!titles[i].isEmpty()) {
            idx << i;
            head << titles[i];
        }
    QList<QStringList> out;
    out.reserve(dataTable_.size() + 1);
    out << head;
    const int codeColumn = int(columns_.indexOf(QStringLiteral("stock_code")));
    const int exchangeColumn = int(columns_.indexOf(QStringLiteral("exchange_type")));
    for (const QStringList& row : dataTable_) {
        const AxQueryRowSecurity security{row.value(codeColumn).trimmed(), row.value(exchangeColumn).trimmed()};
        QStringList values;
        values.reserve(idx.size());
        for (int i : idx)
            values << AxQueryDisplay::text(subSysNo_, columns_.value(i), row.value(i), security);
        out << values;
    }
    return out;
}

QList<QStringList> AxTradeQueryDataModel::fullDataTable() const { return titledTable(fullTitle_); }
QList<QStringList> AxTradeQueryDataModel::shortDataTable() const { return titledTable(shortTitle_); }

std::optional<QString> AxTradeQueryDataModel::fullTitleWithColumn(const QString& c) const
{
    return packet_ ? packet_->fullTitleWithColumn(c) : std::nullopt;
}
std::optional<QString> AxTradeQueryDataModel::shortTitleWithColumn(const QString& c) const
{
    return packet_ ? packet_->shortTitleWithColumn(c) : std::nullopt;
}
std::optional<QString> AxTradeQueryDataModel::contentAtRow(int row, const QString& c) const
{
    return packet_ ? packet_->contentAtRow(row, c) : std::nullopt;
}

// --- utils ------------------------------------------------------------------------------------

void AxTradeQueryUtils::sendBankCapitalQuery(AxNetworkListener* listener, int senderId)
{
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    if (!account)
        return;
    auto p = std::make_shared<AxBankCapitalQuery>();
    account->setLoginInfoToPacket(*p);
    p->setMoneyType(QStringLiteral("0"));
    AxNetEvent event(p);
    event.setSenderId(senderId);
    AxNetworkController::sendRequest(event, listener);
}

} // namespace ax
