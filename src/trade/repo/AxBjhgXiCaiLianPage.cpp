#include "trade/repo/AxBjhgXiCaiLianPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/repo/AxBjhgAgencyPackets.h"
#include "trade/repo/AxBjhgPackets.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

AX_REGISTER_FACTORY(AxBjhgXiCaiLianPage, "createBjhgXiCaiLianPage:", &AxBjhgXiCaiLianPage::createBjhgXiCaiLianPage);

namespace {

// The tabs are the kit's steps.
static_assert(int(AxBjhgXiCaiLianPage::Register) == int(AxBjhgAgencyKit::kRegister) &&
              int(AxBjhgXiCaiLianPage::Modify) == int(AxBjhgAgencyKit::kModify) &&
              int(AxBjhgXiCaiLianPage::Cancel) == int(AxBjhgAgencyKit::kCancel));
constexpr unsigned kXclRegisterOnly = 1u << AxBjhgXiCaiLianPage::Register;
constexpr unsigned kXclModifyOnly = 1u << AxBjhgXiCaiLianPage::Modify;
constexpr unsigned kXclEditTabs = kXclRegisterOnly | kXclModifyOnly;
const char* const kXclTitles[] = {"溪采联登记", "溪采联修改", "溪采联取消"};
const char* const kXclButtons[] = {"登记", "修改", "取消"};
void xclMessage(const QString& text) { AxBjhgAgencyKit::message(text); }
QString xclTriggerName(const QString& status)
{
    return status == QLatin1String("0") ? QStringLiteral("正常") : QStringLiteral("暂停");
}
QList<QVariantMap> xclRowsOf(AxTablePacket& a, const QStringList& columns)
{
    QList<QVariantMap> rows;
    for (int row = 1; row < a.getRowCount(); ++row) {
        a.locateRow(row);
        QVariantMap m;
        for (const QString& c : columns)
            m.insert(c, a.getStringValue(c).value_or(QString()));
        rows << m;
    }
    return rows;
}

} // namespace

// --- the drop-down ------------------------------------------------------------------------

AxTradeSearchViewXCLN::AxTradeSearchViewXCLN(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
    setBorderWidth(1);
    setBorderColor(QColor(0xcc, 0xcc, 0xcc));
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setObjectName(QStringLiteral("xclDropDownTable"));
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void AxTradeSearchViewXCLN::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxTradeSearchViewXCLN::searchForString(const QString& prefix)
{
    results_.clear();
    for (int i = 0; i < originData_.size(); ++i)
        if (originData_[i].code.startsWith(prefix))
            results_ << i;
    table_->reloadData();
}

int AxTradeSearchViewXCLN::originIndexOfResult(int result) const
{
    return result >= 0 && result < results_.size() ? results_[result] : -1;
}

axp::TableViewCell* AxTradeSearchViewXCLN::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    static const QString kId = QStringLiteral("cellforsearch");
    auto* cell = static_cast<AxTradeSearchCell*>(table->dequeueReusableCellWithIdentifier(kId));
    if (!cell)
        cell = new AxTradeSearchCell(axp::TableViewCellStyle::Default, kId);
    if (const int i = originIndexOfResult(path.row); i >= 0) {
        cell->setName(originData_[i].name);
        cell->setCode(originData_[i].code);
        cell->nameLabel()->setFont(axp::Font::systemFont(14));
        cell->codeLabel()->setFont(axp::Font::systemFont(14));
    }
    return cell;
}

void AxTradeSearchViewXCLN::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path)
{
    if (const int i = originIndexOfResult(path.row); i >= 0 && onSelected_)
        onSelected_(i);
}

// --- the page -----------------------------------------------------------------------------

QObject* AxBjhgXiCaiLianPage::createBjhgXiCaiLianPage(const QVariant&) { return new AxBjhgXiCaiLianPage(); }

