#include "trade/derivatives/options_pages/AxTradeTReport.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/ui/Text.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <algorithm>

namespace ax {

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

QColor styleColor(const char* key, const char* fallback)
{
    const std::optional<QString> v = AxConfigrationHelpers::valueOfCSS(QString::fromLatin1(key), QStringLiteral("fc"));
    return v && !v->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*v) : hex(fallback);
}

const QStringList& defaultTitles()
{
    static const QStringList t{QStringLiteral("当月"), QStringLiteral("次月"), QStringLiteral("近季"), QStringLiteral("远季")};
    return t;
}

} // namespace

// --- model ------------------------------------------------------------------------------------

void TReportModel::putDate(const QString& date, const QString& exePrice, const QString& type, const QString& name,
                           const AxCodeInfo& code)
{
    TReportItems& items = reports_[date];
    std::shared_ptr<TReportItem> item;
    for (const auto& i : items)
        if (i->exePrice == exePrice) {
            item = i;
            break;
        }
    if (!item) {
        item = std::make_shared<TReportItem>();
        item->exeName = QStringLiteral("C-行权价-P");
        item->exePrice = exePrice;
        items.append(item);
    }
    if (type == QLatin1String("C")) {
        item->cCodeInfo = code;
        item->cName = name;
    } else if (type == QLatin1String("P")) {
        item->pCodeInfo = code;
        item->pName = name;
    }
}

const TReportItems* TReportModel::getReport(const QString& date) const
{
    auto it = reports_.constFind(date);
    return it == reports_.constEnd() ? nullptr : &it.value();
}

TReportItems* TReportModel::getReport(const QString& date)
{
    auto it = reports_.find(date);
    return it == reports_.end() ? nullptr : &it.value();
}

// --- cell -------------------------------------------------------------------------------------

AxTReportTableViewCell::AxTReportTableViewCell(double width)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    // The columns of the page's 320-point design: the table is the page less 20 points.
    const double t = (width + 30) / 3;
    const double m = t - 30;
    const double s = (width - m) / 2;
    const double h = 80.0 / 3;
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 0 : s + m;
        for (int line = 0; line < 3; ++line) {
            auto* b = new axp::Button(axp::Rect(x, h * line, s, h), contentView());
            b->setBackgroundColor(hex("#fafafa"));
            b->titleLabel()->setFont(line == 2 ? axp::Font::boldSystemFont(15) : axp::Font::systemFont(14));
            b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
            b->setTitleColor(line == 0 ? hex("#3a3a3a") : line == 1 ? hex("#868686") : Qt::red);
            const bool call = side == 0;
            b->addTarget(axp::ControlEventTouchUpInside, [this, call](axp::Control*) { onClick(call); }, this);
            buttons_[side * 3 + line] = b;
        }
    }
    exePriceLabel_ = new axp::Label(axp::Rect(s, 0, m, 80), contentView());
    exePriceLabel_->setFont(axp::Font::systemFont(14));
    exePriceLabel_->setTextColor(hex("#ff8000"));
    exePriceLabel_->setBackgroundColor(hex("#ebebeb"));
    exePriceLabel_->setTextAlignment(axp::TextAlignment::Center);
    exePriceLabel_->setAdjustsFontSizeToFitWidth(true);
}

void AxTReportTableViewCell::refresh()
{
    if (!data_)
        return;
    // A price of 0 (or none yet) is no price.
    auto price = [](const QString& p) { return !p.isEmpty() && axp::leadingDouble(p) != 0 ? p : QStringLiteral("--"); };
    exePriceLabel_->setText(data_->exePrice);
    buttons_[0]->setTitle(data_->cName);
    buttons_[1]->setTitle(data_->cCodeInfo.getCode());
    buttons_[2]->setTitle(price(data_->cPrice));
    buttons_[3]->setTitle(data_->pName);
    buttons_[4]->setTitle(data_->pCodeInfo.getCode());
    buttons_[5]->setTitle(price(data_->pPrice));
}

void AxTReportTableViewCell::onClick(bool call)
{
    if (!data_ || !delegate_)
        return;
    const QString code = call ? data_->cCodeInfo.getCode() : data_->pCodeInfo.getCode();
    if (!code.isEmpty()) // the empty side of a one-sided row names no contract
        delegate_->onReport(code);
}

// --- view -------------------------------------------------------------------------------------

