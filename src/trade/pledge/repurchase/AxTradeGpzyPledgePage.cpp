#include "trade/pledge/repurchase/AxTradeGpzyPledgePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyPledgePage, "createPage:", &AxTradeGpzyPledgePage::createPage);

namespace key = pledge;

QObject* AxTradeGpzyPledgePage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxTradeGpzyPledgePage(gpzy::frameParam(params, axp::Rect(0, 0, s.width(), s.height() - 81)));
    page->setTitle(QStringLiteral("我的质押"));
    return page;
}

AxTradeGpzyPledgePage::AxTradeGpzyPledgePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    const qreal w = frame.width();
    // Totals: the principal on its own line, then three interest columns.
    gpzy::label(this, axp::Rect(10, 4, 90, 24), QStringLiteral("总负债本金"), 14, "#868686");
    totals_ << gpzy::label(this, axp::Rect(100, 4, w - 110, 24), QStringLiteral("--"), 14, "#383838");
    gpzy::line(this, axp::Rect(0, 30, w, 0.5));
    const char* const titles[3] = {"总负债利息", "已结利息", "未结利息"};
    for (int i = 0; i < 3; ++i) {
        gpzy::label(this, axp::Rect(i * w / 3, 34, w / 3, 20), QString::fromUtf8(titles[i]), 14, "#868686", axp::TextAlignment::Center);
        totals_ << gpzy::label(this, axp::Rect(i * w / 3, 54, w / 3, 20), QStringLiteral("--"), 14, "#383838", axp::TextAlignment::Center);
        if (i)
            gpzy::line(this, axp::Rect(i * w / 3, 38, 0.5, 32));
    }
    gpzy::line(this, axp::Rect(0, 78, w, 0.5));
    const char* const tabTitles[3] = {"还款日历", "负债明细", "已了结查询"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new axp::Button(axp::Rect(8 + i * w / 3, 84, w / 3 - 16, 25), this);
        b->setTitle(QString::fromUtf8(tabTitles[i]));
        b->setTitleColor(Qt::black);
        b->titleLabel()->setFont(axp::Font::systemFont(14));
        b->setCornerRadius(4);
        b->setBorderWidth(1);
        b->setBorderColor(i == 0 ? QColor(Qt::black) : QColor(Qt::gray));
        const int tag = kCalendarTab + i;
        b->setTag(tag);
        b->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { commonBtnPress(tag); }, this);
        tabs_ << b;
    }
    gpzy::line(this, axp::Rect(0, 115, w, 0.5));
    warning_ = gpzy::label(this, axp::Rect(10, 116, w - 20, 44),
                           QStringLiteral("本还款日历为对您未来现金流的估计，发生日期、金额等信息仅供参考，应当以实际发生为准。"), 12, "#CB101A");
    warning_->setTextColor(Qt::red);
    warning_->setNumberOfLines(2);
    warning_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    searchView_ = new axp::View(axp::Rect(0, 116, w, 44), this);
    auto dateField = [&](qreal x, const char* name) {
        auto* f = new axp::TextField(axp::Rect(x, 8, 95, 28), searchView_);
        f->setBackgroundColor(Qt::white);
        f->setCornerRadius(4);
        f->setFont(axp::Font::systemFont(14));
        f->setTextAlignment(axp::TextAlignment::Center);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };
    start_ = dateField(10, "gpzyStartDate");
    gpzy::label(searchView_, axp::Rect(107, 8, 12, 28), QStringLiteral("-"), 14, "#000000", axp::TextAlignment::Center);
    end_ = dateField(121, "gpzyEndDate");
    auto picked = [this](bool start) {
        return [this, start](const QString& d) {
            if (focus_ == kSettledTab)
                (start ? settledStart_ : settledEnd_) = d;
        };
    };
    new gpzy::AxGpzyDateField(start_, QStringLiteral("选择日期"), [] { return gpzy::dayFromToday(-8); }, picked(true));
    new gpzy::AxGpzyDateField(end_, QStringLiteral("选择日期"), [] { return gpzy::dayFromToday(-1); }, picked(false));
    auto* search = new axp::Button(axp::Rect(226, 8, w - 236, 28), searchView_);
    search->setTitle(QStringLiteral("查询"));
    search->setTitleColor(Qt::black);
    search->titleLabel()->setFont(axp::Font::systemFont(16));
    search->setCornerRadius(4);
    search->setBorderWidth(1);
    search->setBorderColor(Qt::black);
    search->setObjectName(QStringLiteral("gpzySearch"));
    search->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { searchBtnPress(); }, this);
    searchView_->hide();
    strip_ = new axp::View(axp::Rect(0, 160, w, 22), this);
    strip_->setBackgroundColor(gpzy::color("#EDEDED"));
    table_ = new axp::TableView(axp::Rect(0, 182, w, frame.height() - 182), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    // The debts of the account logged in when they were asked.
    answers_.on(kDebtSender,
                [] { return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}}; },
                [this](AxTablePacket& a) {
                    const QVariantMap row = gpzy::answerRows(a).value(0);
                    auto shown = [&](const char* c) {
                        const QString v = row.value(QString::fromLatin1(c)).toString();
                        return v.isEmpty() ? QStringLiteral("--") : v;
                    };
                    totals_[0]->setText(shown("total_debit"));
                    totals_[1]->setText(shown("interest_debit"));
                    totals_[2]->setText(shown("settle_unre_interest"));
                    const bool known = totals_[1]->text() != QLatin1String("--") && totals_[2]->text() != QLatin1String("--");
                    totals_[3]->setText(known ? gpzy::money(gpzy::cents(totals_[1]->text()) - gpzy::cents(totals_[2]->text()))
                                              : QStringLiteral("--"));
                },
                QString(), [this](const AxTradeAnswerVerdict&) {
                    reloadStrip();
                    table_->reloadData();
                });
}

