#include "trade/newstock/AxWinnerNumQueryPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeSessionPackets.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include "trade/newstock/AxNewStockPackets.h"
#include "trade/newstock/AxNewStockViews.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxWinnerNumQueryPage, "createPage:", &AxWinnerNumQueryPage::createPage);
AX_REGISTER_FACTORY(AxPayCommitPage, "createPage:", &AxPayCommitPage::createPage);

namespace {

axp::Label* plainLabel(axp::View* parent, const axp::Rect& r, const QString& text, qreal size = 14,
                       axp::TextAlignment a = axp::TextAlignment::Left)
{
    axp::Label* l = newStockCellLabel(parent, r, axp::Font::systemFont(size), a, "#454545");
    l->setText(text);
    return l;
}

} // namespace

// ==================================================================== allotment list

AxWinnerNumListView::AxWinnerNumListView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    contentTable_ = new axp::TableView(bounds(), axp::TableViewStyle::Plain, this);
    contentTable_->setBackgroundColor(Qt::transparent);
    contentTable_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    contentTable_->setDataSource(this);
    contentTable_->setDelegate(this);
}

void AxWinnerNumListView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    contentTable_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxWinnerNumListView::setDataArray(const QList<AxWinnerNumModel>& rows)
{
    dataArray_ = rows;
    // A new answer opens the first entry's buttons again.
    open_ = !subCellArray_.isEmpty() && !dataArray_.isEmpty() ? std::optional<int>(0) : std::nullopt;
    contentTable_->reloadData();
}

void AxWinnerNumListView::setTitleArray(const QStringList& titles)
{
    titleArray_ = titles;
    contentTable_->reloadData();
}

void AxWinnerNumListView::addSubCellWithButtonArray(const QStringList& titles) { subCellArray_ = titles; }

int AxWinnerNumListView::entryOfRow(int row) const
{
    if (!open_ || row <= *open_)
        return row;
    return row == *open_ + 1 ? -1 : row - 1; // -1: the button row
}

int AxWinnerNumListView::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    return int(dataArray_.size()) + (open_ ? 1 : 0);
}

qreal AxWinnerNumListView::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    return entryOfRow(path.row) < 0 ? 40 : 45;
}

axp::View* AxWinnerNumListView::tableViewViewForHeaderInSection(axp::TableView*, int)
{
    const double W = width();
    auto* header = new axp::View(axp::Rect(0, 0, W, 22));
    header->setBackgroundColor(uiColor("#cdcdcd"));
    const int columns = std::max<int>(1, int((titleArray_.size() + 1) / 2));
    const double w = (W - 5) / columns - 5;
    for (int k = 0; k < columns; ++k) {
        const QString text = 2 * k + 1 < titleArray_.size() ? titleArray_[2 * k] + QLatin1Char('/') + titleArray_[2 * k + 1]
                                                           : titleArray_.value(2 * k);
        auto* l = plainLabel(header, axp::Rect((w + 5) * k + 5, 0, w, 22), text, 12,
                             k == 0 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
        l->setTextColor(uiColor("#383838"));
    }
    return header;
}

axp::TableViewCell* AxWinnerNumListView::tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    const double W = width();
    const int entry = entryOfRow(path.row);
    auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default,
                                        entry < 0 ? QStringLiteral("trade_subscribe_subcell") : QStringLiteral("trade_subscribe_cell"));
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    if (entry < 0) {
        cell->setBackgroundColor(uiColor("#f6f6f8"));
        const int n = int(subCellArray_.size());
        for (int k = 0; k < n; ++k) {
            auto* b = new axp::Button(axp::Rect(W / n * k, 0, W / n, 40), cell->contentView());
            b->setTitle(subCellArray_[k]);
            b->setTitleColor(uiColor("#676769"));
            b->titleLabel()->setFont(axp::Font::systemFont(12));
            b->addTarget(axp::ControlEventTouchUpInside, [this, k](axp::Control*) { onSubCellBtnClick(k); }, b);
        }
        return cell;
    }
    cell->setBackgroundColor(Qt::white);
    const QStringList values = dataArray_.value(entry).contentArray;
    const int n = std::max<int>(1, int(titleArray_.size()));
    const double w = (W - 5) / ((n + 1) / 2) - 5;
    for (int i = 0; i < n; ++i)
        plainLabel(cell->contentView(), axp::Rect((w + 5) * (i / 2) + 5, i % 2 == 0 ? 3 : 23, w, 19), values.value(i, QStringLiteral("--")),
                   14, i < 2 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
    cell->contentView()->addSubview(AxSysConfig::separateView(axp::Rect(0, 44.5, W, 0.5), 0.5));
    return cell;
}

