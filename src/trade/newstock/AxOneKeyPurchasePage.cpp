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
#include "trade/newstock/AxNewStockViews.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxOneKeyPurchasePage, "createOneKeyPurchasePage:", &AxOneKeyPurchasePage::createOneKeyPurchasePage);

namespace {

constexpr int kBoxTag = 199;
constexpr int kFieldTag = 11100;

axp::Label* cellLabel(axp::View* parent, const axp::Rect& r, const QFont& f, axp::TextAlignment a = axp::TextAlignment::Left)
{
    auto* l = new axp::Label(r, parent);
    l->setFont(f);
    l->setTextAlignment(a);
    l->setTextColor(uiColor("#373737"));
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

// A one-key row: tick box, name over code, issue price, amount with its steps.
class OneKeyCell : public axp::TableViewCell {
public:
    explicit OneKeyCell(AxOneKeyPurchasePage* page) : axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("onekey"))
    {
        setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        setBackgroundColor(Qt::white);
        const double W = axp::Screen::main().width(), a = W / 3;
        axp::View* c = contentView();
        box = new AxCheckBoxWidgets(axp::Rect(7, 15, 30, 30), c);
        box->setTag(kBoxTag);
        box->setDeletegate(page);
        name = cellLabel(c, axp::Rect(40, 10, a - 40, 20), axp::Font::boldSystemFont(15));
        code = cellLabel(c, axp::Rect(40, 30, a - 40, 20), axp::Font::systemFont(14));
        price = cellLabel(c, axp::Rect(a + 10, 20, 60, 20), axp::Font::systemFont(16), axp::TextAlignment::Right);
        const double x = a + 85;
        field = new axp::TextField(axp::Rect(x, 10, W - 5 - x, 40), c);
        field->setTag(kFieldTag);
        field->setFont(axp::Font::systemFont(11));
        field->setTextAlignment(axp::TextAlignment::Center);
        field->setNumberInput(0);
        field->setBorderStyle(axp::TextBorderStyle::Line);
        for (int up = 0; up < 2; ++up) {
            auto* b = new axp::Button(axp::Rect(0, 0, 40, 40));
            b->setTag(1000 + up);
            b->setImage(AxConfigrationHelpers::getImgFile(up ? QStringLiteral("btn_add_newStock") : QStringLiteral("btn_des")));
            b->addTarget(axp::ControlEventTouchUpInside, [this, page, up](axp::Control*) {
                field->setText(QString::number(steppedAmount(wholeShares(field->text()), market, up == 1)));
                page->setVolume(code->text(), field->text());
            }, b);
            if (up) {
                field->setRightView(b);
                field->setRightViewMode(axp::TextFieldViewMode::Always);
            } else {
                field->setLeftView(b);
                field->setLeftViewMode(axp::TextFieldViewMode::Always);
            }
        }
        field->addTarget(axp::ControlEventEditingChanged, [this, page](axp::Control*) { page->setVolume(code->text(), field->text()); }, field);
        c->addSubview(AxSysConfig::separateView(axp::Rect(0, 59.5, W, 0.5), 0.5));
    }
    AxCheckBoxWidgets* box;
    axp::Label* name;
    axp::Label* code;
    axp::Label* price;
    axp::TextField* field;
    QString market;
};

} // namespace

QObject* AxOneKeyPurchasePage::createOneKeyPurchasePage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    return new AxOneKeyPurchasePage(newStockPageFrame(),
                                    p.value(QStringLiteral("array")).value<QList<AxSubscribeModel>>());
}

