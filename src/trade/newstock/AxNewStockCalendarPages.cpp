#include "trade/newstock/AxNewStockCalendarPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/newstock/AxNewStockCalendar.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxNewStockPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxNewStockSubscribePage, "createPage:", &AxNewStockSubscribePage::createPage);
AX_REGISTER_FACTORY(AxNewStockPage, "createPage:", &AxNewStockPage::createPage);

namespace {

const QString kNoNewStock = QStringLiteral("今日暂无新股发行");
const QString kNoData = QStringLiteral("暂无数据");

QList<const AxSubscribeModel*> pointers(const QList<AxSubscribeModel>& rows)
{
    QList<const AxSubscribeModel*> out;
    for (const AxSubscribeModel& m : rows)
        out << &m;
    return out;
}

} // namespace

// ==================================================================== today

AxTodaySubscribePage::AxTodaySubscribePage(const axp::Rect& frame, const QString& type, bool withEnded, const QString& button)
    : AxNewStockListPage(frame, {QStringLiteral("申购代码"), QStringLiteral("发行价"), QStringLiteral("申购日期")}, 0, 40),
      type_(type), withEnded_(withEnded)
{
    confirmButton_ = newStockButton(this, axp::Rect(0, frame.height() - 40, frame.width(), 40), button);
    confirmButton_->setEnabled(false);
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openOneKeyPurchase(dataArray_); }, this);
}

void AxTodaySubscribePage::requestNewStockData()
{
    ++generation_;
    dataArray_.clear();
    error_.clear();
    confirmButton_->setEnabled(false);
    setStateText(QString());
    tableView()->reloadData();
    if (type_ == QLatin1String("counter")) {
        query_ = std::make_unique<AxTradeQueryOperation>();
        query_->sendRequestWithSubSysNo(newStockSystem(), 107, 8, this, {{QStringLiteral("collect_date"), QString()}});
        return;
    }
    answers_ = {};
    const int generation = generation_;
    auto deliverTo = [this, generation](int slot) {
        return [this, generation, slot](const AxCalendarResult& r) {
            if (generation == generation_)
                delivered(slot, r);
        };
    };
    AxNewStockCalendar::fetch(AxNewStockCalendar::List::PurchaseToday, QString::fromLatin1(AxCalendarList::kPurchasing),
                              QStringLiteral("申购中"), this, deliverTo(0));
    if (withEnded_)
        AxNewStockCalendar::fetch(AxNewStockCalendar::List::PurchaseToday, QString::fromLatin1(AxCalendarList::kIssued),
                                  QStringLiteral("申购结束"), this, deliverTo(1));
}

void AxTodaySubscribePage::delivered(int slot, const AxCalendarResult& r)
{
    // The lists merge in a fixed order (those in subscription first), whichever answers first.
    answers_[size_t(slot)] = r;
    dataArray_.clear();
    error_.clear();
    for (const std::optional<AxCalendarResult>& a : answers_) {
        if (!a)
            continue;
        if (!a->ok)
            error_ = a->error;
        handleDataArray(a->rows);
    }
}

void AxTodaySubscribePage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& p)
{
    QList<AxSubscribeModel> rows;
    for (int i = 0; i < p.contentRowCount(); ++i) {
        auto col = [&](const char* c) { return p.contentAtRow(i, QString::fromLatin1(c)).value_or(QString()); };
        AxSubscribeModel m;
        m.prodName = col("stock_name");
        m.prodCode = col("stock_code");
        m.setIssuePrice(col("last_price"));
        m.allotMax = col("high_amount");
        m.setProspectusDate(col("collect_date"));
        m.secuMarket = col("exchange_type");
        m.status = col("stkcode_status");
        rows << m;
    }
    handleDataArray(rows);
}

void AxTodaySubscribePage::handleDataArray(const QList<AxSubscribeModel>& list)
{
    for (const AxSubscribeModel& m : list) {
        // A counter row of the day's subscription goes to the head, replacing its code.
        if (m.status == QStringLiteral("今日申购") && !dataArray_.isEmpty()) {
            dataArray_.removeIf([&](const AxSubscribeModel& o) { return o.prodCode == m.prodCode; });
            dataArray_.prepend(m);
            continue;
        }
        const bool known = std::any_of(dataArray_.begin(), dataArray_.end(),
                                       [&](const AxSubscribeModel& o) { return o.prodCode == m.prodCode; });
        if (!known)
            dataArray_ << m;
    }
    confirmButton_->setEnabled(!dataArray_.isEmpty());
    setStateText(!dataArray_.isEmpty() ? QString() : !error_.isEmpty() ? error_ : kNoNewStock);
    tableView()->reloadData();
}

QList<const AxSubscribeModel*> AxTodaySubscribePage::recordsOf(int) const { return pointers(dataArray_); }

