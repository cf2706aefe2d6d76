#include "trade/pledge/repurchase/AxTradeGpzyCoverPages.h"

#include "trade/session/AxMoneyLifecycle.h"
#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"

#include <limits>

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyCoverPage, "createPage:", &AxTradeGpzyCoverPage::createPage);
AX_REGISTER_FACTORY(AxTradeGpzyCoverDetailPage, "createPage:", &AxTradeGpzyCoverDetailPage::createPage);
AX_REGISTER_FACTORY(AxTradeGpzyCoverSelectPage, "createPage:", &AxTradeGpzyCoverSelectPage::createPage);

namespace key = pledge;

namespace {
axp::Rect coverPushedFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}
const char* const kCoverSectionTitles[3] = {"低于平仓线的协议书", "低于预警线的协议书", "高于预警线的协议书"};
} // namespace

// ---- the list

QObject* AxTradeGpzyCoverPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxTradeGpzyCoverPage(gpzy::frameParam(params, axp::Rect(0, 0, s.width(), s.height() - 81)));
    page->setTitle(QStringLiteral("补仓"));
    return page;
}

AxTradeGpzyCoverPage::AxTradeGpzyCoverPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    strip_ = new axp::View(axp::Rect(0, 0, frame.width(), 22), this);
    strip_->setBackgroundColor(gpzy::color("#EDEDED"));
    table_ = new axp::TableView(axp::Rect(0, 22, frame.width(), frame.height() - 22), axp::TableViewStyle::Grouped, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void AxTradeGpzyCoverPage::sendTradeQueryRequest()
{
    gpzy::showWaitBox(this, height() / 4);
    query_ = std::make_unique<AxTradeQueryOperation>();
    query_->sendRequestWithSubSysNo(103, 7786, 6, this);
}

void AxTradeGpzyCoverPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    const bool repair = AxConfigration::readConfigWithKey(QStringLiteral("trade_repurchase_repair_query_type")).toString() ==
                        QLatin1String("1");
    packet.setValue(repair ? QStringLiteral("33") : QStringLiteral("32"), QStringLiteral("query_type"));
    packet.setValue(QString(), QStringLiteral("begin_date"));
    packet.setValue(QString(), QStringLiteral("end_date"));
}

void AxTradeGpzyCoverPage::tradeQueryOperationRequestEvent(AxTradeQueryOperation&, AxNetEvent& event)
{
    event.setResveredData(QStringLiteral("01"), QStringLiteral("sfn"));
}

void AxTradeGpzyCoverPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& r)
{
    for (auto& s : sections_)
        s.clear();
    rows_.clear();
    for (int i = 0; i < r.contentRowCount(); ++i) {
        const QVariantMap record = AxPledgeRecord::fromRow(AxPledgeRecordKind::ContractToCover,
                                                           [&](const QString& column) { return r.contentAtRow(i, column); });
        const int section = gpzy::riskSection(record.value(QStringLiteral("risk_type")).toString());
        if (section >= 0)
            sections_[size_t(section)] << record;
        rows_ << record;
    }
    gpzy::clearWaitBox();
    gpzy::fillGridStrip(strip_, gpzy::pairedTitles(query_->showTitleArray()), true);
    table_->reloadData();
}

void AxTradeGpzyCoverPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    gpzy::clearWaitBox();
    gpzy::fillGridStrip(strip_, query_ ? gpzy::pairedTitles(query_->showTitleArray()) : QStringList(), true);
    table_->reloadData();
}

int AxTradeGpzyCoverPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return section >= 0 && section < 3 ? int(sections_[size_t(section)].size()) : 0;
}

axp::View* AxTradeGpzyCoverPage::tableViewViewForHeaderInSection(axp::TableView* table, int section)
{
    const QColor colors[3] = {Qt::red, gpzy::color("#3D73A5"), Qt::black};
    return gpzy::sectionBar(table->width(), QString::fromUtf8(kCoverSectionTitles[section]), colors[section]);
}

