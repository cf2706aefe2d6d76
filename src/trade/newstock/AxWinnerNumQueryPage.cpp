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
    auto* l = new axp::Label(r, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(size));
    l->setTextAlignment(a);
    l->setTextColor(uiColor("#454545"));
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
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
    plainLabel(this, axp::Rect(10, 5, half - 40, 25), QStringLiteral("中签应缴款"));
    payValue_ = plainLabel(this, axp::Rect(10, 35, half - 20, 25), QStringLiteral("--"), 16);
    auto* caption = plainLabel(this, axp::Rect(half + 10, 5, half - 40, 25), QStringLiteral("中签补缴款"));
    suppleValue_ = plainLabel(this, axp::Rect(half + 10, 35, half - 20, 25), QStringLiteral("--"), 16);
    addSubview(AxSysConfig::separateView(axp::Rect(half, 3, 0.5, 59), 0.5));
    if (axp::leadingInteger(configText("counter_type")) == 7) {
        caption->setHidden(true);
        suppleValue_->setHidden(true);
    }
    infoView_ = new AxWinnerNumListView(axp::Rect(0, 65, W, std::max(0.0, frame.height() - 65)), this);
    infoView_->setDelegate(this);
    const QString waive = configText("waive_payment");
    if (waive.isEmpty() || waive == QLatin1String("1"))
        infoView_->addSubCellWithButtonArray({QStringLiteral("放弃")});
}

void AxWinnerNumQueryPage::sendTradeQueryRequest()
{
    const int function = axp::leadingInteger(configText("counter_type")) == 3 ? 414 : 355;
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
        m.payMoney = axp::fixedText(axp::leadingDouble(m.ipoBalance), 2);
        total += axp::leadingDouble(m.ipoBalance);
        supplement += axp::leadingDouble(m.iposhortBalance);
        m.contentArray = op.showDataArray().value(i);
        rows << m;
    }
    payValue_->setText(axp::fixedText(total, 2));
    suppleValue_->setText(axp::fixedText(supplement, 2));
    infoView_->setTitleArray(op.showTitleArray());
    infoView_->setDataArray(rows);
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
    volumeField_->setText(allotted() > 0 ? QString::number(allotted()) : QString());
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
    QString text = o.text;
    if (o.placed() && o.answer) {
        AxTablePacket& a = *o.answer;
        auto f = [&](const char* column) {
            return axp::fixedText(axp::leadingDouble(a.getStringValue(QString::fromLatin1(column)).value_or(QString())), 2);
        };
        text = QStringLiteral("委托成功，发生金额：%1,主动放弃数量：%2，中签数量：%3，中签金额：%4")
                   .arg(f("occur_balance"), f("ipo_accancel_amount"), f("ipo_lucky_amount"), f("lucky_balance"));
        // What is left allotted caps the next give-up, and what is left due is the money to pay.
        model_.stockVolue = a.getStringValue(QStringLiteral("ipo_lucky_amount")).value_or(model_.stockVolue);
        model_.payMoney = a.getStringValue(QStringLiteral("lucky_balance")).value_or(model_.payMoney);
        values_[3]->setText(axp::fixedText(axp::leadingDouble(model_.payMoney), 2));
        showAllotted();
    }
    if (isHidden() || !window())
        return false;
    AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示"));
    return true;
}

} // namespace ax
