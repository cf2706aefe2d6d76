#include "trade/pledge/repurchase/AxGpzyCanPledgeStockPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxGpzyCanPledgeStockPage, "createPage:", &AxGpzyCanPledgeStockPage::createPage);

namespace key = pledge;

namespace {

constexpr int kAmountColumn = 2;
constexpr int kControlTag = 500;   // the table's control of a column: 500 + the column
constexpr int kSecondLineTag = 200; // the small second line of an "LL" column

// The editable table of the chooser: each cell it draws also gets the row's amount and
// share count, which the page keeps (the table's own rows hold the texts of the list).
class PledgeStockTable final : public AxCanEditTableView {
public:
    PledgeStockTable(const AxGpzyCanPledgeStockPage* page, const axp::Rect& frame, const QStringList& titles)
        : AxCanEditTableView(frame, titles, QStringLiteral("L,LL,T")), page_(page)
    {
    }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override
    {
        axp::TableViewCell* cell = AxCanEditTableView::tableViewCellForRowAtIndexPath(t, p);
        page_->decorateCell(cell, p.row);
        return cell;
    }

private:
    const AxGpzyCanPledgeStockPage* page_;
};

// The edit that turns `before` into `after`, as a range of `before` and its replacement.
std::pair<axp::TextRange, QString> editOf(const QString& before, const QString& after)
{
    int head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    int tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {axp::TextRange{head, int(before.size()) - head - tail}, after.mid(head, after.size() - head - tail)};
}

} // namespace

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
    grid_ = new PledgeStockTable(this, axp::Rect(0, 0, width(), height() - 46),
                                 {QStringLiteral("名称"), QStringLiteral("可融资金额/质押数"), QStringLiteral("申请金额")});
    grid_->setCanEditDelegate(this);
    adoptTable(grid_, grid_->contentTableView());
}

void AxGpzyCanPledgeStockPage::showRows()
{
    QList<QStringList> texts;
    for (const QVariantMap& r : rows_)
        texts << QStringList{gpzy::textOf(r, key::AxStockNameKey), gpzy::textOf(r, key::AxEnableFinanceQuotaKey),
                             gpzy::textOf(r, key::AxStockApplyMoneyKey)};
    grid_->setDataArray(texts);
}

void AxGpzyCanPledgeStockPage::decorateCell(axp::TableViewCell* cell, int row) const
{
    if (!cell || row < 0 || row >= rows_.size())
        return;
    axp::View* content = cell->contentView();
    if (auto* field = dynamic_cast<axp::TextField*>(content->viewWithTag(kControlTag + kAmountColumn))) {
        field->setObjectName(QStringLiteral("gpzyApplyAmount"));
        // An amount of money: typed on the number keyboard, not the stock-code one.
        if (auto* typed = dynamic_cast<AxTextField*>(field); typed && typed->keyboardType() != AxKeyboardNumber)
            typed->setAxKeyboardType(AxKeyboardNumber);
        const QString amount = gpzy::textOf(rows_[row], key::AxStockApplyMoneyKey);
        if (field->text() != amount) // a field being typed in keeps its cursor
            field->setText(amount);
    }
    if (auto* shares = dynamic_cast<axp::Label*>(content->viewWithTag(kSecondLineTag)))
        shares->setText(shares_.value(row));
}

void AxGpzyCanPledgeStockPage::tableTextViewBegin(axp::TextField* f, int row)
{
    if (!f || row < 0 || row >= rows_.size() || !f->text().isEmpty())
        return;
    // An empty field starts at the whole financeable amount.
    const QString all = gpzy::textOf(rows_[row], key::AxEnableFinanceQuotaKey);
    f->setText(all);
    f->setCursorPosition(int(f->text().size()));
    rows_[row].insert(key::AxStockApplyMoneyKey, all);
    sendShareCheck(row);
}

std::optional<bool> AxGpzyCanPledgeStockPage::tableTextViewShouldChangeText(const QString& text, int row, int col)
{
    if (col != kAmountColumn || row < 0 || row >= rows_.size())
        return false;
    // The amount rule judges the edit the keystroke made of the row's amount.
    const QString before = gpzy::textOf(rows_[row], key::AxStockApplyMoneyKey);
    const auto [range, replacement] = editOf(before, text);
    const std::optional<QString> next =
        gpzy::typedAmount(before, range, replacement, gpzy::textOf(rows_[row], key::AxEnableFinanceQuotaKey));
    if (!next)
        return false;
    rows_[row].insert(key::AxStockApplyMoneyKey, *next);
    sendShareCheck(row);
    return true;
}

void AxGpzyCanPledgeStockPage::tableTextViewEnd(const QString& text, int row, int col)
{
    if (col == kAmountColumn && row >= 0 && row < rows_.size())
        rows_[row].insert(key::AxStockApplyMoneyKey, text);
}

void AxGpzyCanPledgeStockPage::tableSelectedRow(int row)
{
    // The keyboard goes first; what was typed stays the row's amount.
    for (axp::TextField* f : grid_->findChildren<axp::TextField*>())
        f->resignFirstResponder();
    openRowDetail(row);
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
        decorateCell(cell, row);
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
    showRows();
}

void AxGpzyCanPledgeStockPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    rows_.clear();
    shares_.clear();
    answers_.refresh();
    showRows();
}


} // namespace ax
