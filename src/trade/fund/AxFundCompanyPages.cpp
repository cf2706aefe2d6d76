#include "trade/fund/AxFundCompanyPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/session/AxTradeConfigration.h"

#include <algorithm>
#include <functional>

namespace ax {

AX_REGISTER_FACTORY(AxFundCompanyPage, "createFundCompanyPage:", &AxFundCompanyPage::createFundCompanyPage);
AX_REGISTER_FACTORY(AxOpenFundListPage, "createOpenFundListPage:", &AxOpenFundListPage::createOpenFundListPage);
AX_REGISTER_FACTORY(AxFundCompanyPage, "createFundCompanyPageForDUNM:", &AxFundCompanyPage::createFundCompanyPageForDUNM);
AX_REGISTER_FACTORY(AxOpenFundListPage, "createOpenFundListPageForTolbek:", &AxOpenFundListPage::createOpenFundListPageForTolbek);

namespace {

QColor css(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }

axp::Label* label(axp::View* parent, const axp::Rect& r, double size, const char* color, axp::TextAlignment a,
                  const QString& text = QString())
{
    auto* l = new axp::Label(r, parent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextColor(css(color));
    l->setBackgroundColor(Qt::transparent);
    l->setTextAlignment(a);
    l->setText(text);
    return l;
}

// The 35-point head of both lists.
void head(axp::View* page, const QString& left, const QString& middle, double middleWidth, const QString& right)
{
    const double W = axp::Screen::main().width(), k = W / 320;
    auto* v = new axp::View(axp::Rect(0, 0, W, 35), page);
    v->setBackgroundColor(css("#f6f6f8"));
    auto* line = new axp::View(axp::Rect(0, 34, W, 1), v);
    line->setBackgroundColor(css("#d6d6d7"));
    label(v, axp::Rect(k * 4, 1, 100, 35), 12, "#676769", axp::TextAlignment::Left, left);
    label(v, axp::Rect(k * 110, 1, middleWidth, 35), 12, "#676769", axp::TextAlignment::Right, middle);
    label(v, axp::Rect(W - 104, 1, 100, 35), 12, "#676769", axp::TextAlignment::Right, right);
}

// A list answer of the access server: the dataset when it succeeded, else its text shown.
template <class P>
std::unique_ptr<P> listAnswer(const AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body) {
        AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("查询失败，请稍后重试") : v.errorInfo,
                                          QStringLiteral("提示"));
        return nullptr;
    }
    return P::initWithStream(*body);
}

QString text(const std::optional<QString>& v) { return v.value_or(QString()); }

// The lists' queries.
constexpr int kCompanyList = 650;
constexpr int kFundList = 651;

AxFundCompanyBankProducts& bankProducts()
{
    static AxFundCompanyBankProducts products; // installed once by the edition's support
    return products;
}

QVariantMap bankFundList() { return bankProducts().fundList ? bankProducts().fundList() : QVariantMap(); }

bool bankListOn() { return bankProducts().bankListOn && bankProducts().bankListOn(); }

} // namespace

void axSetFundCompanyBankProducts(AxFundCompanyBankProducts products) { bankProducts() = std::move(products); }

const AxFundCompanyBankProducts& axFundCompanyBankProducts() { return bankProducts(); }

// --- rows -------------------------------------------------------------------------------

AxFundCompanyCell::AxFundCompanyCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    const double W = axp::Screen::main().width(), k = W / 320;
    companyName_ = label(contentView(), axp::Rect(k * 5, 0, 100, 44), 15, "#454545", axp::TextAlignment::Left);
    companyCode_ = label(contentView(), axp::Rect(k * 110, 0, 80, 44), 15, "#454545", axp::TextAlignment::Right);
    fundCount_ = label(contentView(), axp::Rect(k * 210, 0, 105, 44), 15, "#454545", axp::TextAlignment::Right);
    auto* line = new axp::View(axp::Rect(0, 43, W, 1), contentView());
    line->setBackgroundColor(css("#d6d6d7"));
}

