#include "trade/newstock/AxOneKeyPurchasePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/newstock/AxNewStockPackets.h"
#include "trade/newstock/AxNewStockInfoView.h"
#include "trade/newstock/AxNewStockViews.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxOneKeyPurchasePage, "createOneKeyPurchasePage:", &AxOneKeyPurchasePage::createOneKeyPurchasePage);

QObject* AxOneKeyPurchasePage::createOneKeyPurchasePage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    // Only the stocks in subscription: an ended subscription's code is no order's.
    QList<AxSubscribeModel> rows;
    for (const AxSubscribeModel& m : p.value(QStringLiteral("array")).value<QList<AxSubscribeModel>>())
        if (m.inSubscription())
            rows << m;
    return new AxOneKeyPurchasePage(newStockPageFrame(), rows);
}

AxOneKeyPurchasePage::AxOneKeyPurchasePage(const axp::Rect& frame, const QList<AxSubscribeModel>& rows)
    : AxViewPage(frame), dataArray_(rows)
{
    setTitle(QStringLiteral("批量申购"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#f3f3f4"));
    const double W = frame.width(), H = frame.height();
    // The list of the rows in the new-stock list view, switched to its one-key rows.
    infoView_ = new AxNewStockInfoView(axp::Rect(0, 0, W, std::max(0.0, H - 40)), this);
    infoView_->setDelegate(this);
    infoView_->freshHeaderViewTitle({QStringLiteral("申购代码"), QStringLiteral("发行价"), QStringLiteral("申购数量")}, true);
    confirmButton_ = newStockButton(this, axp::Rect(0, H - 40, W, 40), QStringLiteral("批量申购"));
    confirmButton_->setEnabled(!dataArray_.isEmpty());
    confirmButton_->setKeptAboveKeyboard(true);
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonClicked(); }, this);
    for (const AxSubscribeModel& m : dataArray_)
        infoView_->setVolume(m.prodCode, QStringLiteral("0"));
    // The rows show at once: an amount can be typed while the maxima are still asked.
    infoView_->freshTableData(dataArray_);
}

AxOneKeyPurchasePage::~AxOneKeyPurchasePage() { AxNetworkController::removeNetworkListener(this); }

void AxOneKeyPurchasePage::componentDidDisplay()
{
    delay_.start(kChainDelay, false, [this] { delayTime(); }, this);
}

void AxOneKeyPurchasePage::componentDidDisappear()
{
    delay_.invalidate();
    closeConfirmation();
    AxNetworkController::removeNetworkListener(this);
}

void AxOneKeyPurchasePage::delayTime()
{
    if (dataArray_.isEmpty())
        return;
    ++round_; // a new round of maxima: the answers of an earlier one go
    gate_.refresh();
    senderId_ = kFirstRowSender;
    sendAvailableBuyRequest(senderId_);
}

long long AxOneKeyPurchasePage::lotOf(const AxSubscribeModel& m) const { return subscriptionLot(m.secuMarket); }

void AxOneKeyPurchasePage::setVolume(const QString& code, const QString& volume)
{
    infoView_->setVolume(code, volume);
    typed_.insert(code);
    closeConfirmation(); // an amount changed under the confirmation
}

long long AxOneKeyPurchasePage::steppedVolume(const QString& code, bool up) const
{
    for (const AxSubscribeModel& m : dataArray_) {
        if (m.prodCode != code)
            continue;
        const long long lot = lotOf(m);
        const long long now = wholeShares(volumeOf(code));
        long long next = up ? (now / lot + 1) * lot : (now % lot ? now / lot * lot : std::max(0LL, now - lot));
        const long long max = maximumOf(code);
        if (max >= 0 && next > max)
            next = max / lot * lot;
        return next;
    }
    return 0;
}

void AxOneKeyPurchasePage::sendAvailableBuyRequest(int senderId)
{
    const int row = senderId - kFirstRowSender;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || row < 0 || row >= dataArray_.size())
        return;
    const AxSubscribeModel& m = dataArray_[row];
    if (axp::leadingDouble(m.issuePrice()) == 0) {
        advance();
        return;
    }
    // A row's maximum belongs to its issue, market, account and price, in this round.
    if (!gate_.declared(senderId))
        gate_.declare(senderId, [this, row] {
            if (row >= dataArray_.size())
                return AxFormKey{{AxFormKey::List, QString::number(round_)}};
            const AxSubscribeModel& r = dataArray_[row];
            return AxFormKey{{AxFormKey::Security, r.prodCode},
                             {AxFormKey::Market, r.secuMarket},
                             {AxFormKey::Account, stockAccountOfExchange(r.secuMarket)},
                             {AxFormKey::Price, r.issuePrice()},
                             {AxFormKey::List, QString::number(round_)}};
        });
    sendBuyableRequest(this, senderId, newStockSystem(),
                       {m.prodCode, m.secuMarket, stockAccountOfExchange(m.secuMarket), m.issuePrice()}, &gate_, senderId);
}

