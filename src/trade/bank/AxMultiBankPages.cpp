#include "trade/bank/AxMultiBankPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/bank/AxBankAccountList.h"
#include "trade/bank/AxBankPackets.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"

namespace ax {

AX_REGISTER_FACTORY(AxMultiBankTransferPage, "createMultiBankTransfer:", &AxMultiBankTransferPage::createMultiBankTransfer);
AX_REGISTER_FACTORY(AxMultiBankToMainBankPage, "createMultiBankToMainBank:", &AxMultiBankToMainBankPage::createMultiBankToMainBank);

namespace {

const AxUserTradeInfoModels* multiBankSession() { return AxTradeConfigration::sharedManager().usermodels(); }

const QStringList kMultiBankFundColumns{QStringLiteral("bank_name"),       QStringLiteral("bank_no"),
                                        QStringLiteral("fund_account"),    QStringLiteral("main_flag"),
                                        QStringLiteral("money_type"),      QStringLiteral("current_balance"),
                                        QStringLiteral("enable_balance"),  QStringLiteral("collect_balance"),
                                        QStringLiteral("fetch_balance")};

QColor multiBankHex(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }

axp::Label* multiBankLabel(axp::View* parent, const axp::Rect& r, const QString& text, qreal size = 14)
{
    auto* l = new axp::Label(r, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(size));
    l->setText(text);
    return l;
}

void multiBankLine(axp::View* parent, qreal y, qreal w)
{
    auto* v = new axp::View(axp::Rect(0, y, w, 0.5), parent);
    v->setBackgroundColor(multiBankHex("#d0d0d0"));
}

QString multiBankMoney(const AxMultiBankFundRow& r, const char* column)
{
    return axp::fixedText(axp::leadingDouble(r.value(QString::fromLatin1(column))), 2);
}

QString multiBankMoneyName(const AxMultiBankFundRow& r)
{
    return AxBankAccountList::moneyName(QString::number(r.value(QStringLiteral("money_type")).toInt()));
}

} // namespace

// ---- the transfer between two fund accounts --------------------------------------------------

QObject* AxMultiBankTransferPage::createMultiBankTransfer(const QVariant&)
{
    auto* page = new AxMultiBankTransferPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-7-4")).value_or(QString()));
    return page;
}

QString AxMultiBankTransferPage::infoOf(const AxMultiBankFundRow& row)
{
    const bool main = row.value(QStringLiteral("main_flag")) == QLatin1String("1");
    return QStringLiteral("[%1%2 %3]")
        .arg(row.value(QStringLiteral("fund_account")), row.value(QStringLiteral("bank_name")),
             main ? QStringLiteral("主") : QStringLiteral("辅"));
}

AxMultiBankTransferPage::AxMultiBankTransferPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setBackgroundColor(QColor(0xf3, 0xf3, 0xf4));
    const qreal w = frame.width();
    auto* panel = new axp::View(axp::Rect(0, 0, w, 315), this);
    panel->setBackgroundColor(Qt::white);
    auto picker = [&](qreal y, const QString& hint) {
        multiBankLabel(panel, axp::Rect(12, y, 68, 45), hint);
        auto* f = new axp::TextField(axp::Rect(90, y + 8, w - 100, 29), panel);
        f->setFont(axp::Font::systemFont(12));
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        auto* arrow = new axp::ImageView(axp::Rect(w - 128, 0, 28, 28), f);
        arrow->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
        arrow->setFrame(axp::Rect(w - 100 - 30, 0.5, 28, 28));
        multiBankLine(panel, y + 45, w);
        return f;
    };
    fromField_ = picker(0, QStringLiteral("转出账号"));
    fromField_->setObjectName(QStringLiteral("multiBankFrom"));
    fromBalance_ = multiBankLabel(panel, axp::Rect(12, 45, w - 30, 45), QStringLiteral("资金余额："));
    multiBankLine(panel, 90, w);
    fromCollect_ = multiBankLabel(panel, axp::Rect(12, 90, w - 30, 45), QStringLiteral("可划资金："));
    multiBankLine(panel, 135, w);
    toField_ = picker(135, QStringLiteral("转入账号"));
    toField_->setObjectName(QStringLiteral("multiBankTo"));
    toBalance_ = multiBankLabel(panel, axp::Rect(12, 180, w - 40, 45), QStringLiteral("资金余额："));
    multiBankLine(panel, 225, w);
    toCollect_ = multiBankLabel(panel, axp::Rect(12, 225, w - 40, 45), QStringLiteral("可划资金："));
    multiBankLine(panel, 270, w);
    multiBankLabel(panel, axp::Rect(12, 270, 68, 45), QStringLiteral("转账金额"));
    amountField_ = new axp::TextField(axp::Rect(88, 277.5, w - 100, 30), panel);
    amountField_->setObjectName(QStringLiteral("multiBankAmount"));
    amountField_->setFont(axp::Font::systemFont(14));
    amountField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    amountField_->setBackgroundColor(Qt::white);
    amountField_->setPlaceholder(QStringLiteral("请输入转账金额"));
    amountField_->setClearsOnBeginEditing(true);
    amountField_->setNumberInput(2);
    amountField_->setDelegate(this);
    multiBankLine(panel, 315, w);

