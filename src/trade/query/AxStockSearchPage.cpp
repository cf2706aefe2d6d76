#include "trade/query/AxStockSearchPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchTable.h"
#include "trade/session/AxTradeConfigration.h"

#include <utility>

namespace ax {

namespace {

constexpr int kHeaderTag = 5000;
constexpr int kLabelTag = 1000;

QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }
bool edition(const char* code) { return setting("custumer_type_flag") == QLatin1String(code); }
axp::Rect standardFrame() { return axp::Rect(0, 0, axp::Screen::main().width(), 372); }

// One creation selector per catalogue row: the registry names (class, selector), the row
// says the rest.
template <std::size_t I>
QObject* createRow(const QVariant& param)
{
    return AxStockSearchPage::createFromRow(kAxQueryCatalogue[I], param);
}

template <std::size_t... I>
bool registerRows(std::index_sequence<I...>)
{
    constexpr AxComponentCreator creators[] = {&createRow<I>...};
    for (std::size_t i = 0; i < kAxQueryCatalogueSize; ++i) {
        const AxQueryCatalogueRow& r = kAxQueryCatalogue[i];
        // The first row of a selector holds it (the OTC operate rows share one).
        if (AxQueryCatalogue::rowOf(QString::fromLatin1(r.className), QString::fromLatin1(r.selector)) == &r)
            AxClassRegistry::registerFactory(r.className, r.selector, creators[i]);
    }
    return true;
}

[[maybe_unused]] const bool kRowsRegistered = registerRows(std::make_index_sequence<kAxQueryCatalogueSize>{});

std::shared_ptr<AxTradePacket> stampedPacket(int system, int function)
{
    auto p = std::make_shared<AxTradePacket>(function);
    p->setSubSystemNo(system);
    p->appendRow();
    if (const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels())
        account->setLoginInfoToPacket(*p);
    return p;
}

} // namespace

extern const bool kAxStockSearchPageRegistered = kRowsRegistered;

QObject* AxStockSearchPage::createFromRow(const AxQueryCatalogueRow& row, const QVariant& param)
{
    const AxQuerySetup s = AxQueryCatalogue::setupOf(row, param.toMap());
    const axp::Rect frame = s.frame.value_or(standardFrame());
    if (AxQueryCatalogue::hasOption(row, "detail")) {
        auto* p = new AxMarginSearchDetailPage(frame, s.function);
        p->targetName = s.target;
        for (const auto& [k, v] : s.params)
            p->setSendParams(k, v);
        return p;
    }
    if (AxQueryCatalogue::hasOption(row, "fund")) {
        auto* p = new AxMarginAccountFundPage(frame);
        p->targetName = s.target;
        for (const auto& [k, v] : s.params)
            p->params.insert(k, v);
        return p;
    }
    if (AxQueryCatalogue::hasOption(row, "transfer")) {
        auto* p = new AxMarginTradeTodayTransferFlowPage(frame);
        p->targetName = s.target;
        return p;
    }
    const bool margin = QLatin1String(row.className) == QLatin1String("AxMarginSearchPage");
    AxStockSearchPage* page = margin ? new AxMarginSearchPage(frame, s.function) : new AxStockSearchPage(frame, s.function);
    page->isFromTrade = s.fromTrade;
    page->setUseTimeFrame(s.useTimeFrame);
    page->setNoUseTimeFrame(s.noUseTimeFrame);
    page->setTradeType(s.tradeType);
    page->stockCodeForHistroy = s.stockCodeForHistory;
    page->setHistroyDate(s.historyDate);
    page->setTargetName(s.target);
    for (const auto& [k, v] : s.params)
        page->setSendParams(k, v);
    if (!s.title.isEmpty())
        page->setTitle(s.title);
    return page;
}

AxStockSearchPage::AxStockSearchPage(const axp::Rect& frame, int fundId, bool margin)
    : AxViewPage(frame), margin_(margin), fundId_(fundId),
      // The OTC product channel's lists (834xxx) are the back office's, system 14.
      subSystemNo_(margin ? 112 : (fundId >= 834000 && fundId < 835000) ? 14 : 103)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    const qreal W = frame.width();
    headerview_ = new axp::View(axp::Rect(0, 0, W, 20), this);
    auto* back = new axp::ImageView(axp::Rect(0, 0, W, 20), headerview_);
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_title")));
    back->setTag(kHeaderTag);
    tableView_ = new AxTableViewThree(axp::Rect(0, 20, W, frame.height() - 20), this);
    tableView_->setOwner(this);
    tableView_->multiPages = margin ? (fundId == 714 || fundId == 715 || fundId == 716)
                                    : (fundId == 403 || fundId == 653 || fundId == 9100);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
}