int AxTradeGpzyCoverPage::shownRowOf(const QVariantMap& record, const QList<QStringList>& rows) const
{
    // The last row holding the contract's number.
    const QString id = gpzy::textOf(record, key::AxContractIdKey);
    int found = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].contains(id))
            found = i;
    return found;
}

axp::TableViewCell* AxTradeGpzyCoverPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const QString id = QStringLiteral("TradeExtensionCellIdentifier");
    auto* cell = static_cast<gpzy::AxGpzyGridCell*>(table->dequeueReusableCellWithIdentifier(id));
    if (!cell) {
        cell = new gpzy::AxGpzyGridCell(id, table->width(), 44, QStringLiteral("补仓"));
        cell->button()->setObjectName(QStringLiteral("gpzyCover"));
        QPointer<gpzy::AxGpzyGridCell> c(cell);
        cell->button()->addTarget(axp::ControlEventTouchUpInside, [this, c](axp::Control*) {
            if (c)
                operateBtnPress(c->button()->tag());
        }, this);
    }
    cell->button()->setTag(path.section * 10000 + path.row + 10000);
    const QVariantMap record = sections_[size_t(path.section)].value(path.row);
    const int shown = query_ ? shownRowOf(record, query_->showDataArray()) : -1;
    cell->setValues(shown >= 0 ? query_->showDataArray().at(shown) : QStringList());
    return cell;
}

void AxTradeGpzyCoverPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    if (!query_)
        return;
    const QVariantMap record = sections_[size_t(path.section)].value(path.row);
    const int found = shownRowOf(record, query_->detailDataArray());
    gpzy::openDetail(found >= 0 ? query_->detailDataArray().at(found) : QStringList(), query_->detailTitleArray());
}

void AxTradeGpzyCoverPage::operateBtnPress(int tag)
{
    const int section = tag / 10000 - 1;
    const int row = tag % 10000;
    const QVariantMap record = section >= 0 && section < 3 ? sections_[size_t(section)].value(row) : QVariantMap();
    gpzy::open(QStringLiteral("gpzycoverdetailpage"), record);
}

void AxTradeGpzyCoverPage::componentDidDisappear()
{
    gpzy::clearWaitBox();
    AxNetworkController::removeNetworkListener(this);
    query_.reset();
}

// ---- the cover order

QObject* AxTradeGpzyCoverDetailPage::createPage(const QVariant& params)
{
    auto* page = new AxTradeGpzyCoverDetailPage;
    page->setParamInfo(params.toMap());
    return page;
}