void AxTradeGpzyPledgePage::componentDidDisplay()
{
    sendRepayDebtQueryRequest();
    sendTradeQueryRequest();
}

void AxTradeGpzyPledgePage::componentDidDisappear()
{
    gpzy::clearWaitBox();
    AxNetworkController::removeNetworkListener(this);
    query_.reset();
}

void AxTradeGpzyPledgePage::sendRepayDebtQueryRequest()
{
    answers_.refresh();
    gpzy::send(std::make_shared<AxRepurchaseDebtQuery>(), kDebtSender, this, answers_);
}

void AxTradeGpzyPledgePage::sendTradeQueryRequest()
{
    if (focus_ < kCalendarTab || focus_ > kSettledTab)
        focus_ = kCalendarTab;
    gpzy::showWaitBox(this, table_->frame().center().y() - 20);
    query_ = std::make_unique<AxTradeQueryOperation>();
    query_->sendRequestWithSubSysNo(103, focus_ == kCalendarTab ? 28539 : 7786, 6, this);
}

void AxTradeGpzyPledgePage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    if (focus_ == kCalendarTab)
        return;
    packet.setValue(focus_ == kDebtTab ? QStringLiteral("33") : QStringLiteral("2"), QStringLiteral("query_type"));
    packet.setValue(QString(), QStringLiteral("begin_date"));
    packet.setValue(QString(), QStringLiteral("end_date"));
    packet.setValue(start_->text(), QStringLiteral("back_begin_date"));
    packet.setValue(end_->text(), QStringLiteral("back_end_date"));
}

void AxTradeGpzyPledgePage::dropRows()
{
    rows_.clear();
    sections_.clear();
}

void AxTradeGpzyPledgePage::commonBtnPress(int tag)
{
    focus_ = tag >= kCalendarTab && tag <= kSettledTab ? tag : kCalendarTab;
    table_->setUserInteractionEnabled(false);
    for (axp::Button* b : tabs_)
        b->setBorderColor(b->tag() == focus_ ? QColor(Qt::black) : QColor(Qt::gray));
    if (focus_ == kSettledTab) {
        if (settledStart_.isEmpty() && settledEnd_.isEmpty()) {
            settledStart_ = gpzy::dayFromToday(-8);
            settledEnd_ = gpzy::dayFromToday(-1);
        }
        start_->setText(settledStart_);
        end_->setText(settledEnd_);
    } else if (focus_ == kDebtTab) {
        start_->setText(QString());
        end_->setText(QString());
    }
    warning_->setHidden(focus_ != kCalendarTab);
    searchView_->setHidden(focus_ == kCalendarTab);
    dropRows();
    sendTradeQueryRequest();
}

void AxTradeGpzyPledgePage::searchBtnPress()
{
    dropRows();
    if (axp::leadingInteger(end_->text()) >= axp::leadingInteger(start_->text())) {
        sendTradeQueryRequest();
        return;
    }
    (new axp::AlertView(QString(), QStringLiteral("截止日期不能早于起始日期"), nullptr, QStringLiteral("确认")))->show();
    table_->reloadData();
}