AxBjhgXiCaiLianPage::AxBjhgXiCaiLianPage()
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }()),
      reserveFilter_(AxTypingRule::of(AxTypingKind::PlanMoney))
{
    const AxBjhgAgencyKit::Frame frame = AxBjhgAgencyKit::buildFrame(this, "1-21-11-12", QStringLiteral("溪采联"), this);
    segment_ = frame.segment;
    scroll_ = frame.scroll;
    form_ = frame.form;

    accountField_ = new axp::TextField(axp::Rect(), nullptr);
    accountField_->setObjectName(QStringLiteral("xclAccountField"));
    accountField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账户"),
                                                      [](const AxStockAccountModel& a) {
                                                          AxStockAccountModel c = a;
                                                          return c.accountKey();
                                                      });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    accounts_->setOnChosen([this](int) {
        if (const AxStockAccountModel* a = accounts_->chosen())
            stockAccount_ = a->stockAccount;
        offerProducts();
    });
    form_->addRow(QStringLiteral("股东账号"), accountField_, kXclRegisterOnly);

    code_ = new axp::TextField(axp::Rect(), nullptr);
    code_->setObjectName(QStringLiteral("xclCodeField"));
    code_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    code_->setNumberInput(0);
    code_->setDelegate(this);
    code_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    form_->addRow(QStringLiteral("证券代码"), code_);
    form_->addRow(QStringLiteral("证券名称"), name_ = valueLabel());
    form_->addRow(QStringLiteral("可用资金"), available_ = valueLabel());
    form_->addRow(QStringLiteral("触发状态"), trigger_ = valueLabel(), kXclModifyOnly);
    reserve_ = new axp::TextField(axp::Rect(), nullptr);
    reserve_->setObjectName(QStringLiteral("xclReserveField"));
    reserve_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    reserve_->setNumberInput(2);
    reserve_->setDelegate(this);
    reserve_->addTarget(axp::ControlEventEditingChanged,
                        [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); }, this);
    form_->addRow(QStringLiteral("预留金额"), reserve_, kXclEditTabs);

    const AxBjhgAgencyKit::Buttons buttons =
        AxBjhgAgencyKit::buildButtons(scroll_, QStringLiteral("xcl"), [this] { confirm(); }, [this] { clearFields(); }, this);
    confirmButton_ = buttons.confirm;
    resetButton_ = buttons.reset;
    // The list's caption follows the tab; in the register tab it also chooses between the
    // products and the customer's own agency orders.
    caption_ = new AxSimpleSegmentView(axp::Rect(), scroll_);
    caption_->setObjectName(QStringLiteral("xclListCaption"));
    caption_->setTitles({QStringLiteral("产品查询"), QStringLiteral("申请查询")});
    caption_->setDelegate(this);
    listHead_ = AxBjhgAgencyKit::buildListHead(scroll_);
    table_ = AxBjhgAgencyKit::buildTable(scroll_, QStringLiteral("xclTable"), this, this);
    // In front of the rows below the code field.
    dropDown_ = new AxTradeSearchViewXCLN(axp::Rect(), scroll_);
    dropDown_->setObjectName(QStringLiteral("xclDropDown"));
    dropDown_->setHidden(true);
    dropDown_->setOnSelected([this](int i) { chooseProduct(i); });
    // The fields of a cancel stay until the privilege's withdrawal has answered.
    outcomes_ = {QStringLiteral("P"),
                 QStringLiteral("溪采联"),
                 {{255, QStringLiteral("登记成功，流水号：%1"), [this] { clearFields(); }},
                  {257, QStringLiteral("修改成功，委托序号：%1"),
                   [this] {
                       sendRequest();
                       clearFields();
                   }},
                  {256, QStringLiteral("取消成功，委托序号：%1"), {}}},
                 [this] {
                     sendRequest();
                     clearFields();
                 }};

    // The list is the tab's asked: another tab asks its own. The register tab always asks
    // its products (the drop-down offers them), and the agency orders while they are listed.
    const auto tabKey = [this] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                         {AxFormKey::Mode, QString::number(tab_)}};
    };
    const auto listKey = [this, tabKey] {
        return tabKey().with(AxFormKey::Product, listsProducts_ ? QStringLiteral("products") : QStringLiteral("agencies"));
    };
    answers_.on(kProductSender, tabKey, [this](AxTablePacket& a) {
        if (tab_ != Register)
            return;
        allProducts_ = xclRowsOf(a, {QStringLiteral("stock_code"), QStringLiteral("stock_name"), QStringLiteral("exchange_type"),
                                     QStringLiteral("expire_year_rate"), QStringLiteral("buy_flag")});
        offerProducts();
        if (listsProducts_)
            table_->setHidden(false);
    });
    answers_.on(kAgencySender, listKey, [this](AxTablePacket& a) {
        if (listsProducts_)
            return;
        rows_ = xclRowsOf(a, {QStringLiteral("stock_account"), QStringLiteral("stock_code"), QStringLiteral("stock_name"),
                              QStringLiteral("reserve_balance"), QStringLiteral("cbpagentacct_status")});
        if (tab_ == Modify && !rows_.isEmpty())
            stockAccount_ = rows_.first().value(QStringLiteral("stock_account")).toString();
        table_->setHidden(false);
        table_->reloadData();
    });
    answers_.on(kCapitalSender, AxBjhgAgencyKit::clientKey, [this](AxTablePacket& a) {
        a.locateRow(1);
        const QString v = a.getStringValue(QStringLiteral("enable_balance")).value_or(QString());
        available_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    });
    layoutTab();
    chooseFirstAccount();
}