void AxFundCompanyCell::refresh()
{
    companyName_->setText(data_.companyName);
    companyCode_->setText(data_.companyCode);
    fundCount_->setText(QString::number(data_.fundCount));
}

AxOpenFundCell::AxOpenFundCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::white);
    axp::View* c = contentView();
    const double W = axp::Screen::main().width(), w = (W - 10) / 3;
    name_ = label(c, axp::Rect(5, 5, w, 22), 14, "#454545", axp::TextAlignment::Left);
    code_ = label(c, axp::Rect(5, 24, w, 22), 12, "#9b9b9c", axp::TextAlignment::Left);
    price_ = label(c, axp::Rect(w - 15, 5, w, 22), 14, "#454545", axp::TextAlignment::Right);
    state_ = label(c, axp::Rect(w - 15, 24, w, 22), 12, "#9b9b9c", axp::TextAlignment::Right);
    auto* line = new axp::View(axp::Rect(0, 43, W, 1), c);
    line->setBackgroundColor(css("#d6d6d7"));
    order_ = new axp::Button(axp::Rect(W - 70, 11, 60, 22), c);
    order_->setTitle(QStringLiteral("下单"));
    order_->setTitleColor(css("#70acd9"));
    order_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("btn_two_word")));
}

void AxOpenFundCell::refresh()
{
    name_->setText(data_.fundName);
    code_->setText(data_.fundCode);
    price_->setText(data_.fundPrice);
    state_->setText(data_.fundState);
    state_->setTextColor(css(data_.fundState == QStringLiteral("正常开放") ? "#e38d47" : "#9b9b9c"));
}

void AxOpenFundTableView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    deselectRowAtIndexPath(p, true);
    if (selected)
        selected(p.row);
}

// --- companies ------------------------------------------------------------------------

AxFundCompanyTableView::AxFundCompanyTableView(const axp::Rect& frame, axp::View* superview, bool forDunm)
    : AxTableViewModify(frame, superview), forDunm_(forDunm)
{
    setAxDelegate(this);
    setMultiPages(true);
    setBackgroundColor(Qt::white);
}

AxFundCompanyTableView::~AxFundCompanyTableView() { AxNetworkController::removeNetworkListener(this); }

void AxFundCompanyTableView::getFundCompany()
{
    if (!answers_.declared(kCompanyList))
        answers_.declare(kCompanyList, [this] {
            return AxFormKey{{AxFormKey::List, QString::number(beginPosition_) + QLatin1Char('+') + QString::number(requestCount_)}};
        });
    auto p = std::make_shared<AxQurnFundCompanyQuery>();
    p->setPositionStr(QString::number(beginPosition_));
    p->setRequestNum(requestCount_);
    AxNetEvent event(p);
    answers_.asked(event, kCompanyList);
    AxNetworkController::sendRequest(event, this);
}

void AxFundCompanyTableView::viewDidDisappear() { AxNetworkController::removeNetworkListener(this); }