AxTradeGpzyCoverDetailPage::AxTradeGpzyCoverDetailPage()
    : AxViewPage(coverPushedFrame()),
      run_(this, this, [this](const QString& summary, const AxMoneyOutcome& o, bool shown) { ordersFinished(summary, o, shown); })
{
    setTitle(QStringLiteral("补仓"));
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    const qreal w = width();
    auto* scroll = new axp::ScrollView(axp::Rect(0, 0, w, height() - 46 - 80), this);
    scroll->setBackgroundColor(Qt::transparent);
    gpzy::AxGpzyForm form(scroll, w, 31, 130);
    for (const char* title : {"协议编号", "市场类型", "股票代码", "股票名称", "要求保障比例", "当前保障比例", "参考需要补仓市值", "交易手续费",
                              "登记公司质押登记费"})
        values_ << form.addLabelRow(QString::fromUtf8(title));
    values_[4]->setText(QStringLiteral("--"));
    values_[5]->setText(QStringLiteral("--"));
    values_[8]->setText(QStringLiteral("另行收取"));
    auto* mode = new axp::Label(axp::Rect());
    mode->setFont(axp::Font::systemFont(14));
    mode->setText(QStringLiteral("质押补仓"));
    mode->setBackgroundColor(Qt::transparent);
    auto* modeMark = new axp::ImageView(axp::Rect(), nullptr);
    modeMark->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("accounttype")));
    form.addControlRow(QStringLiteral("补充方式"), mode, modeMark, 20);
    values_ << mode; // with a single cover mode there is nothing to pick
    added_ = new axp::Label(axp::Rect());
    added_->setFont(axp::Font::systemFont(14));
    added_->setBackgroundColor(gpzy::color("#DBDBDB"));
    added_->setCornerRadius(2);
    axp::Button* input = gpzy::inputButton(nullptr, axp::Rect());
    input->setObjectName(QStringLiteral("gpzyCoverInput"));
    input->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { inputBtnPress(); }, this);
    form.addControlRow(QStringLiteral("追加市值"), added_, input, 44);
    values_ << added_;
    scroll->setContentSize(axp::Size(w, form.bottom() + 10));
    axp::Label* warning = gpzy::label(this, axp::Rect(15, height() - 46 - 76, w - 30, 74),
                                      QStringLiteral("因行情实时变动，是否已补足质押物以当日收市清算后结果为准。补充质押仅限于初始质押同一市场证券。"),
                                      14, "#CB101A");
    warning->setTextColor(Qt::red);
    warning->setNumberOfLines(4);
    warning->setLineBreakMode(axp::LineBreakMode::WordWrap);
    axp::Button* submit = gpzy::submitButton(this, axp::Rect(15, height() - 38, w - 30, 30), QStringLiteral("提交"));
    submit->setObjectName(QStringLiteral("gpzyCoverSubmit"));
    submit->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitBtnPress(); }, this);
    answers_.on(kContractSender, [this] { return AxFormKey{{AxFormKey::Contract, contractId_}}; }, [this](AxTablePacket& a) {
        const QVariantMap row = gpzy::answerRows(a).value(0);
        auto shown = [&](const char* c) {
            const QString v = row.value(QString::fromLatin1(c)).toString();
            return v.isEmpty() ? QStringLiteral("--") : v;
        };
        values_[4]->setText(shown("margin_alert_ratio"));
        values_[5]->setText(shown("av_margin_ratio"));
        // What is left to cover, as the counter values the contract now (after a cover too).
        const QString left = row.value(QStringLiteral("re_market_value")).toString();
        if (!left.isEmpty()) {
            reMarketValue_ = left;
            values_[6]->setText(left);
        }
        // The cover list's record has no funder: the contract's own answer names it.
        const QString funder = row.value(QStringLiteral("funder_no")).toString();
        if (!funder.isEmpty())
            funderNo_ = funder;
    });
}

void AxTradeGpzyCoverDetailPage::setParamInfo(const QVariantMap& r)
{
    if (r.isEmpty())
        return;
    srpKind_ = gpzy::textOf(r, key::AxSrpKindKey);
    contractId_ = gpzy::textOf(r, key::AxContractIdKey);
    stockCode_ = gpzy::textOf(r, key::AxStockCodeKey);
    stockName_ = gpzy::textOf(r, key::AxStockNameKey);
    exchangeType_ = gpzy::textOf(r, key::AxExchangeTypeKey);
    reMarketValue_ = gpzy::textOf(r, key::AxReMarketValueKey);
    funderNo_ = gpzy::textOf(r, key::AxFunderNoKey);
    dateBack_ = gpzy::textOf(r, key::AxDateBackKey);
    papercontId_ = gpzy::textOf(r, key::AxPapercontIdKey);
    entrustDate_ = gpzy::textOf(r, key::AxEntrustDateKey);
    values_[0]->setText(contractId_);
    values_[1]->setText(gpzy::exchangeName(exchangeType_));
    values_[2]->setText(stockCode_);
    values_[3]->setText(stockName_);
    values_[6]->setText(reMarketValue_);
}

void AxTradeGpzyCoverDetailPage::sendRepurchaseStockQuery()
{
    auto p = std::make_shared<AxRepurchaseHetongQuery>();
    gpzy::send(p, kContractSender, this, answers_, [&] {
        p->setExchangeType(QString());
        p->setContractId(contractId_);
        p->setQueryType(QStringLiteral("32"));
        p->setBeginDate(QString());
        p->setEndDate(QString());
        p->setBackBeginDate(QString());
        p->setBackEndDate(QString());
    });
}