AxBjhgXiCaiLianPage::~AxBjhgXiCaiLianPage() { AxNetworkController::removeNetworkListener(this); }

axp::Label* AxBjhgXiCaiLianPage::valueLabel() { return AxBjhgAgencyKit::valueLabel(); }

void AxBjhgXiCaiLianPage::layoutTab()
{
    const double W = width();
    form_->setMode(tab_);
    form_->setFrame(axp::Rect(0, 0, W, form_->contentHeight()));
    const bool editable = tab_ != Cancel;
    code_->setEnabled(editable);
    code_->setBackgroundColor(editable ? Qt::white : AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    confirmButton_->setTitle(QString::fromUtf8(kXclButtons[tab_]));
    const double y = form_->contentHeight() + 3;
    AxBjhgAgencyKit::layoutButtons(confirmButton_, resetButton_, W, y, tab_ == Cancel);
    caption_->setFrame(axp::Rect(5, y + 35, W - 10, 30));
    // Only the register tab chooses its list; the other two list the agency orders.
    caption_->setUserInteractionEnabled(tab_ == Register);
    caption_->setFocusIndexWithoutAction(listsProducts_ ? 0 : 1);
    listHead_->setText(listsProducts_ ? QStringLiteral("  证券代码 / 证券名称 / 年收益率")
                                      : QStringLiteral("  股东账号 / 证券代码 / 预留金额 / 状态"));
    listHead_->setFrame(axp::Rect(0, y + 65, W, 20));
    const double tableHeight = std::max(100.0, scroll_->frame().height() - (y + 85));
    table_->setFrame(axp::Rect(0, y + 85, W, tableHeight));
    scroll_->setContentSize(axp::Size(W, y + 85 + tableHeight));
    // The drop-down hangs under the code field, over the rows beneath it.
    const axp::Rect codeFrame = code_->frame();
    dropDown_->setFrame(axp::Rect(codeFrame.x(), codeFrame.y() + codeFrame.height(), codeFrame.width(), 90));
    scroll_->bringSubviewToFront(dropDown_);
}

void AxBjhgXiCaiLianPage::setTab(int tab)
{
    if (tab < Register || tab > Cancel)
        return;
    if (axp::Window* w = window())
        w->endEditing(true);
    tab_ = tab;
    listsProducts_ = tab == Register;
    segment_->setFocusIndexWithoutAction(tab);
    layoutTab();
    sendRequest();
    clearFields();
}

void AxBjhgXiCaiLianPage::segmentChangedFromTo(axp::View* segment, std::int64_t, std::int64_t to)
{
    if (segment == segment_) {
        setTab(int(to));
        return;
    }
    if (segment != caption_ || tab_ != Register || listsProducts_ == (to == 0))
        return;
    // The register tab's list: the products, or the agency orders the customer has.
    listsProducts_ = to == 0;
    layoutTab();
    sendRequest();
}

void AxBjhgXiCaiLianPage::sendRequest()
{
    table_->setHidden(true);
    rows_.clear();
    table_->reloadData();
    const auto send = [this](std::shared_ptr<AxTradePacket> p, int sender) {
        if (!(p = AxBjhgAgencyKit::stamped(std::move(p))))
            return;
        AxNetEvent e(p);
        e.setSenderId(sender);
        answers_.send(e, sender, this);
    };
    if (tab_ == Register)
        send(std::make_shared<AxBjhgCodeQuery>(), kProductSender);
    if (!listsProducts_)
        send(std::make_shared<AxAgencyEntrustQuery>(), kAgencySender);
    AxBjhgAgencyKit::sendCapitalQuery(this, answers_, kCapitalSender);
}

void AxBjhgXiCaiLianPage::offerProducts()
{
    // An agency buys for the chosen account: only the products of its exchange that can
    // be bought now are offered.
    const AxStockAccountModel* account = accounts_->chosen();
    products_.clear();
    for (const QVariantMap& p : allProducts_)
        if (p.value(QStringLiteral("buy_flag")).toString() != QLatin1String("0") &&
            (!account || p.value(QStringLiteral("exchange_type")).toString() == account->exchangeType))
            products_ << p;
    QList<AxTradeSearchViewXCLN::Row> origin;
    // A code still being typed (no product taken yet) stays.
    bool shownOffered = code_->text().isEmpty() || name_->text().isEmpty();
    for (const QVariantMap& p : products_) {
        origin << AxTradeSearchViewXCLN::Row{p.value(QStringLiteral("stock_code")).toString(),
                                             p.value(QStringLiteral("stock_name")).toString()};
        shownOffered = shownOffered || origin.last().code == code_->text();
    }
    dropDown_->setOriginData(origin);
    if (tab_ != Register || !listsProducts_)
        return;
    if (!shownOffered) {
        // The product in the form is not one of this account's.
        AxMoneyLifecycle::sharedManager().withdraw(this);
        taken_.clear();
        code_->setText(QString());
        name_->setText(QString());
    }
    rows_ = products_;
    table_->reloadData();
}

void AxBjhgXiCaiLianPage::chooseFirstAccount()
{
    QList<AxStockAccountModel> accounts;
    int chosen = 0;
    if (const AxUserTradeInfoModels* a = AxTradeConfigration::sharedManager().usermodels()) {
        for (const AxStockAccountModel* m : a->allStockAccountModels())
            accounts << *m;
        // The first market's account as every page takes it (its main account), which is the
        // one the repo buys with and the privileges are asked for.
        if (!accounts.isEmpty())
            if (const AxStockAccountModel* main = a->accountModelWithExchangeType(accounts.first().exchangeType))
                for (int i = 0; i < accounts.size(); ++i)
                    if (accounts[i].stockAccount == main->stockAccount && accounts[i].exchangeType == main->exchangeType) {
                        chosen = i;
                        break;
                    }
    }
    accounts_->setItems(accounts);
    if (accounts.isEmpty()) {
        stockAccount_.clear();
        return;
    }
    accounts_->select(chosen);
    stockAccount_ = accounts[chosen].stockAccount;
    offerProducts();
}

void AxBjhgXiCaiLianPage::clearFields()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    taken_.clear();
    code_->setText(QString());
    name_->setText(QString());
    reserve_->setText(QString());
    trigger_->setText(QString());
    triggerValue_.clear();
    dropDown_->setHidden(true);
    codeEditing_ = false;
    if (tab_ == Register)
        chooseFirstAccount();
    else
        stockAccount_ = rows_.isEmpty() ? QString() : rows_.first().value(QStringLiteral("stock_account")).toString();
    if (axp::Window* w = window())
        w->endEditing(true);
}