AxStockSearchPage::~AxStockSearchPage()
{
    // A page released while shown lets go of the services first.
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
    AxNetworkController::removeNetworkListener(this);
}

bool AxStockSearchPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxStockSearchPage>(sel) || AxViewPage::respondsTo(sel);
}

bool AxStockSearchPage::vbak() const { return edition("vbak"); }

void AxStockSearchPage::setTargetName(const QString& name)
{
    if (!targetSet_ || name != targetName_) {
        targetName_ = name;
        targetSet_ = true;
        const bool dates = useTimeFrame_ || (!noUseTimeFrame_ && AxQueryCatalogue::targetHas(name, "dates"));
        if (dates && !dateWidgets_) {
            dateWidgets_ = new AxTradeQueryDateWidgets(axp::Rect(0, 0, width(), 44), this);
            dateWidgets_->setDelegate(this);
            dateWidgetsHeight_ = 44;
            if (histroyDate_)
                dateWidgets_->setStartAndEndDate(AxConfigrationHelpers::getLasNDate(8), AxConfigrationHelpers::getLasNDate(1));
        }
    }
    // The code bars.
    if (!filterText_) {
        if (!margin_ && edition("rosk") && AxQueryCatalogue::targetHas(name, "codeFilter"))
            buildCodeBar(false);
        if (margin_ && (edition("fesk") || edition("vbak") || edition("dunmere")) &&
            AxQueryCatalogue::targetHas(name, "marginCode"))
            buildCodeBar(true);
    }
    if (AxQueryCatalogue::targetHas(name, "tableTarget"))
        tableView_->targetName = name;
    if (!margin_ && AxQueryCatalogue::targetHas(name, "tradeTypeSystem")) {
        switch (tradeType_) {
        // Futures flows belong to the futures counter (111), not to a quote server.
        case 1: subSystemNo_ = 111; break;
        case 2: subSystemNo_ = 112; break;
        case 3: subSystemNo_ = 18; break;
        default: break;
        }
    }
    if (AxQueryCatalogue::targetHas(name, "paged"))
        tableView_->multiPages = true;
    headerview_->setFrame(axp::Rect(0, dateWidgetsHeight_, width(), 20));
    tableView_->setFrame(axp::Rect(0, dateWidgetsHeight_ + 20, width(), height() - dateWidgetsHeight_ - 20));
}

void AxStockSearchPage::buildCodeBar(bool margin)
{
    const qreal W = width();
    auto* bar = new axp::View(axp::Rect(0, dateWidgetsHeight_, W, 35), this);
    bar->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#dfdfe1")));
    filterText_ = new axp::TextField(axp::Rect(10, 5, margin ? W - 80 : W - 120, 25), bar);
    filterText_->setPlaceholder(QStringLiteral("输入查询代码"));
    filterText_->setBackgroundColor(Qt::white);
    filterText_->setClearsOnBeginEditing(true);
    filterText_->setClearButtonMode(axp::TextFieldViewMode::Always);
    filterText_->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    codeLink_.closesAtSix = margin;
    filterText_->setDelegate(&codeLink_);
    auto button = [&](qreal x, const char* title, void (AxStockSearchPage::*action)()) {
        auto* b = new axp::Button(axp::Rect(x, 5, 45, 25), bar);
        b->setBackgroundColor(Qt::white);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("query_btn.png")));
        b->setTitle(QString::fromUtf8(title));
        b->setTitleColor(Qt::black);
        if (axp::Label* l = b->titleLabel())
            l->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        b->addTarget(axp::ControlEventTouchUpInside, [this, action](axp::Control*) { (this->*action)(); }, this);
    };
    if (margin) {
        button(W - 55, "查询", &AxStockSearchPage::searchButtonClick);
    } else {
        button(W - 105, "查询", &AxStockSearchPage::searchButtonClick);
        button(W - 55, "刷新", &AxStockSearchPage::freshButtonClick);
    }
    dateWidgetsHeight_ += 35;
}