void AxTradeGpzyCoverDetailPage::componentDidDisplay() { sendRepurchaseStockQuery(); }

void AxTradeGpzyCoverDetailPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    transaction_.reset();
}

void AxTradeGpzyCoverDetailPage::inputBtnPress()
{
    gpzy::open(QStringLiteral("gpzycoverselectpage"),
               {{QStringLiteral("delegate"), QVariant::fromValue<QObject*>(this)},
                {QStringLiteral("exchangeType"), exchangeType_},
                {QStringLiteral("reMarketValue"), reMarketValue_.isEmpty() ? QStringLiteral("0.00") : reMarketValue_}});
}

namespace {
// The chosen shares' value at each stock's price with all its places, in millionths
// (saturated: no count of shares typed can wrap it).
qint64 coverValueMicros(const QList<QVariantMap>& rows)
{
    qint64 sum = 0;
    for (const QVariantMap& r : rows) {
        qint64 value = 0;
        if (__builtin_mul_overflow(gpzy::micros(gpzy::textOf(r, key::AxLastPriceKey)),
                                   axp::leadingInteger(gpzy::textOf(r, key::AxStockSupplyNumberKey)), &value) ||
            __builtin_add_overflow(sum, value, &sum))
            return std::numeric_limits<qint64>::max();
    }
    return sum;
}
} // namespace

void AxTradeGpzyCoverDetailPage::tradeSelectCoverPageSubmitData(QObject*, const QList<QVariantMap>& rows)
{
    run_.withdraw();
    rows_ = rows;
    added_->setText(gpzy::money(gpzy::centsOfMicros(coverValueMicros(rows))));
    values_[7]->setText(QStringLiteral("--"));
    values_[8]->setText(QStringLiteral("--"));
    transaction_.reset();
    transaction_ = AxTradePacketTransaction::initOfRepurchaseCoverCheckWithData(rows_, this);
}

void AxTradeGpzyCoverDetailPage::transactionApplyOrCoverCheck(AxTradePacketTransaction&, AxRepurchasedaimaCheck& p)
{
    p.setStockAccount(gpzy::stockAccount(exchangeType_));
    p.setExchangeType(exchangeType_);
    p.setSrpKind(srpKind_);
    p.setFunderNo(funderNo_);
    p.setDateBack(dateBack_);
    p.setEntrustDate(entrustDate_);
    p.setJoinContractId(contractId_);
}

void AxTradeGpzyCoverDetailPage::transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p)
{
    values_[7]->setText(p.value(key::AxParamCommissionFeeKey).toString());
    values_[8]->setText(p.value(key::AxParamPledgeRegisterFeeKey).toString());
}

void AxTradeGpzyCoverDetailPage::transactionParamCheckDidFail(AxTradePacketTransaction&)
{
    values_[7]->setText(QString());
    values_[8]->setText(QString());
}

void AxTradeGpzyCoverDetailPage::submitBtnPress()
{
    if (run_.busy())
        return;
    if (!gpzy::hasMoney(added_->text())) {
        (new axp::AlertView(QString(), QStringLiteral("\n请输入市值\n"), nullptr, QStringLiteral("确认")))->show();
        return;
    }
    QString message = QStringLiteral("协议编号: %1\n股票代码: %2\n股票名称: %3\n市值合计: %4")
                          .arg(contractId_, stockCode_, stockName_, added_->text());
    // The fees as the form shows them beside the value: what the cover costs is confirmed too.
    const std::pair<const char*, axp::Label*> fees[] = {{"交易手续费", values_[7]}, {"登记公司质押登记费", values_[8]}};
    for (const auto& [title, label] : fees)
        if (label && !label->text().isEmpty())
            message += QStringLiteral("\n%1: %2").arg(QString::fromUtf8(title), label->text());
    message += gpzy::AxGpzyOrderRun::lines(rows_, AxTradePacketTransactionKind::CoverEntrust, QStringLiteral("补充股数"));
    run_.confirm(AxTradePacketTransactionKind::CoverEntrust, rows_, QStringLiteral("补仓委托确认"), message, [this] {
        if (transaction_ && !transaction_->isFinished())
            transaction_.reset(); // "确认" stops a fee check still running
    });
}