    const qreal bw = (w - 36) / 2;
    confirmBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(12, 335, bw, 30), this);
    confirmBtn_->setObjectName(QStringLiteral("multiBankConfirm"));
    confirmBtn_->setKeptAboveKeyboard(true);
    confirmBtn_->setTitle(QStringLiteral("确定"));
    confirmBtn_->setTitleColor(Qt::white);
    confirmBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    auto* reset = new axp::Button(axp::ButtonType::Custom, axp::Rect(bw + 24, 335, bw, 30), this);
    reset->setTitle(QStringLiteral("重置"));
    reset->setTitleColor(Qt::black);
    reset->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);

    from_ = new AxFormPicker<AxMultiBankFundRow>(fromField_, QStringLiteral("存管银行"), &AxMultiBankTransferPage::infoOf);
    to_ = new AxFormPicker<AxMultiBankFundRow>(toField_, QStringLiteral("存管银行"), &AxMultiBankTransferPage::infoOf);
    from_->setOnChosen([this](int) {
        showSide(true);
        gate_.refresh();
    });
    to_->setOnChosen([this](int) {
        showSide(false);
        gate_.refresh();
    });
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);
    // The fund accounts are the list of the account logged in now.
    gate_.on(kFundSender,
             [] { return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}}; },
             [this](AxTablePacket& answer) { fundsAnswered(answer); });
    // What a confirmation is drawn for: the two fund accounts and the amount.
    gate_.watch([this] {
        return AxFormKey{{AxFormKey::Product, from_->chosenIdentity()},
                         {AxFormKey::Client, to_->chosenIdentity()},
                         {AxFormKey::Amount, amountField_->text().trimmed()}};
    });
}

AxMultiBankTransferPage::~AxMultiBankTransferPage() { AxNetworkController::removeNetworkListener(this); }

void AxMultiBankTransferPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    gate_.forgetAsked();
}

void AxMultiBankTransferPage::requestFundInfo()
{
    const AxUserTradeInfoModels* r = multiBankSession();
    if (!r)
        return;
    auto p = std::make_shared<AxBankMultiAccountFundInfoQuery>();
    r->setLoginInfoToPacket(*p);
    p->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(p);
    gate_.send(ev, kFundSender, this);
}

bool AxMultiBankTransferPage::onNetResponse(AxNetEvent& event)
{
    // The latest list of the account now; a refusal shows the counter's words.
    gate_.dispatch(event);
    return true;
}

void AxMultiBankTransferPage::fundsAnswered(AxTablePacket& answer)
{
    QList<AxMultiBankFundRow> rows;
    answer.beforeFirst();
    while (answer.nextRow()) {
        AxMultiBankFundRow row;
        for (const QString& c : kMultiBankFundColumns)
            row[c] = answer.getStringValue(c).value_or(QString());
        rows << row;
    }
    // A shorter list clamps each side's choice; the sides are shown again from the new rows.
    const bool firstList = to_->selectedIndex() < 0;
    from_->setItems(rows);
    to_->setItems(rows);
    // The first list offers the money a way to go: into another account than the source.
    if (firstList && rows.size() > 1 && to_->selectedIndex() == from_->selectedIndex())
        to_->select(from_->selectedIndex() == 0 ? 1 : 0);
    showSide(true);
    showSide(false);
    amountField_->setText(QString());
    // The sides and the amount a confirmation was drawn from may be gone: it is withdrawn.
    gate_.refresh();
}

void AxMultiBankTransferPage::showSide(bool from)
{
    const AxMultiBankFundRow* row = (from ? from_ : to_)->chosen();
    axp::TextField* field = from ? fromField_ : toField_;
    axp::Label* balance = from ? fromBalance_ : toBalance_;
    axp::Label* collect = from ? fromCollect_ : toCollect_;
    if (!row) {
        // No row to build a transfer from: the side shows nothing.
        field->setText(QString());
        balance->setText(QStringLiteral("资金余额："));
        collect->setText(QStringLiteral("可划资金："));
        return;
    }
    field->setText(infoOf(*row));
    balance->setText(QStringLiteral("资金余额: %1 %2").arg(multiBankMoney(*row, "current_balance"), multiBankMoneyName(*row)));
    collect->setText(QStringLiteral("可内转资金: %1 %2").arg(multiBankMoney(*row, "collect_balance"), multiBankMoneyName(*row)));
}