void AxWinnerNumListView::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    const int entry = entryOfRow(path.row);
    if (subCellArray_.isEmpty() || entry < 0)
        return;
    open_ = open_ == entry ? std::nullopt : std::optional<int>(entry);
    table->reloadData();
    if (open_)
        table->scrollToRowAtIndexPath(axp::IndexPath{0, *open_}, axp::TableViewScrollPosition::Middle, false);
}

void AxWinnerNumListView::onSubCellBtnClick(int index)
{
    if (!open_ || *open_ >= dataArray_.size() || index < 0 || index >= subCellArray_.size())
        return;
    const AxWinnerNumModel entry = dataArray_[*open_];
    open_.reset();
    contentTable_->reloadData();
    if (AxWinnerNumListDelegate* d = delegate_.get())
        d->winnerNumListDidPressButton(this, index, entry);
}

QObject* AxWinnerNumQueryPage::createPage(const QVariant&)
{
    return new AxWinnerNumQueryPage(newStockPageFrame());
}

AxWinnerNumQueryPage::AxWinnerNumQueryPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("缴款查询"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : uiColor("#f3f3f4"));
    const double W = frame.width(), half = W / 2;
    headView_ = new axp::View(axp::Rect(0, 0, W, 65), this);
    headView_->setBackgroundColor(Qt::transparent);
    if (paysFromBalance()) {
        remindLabel_ = new AxWinnerNumRemindLabel(axp::Rect(5, 0, W - 10, 25), headView_);
        remindLabel_->setText(QStringLiteral("参考缴费金额：您本次中签应缴款金额：--"));
        remindContentLabel_ = new axp::Label(axp::Rect(10, 25, W - 20, 0), headView_);
        for (axp::Label* l : {static_cast<axp::Label*>(remindLabel_), remindContentLabel_}) {
            l->setFont(axp::Font::systemFont(14));
            l->setNumberOfLines(0);
            l->setLineBreakMode(axp::LineBreakMode::WordWrap);
            l->setTextColor(uiColor("#454545"));
            l->setBackgroundColor(Qt::transparent);
        }
    } else {
        plainLabel(headView_, axp::Rect(10, 5, half - 40, 25), QStringLiteral("中签应缴款"));
        payValue_ = plainLabel(headView_, axp::Rect(10, 35, half - 20, 25), QStringLiteral("--"), 16);
        auto* caption = plainLabel(headView_, axp::Rect(half + 10, 5, half - 40, 25), QStringLiteral("中签补缴款"));
        suppleValue_ = plainLabel(headView_, axp::Rect(half + 10, 35, half - 20, 25), QStringLiteral("--"), 16);
        headView_->addSubview(AxSysConfig::separateView(axp::Rect(half, 3, 0.5, 59), 0.5));
        if (axp::leadingInteger(configText("counter_type")) == 7) {
            caption->setHidden(true);
            suppleValue_->setHidden(true);
        }
    }
    infoView_ = new AxWinnerNumListView(axp::Rect(0, 65, W, std::max(0.0, frame.height() - 65)), this);
    infoView_->setDelegate(this);
    const QString waive = configText("waive_payment");
    if (waive.isEmpty() || waive == QLatin1String("1"))
        infoView_->addSubCellWithButtonArray({QStringLiteral("放弃")});
    // The balance answers the list it followed: a newer list (another total) drops it.
    answers_.on(
        kCapitalSender,
        [this] {
            const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
            return AxFormKey{{AxFormKey::Account, record ? record->account : QString()}, {AxFormKey::Amount, payValueText_}};
        },
        [this](AxTablePacket& answer) { responseBankCapitalQuery(answer); });
    if (paysFromBalance())
        refreshHeaderView();
}