void AxTradeGpzyCoverDetailPage::transactionInitOrCoverEntrust(AxTradePacketTransaction&, AxRepurchaseInitEntrust& p)
{
    p.setStockAccount(gpzy::stockAccount(exchangeType_));
    p.setExchangeType(exchangeType_);
    p.setSrpKind(srpKind_);
    p.setSrpKindCode(QString());
    p.setFunderNo(funderNo_);
    p.setDateBack(dateBack_);
    p.setEntrustDate(entrustDate_);
    p.setPapercontId(papercontId_);
    p.setFundUsage(values_[9]->text());
    p.setJoinContractId(contractId_);
}

void AxTradeGpzyCoverDetailPage::ordersFinished(const QString& summary, const AxMoneyOutcome& o, bool shown)
{
    if (shown)
        AxMoneyLifecycle::notify(o, summary);
    if (rows_ != run_.records())
        return; // stocks chosen since are the customer's new choice
    // A cover placed or unknown leaves the form (never sent twice); a refused one stays.
    const QList<QVariantMap> kept = gpzy::AxGpzyOrderRun::keptAfter(rows_, o, AxTradePacketTransactionKind::CoverEntrust);
    if (kept == rows_)
        return;
    rows_ = kept;
    transaction_.reset();
    // Shares went to the contract (or may have): its ratio and the value left to cover are
    // the counter's again.
    sendRepurchaseStockQuery();
    if (rows_.isEmpty()) {
        // Nothing left to cover: neither an added value nor the fees of the stocks sent.
        added_->setText(QString());
        values_[7]->setText(QString());
        values_[8]->setText(QStringLiteral("另行收取"));
        return;
    }
    // The stocks still to cover: their own value and fees, checked again.
    added_->setText(gpzy::money(gpzy::centsOfMicros(coverValueMicros(rows_))));
    values_[7]->setText(QStringLiteral("--"));
    values_[8]->setText(QStringLiteral("--"));
    transaction_ = AxTradePacketTransaction::initOfRepurchaseCoverCheckWithData(rows_, this);
}

// ---- the stock choice

QObject* AxTradeGpzyCoverSelectPage::createPage(const QVariant& params) { return new AxTradeGpzyCoverSelectPage(params.toMap()); }

AxTradeGpzyCoverSelectPage::AxTradeGpzyCoverSelectPage(const QVariantMap& params)
    : AxGpzyChoicePage(gpzy::frameParam(params, coverPushedFrame()), QStringLiteral("选择补仓"), params,
                       {QStringLiteral("代码/名称"), QStringLiteral("库存/需补"), QStringLiteral("补充股数")}, "gpzyCoverSelectSubmit")
{
    exchangeType_ = params.value(QStringLiteral("exchangeType")).toString();
    cover_ = gpzy::micros(params.value(QStringLiteral("reMarketValue")).toString());
    remaining_ = cover_;
}

qint64 AxTradeGpzyCoverSelectPage::needOf(int row) const
{
    return gpzy::coverNeed(remaining_, gpzy::micros(gpzy::textOf(rows_.value(row), key::AxLastPriceKey)));
}