bool AxFundCompanyTableView::onNetResponse(AxNetEvent& event)
{
    // Only the page asked last, while it is still the position the list stands at.
    if (!answers_.take(event))
        return true;
    std::unique_ptr<AxQurnFundCompanyQuery> p = listAnswer<AxQurnFundCompanyQuery>(event);
    if (!p) {
        backOnlyScrollView();
        return true;
    }
    if (beginPosition_ == 0) {
        items_.clear();
        bankRowFirst_ = false;
    }
    receiveCount_ = 0;
    for (int r = 1; r < p->getRowCount(); ++r) {
        p->locateRow(r);
        ++receiveCount_;
        if (receiveCount_ >= requestCount_)
            break; // the look-ahead row: another page exists
        AxFundCompanyCellData row;
        row.companyName = text(p->getCompanyName());
        row.fundCount = axp::leadingInteger(text(p->getFundCount()));
        row.companyCode = text(p->getFundCompany());
        items_ << row;
    }
    // The partner bank's row stands first, once, however many pages follow.
    if (forDunm_ && !bankRowFirst_) {
        const QVariantMap bank = bankFundList();
        if (bankProducts().fetchAgain)
            bankProducts().fetchAgain();
        AxFundCompanyCellData row;
        row.companyName = bank.value(QStringLiteral("company_name")).toString();
        row.fundCount = bank.value(QStringLiteral("subnodes")).toList().size();
        row.companyCode = bank.value(QStringLiteral("company_code")).toString();
        items_.prepend(row);
        bankRowFirst_ = true;
    }
    backOnlyScrollView();
    setTableDisplayHeight(items_.size() * 44);
    reloadData();
    setGettingData(false);
    return true;
}

std::optional<std::uint64_t> AxFundCompanyTableView::currentPageNumber()
{
    return std::uint64_t(beginPosition_ / std::max<long long>(1, requestCount_ - 1) + 1);
}

bool AxFundCompanyTableView::scrollToPrePage()
{
    beginPosition_ = 0;
    getFundCompany();
    return true;
}

bool AxFundCompanyTableView::scrollToNextPage()
{
    if (receiveCount_ != requestCount_)
        return false;
    beginPosition_ += receiveCount_ - 1;
    getFundCompany();
    return true;
}

axp::TableViewCell* AxFundCompanyTableView::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= items_.size())
        return nullptr;
    auto* cell = new AxFundCompanyCell();
    cell->setData(items_[p.row]);
    cell->refresh();
    return cell;
}

void AxFundCompanyTableView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    deselectRowAtIndexPath(p, false);
    if (p.row < 0 || p.row >= items_.size())
        return;
    const AxFundCompanyCellData& d = items_[p.row];
    const bool bank = bankListOn() && d.companyCode == bankFundList().value(QStringLiteral("company_code")).toString();
    const QString name = bank ? QStringLiteral("openfundlistPageForTolbek") : QStringLiteral("openfundlistPage");
    QObject* page = AxComponentFactory::createAndRegComponent(
        name, QVariantMap{{QStringLiteral("fundCompanyCode"), d.companyCode}, {QStringLiteral("fundCompanyName"), d.companyName}},
        name);
    if (page)
        AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

QObject* AxFundCompanyPage::createFundCompanyPage(const QVariant& params)
{
    auto* page = new AxFundCompanyPage();
    QString title = params.toMap().value(QStringLiteral("title")).toString();
    if (title.isEmpty())
        title = AxRequirementsConfig::sharedManager().functionAddedNameWithID(QStringLiteral("1-17")).value_or(QString());
    page->setTitle(title.isEmpty() ? QStringLiteral("基金") : title);
    return page;
}

QObject* AxFundCompanyPage::createFundCompanyPageForDUNM(const QVariant&)
{
    auto* page = new AxFundCompanyPage(true);
    page->setTitle(QStringLiteral("基金理财"));
    return page;
}

AxFundCompanyPage::AxFundCompanyPage(bool forDunm) : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()))
{
    setNavigationStatus(0);
    setPageCacheType(4);
    setBackgroundColor(Qt::white);
    head(this, QStringLiteral("基金公司名称"), QStringLiteral("基金公司代码"), 100, QStringLiteral("基金数量"));
    tableView_ = new AxFundCompanyTableView(axp::Rect(0, 35, axp::Screen::main().width(), std::max(0.0, height() - 35)), this,
                                            forDunm);
    tableView_->setPageCount(15);
}

void AxFundCompanyPage::adjustForContentSize(const axp::Size& size)
{
    tableView_->setFrame(axp::Rect(0, 35, size.width(), std::max(0.0, size.height() - 35)));
}

void AxFundCompanyPage::componentDidDisplay() { sendRequest(); }