// ==================================================================== not issued

AxNoIssuePage::AxNoIssuePage(const axp::Rect& frame)
    : AxNewStockListPage(frame, {QStringLiteral("申购代码"), QStringLiteral("发行价"), QStringLiteral("发行日")}, 1, 40)
{
}

void AxNoIssuePage::componentDidDisplay()
{
    AxNewStockCalendar::fetch(AxNewStockCalendar::List::NotIssued, QString::fromLatin1(AxCalendarList::kNotIssued),
                              QStringLiteral("未发行"), this, [this](const AxCalendarResult& r) {
                                  setDataArray(r.rows);
                                  setStateText(!r.ok ? r.error : dataArray_.isEmpty() ? kNoData : QString());
                              });
}

void AxNoIssuePage::setDataArray(const QList<AxSubscribeModel>& rows)
{
    dataArray_ = rows;
    timeArray_.clear();
    for (int i = 0; i < dataArray_.size(); ++i) {
        const QString label = AxSubscribeModel::groupLabelOfDate(dataArray_[i].prospectusDate());
        auto it = std::find_if(timeArray_.begin(), timeArray_.end(), [&](const AxTimeSortModel& t) { return t.timeStr == label; });
        if (it == timeArray_.end())
            timeArray_.append(AxTimeSortModel{label, {i}});
        else
            it->indexes << i;
    }
    tableView()->reloadData();
}

QList<const AxSubscribeModel*> AxNoIssuePage::recordsOf(int section) const
{
    QList<const AxSubscribeModel*> out;
    if (section >= 0 && section < timeArray_.size())
        for (int i : timeArray_[section].indexes)
            out << &dataArray_[i];
    return out;
}

axp::View* AxNoIssuePage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (section < 0 || section >= timeArray_.size())
        return nullptr;
    const double W = frame().width();
    auto* v = new axp::View(axp::Rect(0, 0, W, 30));
    v->setBackgroundColor(Qt::white);
    auto* l = new axp::Label(axp::Rect(15, 0, W - 30, 30), v);
    l->setFont(axp::Font::systemFont(12));
    l->setBackgroundColor(Qt::transparent);
    l->setText(timeArray_[section].timeStr);
    v->addSubview(AxSysConfig::separateView(axp::Rect(0, 29.5, W, 0.5), 0.5));
    return v;
}

// ==================================================================== issued, not listed

AxHasMarketPage::AxHasMarketPage(const axp::Rect& frame)
    : AxNewStockListPage(frame, {QStringLiteral("申购代码"), QStringLiteral("发行价"), QStringLiteral("发行日")}, 2, 40)
{
    snapshotNote_ = new axp::Label(axp::Rect(0, std::max(0.0, frame.height() - 40), frame.width(), 40), this);
    snapshotNote_->setObjectName(QStringLiteral("newStockSnapshotNote"));
    snapshotNote_->setFont(axp::Font::systemFont(14));
    snapshotNote_->setTextAlignment(axp::TextAlignment::Center);
    snapshotNote_->setTextColor(uiColor("#666666"));
    snapshotNote_->setBackgroundColor(uiColor("#f3f3f4"));
    snapshotNote_->setHidden(true);
}

void AxHasMarketPage::componentDidDisplay()
{
    AxNewStockCalendar::fetch(AxNewStockCalendar::List::IssuedNotListed, QString::fromLatin1(AxCalendarList::kIssued),
                              QString(), this, [this](const AxCalendarResult& r) {
                                  dataArray_ = r.rows;
                                  setStateText(!r.ok ? r.error : dataArray_.isEmpty() ? kNoData : QString());
                                  tableView()->reloadData();
                                  stockCodeStr_ = snapshotCodeList(dataArray_);
                                  if (dataArray_.isEmpty())
                                      return;
                                  AxNewStockCalendar::fetchSnapshot(
                                      stockCodeStr_, this, [this](const QList<AxStockPriceModel>& prices, const QString& error) {
                                          stockArray_ = prices;
                                          // A failure is said, never shown as prices of nothing.
                                          snapshotNote_->setText(error);
                                          snapshotNote_->setHidden(error.isEmpty());
                                          tableView()->reloadData();
                                      });
                              });
}

QList<const AxSubscribeModel*> AxHasMarketPage::recordsOf(int) const { return pointers(dataArray_); }

void AxHasMarketPage::configureCell(AxSubscribeBaseCell* cell, int, int row)
{
    if (row < 0 || row >= dataArray_.size())
        return;
    // Matched by product key: the snapshot's object keys come in no promised order.
    const AxSubscribeModel& m = dataArray_[row];
    const QString key = m.stockCode + QLatin1Char('.') + marketSuffixOfListingCode(m.stockCode);
    for (const AxStockPriceModel& p : stockArray_)
        if (p.productKey == key) {
            cell->refreshCellWithModel(p);
            return;
        }
}