axp::TableViewCell* AxTradeGpzyCoverSelectPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const QString id = QStringLiteral("TradeExtensionCellIdentifier");
    const qreal w = table->width();
    const qreal col = (w - 32) / 3;
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        cell->setBackgroundColor(gpzy::color("#FAFAFA"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        gpzy::label(cell->contentView(), axp::Rect(8, 4, col, 18), QString(), 14, "#383838")->setTag(501);
        gpzy::label(cell->contentView(), axp::Rect(8, 23, col, 18), QString(), 14, "#383838")->setTag(502);
        gpzy::label(cell->contentView(), axp::Rect(16 + col, 4, col, 18), QString(), 14, "#383838", axp::TextAlignment::Right)->setTag(503);
        gpzy::label(cell->contentView(), axp::Rect(16 + col, 23, col, 18), QString(), 14, "#383838", axp::TextAlignment::Right)->setTag(504);
        axp::TextField* field = amountField(cell->contentView(), axp::Rect(24 + 2 * col, 7, col, 30), QStringLiteral("0"), 0,
                                            "gpzySupplyNumber");
        field->setBorderStyle(axp::TextBorderStyle::None);
        field->setBackgroundColor(gpzy::color("#EBEBEB"));
        field->setCornerRadius(4);
        gpzy::line(cell->contentView(), axp::Rect(0, 43.5, w, 0.5));
    }
    const QVariantMap r = rows_.value(path.row);
    auto text = [&](int tag, const QString& t) { static_cast<axp::Label*>(cell->contentView()->viewWithTag(tag))->setText(t); };
    text(501, gpzy::textOf(r, key::AxStockCodeKey));
    text(502, gpzy::textOf(r, key::AxStockNameKey));
    text(503, gpzy::textOf(r, key::AxStorageNumberKey));
    text(504, QString::number(needOf(path.row)));
    for (axp::TextField* f : cell->contentView()->subviewsOfType<axp::TextField>()) {
        tagField(f, path.row);
        f->setText(gpzy::textOf(r, key::AxStockSupplyNumberKey));
    }
    return cell;
}

void AxTradeGpzyCoverSelectPage::refreshNeeds()
{
    for (axp::TableViewCell* cell : table_->visibleCells())
        if (const std::optional<axp::IndexPath> p = table_->indexPathForCell(cell))
            if (auto* l = dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(504)))
                l->setText(QString::number(needOf(p->row)));
}

bool AxTradeGpzyCoverSelectPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                       const QString& replacement)
{
    const int row = rowOfField(f);
    if (row < 0 || row >= rows_.size())
        return false;
    const qint64 price = gpzy::micros(gpzy::textOf(rows_[row], key::AxLastPriceKey));
    if (price <= 0) {
        AxShellServices::displayNotification(QStringLiteral("该股票价格未知"));
        return false;
    }
    const QString old = f->text();
    const int from = std::clamp(range.location, 0, int(old.size()));
    const QString next = old.left(from) + replacement + old.mid(std::min(int(old.size()), from + range.length));
    for (const QChar c : next)
        if (!c.isDigit())
            return false;
    rows_[row].insert(key::AxStockSupplyNumberKey, next);
    remaining_ = cover_ - coverValueMicros(rows_);
    refreshNeeds();
    return true;
}

void AxTradeGpzyCoverSelectPage::textFieldDidEndEditing(axp::TextField* f)
{
    const int row = rowOfField(f);
    if (row >= 0 && row < rows_.size())
        rows_[row].insert(key::AxStockSupplyNumberKey, f->text());
}

bool AxTradeGpzyCoverSelectPage::handBack(QObject* delegate)
{
    auto* d = dynamic_cast<AxTradeGpzyCoverSelectPageDelegate*>(delegate);
    if (d)
        d->tradeSelectCoverPageSubmitData(this, rows_);
    return d != nullptr;
}

void AxTradeGpzyCoverSelectPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    packet.setValue(exchangeType_, QStringLiteral("exchange_type"));
}

void AxTradeGpzyCoverSelectPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& r)
{
    rows_.clear();
    // Only what can go into the cover: a holding of the market with shares to give.
    for (int i = 0; i < r.contentRowCount(); ++i) {
        if (axp::leadingInteger(r.contentAtRow(i, QStringLiteral("enable_amount")).value_or(QString())) <= 0)
            continue;
        rows_ << AxPledgeRecord::fromRow(AxPledgeRecordKind::CoverStock, [&](const QString& column) { return r.contentAtRow(i, column); });
    }
    remaining_ = cover_;
    loaded_ = true;
    table_->reloadData();
}


} // namespace ax
