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

QObject* AxGpzyCanPledgeStockPage::createPage(const QVariant& params) { return new AxGpzyCanPledgeStockPage(params.toMap()); }

AxGpzyCanPledgeStockPage::AxGpzyCanPledgeStockPage(const QVariantMap& params)
    : AxGpzyChoicePage(
          [] {
              const axp::Size s = axp::Screen::main().pageSize();
              return axp::Rect(0, 0, s.width(), s.height() - 44);
          }(),
          QStringLiteral("选择可质押股票"), params,
          {QStringLiteral("名称"), QStringLiteral("可融资金额/质押数"), QStringLiteral("申请金额")}, "gpzyChooserSubmit")
{
    kindCode_ = params.value(QStringLiteral("srpKindCode")).toString();
    srpKind_ = params.value(QStringLiteral("srpKind")).toString();
    kindDays_ = params.value(QStringLiteral("kindDays")).toString();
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
        amountField(cell->contentView(), axp::Rect(24 + 2 * col, 7, col, 30), QStringLiteral("0.00"), 2, "gpzyApplyAmount");
        gpzy::line(cell->contentView(), axp::Rect(0, 43.5, w, 0.5));
    }
    const QVariantMap& r = rows_.at(path.row);
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(701))->setText(gpzy::textOf(r, key::AxStockNameKey));
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(702))->setText(gpzy::textOf(r, key::AxEnableFinanceQuotaKey));
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(703))->setText(shares_.value(path.row));
    for (axp::TextField* f : cell->contentView()->subviewsOfType<axp::TextField>()) {
        tagField(f, path.row);
        f->setText(gpzy::textOf(r, key::AxStockApplyMoneyKey));
    }
    return cell;
}

void AxGpzyCanPledgeStockPage::textFieldDidBeginEditing(axp::TextField* f)
{
    const int row = rowOfField(f);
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
    const int row = rowOfField(f);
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
    const int row = rowOfField(f);
    if (row >= 0 && row < rows_.size())
        rows_[row].insert(key::AxStockApplyMoneyKey, f->text());
}

void AxGpzyCanPledgeStockPage::sendShareCheck(int row)
{
    const QVariantMap r = rows_.value(row);
    const int kind = kCheckSenderBase + row;
    if (!answers_.declared(kind))
        answers_
            .on(kind,
                [this, row] {
                    const QVariantMap now = rows_.value(row);
                    return AxFormKey{{AxFormKey::Security, gpzy::textOf(now, key::AxStockCodeKey)},
                                     {AxFormKey::Market, gpzy::textOf(now, key::AxExchangeTypeKey)},
                                     {AxFormKey::Amount, gpzy::textOf(now, key::AxStockApplyMoneyKey)}};
                },
                [this, row](AxTablePacket& a) {
                    const qint64 n = axp::leadingInteger(gpzy::firstValue(a, QStringLiteral("entrust_amount"), QString()));
                    showShares(row, n > 0 ? QStringLiteral("%1股").arg(n) : QString());
                },
                QString(),
                [this, row](const AxTradeAnswerVerdict& v) {
                    if (!v.errorInfo.trimmed().isEmpty()) // an error without words changes nothing
                        showShares(row, QString());
                })
            .silent()
            .clears([this, row] { showShares(row, QString()); });
    auto p = std::make_shared<AxRepurchasedaimaCheck>();
    const QString exchange = gpzy::textOf(r, key::AxExchangeTypeKey);
    gpzy::send(p, kind, this, answers_, [&] {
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
    // Only the answer to the row's last text, for the stock the row holds now.
    return answers_.dispatch(event);
}

void AxGpzyCanPledgeStockPage::showShares(int row, const QString& text)
{
    if (row < 0 || row >= rows_.size())
        return;
    while (shares_.size() < rows_.size())
        shares_ << QString();
    shares_[row] = text;
    if (axp::TableViewCell* cell = table_->cellForRowAtIndexPath(axp::IndexPath{0, row}))
        static_cast<axp::Label*>(cell->contentView()->viewWithTag(703))->setText(text);
}

bool AxGpzyCanPledgeStockPage::handBack(QObject* delegate)
{
    auto* d = dynamic_cast<AxGpzyCanPledgeStockPageDelegate*>(delegate);
    if (d)
        d->canPledgeStockPageSubmitData(this, rows_);
    return d != nullptr;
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
    answers_.refresh(); // a row of another stock since keeps no share count of the last list
    table_->reloadData();
}

void AxGpzyCanPledgeStockPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    rows_.clear();
    shares_.clear();
    answers_.refresh();
    table_->reloadData();
}


} // namespace ax