AxOneKeyPurchasePage::AxOneKeyPurchasePage(const axp::Rect& frame, const QList<AxSubscribeModel>& rows)
    : AxViewPage(frame), dataArray_(rows)
{
    setTitle(QStringLiteral("批量申购"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#f3f3f4"));
    const double W = frame.width(), H = frame.height();
    auto* header = new axp::View(axp::Rect(0, 0, W, 35), this);
    header->setBackgroundColor(uiColor("#cdcdcd"));
    const double a = W / 3;
    const char* const titles[] = {"申购代码", "发行价", "申购数量"};
    const double xs[] = {30, a - 10, 2 * a - 15};
    for (int i = 0; i < 3; ++i)
        cellLabel(header, axp::Rect(xs[i], 0, a, 35), axp::Font::systemFont(14),
                  i == 0 ? axp::TextAlignment::Left : i == 1 ? axp::TextAlignment::Center : axp::TextAlignment::Right)
            ->setText(QString::fromUtf8(titles[i]));
    allBox_ = new AxCheckBoxWidgets(axp::Rect(5, 9, 17, 17), header);
    allBox_->setTag(kBoxTag);
    allBox_->setDeletegate(this);
    allBox_->setHidden(axp::leadingInteger(configText("counter_type")) != 3);
    table_ = new axp::TableView(axp::Rect(0, 35, W, std::max(0.0, H - 35 - 40)), axp::TableViewStyle::Plain, this);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(Qt::transparent);
    table_->setAllowsSelection(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
    confirmButton_ = newStockButton(this, axp::Rect(0, H - 40, W, 40), QStringLiteral("批量申购"));
    confirmButton_->setEnabled(!dataArray_.isEmpty());
    confirmButton_->setKeptAboveKeyboard(true);
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonClicked(); }, this);
    for (const AxSubscribeModel& m : dataArray_)
        volumes_[m.prodCode] = QStringLiteral("0");
}

AxOneKeyPurchasePage::~AxOneKeyPurchasePage() { AxNetworkController::removeNetworkListener(this); }

void AxOneKeyPurchasePage::componentDidDisplay()
{
    delay_.start(kChainDelay, false, [this] { delayTime(); }, this);
}

void AxOneKeyPurchasePage::componentDidDisappear()
{
    delay_.invalidate();
    if (!batchPending_)
        AxNetworkController::removeNetworkListener(this);
}

void AxOneKeyPurchasePage::delayTime()
{
    if (dataArray_.isEmpty())
        return;
    senderId_ = kFirstRowSender;
    sendAvailableBuyRequest(senderId_);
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
    sendBuyableRequest(this, senderId, newStockSystem(),
                       {m.prodCode, m.secuMarket, stockAccountOfExchange(m.secuMarket), m.issuePrice()});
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
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (sender == kBatchSender) {
        batchPending_ = false;
        confirmButton_->setEnabled(true);
        if (!v.success) {
            AxConfigrationHelpers::MessageBox(v.errorInfo, QStringLiteral("提示"));
            return false;
        }
        responseForOneKeyPurchase(event);
        return true;
    }
    if (!v.success) {
        AxConfigrationHelpers::MessageBox(v.errorInfo, QStringLiteral("提示"));
        if (sender == senderId_)
            advance();
        return false;
    }
    if (sender != senderId_)
        return true;
    const int row = sender - kFirstRowSender;
    const AxByteData* body = event.getMessageBody();
    if (row >= 0 && row < dataArray_.size() && body && body->getDatalen() > 0) {
        std::unique_ptr<AxEntrustPricePacket> p = AxEntrustPricePacket::initWithStream(*body);
        volumes_[dataArray_[row].prodCode] = QString::number(axp::leadingInteger(p->getEnableAmount().value_or(QString())));
        table_->reloadData();
    }
    advance();
    return true;
}

void AxOneKeyPurchasePage::setTicked(const QString& code, bool on)
{
    ticked_[code] = on;
    bool all = true;
    for (const AxSubscribeModel& m : dataArray_)
        all = all && ticked_.value(m.prodCode);
    allBox_->setIsChecked(all);
}

void AxOneKeyPurchasePage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box == allBox_) {
        for (const AxSubscribeModel& m : dataArray_)
            ticked_[m.prodCode] = box->isChecked();
        table_->reloadData();
        return;
    }
    for (axp::View* up = box; up; up = up->superview())
        if (auto* cell = dynamic_cast<OneKeyCell*>(up)) {
            setTicked(cell->code->text(), box->isChecked());
            return;
        }
}