void AxOneKeyPurchasePage::advance()
{
    ++senderId_;
    if (senderId_ - kFirstRowSender < dataArray_.size())
        sendAvailableBuyRequest(senderId_);
}

bool AxOneKeyPurchasePage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    // Only this round's question of the row: a late answer of an earlier one is dropped.
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        AxConfigrationHelpers::MessageBox(v.errorInfo, QStringLiteral("提示"));
        if (sender == senderId_)
            advance();
        return false;
    }
    const int row = sender - kFirstRowSender;
    const AxByteData* body = event.getMessageBody();
    if (row >= 0 && row < dataArray_.size() && body && body->getDatalen() > 0) {
        std::unique_ptr<AxEntrustPricePacket> p = AxEntrustPricePacket::initWithStream(*body);
        const QString code = dataArray_[row].prodCode;
        long long max = std::max<long long>(0, axp::leadingInteger(p->getEnableAmount().value_or(QString())));
        // Never above the issue's own limit per account (申购上限).
        if (const long long limit = axp::leadingInteger(dataArray_[row].allotMax); limit > 0)
            max = std::min(max, limit);
        maxima_[code] = max;
        // The maximum fills an amount the customer has not set; a typed one stays.
        if (!typed_.contains(code))
            infoView_->setVolume(code, QString::number(max / lotOf(dataArray_[row]) * lotOf(dataArray_[row])));
        infoView_->tableView()->reloadData();
    }
    if (sender == senderId_)
        advance();
    return true;
}

void AxOneKeyPurchasePage::setTicked(const QString& code, bool on)
{
    closeConfirmation(); // another choice under the confirmation
    infoView_->setTicked(code, on);
}

void AxOneKeyPurchasePage::saveIsPurchase(const QString&, bool)
{
    closeConfirmation(); // another choice under the confirmation
}

QList<const AxSubscribeModel*> AxOneKeyPurchasePage::selectedRows(QString* problem) const
{
    QList<const AxSubscribeModel*> out;
    for (const AxSubscribeModel& m : dataArray_) {
        if (!isTicked(m.prodCode))
            continue;
        const long long amount = wholeShares(volumeOf(m.prodCode));
        if (amount <= 0) {
            *problem = QStringLiteral("请输入申购数量！");
            return {};
        }
        // Whole lots within the buyable maximum, as the single-stock page checks them.
        const long long lot = lotOf(m);
        if (amount % lot != 0) {
            *problem = QStringLiteral("%1申购数量须为%2股的整数倍").arg(m.prodCode).arg(lot);
            return {};
        }
        const long long max = maximumOf(m.prodCode);
        if (max < 0) {
            *problem = QStringLiteral("%1的可申购数量尚未取得").arg(m.prodCode);
            return {};
        }
        if (amount > max) {
            *problem = QStringLiteral("%1申购数量超过可申购数量%2").arg(m.prodCode).arg(max);
            return {};
        }
        if (stockAccountOfExchange(m.secuMarket).isEmpty()) {
            *problem = QStringLiteral("%1没有对应市场的股东账户").arg(m.prodCode);
            return {};
        }
        out << &m;
    }
    return out;
}

void AxOneKeyPurchasePage::confirmButtonClicked()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || alertView_)
        return;
    endEditing(true);
    const bool anyTicked = std::any_of(dataArray_.begin(), dataArray_.end(), [&](const AxSubscribeModel& m) {
        return isTicked(m.prodCode);
    });
    if (!anyTicked) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请选择申购代码！"), QStringLiteral("提示"));
        return;
    }
    const bool anyVolume = std::any_of(dataArray_.begin(), dataArray_.end(), [&](const AxSubscribeModel& m) {
        return wholeShares(volumeOf(m.prodCode)) > 0;
    });
    if (!anyVolume) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入申购数量！"), QStringLiteral("提示"));
        return;
    }
    const QString remind = configText("newstock_subscribe_remind_content");
    if (remind.isEmpty()) {
        showConfirmation();
        return;
    }
    struct Relay : axp::AlertViewDelegate {
        QPointer<AxOneKeyPurchasePage> page;
        void alertViewClickedButtonAtIndex(axp::AlertView*, int index) override
        {
            if (index == 0 && page)
                page->showConfirmation();
            delete this;
        }
    };
    auto* relay = new Relay;
    relay->page = this;
    auto* alert = new axp::AlertView(QStringLiteral("申购提醒"), remind, relay, QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->show();
    if (!alert->isVisible()) {
        delete alert;
        delete relay;
    }
}