bool AxWinnerNumQueryPage::paysFromBalance() { return axp::leadingInteger(configText("counter_type")) == 3; }

bool AxWinnerNumQueryPage::frozenFund() { return configText("ipo_frozen_fund") == QLatin1String("1"); }

void AxWinnerNumQueryPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxWinnerNumQueryPage::sendTradeQueryRequest()
{
    const int function = paysFromBalance() ? 414 : 355;
    tradeQueryOp_ = std::make_unique<AxTradeQueryOperation>();
    tradeQueryOp_->sendRequestWithSubSysNo(newStockSystem(), function, 8, this);
}

void AxWinnerNumQueryPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    packet.setValue(QString(), QStringLiteral("trans_type"));
    packet.setValue(QString(), QStringLiteral("prod_code"));
}

void AxWinnerNumQueryPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& p)
{
    QList<AxWinnerNumModel> rows;
    double total = 0, supplement = 0;
    const bool fromBalance = paysFromBalance();
    for (int i = 0; i < p.contentRowCount(); ++i) {
        auto col = [&](const char* c) { return p.contentAtRow(i, QString::fromLatin1(c)).value_or(QString()); };
        AxWinnerNumModel m;
        m.prodName = col("stock_name");
        m.stockCode = col("stock_code");
        m.stockPrice = col("issue_price");
        m.stockVolue = col("occur_amount");
        m.pInitDate = col("init_date");
        m.exchangeType = col("exchange_type");
        m.ipoBalance = col("lucky_balance");
        m.iposhortBalance = col("ipo_short_balance");
        if (fromBalance) {
            // What the allotment costs: the issue price times the shares allotted.
            const double cost = axp::leadingDouble(m.stockPrice) * double(axp::leadingInteger(m.stockVolue));
            m.payMoney = axp::fixedText(cost, 2);
            total += cost;
        } else {
            m.payMoney = axp::fixedText(axp::leadingDouble(m.ipoBalance), 2);
            total += axp::leadingDouble(m.ipoBalance);
            supplement += axp::leadingDouble(m.iposhortBalance);
        }
        m.contentArray = op.showDataArray().value(i);
        rows << m;
    }
    total_ = total;
    if (fromBalance || frozenFund()) {
        payValueText_ = axp::fixedText(total, 2);
        if (payValue_)
            payValue_->setText(payValueText_);
        bankCapitalQuery(QStringLiteral("0"));
    } else {
        payValue_->setText(axp::fixedText(total, 2));
        suppleValue_->setText(axp::fixedText(supplement, 2));
    }
    infoView_->setTitleArray(op.showTitleArray());
    infoView_->setDataArray(rows);
}

void AxWinnerNumQueryPage::bankCapitalQuery(const QString& moneyType)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto capital = std::make_shared<AxBankCapitalQuery>();
    record->setLoginInfoToPacket(*capital);
    capital->setMoneyType(moneyType);
    AxNetEvent event(capital);
    event.setSenderId(kCapitalSender);
    event.setSubSystemNo(newStockSystem());
    answers_.send(event, kCapitalSender, this);
}

bool AxWinnerNumQueryPage::onNetResponse(AxNetEvent& event)
{
    answers_.dispatch(event);
    return true;
}