void AxFundCompanyPage::sendRequest() { tableView_->getFundCompany(); }

void AxFundCompanyPage::componentDidDisappear() { tableView_->viewDidDisappear(); }

// --- funds of a company ---------------------------------------------------------------

QObject* AxOpenFundListPage::createOpenFundListPage(const QVariant& params)
{
    const QVariantMap m = params.toMap();
    auto* page = new AxOpenFundListPage(m.value(QStringLiteral("fundCompanyCode")).toString());
    const QString name = m.value(QStringLiteral("fundCompanyName")).toString();
    page->setTitle(name.isEmpty() ? QStringLiteral("基金列表") : name);
    return page;
}

QObject* AxOpenFundListPage::createOpenFundListPageForTolbek(const QVariant& params)
{
    const QVariantMap m = params.toMap();
    auto* page = new AxOpenFundListPage(m.value(QStringLiteral("fundCompanyCode")).toString(), true);
    const QString name = m.value(QStringLiteral("fundCompanyName")).toString();
    page->setTitle(name.isEmpty() ? QStringLiteral("基金列表") : name);
    return page;
}

AxOpenFundListPage::AxOpenFundListPage(const QString& companyCode, bool forTolbek)
    : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize())), companyCode_(companyCode), forTolbek_(forTolbek)
{
    setNavigationStatus(0);
    setMenuStatus(2);
    // With the bank's services on, the list stays in the menu it was opened from.
    setPageCacheType(bankListOn() ? 0 : 4);
    setBackgroundColor(Qt::white);
    head(this, QStringLiteral("基金"), QStringLiteral("净值/状态"), 80, QStringLiteral("操作"));
    auto* table = new AxOpenFundTableView(axp::Rect(0, 35, axp::Screen::main().width(), std::max(0.0, height() - 35)), this);
    table->selected = [this](int row) { displayDetailPage(row); };
    table->setAxDelegate(this);
    table->setBackgroundColor(Qt::white);
    tableView_ = table;
}

void AxOpenFundListPage::componentDidDisplay() { sendRequest(); }

void AxOpenFundListPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxOpenFundListPage::sendRequest()
{
    if (forTolbek_) {
        // The bank's funds are the rows of its fund file; nothing is asked.
        items_.clear();
        const auto text = [](const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); };
        for (const QVariant& v : bankFundList().value(QStringLiteral("subnodes")).toList()) {
            const QVariantMap f = v.toMap();
            items_ << AxOpenFundCellData{text(f, "fund_name"), text(f, "fund_code"), text(f, "status_name"), text(f, "nav"),
                                         text(f, "fund_fisklevel"), text(f, "und_risklevel_name"), QString(), QString()};
        }
        tableView_->reloadData();
        tableView_->setGettingData(false);
        return;
    }
    if (!answers_.declared(kFundList))
        answers_.declare(kFundList, [this] { return AxFormKey{{AxFormKey::Code, companyCode_}}; });
    auto p = std::make_shared<AxQurnFundInCompanyQuery>();
    p->setFundCompany(companyCode_);
    AxNetEvent event(p);
    answers_.asked(event, kFundList);
    AxNetworkController::sendRequest(event, this);
}

bool AxOpenFundListPage::onNetResponse(AxNetEvent& event)
{
    // Only the list asked last, of the company the page shows.
    if (!answers_.take(event))
        return true;
    std::unique_ptr<AxQurnFundInCompanyQuery> p = listAnswer<AxQurnFundInCompanyQuery>(event);
    if (!p)
        return true;
    items_.clear();
    for (int r = 1; r < p->getRowCount(); ++r) {
        p->locateRow(r);
        items_ << AxOpenFundCellData{text(p->getFundName()),      text(p->getFundCode()),
                                     text(p->getFundStatus()),    text(p->getNav()),
                                     text(p->getFundRisklevel()), text(p->getFundRisklevelName()),
                                     text(p->getTotalNav()),      QString()};
    }
    tableView_->reloadData();
    tableView_->setGettingData(false);
    return true;
}