bool AxStockSearchPage::acceptsCodeEdit(const QString& replacement)
{
    if (replacement.isEmpty())
        return true;
    if (!replacement.front().isDigit() || replacement.front().unicode() > 0x7f)
        return false;
    for (QChar c : replacement)
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    return true;
}

bool AxStockSearchPage::CodeLink::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                         axp::TextRange range,
                                                                                         const QString& replacement)
{
    if (!acceptsCodeEdit(replacement))
        return false;
    // Six characters at most: a longer text keeps its first six.
    QString next = field->text();
    next.replace(range.location, range.length, replacement);
    if (next.size() > 6) {
        field->setText(next.left(6));
        return false;
    }
    // One character typed on five or more: the code is whole, the keyboard goes once the
    // edit has landed (queued on the field, so a field gone by then is left alone).
    if (closesAtSix && replacement.size() == 1 && range.length == 0 && field->text().size() >= 5)
        axp::postToMain([field] { field->resignFirstResponder(); }, field);
    return true;
}

bool AxStockSearchPage::CodeLink::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxStockSearchPage::searchButtonClick()
{
    if (!filterText_)
        return;
    filterText_->resignFirstResponder();
    const QString code = filterText_->text();
    if (margin_) {
        if (code.size() > 6)
            return;
        if (code.size() < 6) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("请输入正确的代码！"));
            return;
        }
    } else if (!code.isEmpty() && code.size() != 6) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入正确的代码！"));
        return;
    }
    freshCodeBackup = code;
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    support.targetName = targetName_;
    support.sendTradeQueryWithCode(subSystemNo_, fundId_, params_, code);
}

void AxStockSearchPage::freshButtonClick()
{
    if (filterText_)
        filterText_->resignFirstResponder();
    AxSearchPageSupport::sharedManager().sendTradeQueryWithCode(subSystemNo_, fundId_, params_, freshCodeBackup);
}

void AxStockSearchPage::pageWillShow()
{
    int tableHeight = static_cast<int>(height() - tableView_->frame().y());
    if (!margin_ && vbak() && fundId_ == 10400)
        tableHeight -= 30;
    tableView_->setFrame(axp::Rect(tableView_->frame().x(), tableView_->frame().y(), tableView_->frame().width(), tableHeight));
    AxSearchPageSupport::sharedManager().resetListenerForDelegate(this);
    if (dateWidgets_) {
        if (!dateWidgets_->formartInputContent())
            return;
        params_.insert(QStringLiteral("start_date"), dateWidgets_->getDefaultStartDate());
        params_.insert(QStringLiteral("begin_date"), dateWidgets_->getDefaultStartDate());
        params_.insert(QStringLiteral("end_date"), dateWidgets_->getDefaultEndDate());
        if (!stockCodeForHistroy.isEmpty())
            params_.insert(QStringLiteral("stock_code"), stockCodeForHistroy);
    } else if (hasCellList_) {
        const bool again = !margin_ && (fundId_ == 7470 || AxQueryCatalogue::targetHas(targetName_, "requery"));
        if (!again)
            return;
    }
    send(true);
}

void AxStockSearchPage::send(bool onShow)
{
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    if (onShow)
        support.targetName = targetName_;
    if (margin_) {
        sendList(subSystemNo_);
        return;
    }
    if (AxQueryCatalogue::targetHas(targetName_, "eContracts"))
        return sendElectornicContractsQuery();
    if (AxQueryCatalogue::targetHas(targetName_, "sys18"))
        return sendList(18);
    if (onShow && AxQueryCatalogue::targetHas(targetName_, "newStocks"))
        return sendNewStocksQuery();
    if (onShow && vbak() && AxQueryCatalogue::targetHas(targetName_, "vbak5003"))
        return sendList(5003);
    sendList(subSystemNo_);
}

void AxStockSearchPage::sendList(int system)
{
    AxSearchPageSupport::sharedManager().sendTradeQueryAction(system, fundId_, params_);
}

void AxStockSearchPage::onQueryButtonClick(const QString& begin, const QString& end)
{
    params_.insert(QStringLiteral("start_date"), begin);
    params_.insert(QStringLiteral("begin_date"), begin);
    params_.insert(QStringLiteral("end_date"), end);
    if (!margin_ && fundId_ == 308)
        params_.insert(QStringLiteral("deliver_type"), QStringLiteral("1"));
    sendList(!margin_ && AxQueryCatalogue::targetHas(targetName_, "sys18") ? 18 : subSystemNo_);
}