void AxBjhgXiCaiLianPage::componentDidDisplay()
{
    sendRequest();
    if (tab_ == Register && stockAccount_.isEmpty())
        chooseFirstAccount();
}

void AxBjhgXiCaiLianPage::componentDidDisappear()
{
    agreement_.dismiss(); // the registration is not sent
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxBjhgXiCaiLianPage::codeChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const QString text = code_->text();
    // A code edited away from the product taken: its name and state go with it.
    if (!taken_.isEmpty() && text != taken_) {
        taken_.clear();
        name_->setText(QString());
        trigger_->setText(QString());
        triggerValue_.clear();
    }
    if (!codeEditing_ || tab_ == Cancel)
        return;
    dropDown_->setHidden(text.isEmpty());
    if (text.size() > 6) {
        code_->setText(text.left(6));
        return;
    }
    if (text.isEmpty())
        return;
    dropDown_->searchForString(text);
    if (text.size() != 6)
        return;
    const int found = dropDown_->getSearchResultCount();
    if (found == 1) {
        chooseProduct(dropDown_->originIndexOfResult(0));
    } else if (found == 0) {
        xclMessage(QStringLiteral("无此代码"));
        dropDown_->setHidden(true);
        clearFields();
    }
}

void AxBjhgXiCaiLianPage::chooseProduct(int index)
{
    if (index < 0 || index >= products_.size())
        return;
    codeEditing_ = false;
    const QVariantMap& p = products_[index];
    taken_ = p.value(QStringLiteral("stock_code")).toString();
    name_->setText(p.value(QStringLiteral("stock_name")).toString());
    code_->setText(taken_);
    showTrigger(QStringLiteral("0"));
    dropDown_->setHidden(true);
    code_->resignFirstResponder();
}