void AxWinnerNumQueryPage::responseBankCapitalQuery(AxTablePacket& answer)
{
    answer.locateRow(1);
    const QString text = answer.getStringValue(QStringLiteral("enable_balance")).value_or(QString()).trimmed();
    const double balance = axp::leadingDouble(text);
    enableBalance_ = text.isEmpty()                          ? QStringLiteral("--")
                     : std::abs(balance) < 10000000.0 ? axp::fixedText(balance, 2)
                                                           : axp::fixedText(balance / 100000000.0, 3) + QStringLiteral("亿");
    if (paysFromBalance()) {
        enoughMoney_ = balance >= total_;
        if (!enoughMoney_)
            shouldPayValue_ = axp::fixedText(total_ - balance, 2);
        refreshHeaderView();
    }
    if (frozenFund()) {
        enoughMoney_ = balance >= 0;
        if (!enoughMoney_)
            shouldPayValue_ = axp::fixedText(std::abs(balance), 2);
        refreshHearderViewForDUNM();
    }
}

void AxWinnerNumQueryPage::refreshHearderViewForDUNM()
{
    if (suppleValue_)
        suppleValue_->setText(enoughMoney_ ? QStringLiteral("0.00") : shouldPayValue_);
}

void AxWinnerNumQueryPage::refreshHeaderView()
{
    if (!remindLabel_)
        return;
    const double W = width();
    if (!enableBalance_.isEmpty()) {
        if (enoughMoney_) {
            remindLabel_->setText(QStringLiteral("参考缴费金额：您本次中签应缴款金额:%1").arg(payValueText_));
            remindLabel_->setRedFrom(-1);
        } else {
            const QString text = QStringLiteral("参考缴费金额：您本次中签应缴款金额：%1,您的资金：%2,尚缺：%3")
                                     .arg(payValueText_, enableBalance_, shouldPayValue_);
            remindLabel_->setText(text);
            // Red from the end of the first part (the comma before the funds) to the end.
            remindLabel_->setRedFrom(int(text.indexOf(QLatin1Char(','))));
        }
    }
    const qreal textHeight = remindLabel_->textHeight(W - 20);
    remindLabel_->setFrame(axp::Rect(10, 5, W - 20, textHeight + 20));
    double headHeight = textHeight + 20;
    const QString content = configText("newstock_luckynum_remind_content");
    remindContentLabel_->setHidden(content.isEmpty());
    if (!content.isEmpty()) {
        remindContentLabel_->setText(content);
        const qreal contentHeight =
            axp::sizeOfText(content, remindContentLabel_->font(), W - 20, axp::LineBreakMode::WordWrap, 2000).height();
        remindContentLabel_->setFrame(axp::Rect(10, remindLabel_->frame().bottom() + 5, W - 20, contentHeight + 15));
        headHeight = remindLabel_->frame().height() + contentHeight + 15;
    }
    headView_->setFrame(axp::Rect(0, 0, W, headHeight));
    infoView_->setFrame(axp::Rect(0, headHeight + 5, W, std::max(0.0, height() - headHeight - 5)));
}

// ==================================================================== reminder

void AxWinnerNumRemindLabel::setRedFrom(int index)
{
    redFrom_ = index;
    setNeedsDisplay();
}

namespace {

constexpr qreal kRemindLineSpacing = 4;

// Lays `text` out in lines of `width`, 4 apart; returns the height.
qreal layoutRemind(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + kRemindLineSpacing;
    }
    layout.endLayout();
    return y > 0 ? y - kRemindLineSpacing : 0;
}

} // namespace

qreal AxWinnerNumRemindLabel::textHeight(qreal width) const
{
    QTextLayout layout(text(), font());
    return std::ceil(std::min<qreal>(2000, layoutRemind(layout, width)));
}

void AxWinnerNumRemindLabel::drawRect(QPainter& p, const axp::Rect& rect)
{
    if (text().isEmpty())
        return;
    QTextLayout layout(text(), font());
    if (redFrom_ >= 0 && redFrom_ < text().size()) {
        QTextLayout::FormatRange red;
        red.start = redFrom_;
        red.length = int(text().size()) - redFrom_;
        red.format.setForeground(QColor(Qt::red));
        layout.setFormats({red});
    }
    const qreal h = layoutRemind(layout, rect.width());
    p.save();
    p.setPen(textColor());
    p.setClipRect(rect, Qt::IntersectClip);
    layout.draw(&p, QPointF(rect.x(), rect.y() + std::max<qreal>(0, (rect.height() - h) / 2)));
    p.restore();
}