AxTradeTReportTableView::AxTradeTReportTableView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview)
{
    const double w = frame.width();
    const double t = (w + 30) / 3;
    const double s = (w - (t - 30)) / 2;
    headerSegmentView_ = new AxSimpleSegmentView(axp::Rect(0, 0, w, kSegmentHeight), this);
    headerSegmentView_->setHighImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_option_segment_highlighted")));
    headerSegmentView_->setTitles(defaultTitles());
    headerSegmentView_->setDelegate(this);
    const double y = kSegmentHeight;
    header(axp::Rect(0, y, s, 30), QStringLiteral("认购"), styleColor("qrise", "#e90000"));
    header(axp::Rect(s, y, t - 30, 30), QStringLiteral("行权价格"), Qt::black)->setBackgroundColor(hex("#ebebeb"));
    header(axp::Rect(s + t - 30, y, s, 30), QStringLiteral("认沽"), styleColor("qfall", "#0b9a00"));
    contentTableView_ = new axp::TableView(axp::Rect(0, y + 30, w, std::max(0.0, frame.height() - y - 30)),
                                           axp::TableViewStyle::Plain, this);
    contentTableView_->setBackgroundColor(Qt::transparent);
    contentTableView_->setDataSource(this);
    contentTableView_->setDelegate(this);
}

AxTradeTReportTableView::~AxTradeTReportTableView()
{
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
}

axp::Label* AxTradeTReportTableView::header(const axp::Rect& frame, const QString& text, const QColor& color)
{
    auto* l = new axp::Label(frame, this);
    l->setFont(axp::Font::systemFont(12));
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(color);
    l->setBorderColor(Qt::black);
    l->setBorderWidth(0.5);
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setText(text);
    return l;
}

void AxTradeTReportTableView::setTReportModel(std::shared_ptr<TReportModel> model)
{
    if (model == model_)
        return;
    model_ = std::move(model);
    // The old tab's subscription and any price answer on the way belong to the old model.
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
    priceEvent_ = 0;
    if (model_) {
        QStringList dates = model_->getTabs();
        std::sort(dates.begin(), dates.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        if (!dates.isEmpty()) {
            dates_ = dates;
            QStringList titles;
            for (const QString& d : dates_)
                titles << QStringLiteral("%1(%2天)").arg(d).arg(getOptionNSDate(d));
            headerSegmentView_->setTitles(titles);
            for (axp::Button* b : headerSegmentView_->segments()) {
                b->titleLabel()->setFont(axp::Font::systemFont(11));
                b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
            }
            headerSegmentView_->setFocusIndexWithoutAction(0);
        }
        sendPriceRequest();
    } else {
        dates_.clear();
        headerSegmentView_->setTitles(defaultTitles());
        headerSegmentView_->setFocusIndexWithoutAction(0);
    }
    contentTableView_->reloadData();
}

std::int64_t AxTradeTReportTableView::getOptionNSDate(const QString& date)
{
    const QDate day = QDate::fromString(date.left(8), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return 0;
    const QDateTime end = day.addDays(1).startOfDay(QTimeZone::systemTimeZone());
    const std::int64_t seconds = (end.toMSecsSinceEpoch() - axp::Clock::current().wallNow().toMSecsSinceEpoch()) / 1000;
    return seconds / 86400;
}

QString AxTradeTReportTableView::getSegmentTitleForDate(const QString& title)
{
    return title.size() < 9 ? title : title.left(8);
}

QString AxTradeTReportTableView::focusedDate() const
{
    const std::int64_t i = headerSegmentView_->focusIndex();
    return model_ && i >= 0 && i < dates_.size() ? dates_[int(i)] : QString();
}

const TReportItems* AxTradeTReportTableView::focusedItems() const
{
    return model_ ? model_->getReport(focusedDate()) : nullptr;
}

void AxTradeTReportTableView::sendPriceRequest()
{
    if (!model_)
        return;
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    bool any = false;
    for (const QString& date : dates_)
        if (const TReportItems* items = model_->getReport(date))
            for (const auto& item : *items)
                if (item->hasCall() && item->hasPut()) {
                    packet->addReqData(item->cCodeInfo);
                    packet->addReqData(item->pCodeInfo);
                    any = true;
                }
    if (!any)
        return;
    packet->addReqField(72);
    packet->addReqField(49);
    AxNetEvent ev(packet);
    ev.setSenderId(kPriceSender);
    priceEvent_ = ev.getEventID();
    AxNetworkController::sendRequest(ev, this);
}

QString AxTradeTReportTableView::priceText(std::int64_t units, std::int16_t codeType)
{
    // Exact decimal division: the unit of options is 10000, so four decimals show every tick.
    return axp::fixedQuotientText(units, AxStockInfoDataImpl::sharedManager().getPriceUnit(codeType), 4);
}

bool AxTradeTReportTableView::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kPriceSender || event.getEventID() != priceEvent_ || event.getReturnCode() != 0 ||
        event.getErrorNO() != 0 || !event.getMessageBody() || !model_)
        return true;
    priceEvent_ = 0;
    AxQuoteFieldPacket answer(AxFromStream{}, *event.getMessageBody());
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    if (!data)
        return true;
    for (const QString& date : dates_)
        if (TReportItems* items = model_->getReport(date))
            for (const auto& item : *items) {
                if (!item->hasCall() || !item->hasPut())
                    continue;
                item->cPrice = priceText(data->getNewPriceWithCodeEx(item->cCodeInfo), item->cCodeInfo.getCodeType());
                item->pPrice = priceText(data->getNewPriceWithCodeEx(item->pCodeInfo), item->pCodeInfo.getCodeType());
            }
    // (Re)reads the focused tab's codes.
    AxNetworkController::unregisterAutoPush(this);
    AxNetworkController::registerAutoPush(this);
    // The shown cells take their prices in place: a reload would hand the cells to other
    // rows while a finger is on one.
    for (axp::TableViewCell* c : contentTableView_->visibleCells())
        if (auto* cell = dynamic_cast<AxTReportTableViewCell*>(c))
            cell->refresh();
    return true;
}