void AxTradeGpzyPledgePage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& r)
{
    rows_.clear();
    const AxPledgeRecordKind kind = focus_ == kCalendarTab ? AxPledgeRecordKind::RepaymentCalendarLine : AxPledgeRecordKind::CalendarLine;
    for (int i = 0; i < r.contentRowCount(); ++i)
        rows_ << AxPledgeRecord::fromRow(kind, [&](const QString& column) { return r.contentAtRow(i, column); });
    sections_ = gpzy::dateSections(rows_, key::AxDateBackKey);
    heads_ = focus_ == kCalendarTab ? QStringList{QStringLiteral("变动原因"), QStringLiteral("预估出账金额")}
                                    : gpzy::pairedTitles(op.showTitleArray());
    gpzy::clearWaitBox();
    reloadStrip();
    table_->setContentOffset(axp::Point(0, 0));
    table_->reloadData();
    table_->setUserInteractionEnabled(true);
}

void AxTradeGpzyPledgePage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    gpzy::clearWaitBox();
    reloadStrip();
    table_->reloadData();
    table_->setUserInteractionEnabled(true);
}

void AxTradeGpzyPledgePage::reloadStrip()
{
    for (axp::Label* l : strip_->findChildren<axp::Label*>(Qt::FindDirectChildrenOnly))
        l->deleteLater(), l->hide();
    const qsizetype n = heads_.size();
    if (n < 2)
        return;
    const qreal w = (strip_->width() - (n + 1) * 8) / n;
    for (qsizetype i = 0; i < n; ++i)
        gpzy::label(strip_, axp::Rect(8 + i * (w + 8), 0, w, 22), heads_[i], 12, "#3D73A5",
                    i ? axp::TextAlignment::Right : axp::TextAlignment::Left);
}

int AxTradeGpzyPledgePage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    const int end = section + 1 < sections_.size() ? sections_[section + 1] : int(rows_.size());
    return end - sections_.value(section);
}

axp::View* AxTradeGpzyPledgePage::tableViewViewForHeaderInSection(axp::TableView* table, int section)
{
    const QString date = gpzy::textOf(rows_.value(sections_.value(section)), key::AxDateBackKey);
    return gpzy::sectionBar(table->width(),
                            QStringLiteral("%1(%2到期日)").arg(date, focus_ == kCalendarTab ? QStringLiteral("预估") : QString()),
                            gpzy::color("#3D73A5"), 12);
}

axp::TableViewCell* AxTradeGpzyPledgePage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const int index = sections_.value(path.section) + path.row;
    const qreal w = table->width();
    if (focus_ == kCalendarTab) {
        const QString id = QStringLiteral("PledgePageCellIdentifierOfRepayCalendar");
        axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
        if (!cell) {
            cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
            cell->setBackgroundColor(Qt::white);
            cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
            gpzy::label(cell->contentView(), axp::Rect(8, 0, w / 2 - 12, 32), QString(), 12, "#383838")->setTag(501);
            gpzy::label(cell->contentView(), axp::Rect(w / 2 + 4, 0, w / 2 - 12, 32), QString(), 12, "#383838",
                        axp::TextAlignment::Right)->setTag(502);
            gpzy::line(cell->contentView(), axp::Rect(0, 31, w, 1));
        }
        const QVariantMap r = rows_.value(index);
        static_cast<axp::Label*>(cell->contentView()->viewWithTag(501))->setText(gpzy::textOf(r, key::AxReasonKey));
        static_cast<axp::Label*>(cell->contentView()->viewWithTag(502))->setText(gpzy::textOf(r, key::AxOutBalanceKey));
        return cell;
    }
    const QString id = QStringLiteral("PledgePageCellIdentifier");
    auto* cell = static_cast<gpzy::AxGpzyGridCell*>(table->dequeueReusableCellWithIdentifier(id));
    if (!cell) {
        cell = new gpzy::AxGpzyGridCell(id, w, 44, QString());
        cell->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    }
    cell->setValues(query_ ? query_->showDataArray().value(index) : QStringList());
    return cell;
}

void AxTradeGpzyPledgePage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    const int index = sections_.value(path.section) + path.row;
    if (query_ && index < query_->detailDataArray().size())
        gpzy::openDetail(query_->detailDataArray().at(index), query_->detailTitleArray());
}

} // namespace ax