void AxMultiBankTransferPage::resetButtonPressed()
{
    amountField_->setText(QString());
    endEditing(true);
}

void AxMultiBankTransferPage::confirmButtonPressed()
{
    endEditing(true);
    const AxMultiBankFundRow* from = from_->chosen();
    const AxMultiBankFundRow* to = to_->chosen();
    const QString amount = amountField_->text().trimmed();
    QString problem;
    if (!from || fromField_->text().isEmpty())
        problem = QStringLiteral("请输入转出账号！");
    else if (!to || toField_->text().isEmpty())
        problem = QStringLiteral("请输入转入账号！");
    else if (amount.isEmpty())
        problem = QStringLiteral("转账金额不能为空!");
    else if (axReadAmount(amount, 2).kind == AxAmount::Malformed)
        problem = QStringLiteral("输入的金额有误,请重新输入金额!");
    else if (axReadAmount(amount, 2).kind != AxAmount::Valid)
        problem = QStringLiteral("金额不能为0或空，请确认并重新输入"); // a transfer of nothing is none
    if (!problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem);
        return;
    }
    const AxUserTradeInfoModels* r = multiBankSession();
    if (!r)
        return;
    auto p = std::make_shared<AxBankMultiAccountTransferPacket>();
    r->setLoginInfoToPacket(*p);
    p->setMoneyType(QStringLiteral("0"));
    p->setFundAccountS(from->value(QStringLiteral("fund_account")));
    p->setFundAccountD(to->value(QStringLiteral("fund_account")));
    p->setOccurBalance(amount);
    AxMoneyContext context;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    gate_.refresh();
    gate_.stamp(context);
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("主辅要转金额数量为");
    // The two accounts and the amount the transfer carries.
    confirmation.message = QStringLiteral("确定要转金额数量为 %1\n转出账号:%2\n转入账号:%3\n转账金额:%1")
                               .arg(amount, p->getStringValue(QStringLiteral("fund_account_s")).value_or(QString()),
                                    p->getStringValue(QStringLiteral("fund_account_d")).value_or(QString()));
    // The confirmation is drawn from the request sent; "确定" sends that very request while
    // the form still shows what it was drawn from.
    gate_.confirm(std::make_unique<AxMoneyRequest>(p, context), confirmation);
}

bool AxMultiBankTransferPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return false;
    // Moved, found moved once the list was asked, or perhaps: the balances as they are now.
    if (o.placed() || o.unknown())
        requestFundInfo();
    QString text;
    if (o.placed() && !o.resolved)
        text = o.number.isEmpty() ? QStringLiteral("资金划转成功") : QStringLiteral("资金划转成功，委托编号：") + o.number;
    AxMoneyLifecycle::notify(o, text);
    return true;
}

bool AxMultiBankTransferPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                     axp::TextRange range,
                                                                                     const QString& text)
{
    static const AxNumberFilter filter(AxTypingRule::of(AxTypingKind::BankMoney));
    return field != amountField_ || filter.shouldChange(field, range, text);
}

bool AxMultiBankTransferPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

// ---- the collection into the main account --------------------------------------------------

QObject* AxMultiBankToMainBankPage::createMultiBankToMainBank(const QVariant&)
{
    auto* page = new AxMultiBankToMainBankPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-7-5")).value_or(QString()));
    return page;
}

bool AxMultiBankToMainBankPage::Row::offersCheckBox() const
{
    // "0", "0.00" and an empty amount have nothing to collect.
    return !main && axp::leadingDouble(record.value(QStringLiteral("collect_balance"))) > 0;
}

AxMultiBankToMainBankPage::AxMultiBankToMainBankPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setBackgroundColor(QColor(0xf3, 0xf3, 0xf4));
    const qreal w = frame.width();
    table_ = new axp::TableView(axp::Rect(0, 0, w, 260), axp::TableViewStyle::Plain, this);
    table_->setDataSource(this);
    table_->setDelegate(this);
    selectAll_ = new AxCheckBoxWidgets(axp::Rect(w * 240 / 320, 280, 80, 20), this);
    selectAll_->setObjectName(QStringLiteral("multiBankSelectAll"));
    selectAll_->setTitle(QStringLiteral("全选"));
    selectAll_->setTitleColor(Qt::black);
    selectAll_->setDeletegate(this);
    collectBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(20, w, w * 280 / 320, 30), this);
    collectBtn_->setObjectName(QStringLiteral("multiBankCollect"));
    collectBtn_->setTitle(QStringLiteral("汇集"));
    collectBtn_->setTitleColor(Qt::red);
    collectBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("btn_login")));
    collectBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    gate_.declare(kFundSender,
                  [] { return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}}; });
}