axp::TableViewCell* AxOpenFundListPage::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= items_.size())
        return nullptr;
    auto* cell = new AxOpenFundCell();
    cell->setData(items_[p.row]);
    cell->refresh();
    const int row = p.row;
    cell->orderButton()->addTarget(axp::ControlEventTouchUpInside, [this, row](axp::Control*) { showMenu(row); }, cell->orderButton());
    return cell;
}

void AxOpenFundListPage::showMenu(int row)
{
    if (forTolbek_) {
        // The bank's products lead by name: two to this system's pages, three to the bank's
        // application (its store page when it is not installed), any other nowhere.
        const QString name = items_.value(row).fundName;
        if (name == QStringLiteral("溪伴盈")) {
            AxTradeConfigration::sharedManager().directToTradePage(QStringLiteral("bjhgPageList"), QVariantMap());
        } else if (name == QStringLiteral("禾沣益")) {
            AxTradeConfigration::sharedManager().directToTradePage(QStringLiteral("fundFirstpage"), QVariantMap());
        } else if (name == QStringLiteral("睿积囊") || name == QStringLiteral("嘉蓄匣") || name == QStringLiteral("巧月星")) {
            axp::Application& app = axp::Application::sharedApplication();
            const QString bankApp = QString::fromLatin1(kBankAppUrl);
            const QString store = AxConfigration::readConfigWithKey(QString::fromLatin1(kBankAppStoreSetting)).toString();
            if (app.canOpenURL(bankApp))
                app.openURL(bankApp);
            else if (store.startsWith(QLatin1String("https://")))
                app.openURL(store);
        }
        return;
    }
    if (row < 0 || row >= items_.size())
        return;
    menuFund_ = items_[row].fundCode;
    auto* menu = new axp::AlertView(items_.value(row).fundName, QString(), this,
                                    QStringLiteral("认购"), {QStringLiteral("申购"), QStringLiteral("赎回"), QStringLiteral("取消")});
    menu->show();
}

void AxOpenFundListPage::alertViewClickedButtonAtIndex(axp::AlertView*, int index)
{
    static const char* const pages[] = {"fundSubscribePage", "fundPurchasePage", "fundRedeemPage"};
    if (index < 0 || index > 2)
        return;
    // The fund the menu was opened for, wherever a list asked since put it; none when it left.
    const auto fund = std::find_if(items_.cbegin(), items_.cend(), [this](const AxOpenFundCellData& d) { return d.fundCode == menuFund_; });
    if (fund == items_.cend())
        return;
    AxTradeConfigration::sharedManager().directToTradePage(
        QString::fromLatin1(pages[index]),
        QVariantMap{{QStringLiteral("funddata"), fund->toVariant()}, {QStringLiteral("loginType"), QStringLiteral("YES")}});
}

void AxOpenFundListPage::displayDetailPage(int row)
{
    if (row < 0 || row >= items_.size())
        return;
    const AxOpenFundCellData& d = items_[row];
    QStringList titles{QStringLiteral("基金名称"), QStringLiteral("基金代码"), QStringLiteral("基金净值"),
                       QStringLiteral("基金状态"), QStringLiteral("风险等级"), QStringLiteral("风险等级名称")};
    QStringList values{d.fundName, d.fundCode, d.fundPrice, d.fundState, d.fundRisklevel, d.fundRisklevelName};
    if (!d.totalNav.isEmpty()) {
        titles << QStringLiteral("基金累计净值");
        values << d.totalNav;
    }
    QObject* page = AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("tradeSearchDetailPage"), QVariantMap{{QStringLiteral("fullTitle"), titles}, {QStringLiteral("cellValues"), values}});
    if (page)
        AxViewController::sharedManager().addPageToTop(page);
}

} // namespace ax