void AxBjhgXiCaiLianPage::showTrigger(const QString& status)
{
    triggerValue_ = status;
    trigger_->setText(xclTriggerName(status));
}

void AxBjhgXiCaiLianPage::chooseRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    codeEditing_ = false;
    dropDown_->setHidden(true);
    const QVariantMap& r = rows_[row];
    taken_ = r.value(QStringLiteral("stock_code")).toString();
    name_->setText(r.value(QStringLiteral("stock_name")).toString());
    code_->setText(taken_);
    if (tab_ != Register) {
        stockAccount_ = r.value(QStringLiteral("stock_account")).toString();
        reserve_->setText(tab_ == Modify ? r.value(QStringLiteral("reserve_balance")).toString() : QString());
        showTrigger(r.value(QStringLiteral("cbpagentacct_status")).toString());
    } else {
        showTrigger(QStringLiteral("0"));
    }
}

axp::TableViewCell* AxBjhgXiCaiLianPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    static const QString kId = QStringLiteral("xclCell");
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kId);
    if (path.row >= 0 && path.row < rows_.size()) {
        const QVariantMap& r = rows_[path.row];
        const auto v = [&r](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
        cell->textLabel()->setText(
            listsProducts_ ? QStringLiteral("%1  %2  %3%").arg(v("stock_code"), v("stock_name"), v("expire_year_rate"))
                             : QStringLiteral("%1  %2 %3  %4  %5")
                                   .arg(v("stock_account"), v("stock_code"), v("stock_name"), v("reserve_balance"),
                                        xclTriggerName(v("cbpagentacct_status"))));
        cell->textLabel()->setFont(axp::Font::systemFont(14));
        cell->textLabel()->setAdjustsFontSizeToFitWidth(true);
    }
    return cell;
}

std::optional<axp::IndexPath> AxBjhgXiCaiLianPage::tableViewWillSelectRowAtIndexPath(axp::TableView*,
                                                                                   const axp::IndexPath& path)
{
    chooseRow(path.row);
    return std::nullopt; // no detail page
}