void AxOneKeyPurchasePage::showConfirmation()
{
    QString problem;
    const QList<const AxSubscribeModel*> rows = selectedRows(&problem);
    if (!problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem, QStringLiteral("提示"));
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (rows.isEmpty() || alertView_ || !record)
        return;
    // The order first: the confirmation shows every entry it will send.
    auto p = std::make_shared<AxOneKeyPurchaseRequest>();
    record->setLoginInfoToPacket(*p);
    p->setConfirmFlag(QString());
    p->setBatchEntrustInfo(batchEntrustInfo());
    if (newStockSystem() == 112)
        p->setSubSystemNo(112);
    AxMoneyContext ctx;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    for (const AxSubscribeModel& m : dataArray_)
        ctx.shown.insert(m.prodCode, m.prodName);
    pending_ = std::make_unique<AxMoneyRequest>(p, std::move(ctx));
    QList<QStringList> lines;
    for (const QStringList& e : entriesOf(pending_->value(QStringLiteral("batch_entrust_info"))))
        lines << QStringList{pending_->context().shown.value(e.value(2)), e.value(2), e.value(3), e.value(4)};
    const axp::Size s = axp::Screen::main().bounds().size();
    alertView_ = new AxOneKeyAlertView(axp::Rect(30, 86, s.width() - 60, std::max(200.0, s.height() - 300)), lines, this);
    addSubview(alertView_);
}

void AxOneKeyPurchasePage::closeConfirmation()
{
    pending_.reset();
    if (alertView_) {
        alertView_->removeFromSuperview();
        alertView_->deleteLater();
        alertView_ = nullptr;
    }
}

QList<QStringList> AxOneKeyPurchasePage::entriesOf(const QString& batchInfo)
{
    // exchange, account, code, "1", price, amount, "0"
    QList<QStringList> out;
    for (const QString& entry : batchInfo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(QLatin1Char(','));
        out << QStringList{f.value(0), f.value(1), f.value(2), f.value(4), f.value(5)};
    }
    return out;
}

QString AxOneKeyPurchasePage::batchEntrustInfo() const
{
    QStringList entries;
    QString problem;
    for (const AxSubscribeModel* m : selectedRows(&problem))
        entries << QStringList{m->secuMarket, stockAccountOfExchange(m->secuMarket), m->prodCode, QStringLiteral("1"),
                               m->issuePrice(), QString::number(wholeShares(volumeOf(m->prodCode))), QStringLiteral("0")}
                       .join(QLatin1Char(','));
    return problem.isEmpty() ? entries.join(QLatin1Char(';')) : QString();
}

void AxOneKeyPurchasePage::oneKeyPurchase()
{
    alertView_ = nullptr; // the view removes itself
    if (!pending_)
        return;
    sentCodes_.clear();
    for (const QStringList& e : entriesOf(pending_->value(QStringLiteral("batch_entrust_info"))))
        sentCodes_ << e.value(2);
    if (AxMoneyLifecycle::sharedManager().submit(std::move(pending_), this))
        confirmButton_->setEnabled(false);
    else
        sentCodes_.clear();
}

bool AxOneKeyPurchasePage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    confirmButton_->setEnabled(!dataArray_.isEmpty());
    // The entries that went (placed, or perhaps placed: no list tells one batch from
    // another) leave the form, their ticks and amounts with them, so that "批量申购" does
    // not send them again; an entry the counter refused stays as the customer left it.
    if (o.placed() || o.unknown()) {
        QSet<QString> refused;
        if (o.placed() && o.answer) {
            AxTablePacket& p = *o.answer;
            for (int r = 1; r < p.getRowCount(); ++r) {
                p.locateRow(r);
                if (p.getStringValue(QStringLiteral("entrust_no")).value_or(QString()) == QLatin1String("-1"))
                    refused.insert(p.getStringValue(QStringLiteral("stock_code")).value_or(QString()));
            }
        }
        for (const QString& code : std::exchange(sentCodes_, {})) {
            if (refused.contains(code))
                continue;
            infoView_->setTicked(code, false);
            infoView_->setVolume(code, QString());
            typed_.remove(code);
        }
        infoView_->tableView()->reloadData();
    }
    // The maxima after the orders.
    delay_.start(kChainDelay, false, [this] { delayTime(); }, this);
    QString message = AxMoneyLifecycle::noticeText(o);
    // Each stock's line closes with its full stop: a number ending one line never reads on
    // into the code that begins the next.
    if (o.placed() && o.answer && !o.resolved) {
        message.clear();
        AxTablePacket& p = *o.answer;
        for (int r = 1; r < p.getRowCount(); ++r) {
            p.locateRow(r);
            const QString code = p.getStringValue(QStringLiteral("stock_code")).value_or(QString());
            const QString no = p.getStringValue(QStringLiteral("entrust_no")).value_or(QString());
            if (no == QLatin1String("-1")) {
                const QString reason = p.getStringValue(QStringLiteral("error_result")).value_or(QString());
                message += QStringLiteral("%1委托失败，%2。\n")
                               .arg(code, reason.isEmpty() ? p.getStringValue(QStringLiteral("entrust_result")).value_or(QString())
                                                           : reason);
            } else if (no.isEmpty()) {
                message += QStringLiteral("%1委托请求已提交。\n").arg(code);
            } else {
                message += QStringLiteral("%1委托请求已提交，委托编号：%2。\n").arg(code, no);
            }
        }
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, message);
    return true;
}