QList<const AxSubscribeModel*> AxOneKeyPurchasePage::selectedRows(QString* problem) const
{
    QList<const AxSubscribeModel*> out;
    for (const AxSubscribeModel& m : dataArray_) {
        if (!ticked_.value(m.prodCode))
            continue;
        if (wholeShares(volumes_.value(m.prodCode)) <= 0) {
            *problem = QStringLiteral("请输入申购数量！");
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
    if (batchPending_)
        return;
    endEditing(true);
    const bool anyTicked = std::any_of(dataArray_.begin(), dataArray_.end(), [&](const AxSubscribeModel& m) {
        return ticked_.value(m.prodCode);
    });
    if (!anyTicked) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请选择申购代码！"), QStringLiteral("提示"));
        return;
    }
    const bool anyVolume = std::any_of(dataArray_.begin(), dataArray_.end(), [&](const AxSubscribeModel& m) {
        return wholeShares(volumes_.value(m.prodCode)) > 0;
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
    if (rows.isEmpty() || alertView_)
        return;
    QList<QStringList> lines;
    for (const AxSubscribeModel* m : rows) {
        const QString amount = QString::number(wholeShares(volumes_.value(m->prodCode)));
        lines << QStringList{m->prodName, m->prodCode, m->issuePrice(), amount};
    }
    const axp::Size s = axp::Screen::main().bounds().size();
    alertView_ = new AxOneKeyAlertView(axp::Rect(30, 86, s.width() - 60, std::max(200.0, s.height() - 300)), lines, this);
    addSubview(alertView_);
}

QString AxOneKeyPurchasePage::batchEntrustInfo() const
{
    QStringList entries;
    QString problem;
    for (const AxSubscribeModel* m : selectedRows(&problem))
        entries << QStringList{m->secuMarket, stockAccountOfExchange(m->secuMarket), m->prodCode, QStringLiteral("1"),
                               m->issuePrice(), QString::number(wholeShares(volumes_.value(m->prodCode))), QStringLiteral("0")}
                       .join(QLatin1Char(','));
    return problem.isEmpty() ? entries.join(QLatin1Char(';')) : QString();
}

void AxOneKeyPurchasePage::oneKeyPurchase()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString info = batchEntrustInfo();
    if (!record || info.isEmpty() || batchPending_)
        return;
    auto p = std::make_shared<AxOneKeyPurchaseRequest>();
    record->setLoginInfoToPacket(*p);
    p->setConfirmFlag(QString());
    p->setBatchEntrustInfo(info);
    if (newStockSystem() == 112)
        p->setSubSystemNo(112);
    AxNetEvent ev(p);
    ev.setSenderId(kBatchSender);
    ev.setSubSystemNo(newStockSystem());
    batchPending_ = true;
    confirmButton_->setEnabled(false);
    AxNetworkController::sendRequest(ev, this);
}

void AxOneKeyPurchasePage::responseForOneKeyPurchase(AxNetEvent& event)
{
    QString message;
    if (const AxByteData* body = event.getMessageBody(); body && body->getDatalen() > 0) {
        std::unique_ptr<AxOneKeyPurchaseRequest> p = AxOneKeyPurchaseRequest::initWithStream(*body);
        for (int r = 1; r < p->getRowCount(); ++r) {
            p->locateRow(r);
            const QString code = p->getStockCode().value_or(QString());
            const QString no = p->getEntrustNo().value_or(QString());
            if (no == QLatin1String("-1")) {
                const QString reason = p->getErrorResult().value_or(QString());
                message += QStringLiteral("%1委托失败，%2\n").arg(code, reason.isEmpty() ? p->getEntrustResult().value_or(QString()) : reason);
            } else if (no.isEmpty()) {
                message += QStringLiteral("%1委托成功!\n").arg(code);
            } else {
                message += QStringLiteral("%1委托成功，委托编号为：%2\n").arg(code, no);
            }
        }
    }
    AxConfigrationHelpers::MessageBox(message, QStringLiteral("提示"));
}

int AxOneKeyPurchasePage::tableViewNumberOfRowsInSection(axp::TableView*, int) { return std::max<int>(1, int(dataArray_.size())); }

qreal AxOneKeyPurchasePage::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&)
{
    return dataArray_.isEmpty() ? 45 : 60;
}

axp::TableViewCell* AxOneKeyPurchasePage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    if (dataArray_.isEmpty()) {
        auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("empty"));
        auto* l = cellLabel(cell->contentView(), axp::Rect(0, 0, frame().width(), 45), axp::Font::systemFont(14),
                            axp::TextAlignment::Center);
        l->setText(QStringLiteral("今日暂无新股发行"));
        l->setAlpha(0.7);
        return cell;
    }
    auto* cell = dynamic_cast<OneKeyCell*>(table->dequeueReusableCellWithIdentifier(QStringLiteral("onekey")));
    if (!cell) {
        cell = new OneKeyCell(this);
        cell->field->setDelegate(&digitsOnly_);
    }
    const AxSubscribeModel& m = dataArray_[std::clamp(path.row, 0, int(dataArray_.size()) - 1)];
    cell->name->setText(m.prodName);
    cell->code->setText(m.prodCode);
    cell->price->setText(m.issuePrice());
    cell->market = m.secuMarket;
    const QString v = volumes_.value(m.prodCode);
    cell->field->setText(v.isEmpty() ? QStringLiteral("0") : v);
    cell->box->setIsChecked(ticked_.value(m.prodCode));
    return cell;
}