void AxStockSearchPage::refreshTableDate()
{
    if (margin_) {
        params_.insert(QStringLiteral("action_in"), QStringLiteral("1"));
        sendList(subSystemNo_);
        return;
    }
    if (vbak() && AxQueryCatalogue::targetHas(targetName_, "vbakRefresh5003"))
        subSystemNo_ = 5003;
    send(false);
}

void AxStockSearchPage::pageWillDisappear()
{
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
    AxNetworkController::removeNetworkListener(this);
    ownPending_ = 0;
}

void AxStockSearchPage::sendNewStocksQuery()
{
    AxNetEvent ev(stampedPacket(103, 107));
    ev.setSenderId(kNewStocksSender);
    ownPending_ = kNewStocksSender;
    if (!answers_.declared(kNewStocksSender))
        answers_.declare(kNewStocksSender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(ev, kNewStocksSender, this);
}

void AxStockSearchPage::sendElectornicContractsQuery()
{
    AxNetEvent ev(stampedPacket(103, 7439));
    ev.setSenderId(kEContractsSender);
    ownPending_ = kEContractsSender;
    if (!answers_.declared(kEContractsSender))
        answers_.declare(kEContractsSender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(ev, kEContractsSender, this);
}

bool AxStockSearchPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest answer, for the account logged in.
    if (!answers_.take(event))
        return true;
    const int sender = event.getSenderId();
    if (!ownPending_ || sender != ownPending_)
        return true;
    ownPending_ = 0;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        // The chain stops: the follow-up list is not asked and the rows stay.
        AxConfigrationHelpers::MessageBox(verdict.errorInfo, QStringLiteral("提示"));
        return false;
    }
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTradePacket> answer = body ? std::make_unique<AxTradePacket>(AxFromStream{}, *body) : nullptr;
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    if (sender == kNewStocksSender) {
        QStringList codes;
        if (answer)
            for (int r = 1; r < answer->getRowCount(); ++r) {
                answer->locateRow(r);
                const QString code = answer->getStringValue(QStringLiteral("stock_code")).value_or(QString());
                if (!code.isEmpty())
                    codes << code;
            }
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("newStockcodes"), codes);
        support.sendTradeQueryAction(103, 401, params_);
        return true;
    }
    QVariantMap statuses;
    const QString column = edition("rosk") ? QStringLiteral("ofcash_status") : QStringLiteral("status");
    if (answer)
        for (int r = 1; r < answer->getRowCount(); ++r) {
            answer->locateRow(r);
            const QString status = answer->getStringValue(column).value_or(QString());
            if (status == QLatin1String("0"))
                statuses.insert(answer->getStringValue(QStringLiteral("fund_code")).value_or(QString()), status);
        }
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("codeAndStatueDicInMemory"), statuses);
    support.sendTradeQueryAction(104, 653, params_);
    return true;
}

void AxStockSearchPage::dictionaryDataCallBack(const AxQueryListResult* result)
{
    tableView_->searchTableCallBack(result, fundId_);
    if (!result || !result->shortTitle)
        return;
    hasCellList_ = true;
    if (result->firstPage)
        resizeHeader(*result->shortTitle);
}

void AxStockSearchPage::listQueryFailed() { tableView_->followUpFailed(); }

QStringList AxStockSearchPage::headerTitles() const
{
    QStringList out;
    for (int i = 0;; ++i) {
        auto* l = qobject_cast<axp::Label*>(headerview_->viewWithTag(kLabelTag + i));
        if (!l)
            return out;
        out << l->text();
    }
}