AxOneKeyAlertView::AxOneKeyAlertView(const axp::Rect& frame, const QList<QStringList>& rows,
                                     AxOneKeyAlertViewDelegate* delegate)
    : axp::View(frame), rows_(rows), delegate_(delegate)
{
    setObjectName(QStringLiteral("oneKeyAlertView"));
    setBackgroundColor(QColor(246, 246, 246));
    setCornerRadius(8);
    setBorderWidth(0.5);
    setBorderColor(Qt::gray);
    const double W = frame.width(), H = frame.height();
    newStockCellLabel(this, axp::Rect(0, 0, W, 40), axp::Font::systemFont(17), axp::TextAlignment::Center)->setText(QStringLiteral("申购确认"));
    addSubview(AxSysConfig::separateView(axp::Rect(0, 40, W, 0.5), 0.5));
    newStockCellLabel(this, axp::Rect(10, 40, W / 2 - 10, 30), axp::Font::systemFont(14))->setText(QStringLiteral("名称/代码"));
    newStockCellLabel(this, axp::Rect(W / 2, 40, W / 2 - 10, 30), axp::Font::systemFont(14), axp::TextAlignment::Right)
        ->setText(QStringLiteral("价格/数量"));
    addSubview(AxSysConfig::separateView(axp::Rect(0, 70, W, 0.5), 0.5));
    // Every entry of the order, scrolling when they are more than the view holds.
    auto* list = new axp::ScrollView(axp::Rect(0, 72, W, std::max(0.0, H - 31 - 72)), this);
    list->setObjectName(QStringLiteral("oneKeyAlertRows"));
    list->setBackgroundColor(Qt::transparent);
    double y = 0;
    for (const QStringList& r : rows_) {
        newStockCellLabel(list, axp::Rect(10, y, W / 2 - 10, 22), axp::Font::systemFont(14))->setText(r.value(0));
        newStockCellLabel(list, axp::Rect(10, y + 22, W / 2 - 10, 22), axp::Font::systemFont(14))->setText(r.value(1));
        newStockCellLabel(list, axp::Rect(W / 2, y, W / 2 - 10, 22), axp::Font::systemFont(14), axp::TextAlignment::Right)->setText(r.value(2));
        newStockCellLabel(list, axp::Rect(W / 2, y + 22, W / 2 - 10, 22), axp::Font::systemFont(14), axp::TextAlignment::Right)->setText(r.value(3));
        y += 44;
        list->addSubview(AxSysConfig::separateView(axp::Rect(10, y, W - 20, 0.5), 0.5));
        ++shown_;
    }
    list->setContentSize(axp::Size(W, y + 1));
    addSubview(AxSysConfig::separateView(axp::Rect(0, H - 30.5, W, 0.5), 0.5));
    addSubview(AxSysConfig::separateView(axp::Rect(W / 2, H - 30, 0.5, 30), 0.5));
    auto button = [&](double x, const QString& title, int tag) {
        auto* b = new axp::Button(axp::Rect(x, H - 30, W / 2, 30), this);
        b->setTitle(title);
        b->setTitleColor(QColor::fromRgbF(0.15, 0.56, 1));
        b->setTag(tag);
        b->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { btnClicked(tag); }, this);
        return b;
    };
    cancel_ = button(0, QStringLiteral("取消"), 1001);
    ok_ = button(W / 2, QStringLiteral("确定"), 1000);
}

void AxOneKeyAlertView::btnClicked(int tag)
{
    axp::WeakRef<AxOneKeyAlertViewDelegate> delegate = delegate_;
    removeFromSuperview();
    deleteLater();
    if (AxOneKeyAlertViewDelegate* d = delegate.get(); d && tag == 1000)
        d->oneKeyPurchase();
}

} // namespace ax