AxOneKeyAlertView::AxOneKeyAlertView(const axp::Rect& frame, const QList<QStringList>& rows, AxOneKeyPurchasePage* page)
    : axp::View(frame), rows_(rows), page_(page)
{
    setObjectName(QStringLiteral("oneKeyAlertView"));
    setBackgroundColor(QColor(246, 246, 246));
    setCornerRadius(8);
    setBorderWidth(0.5);
    setBorderColor(Qt::gray);
    const double W = frame.width(), H = frame.height();
    cellLabel(this, axp::Rect(0, 0, W, 40), axp::Font::systemFont(17), axp::TextAlignment::Center)->setText(QStringLiteral("申购确认"));
    addSubview(AxSysConfig::separateView(axp::Rect(0, 40, W, 0.5), 0.5));
    cellLabel(this, axp::Rect(10, 40, W / 2 - 10, 30), axp::Font::systemFont(14))->setText(QStringLiteral("名称/代码"));
    cellLabel(this, axp::Rect(W / 2, 40, W / 2 - 10, 30), axp::Font::systemFont(14), axp::TextAlignment::Right)
        ->setText(QStringLiteral("价格/数量"));
    addSubview(AxSysConfig::separateView(axp::Rect(0, 70, W, 0.5), 0.5));
    double y = 72;
    for (const QStringList& r : rows_) {
        if (y + 44 > H - 31)
            break;
        cellLabel(this, axp::Rect(10, y, W / 2 - 10, 22), axp::Font::systemFont(14))->setText(r.value(0));
        cellLabel(this, axp::Rect(10, y + 22, W / 2 - 10, 22), axp::Font::systemFont(14))->setText(r.value(1));
        cellLabel(this, axp::Rect(W / 2, y, W / 2 - 10, 22), axp::Font::systemFont(14), axp::TextAlignment::Right)->setText(r.value(2));
        cellLabel(this, axp::Rect(W / 2, y + 22, W / 2 - 10, 22), axp::Font::systemFont(14), axp::TextAlignment::Right)->setText(r.value(3));
        y += 44;
        addSubview(AxSysConfig::separateView(axp::Rect(10, y, W - 20, 0.5), 0.5));
    }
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
    QPointer<AxOneKeyPurchasePage> page = page_;
    removeFromSuperview();
    deleteLater();
    if (tag == 1000 && page)
        page->oneKeyPurchase();
}

} // namespace ax
