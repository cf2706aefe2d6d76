#include "trade/entrust/AxTradeSearchView.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Text.h"

namespace ax {

namespace {

// The search type every request of the "cultural" application carries.
constexpr int kCulturalSearchType = 256;
constexpr int kSearchCount = 20;

} // namespace

AxTradeSearchCell::AxTradeSearchCell(axp::TableViewCellStyle style, const QString& reuseIdentifier)
    : axp::TableViewCell(style, reuseIdentifier)
{
    nameLabel_ = new axp::Label(axp::Rect(2, 0, 62, 30), contentView());
    nameLabel_->setBackgroundColor(Qt::transparent);
    nameLabel_->setFont(axp::Font::systemFont(10));
    nameLabel_->setLineBreakMode(axp::LineBreakMode::TruncateMiddle);
    nameLabel_->setHighlightedTextColor(Qt::white);
    codeLabel_ = new axp::Label(axp::Rect(70, 0, 30, 30), contentView());
    codeLabel_->setBackgroundColor(Qt::transparent);
    codeLabel_->setFont(axp::Font::systemFont(8));
    codeLabel_->setTextAlignment(axp::TextAlignment::Right);
    codeLabel_->setLineBreakMode(axp::LineBreakMode::TruncateHead);
    codeLabel_->setHighlightedTextColor(Qt::white);
    setBackgroundColor(Qt::transparent);
}

void AxTradeSearchCell::setFrame(const axp::Rect& frame)
{
    axp::TableViewCell::setFrame(frame);
    const double U = frame.width() - 26;
    const double N = static_cast<int>(U * 3 / 5);
    nameLabel_->setFrame(axp::Rect(2, 0, N, 30));
    codeLabel_->setFrame(axp::Rect(N + 4, 0, U - N, 30));
}

AxTradeSearchView::AxTradeSearchView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    tableView_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Grouped, this);
    tableView_->setRowHeight(30);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
}

AxTradeSearchView::~AxTradeSearchView() { AxNetworkController::removeNetworkListener(this); }

void AxTradeSearchView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    tableView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxTradeSearchView::searchForString(const QString& text)
{
    auto query = std::make_shared<AxQurnStockExQuery>();
    query->setType(AxRequirementsConfig::sharedManager().getAppType() == 3 ? kCulturalSearchType : searchType_);
    query->setCount(kSearchCount);
    query->setCode(text);
    AxNetEvent ev(query);
    latestEventId_ = ev.getEventID();
    AxNetworkController::sendRequest(ev, this);
}

bool AxTradeSearchView::onNetResponse(AxNetEvent& event)
{
    responseForSearchForString(event);
    return true;
}

void AxTradeSearchView::responseForSearchForString(AxNetEvent& event)
{
    // An answer to an earlier text than the latest is out of date.
    if (event.getEventID() != latestEventId_)
        return;
    QList<AxSearchCodeInfo> results;
    if (const AxByteData* body = event.getMessageBody(); body && body->getDatalen() > 0) {
        std::unique_ptr<AxQurnStockExQuery> answer = AxQurnStockExQuery::initWithStream(*body);
        answer->beforeFirst();
        while (answer->nextRow()) {
            const QString code = answer->getStockCode().value_or(QString());
            if (code.isEmpty())
                continue;
            AxSearchCodeInfo info;
            info.name = answer->getStockName().value_or(QString());
            info.code = code;
            info.type = static_cast<std::int32_t>(answer->getStockType());
            info.exchangeType = answer->getExchangeType().value_or(QString()).trimmed();
            if (info.exchangeType.isEmpty())
                info.exchangeType = QStringLiteral("0");
            if (huGangTong_)
                info.exchangeType = QStringLiteral("G");
            results.append(info);
        }
    }
    // An answer without hits empties the list: the rows of an earlier text do not match this one.
    searchResults_ = results;
    tableView_->reloadData();
    if (AxTradeSearchDelegate* d = delegate_.get())
        d->searchResultRecievedWithArray(results);
}

axp::TableViewCell* AxTradeSearchView::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    static const QString kId = QStringLiteral("cellforsearch");
    auto* cell = static_cast<AxTradeSearchCell*>(table->dequeueReusableCellWithIdentifier(kId));
    if (!cell)
        cell = new AxTradeSearchCell(axp::TableViewCellStyle::Default, kId);
    if (path.row >= 0 && path.row < searchResults_.size()) {
        cell->setName(searchResults_[path.row].name);
        cell->setCode(searchResults_[path.row].code);
    }
    return cell;
}

void AxTradeSearchView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    if (path.row < 0 || path.row >= searchResults_.size())
        return;
    const AxSearchCodeInfo info = searchResults_[path.row];
    if (AxTradeSearchDelegate* d = delegate_.get())
        d->userSelectedRowWithInfo(info);
}

} // namespace ax
