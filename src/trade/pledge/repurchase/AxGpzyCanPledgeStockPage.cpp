#include "trade/pledge/repurchase/AxGpzyCanPledgeStockPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"

namespace ax {

AX_REGISTER_FACTORY(AxGpzyCanPledgeStockPage, "createPage:", &AxGpzyCanPledgeStockPage::createPage);

namespace key = pledge;

namespace {
constexpr int kChooserFieldTag = 704;
constexpr int kChooserTitleHeight = 22;
} // namespace

QObject* AxGpzyCanPledgeStockPage::createPage(const QVariant& params) { return new AxGpzyCanPledgeStockPage(params.toMap()); }

AxGpzyCanPledgeStockPage::AxGpzyCanPledgeStockPage(const QVariantMap& params)
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }()),
      params_(params)
{
    setTitle(QStringLiteral("选择可质押股票"));
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    delegate_ = params.value(QStringLiteral("delegate")).value<QObject*>();
    kindCode_ = params.value(QStringLiteral("srpKindCode")).toString();
    srpKind_ = params.value(QStringLiteral("srpKind")).toString();
    kindDays_ = params.value(QStringLiteral("kindDays")).toString();
    const qreal w = width();
    auto* strip = new axp::View(axp::Rect(0, 0, w, kChooserTitleHeight), this);
    strip->setBackgroundColor(gpzy::color("#EDEDED"));
    const qreal col = (w - 32) / 3;
    gpzy::label(strip, axp::Rect(8, 0, col, 22), QStringLiteral("名称"), 14, "#3D73A5");
    gpzy::label(strip, axp::Rect(16 + col, 0, col, 22), QStringLiteral("可融资金额/质押数"), 12, "#3D73A5",
                axp::TextAlignment::Right)
        ->setAdjustsFontSizeToFitWidth(true);
    gpzy::label(strip, axp::Rect(24 + 2 * col, 0, col, 22), QStringLiteral("申请金额"), 14, "#3D73A5", axp::TextAlignment::Right);
    table_ = new axp::TableView(axp::Rect(0, kChooserTitleHeight, w, height() - kChooserTitleHeight - 46),
                                axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    axp::Button* submit = gpzy::submitButton(this, axp::Rect(15, height() - 38, w - 30, 30), QStringLiteral("确定"));
    submit->setObjectName(QStringLiteral("gpzyChooserSubmit"));
    submit->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitBtnPress(); }, this);
}

axp::TableViewCell* AxGpzyCanPledgeStockPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const QString id = QStringLiteral("CanPledgeStockCell");
    const qreal w = table->width();
    const qreal col = (w - 32) / 3;
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        cell->setBackgroundColor(gpzy::color("#FAFAFA"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        gpzy::label(cell->contentView(), axp::Rect(8, 0, col, 44), QString(), 14, "#383838")->setTag(701);
        gpzy::label(cell->contentView(), axp::Rect(16 + col, 4, col, 18), QString(), 14, "#383838", axp::TextAlignment::Right)->setTag(702);
        gpzy::label(cell->contentView(), axp::Rect(16 + col, 23, col, 16), QString(), 11, "#CB101A", axp::TextAlignment::Right)->setTag(703);
        auto* field = new axp::TextField(axp::Rect(24 + 2 * col, 7, col, 30), cell->contentView());
        field->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        field->setFont(axp::Font::systemFont(14));
        field->setTextAlignment(axp::TextAlignment::Right);
        field->setPlaceholder(QStringLiteral("0.00"));
        field->setNumberInput(2);
        field->setDelegate(this);
        field->setObjectName(QStringLiteral("gpzyApplyAmount"));
        gpzy::line(cell->contentView(), axp::Rect(0, 43.5, w, 0.5));
    }
    const QVariantMap& r = rows_.at(path.row);
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(701))->setText(gpzy::textOf(r, key::AxStockNameKey));
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(702))->setText(gpzy::textOf(r, key::AxEnableFinanceQuotaKey));
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(703))->setText(shares_.value(path.row));
    for (axp::TextField* f : cell->contentView()->subviewsOfType<axp::TextField>()) {
        f->setTag(kChooserFieldTag + 1000 * (path.row + 1));
        f->setText(gpzy::textOf(r, key::AxStockApplyMoneyKey));
    }
    return cell;
}

namespace {
int chooserRowOf(const axp::TextField* f) { return f ? f->tag() / 1000 - 1 : -1; }
} // namespace

void AxGpzyCanPledgeStockPage::textFieldDidBeginEditing(axp::TextField* f)
{
    const int row = chooserRowOf(f);
    if (row < 0 || row >= rows_.size() || !f->text().isEmpty())
        return;
    // An empty field starts at the whole financeable amount.
    const QString all = gpzy::textOf(rows_[row], key::AxEnableFinanceQuotaKey);
    f->setText(all);
    f->setCursorPosition(int(f->text().size()));
    rows_[row].insert(key::AxStockApplyMoneyKey, all);
    sendShareCheck(row);
}

bool AxGpzyCanPledgeStockPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                       const QString& replacement)
{
    const int row = chooserRowOf(f);
    if (row < 0 || row >= rows_.size())
        return false;
    const std::optional<QString> next =
        gpzy::typedAmount(f->text(), range, replacement, gpzy::textOf(rows_[row], key::AxEnableFinanceQuotaKey));
    if (!next)
        return false;
    rows_[row].insert(key::AxStockApplyMoneyKey, *next);
    sendShareCheck(row);
    return true;
}

void AxGpzyCanPledgeStockPage::textFieldDidEndEditing(axp::TextField* f)
{
    const int row = chooserRowOf(f);
    if (row >= 0 && row < rows_.size())
        rows_[row].insert(key::AxStockApplyMoneyKey, f->text());
}

bool AxGpzyCanPledgeStockPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxGpzyCanPledgeStockPage::sendShareCheck(int row)
{
    const QVariantMap r = rows_.value(row);
    const int serial = ++checkSerial_ % 1000;
    lastCheck_[row] = serial;
    auto p = std::make_shared<AxRepurchasedaimaCheck>();
    const QString exchange = gpzy::textOf(r, key::AxExchangeTypeKey);
    gpzy::send(p, kCheckSenderBase + row * 1000 + serial, this, [&] {
        p->setStockAccount(gpzy::stockAccount(exchange));
        p->setExchangeType(exchange);
        p->setStockCode(gpzy::textOf(r, key::AxStockCodeKey));
        p->setFunderNo(gpzy::textOf(params_, key::AxFunderNoKey));
        p->setEntrustBalance(gpzy::textOf(r, key::AxStockApplyMoneyKey));
        p->setEntrustDate(gpzy::today());
        p->setJoinContractId(QString());
        p->setSrpKindCode(kindCode_);
        p->setSrpKind(srpKind_);
        p->setDateBack(params_.value(QStringLiteral("date_back")).toString());
    });
}

bool AxGpzyCanPledgeStockPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender < kCheckSenderBase)
        return false;
    const int row = (sender - kCheckSenderBase) / 1000;
    const int serial = (sender - kCheckSenderBase) % 1000;
    // Only the answer to the row's last text counts.
    if (row < 0 || row >= rows_.size() || lastCheck_[row] != serial)
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTablePacket> answer =
        verdict.success && body && body->getDatalen() > 0 ? AxTablePacket::initWithStream(*body) : nullptr;
    QString text;
    if (answer && !answer->isBrokenAnswer()) {
        const qint64 n = axp::leadingInteger(gpzy::firstValue(*answer, QStringLiteral("entrust_amount"), QString()));
        text = n > 0 ? QStringLiteral("%1股").arg(n) : QString();
    } else if (verdict.errorInfo.trimmed().isEmpty()) {
        return true; // an error without words changes nothing
    }
    while (shares_.size() < rows_.size())
        shares_ << QString();
    shares_[row] = text;
    if (axp::TableViewCell* cell = table_->cellForRowAtIndexPath(axp::IndexPath{0, row}))
        static_cast<axp::Label*>(cell->contentView()->viewWithTag(703))->setText(text);
    return true;
}

void AxGpzyCanPledgeStockPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    if (query_ && path.row < query_->detailDataArray().size())
        gpzy::openDetail(query_->detailDataArray().at(path.row), query_->detailTitleArray());
}

void AxGpzyCanPledgeStockPage::submitBtnPress()
{
    for (axp::TextField* f : table_->findChildren<axp::TextField*>())
        f->resignFirstResponder();
    if (auto* d = dynamic_cast<AxGpzyCanPledgeStockPageDelegate*>(delegate_.data())) {
        d->canPledgeStockPageSubmitData(this, rows_);
        AxViewController::sharedManager().back();
    }
}

void AxGpzyCanPledgeStockPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    packet.setValue(srpKind_, QStringLiteral("srp_kind"));
    packet.setValue(kindDays_, QStringLiteral("srp_kind_days"));
    packet.setValue(kindCode_, QStringLiteral("srp_kind_code"));
}

void AxGpzyCanPledgeStockPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& r)
{
    rows_.clear();
    shares_.clear();
    for (int i = 0; i < r.contentRowCount(); ++i) {
        rows_ << AxPledgeRecord::fromRow(AxPledgeRecordKind::PledgeableStock, [&](const QString& column) {
            return r.contentAtRow(i, column);
        });
        shares_ << QString();
    }
    loaded_ = true;
    table_->reloadData();
}

void AxGpzyCanPledgeStockPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    rows_.clear();
    shares_.clear();
    table_->reloadData();
}

void AxGpzyCanPledgeStockPage::componentDidDisplay()
{
    if (loaded_)
        return;
    query_ = std::make_unique<AxTradeQueryOperation>();
    query_->sendRequestWithSubSysNo(103, 28537, 0, this);
}

void AxGpzyCanPledgeStockPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

} // namespace ax