void AxStockSearchPage::resizeHeader(const QStringList& titles)
{
    // The header is made anew on every answer: a different number of titles leaves
    // no label of the last answer behind.
    // A copy: each deleted label leaves the live list of subviews.
    for (axp::View* v : QList<axp::View*>(headerview_->subviews()))
        if (v->tag() != kHeaderTag)
            delete v;
    if (titles.isEmpty())
        return;
    bool twoLines = false;
    for (const QString& t : titles)
        if (t.size() > 7 && t.contains(QLatin1Char('/')))
            twoLines = true;
    const qreal W = width();
    const qreal h = twoLines ? 40 : 20;
    headerview_->setFrame(axp::Rect(0, dateWidgetsHeight_, W, h));
    if (axp::View* back = headerview_->viewWithTag(kHeaderTag))
        back->setFrame(axp::Rect(0, 0, W, h));
    tableView_->setFrame(axp::Rect(0, dateWidgetsHeight_ + h, W, height() - dateWidgetsHeight_ - h));
    const int n = static_cast<int>(titles.size());
    const qreal f = static_cast<int>((W - 10) / n);
    const QColor color = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("actioncss"), QStringLiteral("fc"));
    for (int i = 0; i < n; ++i) {
        QString title = titles[i];
        qreal w = f;
        if (i == 2 && AxQueryCatalogue::targetHas(targetName_, "wideColumn2") && title.size() > 12)
            w = f + 15;
        axp::Rect frame(5 + i * f, 0, w, h);
        if (title == QLatin1String("操作"))
            frame = axp::Rect(35 + i * f, 0, f - 30, h);
        auto* l = new axp::Label(frame, headerview_);
        l->setTag(kLabelTag + i);
        l->setBackgroundColor(Qt::transparent);
        l->setTextColor(color);
        l->setFont(AxConfigrationHelpers::systemFontOfSize(15));
        l->setAdjustsFontSizeToFitWidth(true);
        const qsizetype slash = title.indexOf(QLatin1Char('/'));
        l->setNumberOfLines(twoLines ? 2 : 1);
        if (twoLines && slash >= 0 && slash != title.size() - 1) {
            // Measured in two parts, up to the slash and after it: a part too wide at 15
            // points takes 12; the title breaks after its slashes when its first part fits.
            auto wide = [&](const QString& part, qreal size) {
                return axp::sizeOfText(part, AxConfigrationHelpers::systemFontOfSize(size)).width() > f;
            };
            const QString head = title.left(slash + 1), rest = title.mid(slash + 1);
            if (wide(head, 15) || wide(rest, 15))
                l->setFont(AxConfigrationHelpers::systemFontOfSize(12));
            if (!wide(head, 12))
                title.replace(QLatin1Char('/'), QStringLiteral("/\n"));
        }
        if (i == 0)
            l->setTextAlignment(axp::TextAlignment::Left);
        else if (n == 2 && i == 1)
            l->setTextAlignment(axp::TextAlignment::Right);
        else
            l->setTextAlignment(axp::TextAlignment::Center);
        l->setText(title);
    }
}

// ---- credit single records

AxMarginSearchDetailPage::AxMarginSearchDetailPage(const axp::Rect& frame, int fundId)
    : AxStockSearchDetailPage(frame, fundId)
{
    subSysNo = 112;
}

// ---- credit fund page

const QStringList& AxMarginAccountFundPage::fundTitles()
{
    static const QStringList titles{QStringLiteral("保证金可用余额"), QStringLiteral("现金资产"), QStringLiteral("还款可用金额"),
                                    QStringLiteral("总市值"),         QStringLiteral("融资市值"), QStringLiteral("自有融资市值")};
    return titles;
}

AxMarginAccountFundPage::AxMarginAccountFundPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    table_ = new AxTradeSearchTable(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setAllowsSelection(false);
    table_->setOwner(this);
}

AxMarginAccountFundPage::~AxMarginAccountFundPage() { AxNetworkController::removeNetworkListener(this); }

bool AxMarginAccountFundPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxMarginAccountFundPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxMarginAccountFundPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxMarginAccountFundPage::sendAccountFundRequest()
{
    auto p = std::make_shared<AxMarginDebitSummaryQuery>();
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    if (account)
        account->setLoginInfoToPacket(*p);
    p->insertValue(QStringLiteral("0"), QStringLiteral("money_type"));
    AxNetEvent ev(p);
    if (!answers_.declared(705))
        answers_.declare(705, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(ev, 705, this);
}

bool AxMarginAccountFundPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest answer, for the account logged in.
    if (!answers_.take(event))
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无账号保证金信息"), QStringLiteral("提示"));
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTradePacket> answer = body ? std::make_unique<AxTradePacket>(AxFromStream{}, *body) : nullptr;
    static const char* const fields[] = {"credit_balance", "fund_asset", "enable_balance", "market_value_all",
                                         "finance_market_value_assure", "self_market_value_assure"};
    QStringList values;
    if (answer)
        answer->locateRow(1);
    for (int i = 0; i < 6; ++i) {
        const char* field = fields[i];
        // A field the answer lacks still gets its line.
        const QString v = answer ? answer->getStringValue(QString::fromLatin1(field)).value_or(QString()) : QString();
        values << (v.isEmpty() ? QStringLiteral("--") : v);
    }
    table_->showDetailLines(fundTitles(), values, Qt::black);
    return true;
}

