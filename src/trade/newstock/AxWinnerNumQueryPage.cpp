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
    const QString waive = configText("waive_payment");
    buttons_ = waive.isEmpty() || waive == QLatin1String("1");
    table_ = new axp::TableView(axp::Rect(0, 65, W, std::max(0.0, frame.height() - 65)), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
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
    dataArray_.clear();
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
        dataArray_ << m;
    }
    payValue_->setText(axp::fixedText(total, 2));
    suppleValue_->setText(axp::fixedText(supplement, 2));
    titles_ = op.showTitleArray();
    // A new answer opens the first entry's buttons again.
    open_ = buttons_ && !dataArray_.isEmpty() ? std::optional<int>(0) : std::nullopt;
    table_->reloadData();
}

int AxWinnerNumQueryPage::entryOfRow(int row) const
{
    if (!open_ || row <= *open_)
        return row;
    return row == *open_ + 1 ? -1 : row - 1; // -1: the button row
}

int AxWinnerNumQueryPage::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    return int(dataArray_.size()) + (open_ ? 1 : 0);
}

qreal AxWinnerNumQueryPage::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    return entryOfRow(path.row) < 0 ? 40 : 45;
}

axp::View* AxWinnerNumQueryPage::tableViewViewForHeaderInSection(axp::TableView*, int)
{
    const double W = frame().width();
    auto* header = new axp::View(axp::Rect(0, 0, W, 22));
    header->setBackgroundColor(uiColor("#cdcdcd"));
    const int columns = std::max<int>(1, int((titles_.size() + 1) / 2));
    const double w = (W - 5) / columns - 5;
    for (int k = 0; k < columns; ++k) {
        const QString text = 2 * k + 1 < titles_.size() ? titles_[2 * k] + QLatin1Char('/') + titles_[2 * k + 1]
                                                       : titles_.value(2 * k);
        auto* l = plainLabel(header, axp::Rect((w + 5) * k + 5, 0, w, 22), text, 12,
                             k == 0 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
        l->setTextColor(uiColor("#383838"));
    }
    return header;
}

axp::TableViewCell* AxWinnerNumQueryPage::tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    const double W = frame().width();
    const int entry = entryOfRow(path.row);
    auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default,
                                        entry < 0 ? QStringLiteral("trade_subscribe_subcell") : QStringLiteral("trade_subscribe_cell"));
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    if (entry < 0) {
        cell->setBackgroundColor(uiColor("#f6f6f8"));
        auto* b = new axp::Button(axp::Rect(0, 0, W, 40), cell->contentView());
        b->setTitle(QStringLiteral("放弃"));
        b->setTitleColor(uiColor("#676769"));
        b->titleLabel()->setFont(axp::Font::systemFont(12));
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { giveUpOpenEntry(); }, b);
        return cell;
    }
    cell->setBackgroundColor(Qt::white);
    const QStringList values = dataArray_.value(entry).contentArray;
    const int n = std::max<int>(1, int(titles_.size()));
    const double w = (W - 5) / ((n + 1) / 2) - 5;
    for (int i = 0; i < n; ++i)
        plainLabel(cell->contentView(), axp::Rect((w + 5) * (i / 2) + 5, i % 2 == 0 ? 3 : 23, w, 19), values.value(i, QStringLiteral("--")),
                   14, i < 2 ? axp::TextAlignment::Left : axp::TextAlignment::Right);
    cell->contentView()->addSubview(AxSysConfig::separateView(axp::Rect(0, 44.5, W, 0.5), 0.5));
    return cell;
}

void AxWinnerNumQueryPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    const int entry = entryOfRow(path.row);
    if (!buttons_ || entry < 0)
        return;
    open_ = open_ == entry ? std::nullopt : std::optional<int>(entry);
    table->reloadData();
    if (open_)
        table->scrollToRowAtIndexPath(axp::IndexPath{0, *open_}, axp::TableViewScrollPosition::Middle, false);
}