void AxWinnerNumQueryPage::winnerNumListDidPressButton(AxWinnerNumListView*, int, const AxWinnerNumModel& entry)
{
    // "放弃": the give-up page for the entry.
    const QVariantMap params{{QStringLiteral("subscribeModel"), QVariant::fromValue(entry)}};
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("subscribePayCommitPage"), params,
                                                                  QStringLiteral("subscribePayCommitPage")))
        AxViewController::sharedManager().addPageToTop(page);
}

// ==================================================================== give-up

QObject* AxPayCommitPage::createPage(const QVariant& params)
{
    return new AxPayCommitPage(newStockPageFrame(),
                               params.toMap().value(QStringLiteral("subscribeModel")).value<AxWinnerNumModel>());
}

AxPayCommitPage::AxPayCommitPage(const axp::Rect& frame, const AxWinnerNumModel& model) : AxViewPage(frame), model_(model)
{
    setTitle(QStringLiteral("放弃中签"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#f3f3f4"));
    const double W = frame.width();
    auto* form = new axp::View(axp::Rect(0, 0, W, 225), this);
    form->setBackgroundColor(Qt::white);
    const char* const captions[] = {"股票名称", "股票代码", "股票价格", "放弃数量", "缴纳款"};
    for (int i = 0; i < 5; ++i) {
        plainLabel(form, axp::Rect(10, 45 * i, 120, 45), QString::fromUtf8(captions[i]));
        if (i != 3)
            values_ << plainLabel(form, axp::Rect(160, 45 * i, 120, 45), QStringLiteral("--"));
        if (i > 0)
            form->addSubview(AxSysConfig::separateView(axp::Rect(0, 45 * i, W, 0.5), 0.5));
        form->addSubview(AxSysConfig::separateView(axp::Rect(135, 45 * i + 10, 0.5, 25), 0.5));
    }
    auto* bar = new axp::View(axp::Rect(160, 145, W - 180, 26), form);
    bar->setBackgroundColor(Qt::transparent);
    const double bw = W - 180;
    for (int up = 0; up < 2; ++up) {
        auto* b = new axp::Button(axp::Rect(up ? bw - 22 : 2, 2, 20, 20), bar);
        b->setTag(1002 + up);
        b->setImage(up ? AxConfigrationHelpers::getImgFile(QStringLiteral("btn_jia"))
                       : AxConfigrationHelpers::getImgFile(QStringLiteral("btn_jian")));
        b->addTarget(axp::ControlEventTouchUpInside, [this, up](axp::Control*) { changeVolumeBtnClick(up == 1); }, this);
    }
    volumeField_ = newStockAmountField(bar, axp::Rect(25, 0, bw - 50, 26), QStringLiteral("0"), &digitsOnly_);
    commit_ = newStockButton(this, axp::Rect(20, 245, W - 40, 35), QStringLiteral("确定"));
    commit_->setKeptAboveKeyboard(true);
    commit_->setCornerRadius(5);
    commit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { payCommit(); }, this);
}

void AxPayCommitPage::componentDidDisappear() { AxMoneyLifecycle::sharedManager().withdraw(this); }

long long AxPayCommitPage::allotted() const { return std::max<long long>(0, axp::leadingInteger(model_.stockVolue)); }

void AxPayCommitPage::loadData()
{
    values_[0]->setText(model_.prodName);
    values_[1]->setText(model_.stockCode);
    values_[2]->setText(axp::fixedText(axp::leadingDouble(model_.stockPrice), 2));
    values_[3]->setText(axp::fixedText(axp::leadingDouble(model_.payMoney), 2));
    showAllotted();
}

// The shares allotted stand in the field as a value "确定" takes, not as a grey hint it
// refuses; the customer lowers them to give up part.
void AxPayCommitPage::showAllotted()
{
    volumeField_->setText(allotted() > 0 && !allotmentStale_ ? QString::number(allotted()) : QString());
    volumeField_->setPlaceholder(QStringLiteral("0"));
}

void AxPayCommitPage::changeVolumeBtnClick(bool up)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    // Never more than the allotment.
    volumeField_->setText(QString::number(
        std::min(allotted(), steppedAmount(wholeShares(volumeField_->text()), model_.exchangeType, up))));
}