std::unique_ptr<AxMoneyRequest> AxBjhgXiCaiLianPage::agencyRequest() const
{
    const QString reserve = axReadAmount(reserve_->text()).normalised;
    if (tab_ == Register) {
        auto p = std::make_shared<AxAgencyEntrustRegister>();
        if (!AxBjhgAgencyKit::stamped(p))
            return nullptr;
        p->setStockAccount(stockAccount_);
        p->setStockCode(code_->text());
        p->setReserveBalance(reserve);
        return std::make_unique<AxMoneyRequest>(p, AxMoneyContext{});
    }
    if (tab_ == Modify) {
        auto p = std::make_shared<AxAgencyEntrustModify>();
        if (!AxBjhgAgencyKit::stamped(p))
            return nullptr;
        p->setStockAccount(stockAccount_);
        p->setStockCode(code_->text());
        p->setReserveBalance(reserve);
        p->setCbpagentacctStatus(triggerValue_);
        return std::make_unique<AxMoneyRequest>(p, AxMoneyContext{});
    }
    auto p = std::make_shared<AxAgencyEntrustCancel>();
    if (!AxBjhgAgencyKit::stamped(p))
        return nullptr;
    // The order the customer chose, so that a customer with several accounts cancels that one.
    p->insertValue(stockAccount_, QStringLiteral("stock_account"));
    p->insertValue(code_->text(), QStringLiteral("stock_code"));
    return std::make_unique<AxMoneyRequest>(p, AxMoneyContext{});
}

void AxBjhgXiCaiLianPage::confirm()
{
    if (axp::Window* w = window())
        w->endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (code_->text().isEmpty())
        return xclMessage(QStringLiteral("证券代码不能为空!"));
    // A code typed but not taken from the products (an unfinished one) is no product.
    if (code_->text() != taken_)
        return xclMessage(QStringLiteral("无此代码"));
    if (tab_ != Cancel) {
        const AxAmount a = axReadAmount(reserve_->text());
        if (a.kind != AxAmount::Valid || axp::leadingDouble(a.normalised) < 0.0001)
            return xclMessage(QStringLiteral("预留金额金额不合法，请重新输入!"));
    }
    std::unique_ptr<AxMoneyRequest> r = agencyRequest();
    if (!r)
        return;
    AxMoneyConfirmation c;
    c.title = QString::fromUtf8(kXclTitles[tab_]);
    c.message = QStringLiteral("股东账户:%1\n证券代码:%2\n证券名称:%3")
                    .arg(r->value(QStringLiteral("stock_account")), r->value(QStringLiteral("stock_code")), name_->text());
    if (tab_ != Cancel)
        c.message += QStringLiteral("\n预留金额:%1").arg(r->value(QStringLiteral("reserve_balance")));
    AxBjhgAgencyKit::confirm(std::move(r), std::move(c), tab_, outcomes_, agreement_, this);
}

bool AxBjhgXiCaiLianPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    AxBjhgAgencyKit::finish(o, outcomes_, this);
    return true;
}

bool AxBjhgXiCaiLianPage::onNetResponse(AxNetEvent& event)
{
    answers_.dispatch(event);
    return true;
}

bool AxBjhgXiCaiLianPage::textFieldShouldBeginEditing(axp::TextField* f)
{
    codeEditing_ = true;
    if (f == code_) {
        // The code field's change step with its current text.
        const QString text = code_->text();
        dropDown_->setHidden(text.isEmpty());
        if (!text.isEmpty())
            dropDown_->searchForString(text);
    }
    return true;
}

bool AxBjhgXiCaiLianPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                 const QString& replacement)
{
    if (f == reserve_)
        return reserveFilter_.shouldChange(f, range, replacement);
    if (f == code_)
        return replacement.isEmpty() || replacement.front().isDigit();
    return true;
}

bool AxBjhgXiCaiLianPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    if (f == code_)
        dropDown_->setHidden(true);
    return true;
}

} // namespace ax