std::optional<QList<AxPushCode>> AxTradeTReportTableView::getAutoPushDataWithPushType(int)
{
    QList<AxPushCode> codes;
    if (const TReportItems* items = focusedItems())
        for (const auto& item : *items) {
            if (item->hasCall())
                codes << AxQuotePushDecoders::pushCodeOf(item->cCodeInfo);
            if (item->hasPut())
                codes << AxQuotePushDecoders::pushCodeOf(item->pCodeInfo);
        }
    return codes;
}

void AxTradeTReportTableView::onAutoPushDataArrived(const AxPushRecords& records)
{
    QList<std::pair<AxCodeInfo, std::int64_t>> prices;
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef d = AxQuotePushDecoders::realtimeOf(r);
        if (!d || !d->getData() || d->getCodeInfo().getCode().isEmpty())
            continue;
        prices.append({d->getCodeInfo(), d->getData()->getNewPrice()});
    }
    applyPrices(prices);
}

int AxTradeTReportTableView::applyPrices(const QList<std::pair<AxCodeInfo, std::int64_t>>& prices)
{
    const TReportItems* items = focusedItems();
    if (!items || prices.isEmpty())
        return 0;
    // The focused tab's sides by contract code (row, put), built once per push.
    QHash<QString, std::pair<int, bool>> sides;
    sides.reserve(items->size() * 2);
    for (int row = 0; row < items->size(); ++row) {
        const TReportItem& item = *(*items)[row];
        if (item.hasCall())
            sides.insert(item.cCodeInfo.getCode(), {row, false});
        if (item.hasPut())
            sides.insert(item.pCodeInfo.getCode(), {row, true});
    }
    int taken = 0;
    QSet<int> rows;
    for (const auto& [code, price] : prices) {
        const auto it = sides.constFind(code.getCode());
        if (it == sides.cend())
            continue;
        const auto [row, put] = *it;
        TReportItem& item = *(*items)[row];
        if (put)
            item.pPrice = priceText(price, item.pCodeInfo.getCodeType());
        else
            item.cPrice = priceText(price, item.cCodeInfo.getCodeType());
        rows.insert(row);
        ++taken;
    }
    // Only the shown cells of the rows that took a price are repainted.
    for (axp::TableViewCell* c : contentTableView_->visibleCells())
        if (auto* cell = dynamic_cast<AxTReportTableViewCell*>(c))
            if (const auto path = contentTableView_->indexPathForCell(cell); path && rows.contains(path->row)) {
                cell->refresh();
                ++repainted_;
            }
    return taken;
}

void AxTradeTReportTableView::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t)
{
    contentTableView_->reloadData();
    sendPriceRequest();
}

int AxTradeTReportTableView::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    const TReportItems* items = focusedItems();
    return items ? int(items->size()) : 0;
}

axp::TableViewCell* AxTradeTReportTableView::tableViewCellForRowAtIndexPath(axp::TableView* table,
                                                                            const axp::IndexPath& path)
{
    auto* cell = dynamic_cast<AxTReportTableViewCell*>(
        table->dequeueReusableCellWithIdentifier(AxTReportTableViewCell::identifier()));
    if (!cell)
        cell = new AxTReportTableViewCell(width());
    cell->setDelegate(delegate_.get());
    const TReportItems* items = focusedItems();
    cell->setData(items && path.row >= 0 && path.row < items->size() ? (*items)[path.row] : nullptr);
    cell->refresh();
    return cell;
}

} // namespace ax