AxMultiBankToMainBankPage::~AxMultiBankToMainBankPage() { AxNetworkController::removeNetworkListener(this); }

void AxMultiBankToMainBankPage::componentDidDisappear()
{
    // The answers of the lists go; a collection under way is the lifecycle's and is
    // still reported.
    AxNetworkController::removeNetworkListener(this);
    gate_.forgetAsked();
}

void AxMultiBankToMainBankPage::requestFundInfo()
{
    const AxUserTradeInfoModels* r = multiBankSession();
    if (!r)
        return;
    // The titled list of the fund accounts, every currency, as the query pages ask it.
    AxNetEvent ev = AxTitledQuery::event(103, 9602, r, {{QStringLiteral("money_type"), QString(QLatin1String(""))}});
    ev.setSenderId(kFundSender);
    gate_.send(ev, kFundSender, this);
}

bool AxMultiBankToMainBankPage::onNetResponse(AxNetEvent& event)
{
    // The latest list of the account logged in only.
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return true;
    }
    const std::unique_ptr<AxTradeQueryPacket> answer = AxTradeQueryPacket::initWithStream(event.getMessageBody());
    rows_.clear();
    titles_.clear();
    if (answer) {
        // The titles of the columns that have one, as the rows' short values are.
        for (const QString& t : answer->shortTitles().value_or(QStringList()))
            if (!t.isEmpty() && titles_.size() < 6)
                titles_ << t;
        for (int i = 0; i < answer->contentRowCount() && !titles_.isEmpty(); ++i) {
            Row row;
            for (const QString& c : kMultiBankFundColumns)
                row.record[c] = answer->contentAtRow(i, c).value_or(QString());
            row.values = answer->shortContentsAtRow(i).value_or(QStringList()).mid(0, 6);
            if (row.values.isEmpty())
                break;
            row.main = row.record.value(QStringLiteral("main_flag")) == QLatin1String("1");
            rows_ << row;
        }
    }
    table_->reloadData();
    return true;
}

const AxMultiBankFundRow* AxMultiBankToMainBankPage::targetOf(const Row& row) const
{
    // Collected only into a main account of its own currency: the counter moves no money
    // between currencies.
    for (const Row& r : rows_)
        if (r.main && r.record.value(QStringLiteral("money_type")) == row.record.value(QStringLiteral("money_type")))
            return &r.record;
    return nullptr;
}

int AxMultiBankToMainBankPage::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    return titles_.isEmpty() ? 1 : int(rows_.size()) + 1;
}

axp::TableViewCell* AxMultiBankToMainBankPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    auto* cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("AxMultibankChoiceCell"));
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    if (titles_.isEmpty())
        return cell;
    const int index = int(path.row) - 1;
    const QStringList texts = index < 0 ? titles_ : rows_[index].values;
    const qreal w = table->frame().width();
    const int a = int((w - 60) / 3);
    for (int i = 0; i < texts.size() && i < 6; ++i) {
        const qreal x = i / 2 == 0 ? 30 : i / 2 == 1 ? a + 40 : 2 * a + 50;
        auto* l = multiBankLabel(cell->contentView(), axp::Rect(x, i % 2 ? 23 : 3, a, 21), texts[i], 15);
        l->setTextColor(multiBankHex("#373737"));
        l->setAdjustsFontSizeToFitWidth(true);
    }
    if (index >= 0 && rows_[index].offersCheckBox()) {
        auto* box = new AxCheckBoxWidgets(axp::Rect(0, 8, 30, 30), cell->contentView());
        box->setObjectName(QStringLiteral("multiBankTick%1").arg(index));
        box->setTag(index);
        box->setIsChecked(rows_[index].ticked);
        box->setDeletegate(this);
    }
    return cell;
}

void AxMultiBankToMainBankPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box == selectAll_) {
        selectAllBank();
        return;
    }
    setTicked(int(box->tag()), box->isChecked());
}

void AxMultiBankToMainBankPage::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= rows_.size() || (ticked && !rows_[row].offersCheckBox()))
        return;
    rows_[row].ticked = ticked;
    bool all = true;
    for (const Row& r : rows_)
        if (r.offersCheckBox() && !r.ticked)
            all = false;
    selectAll_->setIsChecked(ticked && all);
    table_->reloadData();
}