bool AxPayCommitPage::checkContent()
{
    const long long amount = wholeShares(volumeField_->text());
    QString problem = model_.prodName.isEmpty()    ? QStringLiteral("股票名称不能为空")
                      : model_.stockCode.isEmpty() ? QStringLiteral("股票代码不能为空")
                      : model_.stockPrice.isEmpty() ? QStringLiteral("股票价格不能为空")
                      : amount <= 0                ? QStringLiteral("股票数量必须大于0")
                                                   : QString();
    // The give-up cannot be undone: never above the shares allotted.
    if (problem.isEmpty() && amount > allotted())
        problem = QStringLiteral("放弃数量不能超过中签数量%1").arg(allotted());
    if (!problem.isEmpty())
        AxConfigrationHelpers::MessageBox(problem, QStringLiteral("提示"));
    return problem.isEmpty();
}

void AxPayCommitPage::payCommit()
{
    endEditing(true);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !checkContent())
        return;
    auto p = std::make_shared<AxSubscribePayOrCanclePacket>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(model_.exchangeType);
    p->setStockCode(model_.stockCode);
    p->setIpoAccancelAmount(QString::number(wholeShares(volumeField_->text())));
    p->setInitDate(model_.pInitDate);
    if (newStockSystem() == 112)
        p->setSubSystemNo(112);
    AxMoneyContext ctx;
    ctx.security = model_.stockCode;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    ctx.shown.insert(QStringLiteral("stock_name"), model_.prodName);
    auto request = std::make_unique<AxMoneyRequest>(p, std::move(ctx));
    AxMoneyConfirmation confirmation;
    confirmation.title = QString();
    confirmation.confirmTitle = QStringLiteral("确认");
    confirmation.message = QStringLiteral("放弃操作只能操作一次，确定放弃？\n申购代码:%1\n股票名称:%2\n放弃数量:%3")
                               .arg(request->value(QStringLiteral("stock_code")),
                                    request->context().shown.value(QStringLiteral("stock_name")),
                                    request->value(QStringLiteral("ipo_accancel_amount")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

bool AxPayCommitPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    QString text = AxMoneyLifecycle::noticeText(o);
    if (o.placed() && o.answer) {
        AxTablePacket& a = *o.answer;
        auto f = [&](const char* column) {
            return axp::fixedText(axp::leadingDouble(a.getStringValue(QString::fromLatin1(column)).value_or(QString())), 2);
        };
        text = QStringLiteral("委托成功，发生金额：%1，主动放弃数量：%2，中签数量：%3，中签金额：%4")
                   .arg(f("occur_balance"), f("ipo_accancel_amount"), f("ipo_lucky_amount"), f("lucky_balance"));
        // What is left allotted caps the next give-up, and what is left due is the money to pay.
        model_.stockVolue = a.getStringValue(QStringLiteral("ipo_lucky_amount")).value_or(model_.stockVolue);
        model_.payMoney = a.getStringValue(QStringLiteral("lucky_balance")).value_or(model_.payMoney);
        values_[3]->setText(axp::fixedText(axp::leadingDouble(model_.payMoney), 2));
        showAllotted();
    } else if (o.placed() || o.unknown()) {
        // Given up, its answer's figures unknown, or perhaps given up (no list tells one
        // give-up from another): the quantity goes and is not filled in again from the
        // allotment the page knew, so that the same give-up is not sent again unseen. The
        // allotments' list, asked again, shows what is left.
        volumeField_->setText(QString());
        allotmentStale_ = true;
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