// ==================================================================== account header

AxNewStockAccountHeader::AxNewStockAccountHeader(const axp::Rect& frame, axp::View* superview, const QString& shanghaiCaption,
                                                 const QString& shenzhenCaption)
    : axp::View(frame, superview)
{
    for (int kind : {int(kCapitalSender), int(kRationSender)})
        answers_.declare(kind, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    setBackgroundColor(Qt::transparent);
    const double W = frame.width();
    auto label = [&](const axp::Rect& r, const QString& text, const QFont& font, axp::TextAlignment align, double alpha) {
        auto* l = new axp::Label(r, this);
        l->setText(text);
        l->setFont(font);
        l->setTextAlignment(align);
        l->setBackgroundColor(Qt::transparent);
        l->setAlpha(alpha);
        return l;
    };
    label(axp::Rect(15, 0, 80, 30), QStringLiteral("可用资金"), axp::Font::systemFont(12), axp::TextAlignment::Left, 1)
        ->setTextColor(uiColor("#9b9b9d"));
    money_ = label(axp::Rect(15, 28, W - 30, 42), QStringLiteral("--"), axp::Font::boldSystemFont(32), axp::TextAlignment::Center, 1);
    money_->setAdjustsFontSizeToFitWidth(true);
    const double half = W / 2 - 30;
    label(axp::Rect(15, 74, half, 16), shanghaiCaption, axp::Font::systemFont(12), axp::TextAlignment::Center, 0.6);
    shanghai_ = label(axp::Rect(15, 90, half, 16), QStringLiteral("--"), axp::Font::systemFont(12), axp::TextAlignment::Center, 0.6);
    label(axp::Rect(W / 2 + 15, 74, half, 16), shenzhenCaption, axp::Font::systemFont(12), axp::TextAlignment::Center, 0.6);
    shenzhen_ = label(axp::Rect(W / 2 + 15, 90, half, 16), QStringLiteral("--"), axp::Font::systemFont(12),
                      axp::TextAlignment::Center, 0.6);
    addSubview(AxSysConfig::separateView(axp::Rect(W / 2, 74, 0.5, 32), 0.5));
    addSubview(AxSysConfig::separateView(axp::Rect(0, 109.5, W, 0.5), 0.5));
}

AxNewStockAccountHeader::~AxNewStockAccountHeader() { stop(); }

void AxNewStockAccountHeader::stop() { AxNetworkController::removeNetworkListener(this); }

void AxNewStockAccountHeader::refresh()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || !AxTradeConfigration::sharedManager().loginstatus())
        return;
    auto ration = std::make_shared<AxUserRationQuery>();
    record->setLoginInfoToPacket(*ration);
    AxNetEvent rationEvent(ration);
    rationEvent.setSenderId(kRationSender);
    rationEvent.setSubSystemNo(newStockSystem());
    answers_.send(rationEvent, kRationSender, this);
    auto capital = std::make_shared<AxBankCapitalQuery>();
    record->setLoginInfoToPacket(*capital);
    capital->setMoneyType(QStringLiteral("0"));
    AxNetEvent capitalEvent(capital);
    capitalEvent.setSenderId(kCapitalSender);
    capitalEvent.setSubSystemNo(newStockSystem());
    answers_.send(capitalEvent, kCapitalSender, this);
}

bool AxNewStockAccountHeader::onNetResponse(AxNetEvent& event)
{
    if (!answers_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        AxConfigrationHelpers::MessageBox(v.errorInfo, QStringLiteral("提示"));
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return true;
    if (event.getSenderId() == kCapitalSender) {
        std::unique_ptr<AxBankCapitalQuery> p = AxBankCapitalQuery::initWithStream(*body);
        p->locateRow(1);
        // Money at its two decimals ("67650.00", never "67650.000"); from ten million on in 亿.
        const QString text = p->getEnableBalance().value_or(QString());
        money_->setText(text.trimmed().isEmpty()                  ? QStringLiteral("--")
                        : axp::leadingInteger(text) < 10000000 ? axp::fixedText(axp::leadingDouble(text), 2)
                                                                : axp::fixedText(double(axp::leadingInteger(text)) / 100000000.0, 3) +
                                                                      QStringLiteral("亿"));
    } else if (event.getSenderId() == kRationSender) {
        std::unique_ptr<AxUserRationQuery> p = AxUserRationQuery::initWithStream(*body);
        for (int r = 1; r < p->getRowCount(); ++r) {
            p->locateRow(r);
            const QString ex = p->getExchangeType().value_or(QString());
            if (ex == QLatin1String("1"))
                shanghai_->setText(p->getEnableAmount().value_or(QString()));
            else if (ex == QLatin1String("2"))
                shenzhen_->setText(p->getEnableAmount().value_or(QString()));
        }
    }
    return true;
}

// ==================================================================== home

namespace {

void styleNewStockPage(AxViewPage* page, const QString& title)
{
    page->setTitle(title);
    page->setNavigationStatus(AxNavigationShownLeftOnly);
    page->setMenuStatus(2);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    page->setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : uiColor("#f3f3f4"));
}

} // namespace