void AxWinnerNumQueryPage::giveUpOpenEntry()
{
    if (!open_ || *open_ >= dataArray_.size())
        return;
    const QVariantMap params{{QStringLiteral("subscribeModel"), QVariant::fromValue(dataArray_[*open_])}};
    open_.reset();
    table_->reloadData();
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
        b->setImage(AxConfigrationHelpers::getImgFile(up ? QStringLiteral("btn_jia") : QStringLiteral("btn_jian")));
        b->addTarget(axp::ControlEventTouchUpInside, [this, up](axp::Control*) { changeVolumeBtnClick(up == 1); }, this);
    }
    volumeField_ = newStockAmountField(bar, axp::Rect(25, 0, bw - 50, 26), QStringLiteral("0"), &digitsOnly_);
    commit_ = newStockButton(this, axp::Rect(20, 245, W - 40, 35), QStringLiteral("确定"));
    commit_->setKeptAboveKeyboard(true);
    commit_->setCornerRadius(5);
    commit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { payCommit(); }, this);
}

void AxPayCommitPage::componentDidDisappear()
{
    if (!pending_)
        AxNetworkController::removeNetworkListener(this);
}

void AxPayCommitPage::loadData()
{
    values_[0]->setText(model_.prodName);
    values_[1]->setText(model_.stockCode);
    values_[2]->setText(axp::fixedText(axp::leadingDouble(model_.stockPrice), 2));
    values_[3]->setText(axp::fixedText(axp::leadingDouble(model_.payMoney), 2));
    volumeField_->setText(QString());
    volumeField_->setPlaceholder(QString::number(axp::leadingInteger(model_.stockVolue)));
}

void AxPayCommitPage::changeVolumeBtnClick(bool up)
{
    volumeField_->setText(QString::number(steppedAmount(wholeShares(volumeField_->text()), model_.exchangeType, up)));
}

bool AxPayCommitPage::checkContent()
{
    const char* problem = model_.prodName.isEmpty()             ? "股票名称不能为空"
                          : model_.stockCode.isEmpty()          ? "股票代码不能为空"
                          : model_.stockPrice.isEmpty()         ? "股票价格不能为空"
                          : wholeShares(volumeField_->text()) <= 0 ? "股票数量必须大于0"
                                                                  : nullptr;
    if (problem)
        AxConfigrationHelpers::MessageBox(QString::fromUtf8(problem), QStringLiteral("提示"));
    return !problem;
}

void AxPayCommitPage::payCommit()
{
    endEditing(true);
    if (pending_ || !checkContent())
        return;
    auto* alert = new axp::AlertView(QString(),
                                     QStringLiteral("放弃操作只能操作一次，确定放弃？\n申购代码:%1\n股票名称:%2\n放弃数量:%3")
                                         .arg(model_.stockCode, model_.prodName, QString::number(wholeShares(volumeField_->text()))),
                                     this, QStringLiteral("确认"), {QStringLiteral("取消")});
    alert->setTag(1);
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

void AxPayCommitPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == 1 && index == 0)
        sendCancleSubscribePacket();
}

void AxPayCommitPage::sendCancleSubscribePacket()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || pending_)
        return;
    auto p = std::make_shared<AxSubscribePayOrCanclePacket>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(model_.exchangeType);
    p->setStockCode(model_.stockCode);
    p->setIpoAccancelAmount(QString::number(wholeShares(volumeField_->text())));
    p->setInitDate(model_.pInitDate);
    if (newStockSystem() == 112)
        p->setSubSystemNo(112);
    AxNetEvent ev(p);
    ev.setSenderId(kGiveUpSender);
    ev.setSubSystemNo(newStockSystem());
    pending_ = true;
    commit_->setEnabled(false);
    AxNetworkController::sendRequest(ev, this);
}

bool AxPayCommitPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kGiveUpSender)
        return true;
    pending_ = false;
    commit_->setEnabled(true);
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body || body->getDatalen() == 0) {
        // Refused or unanswered: never silent, the give-up cannot be repeated blindly.
        AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("放弃结果未知，请查询中签记录") : v.errorInfo,
                                          QStringLiteral("提示"));
        return false;
    }
    std::unique_ptr<AxSubscribePayOrCanclePacket> p = AxSubscribePayOrCanclePacket::initWithStream(*body);
    auto f = [](const std::optional<QString>& t) { return axp::fixedText(axp::leadingDouble(t.value_or(QString())), 2); };
    AxConfigrationHelpers::MessageBox(QStringLiteral("委托成功，发生金额：%1,主动放弃数量：%2，中签数量：%3，中签金额：%4")
                                          .arg(f(p->getOccurBalance()), f(p->getIpoAccancelAmount()),
                                               f(p->getIpoLuckyAmount()), f(p->getLuckyBalance())),
                                      QStringLiteral("提示"));
    return true;
}

} // namespace ax