// ---- the credit list's bottom menu

std::shared_ptr<AxMenuItemInfo> AxMarginSearchPage::createMenuItem(const QVariantMap& entry)
{
    auto item = std::make_shared<AxMenuItemInfo>(std::uint64_t(entry.value(QStringLiteral("menuId")).toString().toInt()) + 4096,
                                                 entry.value(QStringLiteral("menuTitle")).toString());
    const QString image = entry.value(QStringLiteral("menuImagePath")).toString();
    item->setImagePath(image);
    item->setHighlightImagePath(QStringLiteral("%1_highlighted").arg(image));
    return item;
}

void AxMarginSearchPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    if (menuId != 4096)
        return;
    const QString name = QStringLiteral("stockentrustpage");
    QObject* page = AxComponentFactory::createAndRegComponent(name, QVariantMap{{QStringLiteral("EntrustDirection"), QStringLiteral("0")}}, name);
    if (!page)
        return;
    AxMessage m(AxTradeConfigration::kMsgOpenPage);
    m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    AxShellServices::distributeTradeMessage(m);
}

// ---- credit transfers of the day

AxMarginTradeTodayTransferFlowPage::AxMarginTradeTodayTransferFlowPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    table_ = new AxTableViewThree(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setOwner(this);
    // The transfer kinds on the page's own bar (ids: the menu id plus 4096).
    struct Item {
        std::uint64_t id;
        const char* title;
        const char* image;
    };
    static const Item kItems[] = {{4097, "银行转证券", "trade_transfer_bank"},
                                  {4098, "证券转银行", "trade_transfer_bank"},
                                  {4100, "查询银行余额", "trade_bank_balance"},
                                  {4101, "资金查询", "trade_search_fund"}};
    AxMenuItemList items;
    for (const Item& i : kItems) {
        auto item = std::make_shared<AxMenuItemInfo>(i.id, QString::fromUtf8(i.title));
        item->setImagePath(QString::fromLatin1(i.image));
        item->setHighlightImagePath(QString::fromLatin1(i.image));
        items << item;
    }
    setMenuSource(items);
}

AxMarginTradeTodayTransferFlowPage::~AxMarginTradeTodayTransferFlowPage()
{
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
}

bool AxMarginTradeTodayTransferFlowPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxMarginTradeTodayTransferFlowPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxMarginTradeTodayTransferFlowPage::componentDidDisplay()
{
    // The credit account's own transfers: 501 on the credit counter, not the stock one's.
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    support.resetListenerForDelegate(this);
    support.targetName = targetName;
    AxSearchParams params;
    support.sendTradeQueryAction(112, 501, params);
}

void AxMarginTradeTodayTransferFlowPage::componentDidDisappear()
{
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
}

void AxMarginTradeTodayTransferFlowPage::dictionaryDataCallBack(const AxQueryListResult* result)
{
    table_->searchTableCallBack(result, 501);
}

void AxMarginTradeTodayTransferFlowPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    QVariantMap params;
    QString name = QStringLiteral("marginTradeBankTransferPage");
    switch (menuId) {
    case 4097: params.insert(QStringLiteral("transferName"), QStringLiteral("transToStock")); break;
    case 4098: params.insert(QStringLiteral("transferName"), QStringLiteral("transToBank")); break;
    case 4100: params.insert(QStringLiteral("transferName"), QStringLiteral("transTobalance")); break;
    case 4101:
        name = QStringLiteral("tradeStockFundPage");
        params.insert(QStringLiteral("fundId"), QStringLiteral("405"));
        params.insert(QStringLiteral("moneyType"), QStringLiteral("0"));
        break;
    default: return;
    }
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
        AxViewController::sharedManager().addPageToTop(page);
}

} // namespace ax