void AxMultiBankToMainBankPage::selectAllBank()
{
    const bool on = selectAll_->isChecked();
    for (Row& r : rows_)
        r.ticked = on && r.offersCheckBox();
    table_->reloadData();
}

void AxMultiBankToMainBankPage::confirmButtonPressed()
{
    if (rows_.isEmpty() || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    bool anyMain = false;
    for (const Row& r : rows_)
        anyMain = anyMain || r.main;
    if (!anyMain)
        return;
    const AxUserTradeInfoModels* record = multiBankSession();
    if (!record)
        return;
    std::vector<std::unique_ptr<AxMoneyRequest>> requests;
    QStringList skipped; // ticked, with money, but no main account of their currency
    for (const Row& r : rows_) {
        if (!r.ticked || axp::leadingDouble(r.record.value(QStringLiteral("collect_balance"))) <= 0)
            continue;
        const AxMultiBankFundRow* target = targetOf(r);
        if (!target) {
            skipped << r.record.value(QStringLiteral("bank_name"));
            continue;
        }
        auto p = std::make_shared<AxBankMultiAccountTransferPacket>();
        record->setLoginInfoToPacket(*p);
        p->setMoneyType(r.record.value(QStringLiteral("money_type")));
        p->setOccurBalance(r.record.value(QStringLiteral("collect_balance")));
        p->setFundAccountS(r.record.value(QStringLiteral("fund_account")));
        p->setFundAccountD(target->value(QStringLiteral("fund_account")));
        AxMoneyContext context;
        context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
        auto request = std::make_unique<AxMoneyRequest>(p, context);
        request->setLabel(r.record.value(QStringLiteral("bank_name")));
        requests.push_back(std::move(request));
    }
    if (!skipped.isEmpty()) {
        // Told at once, whatever the others do: these accounts are not collected.
        QStringList lines;
        for (const QString& bank : skipped)
            lines << QStringLiteral("%1：无同币种的主资金账户，未汇集").arg(bank);
        auto* alert = new axp::AlertView(QStringLiteral("提示"), lines.join(QLatin1Char('\n')), nullptr, QStringLiteral("确定"));
        alert->show();
        if (!alert->isVisible())
            delete alert;
    }
    if (requests.empty()) {
        if (!skipped.isEmpty())
            return;
        auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("请选择需要归集可用资金大于零的账号"), nullptr,
                                         QStringLiteral("确定"));
        alert->show();
        if (!alert->isVisible())
            delete alert;
        return;
    }
    // One batch: every account's transfer judged on its own, one report at the end, kept
    // by the lifecycle when this page has gone. It goes on "确定" of a confirmation that
    // names every transfer it holds, by its bank and amount.
    QStringList lines{QStringLiteral("归集至主账户:")};
    for (const auto& r : requests)
        lines << QStringLiteral("%1:%2").arg(r->label(), r->value(QStringLiteral("occur_balance")));
    auto batch = std::make_shared<std::vector<std::unique_ptr<AxMoneyRequest>>>(std::move(requests));
    QPointer<AxMultiBankToMainBankPage> self(this);
    AxFormConfirmation::show(QStringLiteral("交易确认"), lines.join(QLatin1Char('\r')), [self, batch](bool confirmed) {
        if (confirmed && self && !batch->empty())
            AxMoneyLifecycle::sharedManager().submitBatch(std::move(*batch), self.data());
    });
}

bool AxMultiBankToMainBankPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return false;
    if (o.resolved) {
        // What the list showed of a part whose outcome was unknown.
        AxMoneyLifecycle::notify(o);
    } else if (o.placed()) {
        AxMoneyLifecycle::notify(o, QStringLiteral("资金划转成功"));
    } else {
        QStringList lines;
        for (const AxMoneyPart& part : o.parts) {
            if (part.kind == AxMoneyPart::Placed)
                lines << QStringLiteral("%1汇集成功").arg(part.label);
            else if (part.kind == AxMoneyPart::Refused)
                lines << QStringLiteral("%1汇集不成功").arg(part.label);
            else
                lines << part.label + (part.function ? AxMoneyFunctions::unknownText(*part.function) : QString());
        }
        for (const AxMoneyPart& part : o.unsent)
            lines << part.label + AxMoneyLifecycle::kNotSentText;
        AxMoneyLifecycle::notify(o, lines.join(QLatin1Char('\n')));
    }
    for (Row& r : rows_)
        r.ticked = false;
    requestFundInfo();
    return true;
}

} // namespace ax