QObject* AxNewStockSubscribePage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    return new AxNewStockSubscribePage(newStockPageFrame(),
                                       p.value(QStringLiteral("pageType")).toString(),
                                       int(axp::leadingInteger(p.value(QStringLiteral("subPageType")).toString())));
}

AxNewStockSubscribePage::AxNewStockSubscribePage(const axp::Rect& frame, const QString& type, int pageType)
    : AxViewPage(frame), type_(type)
{
    styleNewStockPage(this, pageType == 1 ? QStringLiteral("新股列表") : QStringLiteral("新股日历"));
    const double W = frame.width();
    if (AxTradeConfigration::sharedManager().loginstatus()) {
        headerView_ = new AxNewStockAccountHeader(axp::Rect(0, 0, W, 110), this, QStringLiteral("沪A可用配额"),
                                                  QStringLiteral("深A可用配额"));
        top_ = 110;
    }
    scrollView_ = new AxScrollInfoView(axp::Rect(0, top_, W, frame.height() - top_), this);
    scrollView_->setBackgroundColor(Qt::transparent);
    scrollView_->setInfoScrolldelegate(this);
    scrollView_->_setPageCache(true);
    scrollView_->loadTitle();
    if (getScrollTitleArrays()->size() == 1)
        scrollView_->hideSegmentTitle();
}

std::optional<QStringList> AxNewStockSubscribePage::getScrollTitleArrays()
{
    if (type_ == QLatin1String("counter"))
        return QStringList{QStringLiteral("申购中")};
    return QStringList{QStringLiteral("申购中"), QStringLiteral("未发行"), QStringLiteral("未上市")};
}

QObject* AxNewStockSubscribePage::getScrollContentViewIndex(int index)
{
    const double W = frame().width();
    const bool oneTab = getScrollTitleArrays()->size() == 1;
    const double h = frame().height() - top_ - (oneTab ? 0 : 35);
    switch (index) {
    case 0:
        if (!todaySubscribe_)
            todaySubscribe_ = new AxTodaySubscribePage(axp::Rect(0, 0, W, h), type_);
        return todaySubscribe_;
    case 1:
        if (oneTab)
            return nullptr;
        if (!notIssue_)
            notIssue_ = new AxNoIssuePage(axp::Rect(W, 0, W, h));
        return notIssue_;
    case 2:
        if (oneTab)
            return nullptr;
        if (!hasMarket_)
            hasMarket_ = new AxHasMarketPage(axp::Rect(2 * W, 0, W, h));
        return hasMarket_;
    default: return nullptr;
    }
}

void AxNewStockSubscribePage::componentDidDisplay()
{
    sendRequest();
    if (headerView_)
        headerView_->refresh();
}

void AxNewStockSubscribePage::componentDidDisappear()
{
    AxScrollInfoView::disappearEventOfPage(scrollView_->currentPage());
    if (headerView_)
        headerView_->stop();
}

void AxNewStockSubscribePage::sendRequest()
{
    const std::int64_t current = scrollView_->currentPageNum();
    // Focusing the tab shown again tells it it is displayed: it refreshes.
    scrollView_->_setFocusIndex(current < 0 ? 0 : current);
}

// ==================================================================== compact page

QObject* AxNewStockPage::createPage(const QVariant&)
{
    return new AxNewStockPage(newStockPageFrame());
}

AxNewStockPage::AxNewStockPage(const axp::Rect& frame) : AxViewPage(frame)
{
    styleNewStockPage(this, QStringLiteral("新股申购"));
    const double W = frame.width();
    headerView_ = new AxNewStockAccountHeader(axp::Rect(0, 0, W, 110), this, QStringLiteral("沪A可配"), QStringLiteral("深A可配"));
    headerView_->setHidden(!AxTradeConfigration::sharedManager().loginstatus());
    infoView_ = new AxTodaySubscribePage(axp::Rect(0, 110, W, std::max(0.0, frame.height() - 110)), QString(), false,
                                         QStringLiteral("一键申购"));
    addSubview(infoView_);
}

void AxNewStockPage::componentDidDisplay()
{
    headerView_->setHidden(!AxTradeConfigration::sharedManager().loginstatus());
    headerView_->refresh();
    infoView_->requestNewStockData();
}

void AxNewStockPage::componentDidDisappear() { headerView_->stop(); }

} // namespace ax
