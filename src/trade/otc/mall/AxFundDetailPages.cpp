#include "trade/otc/mall/AxFundDetailPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxProductPacket.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "trade/fund/AxOpenFundCellData.h"
#include "trade/otc/AxProductServerPackets.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"
#include "trade/session/AxTradeConfigration.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxFundDetailPageOne, "createPage:", &AxFundDetailPageOne::createPage);
AX_REGISTER_FACTORY(AxFundDetailPageTwo, "createPage:", &AxFundDetailPageTwo::createPage);
AX_REGISTER_FACTORY(AxFundDetailPageThree, "createPage:", &AxFundDetailPageThree::createPage);
AX_REGISTER_FACTORY(AxFundDetailMltFinancePage, "createPage:", &AxFundDetailMltFinancePage::createPage);

namespace {

using U = AxSuperMarketUtils;

QColor css(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
double screenW() { return axp::Screen::main().width(); }
axp::Rect pageArea() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

axp::Label* briefLabel(axp::View* parent, double x, double y, double size, const char* color, bool bold, bool right)
{
    // The 20-point figures get the height their glyphs need, about the same middle.
    const double h = size >= 20 ? 26 : 18;
    auto* l = new axp::Label(axp::Rect(x, y - (h - 18) / 2, 100, h), parent);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(bold ? AxConfigrationHelpers::systemFontOfSize(size, QStringLiteral("bold"))
                    : AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextColor(css(color));
    l->setTextAlignment(right ? axp::TextAlignment::Right : axp::TextAlignment::Left);
    return l;
}

QString riskText(const QString& level)
{
    return QStringLiteral("%1风险").arg(AxConfigrationHelpers::getRiskLevelName(int(axp::leadingInteger(level))));
}

QString orDash(const QString& t) { return t.isEmpty() ? QStringLiteral("--") : t; }

std::optional<AxFundMarketListItemModel> modelOf(const QVariant& params)
{
    const QVariant v = params.toMap().value(QStringLiteral("fundMarketListItemModel"));
    if (!v.canConvert<AxFundMarketListItemModel>())
        return std::nullopt;
    return v.value<AxFundMarketListItemModel>();
}

} // namespace

// --- brief blocks ------------------------------------------------------------------------------

AxfundBriefView::AxfundBriefView(bool showMore, axp::View* superview)
    : axp::View(axp::Rect(0, 0, screenW(), showMore ? 137 : 86), superview), isShowMore_(showMore)
{
    const double W = screenW();
    setBackgroundColor(css("#fafafa"));
    leftOne = briefLabel(this, 15, 10, 13, "#909090", false, false);
    rightOne = briefLabel(this, W - 115, 10, 13, "#909090", false, true);
    auto* line = new axp::View(axp::Rect(15, 32, W - 30, 1), this);
    line->setBackgroundColor(css("#dddddd"));
    leftTwo = briefLabel(this, 15, 40, 12, "#909090", false, false);
    rightTwo = briefLabel(this, W - 115, 40, 12, "#909090", false, true);
    leftThree = briefLabel(this, 15, 63, 20, "#c81319", true, false);
    rightThree = briefLabel(this, W - 115, 63, 20, "#383838", true, true);
    if (showMore) {
        leftFour = briefLabel(this, 15, 86, 12, "#909090", false, false);
        rightFour = briefLabel(this, W - 115, 96, 12, "#909090", false, true);
        leftFive = briefLabel(this, 15, 109, 20, "#c81319", true, false);
        rightFive = briefLabel(this, W - 115, 114, 12, "#909090", false, true);
    }
}

// --- the common detail page --------------------------------------------------------------------

AxFundDetailPage::AxFundDetailPage(const QString& targetName, int functionId, bool buyButton)
    : AxMallPage(targetName, pageArea()), functionId_(functionId)
{
    setMenuStatus(2);
    const double W = width();
    const double H = axp::Screen::main().pageSize().height();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, H - 44 - (buyButton ? 48 : 0)), this);
    scroll_->setBackgroundColor(css("#f3f3f4"));
    scroll_->setAlwaysBounceVertical(true);
    if (!buyButton)
        return;
    setNavigationStatus(3);
    setBackgroundColor(css("#f3f3f4"));
    buy_ = new axp::Button(axp::Rect(18, scroll_->frame().bottom() + 8, W - 36, 32), this);
    buy_->setObjectName(QStringLiteral("buyButton"));
    buy_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    // A closed product's status stays readable on the light disabled background.
    buy_->setTitleColor(css("#909090"), axp::ControlStateDisabled);
    buy_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    titleView_ = new AxNavigateTitleView(axp::Rect(0, 0, W / 320 * 160, 44));
    navigationItem()->setTitleView(titleView_);
    auto* back = new axp::Button(axp::Rect(0, 6, 49, 31));
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_back")));
    back->setObjectName(QStringLiteral("top_icon_back"));
    back->addTarget(axp::ControlEventTouchUpInside, [](axp::Control*) { AxViewController::sharedManager().back(); }, this);
    AxViewController::sharedManager().addNavRepraceLeftView(back, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(back));
}

bool AxFundDetailPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxFundDetailPage>(sel) || AxMallPage::respondsTo(sel);
}

void AxFundDetailPage::setData(const AxFundMarketListItemModel& model) { model_ = model; }

void AxFundDetailPage::sendDetailRequest()
{
    auto p = std::make_shared<AxProductPacket>(functionId_);
    if (AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels())
        account->setLoginInfoToPacket(*p);
    if (p->getRowCount() < 2)
        p->appendRow();
    p->insertValue(model_.fundCode, QStringLiteral("prod_code"));
    send(p, functionId_);
}

bool AxFundDetailPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest detail asked, for the customer logged in.
    if (!answers().take(event))
        return true;
    if (!judged(event))
        return true;
    handleDetail(firstRow(event));
    layoutBlocks();
    return true;
}

void AxFundDetailPage::addItemViewTitle(const QString& title, const QString& value)
{
    AxItemView* block = nullptr;
    for (AxItemView* b : std::as_const(blocks_))
        if (b->getTitle() == title)
            block = b;
    if (block) {
        block->valueText()->setText(value);
    } else {
        block = new AxItemView(title, value, scroll_);
        blocks_ << block;
    }
    const double W = screenW();
    const QSizeF text = AxConfigrationHelpers::getHeightSizeFormString(
        value, AxConfigrationHelpers::systemFontOfSize(double(block->valueFontSize)), int(W - 2 * block->flap));
    const double h = block->bottomVflap + block->valueUpVflap + (title.isEmpty() ? 0 : block->titleHeight) + std::ceil(text.height());
    block->setFrame(axp::Rect(0, block->frame().y(), W, h));
}

double AxFundDetailPage::stackBlocks(double top)
{
    double y = top;
    for (AxItemView* b : std::as_const(blocks_)) {
        b->setFrame(axp::Rect(0, y, b->width(), b->height()));
        y += b->height();
    }
    return y;
}

void AxFundDetailPage::showTitle()
{
    if (!titleView_)
        return;
    titleView_->setName(model_.fundname);
    titleView_->setCode(model_.fundCode);
}

void AxFundDetailPage::setUpBuyButton()
{
    if (!buy_)
        return;
    const QString status = model_.productStatus;
    buy_->setTitle(status == QLatin1String("1") ? QStringLiteral("申购") : AxConfigrationHelpers::getProductStatus(status));
    const bool open = status == QLatin1String("0") || status == QLatin1String("1");
    buy_->setBackgroundImage(AxConfigrationHelpers::getImgFile(open ? QStringLiteral("trade_btn_buy") : QStringLiteral("trade_btn_clear")));
    buy_->setEnabled(open);
}

QString AxFundDetailPage::buyPage() const
{
    if (model_.productStatus == QLatin1String("0"))
        return QStringLiteral("fundSubscribePage");
    if (model_.productStatus == QLatin1String("1"))
        return QStringLiteral("fundPurchasePage");
    return QString();
}

void AxFundDetailPage::confirmButtonPressed()
{
    if (!buy_ || !buy_->isEnabled())
        return;
    if (const QString page = buyPage(); !page.isEmpty())
        gotoFundTradePage(page);
}

void AxFundDetailPage::gotoFundTradePage(const QString& component)
{
    AxOpenFundCellData fund;
    fund.fundCode = model_.fundCode;
    fund.fundName = model_.fundname;
    fund.fundRisklevel = model_.risk;
    fund.fundPrice = fundPrice();
    QVariantMap data = fund.toVariant();
    data.insert(QStringLiteral("productKind"), model_.productKind);
    AxTradeConfigration::sharedManager().directToTradePage(
        component, QVariantMap{{QStringLiteral("funddata"), data}, {QStringLiteral("loginType"), QStringLiteral("YES")}});
}

// --- page One: wealth-management and calendar products ---------------------------------------

QObject* AxFundDetailPageOne::createPage(const QVariant& params)
{
    auto* page = new AxFundDetailPageOne();
    if (const auto m = modelOf(params))
        page->setData(*m), page->presetCaptions();
    return page;
}

AxFundDetailPageOne::AxFundDetailPageOne()
    : AxFundDetailPage(QStringLiteral("fudDetailPageOne"), AxDetailProductPacket::kFunctionId, true)
{
    setPageCacheType(1);
    const QString mode = productsMallMode();
    if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        brief_ = new AxfundBriefView(mode == QLatin1String("2"), scroll_);
        brief_->leftOne->setTextColor(css("#d2383e"));
        brief_->rightOne->setTextColor(css("#5584af"));
    }
    table_ = new AxTitleAndTableView(axp::Rect(0, 0, screenW(), 40), scroll_);
    table_->titleText()->setText(QStringLiteral("基本信息"));
    layoutBlocks();
}

void AxFundDetailPageOne::presetCaptions()
{
    if (!brief_ || (model_.kindPage != QLatin1String("cprl") && model_.kindPage != QLatin1String("tz_lc")))
        return;
    brief_->leftTwo->setText(QStringLiteral("预期收益率"));
    brief_->rightTwo->setText(QStringLiteral("起始金额"));
}

void AxFundDetailPageOne::handleDetail(const QMap<QString, QString>& row)
{
    const AxRowColumn col = [&row](const char* c) { return row.value(QString::fromLatin1(c)); };
    model_.prodProfitMode = col("prod_profit_mode");
    fillFiguresByProfitMode(model_, model_.prodProfitMode, col, AxFigureStyle::Invest);
    if (brief_) {
        brief_->leftOne->setText(riskText(col("prod_risk_level")));
        brief_->rightOne->setText(U::replaceLimitedWithDashIfStringIsNull(col("prod_term")));
        brief_->leftTwo->setText(model_.sevenProfitPerYearTitle);
        brief_->leftThree->setText(model_.sevenProfitPerYear);
        if (brief_->isShowMore()) {
            brief_->leftFour->setText(model_.profitPerMillionTitle);
            brief_->leftFive->setText(model_.profitPerMillion);
            brief_->rightTwo->setText(QStringLiteral("起购金额"));
            brief_->rightThree->setText(col("prod_start_balance"));
            brief_->rightFour->setText(QStringLiteral("更新日期"));
            brief_->rightFive->setText(col("data_date"));
        } else {
            brief_->rightTwo->setText(model_.profitPerMillionTitle);
            brief_->rightThree->setText(model_.profitPerMillion);
        }
    }
    model_.fundSize = col("prod_scale");
    model_.productType = AxConfigrationHelpers::getFinancialType(int(axp::leadingInteger(col("prod_type"))));
    model_.productStatus = col("prod_status");
    const auto item = [](const QString& left, const QString& right) {
        return QVariantMap{{QStringLiteral("fund_item"), left}, {QStringLiteral("fund_item_value"), right}};
    };
    table_->setContentArray({item(QStringLiteral("产品规模"), stringWithAmountUnit(axp::leadingDouble(model_.fundSize))),
                             item(QStringLiteral("产品类型"), model_.productType),
                             item(QStringLiteral("产品状态"), AxConfigrationHelpers::getProductStatus(model_.productStatus))});
    table_->_reloadData();
    setUpBuyButton();
    addItemViewTitle(QStringLiteral("产品介绍"), col("prod_desc"));
    showTitle();
}

QString AxFundDetailPageOne::buyPage() const
{
    // A calendar row of kind "1" is a fund (its own detail page); every other row here is a
    // wealth-management product, which the fund counter does not know.
    if (model_.kindPage == QLatin1String("cprl") && model_.productKind == QLatin1String("1"))
        return AxFundDetailPage::buyPage();
    if (model_.productStatus == QLatin1String("0"))
        return QStringLiteral("OTCStockProductSubscribePage");
    if (model_.productStatus == QLatin1String("1"))
        return QStringLiteral("OTCStockProductPurchasePage");
    return QString();
}

void AxFundDetailPageOne::layoutBlocks()
{
    double y = 0;
    if (brief_) {
        brief_->setFrame(axp::Rect(0, 0, screenW(), brief_->height()));
        y = brief_->frame().bottom();
    }
    const double tableH = table_->titleHeight + double(table_->contentArray().size()) * 25;
    table_->setFrame(axp::Rect(0, std::floor(y), screenW(), tableH));
    const double bottom = stackBlocks(table_->frame().bottom());
    scroll_->setContentSize(axp::Size(screenW(), bottom + 5));
}

// --- page Two: funds -----------------------------------------------------------------------

QObject* AxFundDetailPageTwo::createPage(const QVariant& params)
{
    auto* page = new AxFundDetailPageTwo();
    if (const auto m = modelOf(params))
        page->setData(*m);
    return page;
}

AxFundDetailPageTwo::AxFundDetailPageTwo()
    : AxFundDetailPage(QStringLiteral("fudDetailPageTwo"), AxFundDetailProductPacket::kFunctionId, true)
{
    setPageCacheType(0);
    brief_ = new AxfundBriefViewTwo(scroll_);
    brief_->rightOne->setTextColor(css("#d2383e"));
    brief_->leftOne->setTextColor(css("#ff7c22"));
    strip_ = new AxOneTitleView(QStringLiteral("基本信息"), scroll_);
    table_ = new AxItemTableView(axp::Rect(0, 0, screenW(), 50), scroll_);
    layoutBlocks();
}

void AxFundDetailPageTwo::handleDetail(const QMap<QString, QString>& row)
{
    const AxRowColumn col = [&row](const char* c) { return row.value(QString::fromLatin1(c)); };
    brief_->leftOne->setText(AxConfigrationHelpers::getFundTypeName(int(axp::leadingInteger(col("prod_type")))));
    brief_->rightOne->setText(riskText(col("prod_risk_level")));
    model_.prodProfitMode = col("prod_profit_mode");
    fillFiguresByProfitMode(model_, model_.prodProfitMode, col, AxFigureStyle::Invest);
    brief_->leftTwo->setText(model_.sevenProfitPerYearTitle);
    brief_->leftThree->setText(model_.sevenProfitPerYear);
    brief_->leftFour->setText(model_.profitPerMillionTitle);
    brief_->leftFive->setText(model_.profitPerMillion);
    brief_->rightTwo->setText(QStringLiteral("起购金额"));
    brief_->rightThree->setText(orDash(col("prod_start_balance")));
    brief_->rightFour->setText(QStringLiteral("更新日期"));
    brief_->rightFive->setText(orDash(col("data_date")));
    model_.issueOrganization = col("prod_sponsor");
    model_.fundSize = col("prod_scale");
    model_.fundManager = col("prod_manager");
    model_.fundCompany = col("advisor_name");
    model_.productIntroduction = col("prod_desc");
    model_.fundname = col("prod_name");
    model_.productStatus = col("prod_status");
    const auto item = [](const QString& left, const QString& right) {
        return QVariantMap{{QStringLiteral("fund_item"), left}, {QStringLiteral("fund_item_value"), right}};
    };
    table_->setContentArray({item(QStringLiteral("基金公司"), model_.fundCompany),
                             item(QStringLiteral("基金规模"), AxConfigrationHelpers::sxAmountToString(axp::leadingDouble(model_.fundSize)))});
    table_->_reloadData();
    setUpBuyButton();
    addItemViewTitle(QStringLiteral("产品介绍"), model_.productIntroduction);
    showTitle();
}

void AxFundDetailPageTwo::layoutBlocks()
{
    const double W = screenW();
    brief_->setFrame(axp::Rect(0, 0, W, 145));
    strip_->setFrame(axp::Rect(0, brief_->frame().bottom() - 1, W, 40));
    table_->setFrame(axp::Rect(0, strip_->frame().bottom(), W, 2 * 25));
    const double bottom = stackBlocks(table_->frame().bottom());
    scroll_->setContentSize(axp::Size(W, bottom + 5));
}

// --- page Three: financing products ------------------------------------------------------------

QObject* AxFundDetailPageThree::createPage(const QVariant& params)
{
    auto* page = new AxFundDetailPageThree();
    if (const auto m = modelOf(params))
        page->setData(*m);
    page->setTitle(params.toMap().value(QStringLiteral("pageTitle")).toString());
    return page;
}

AxFundDetailPageThree::AxFundDetailPageThree() : AxFundDetailPage(QStringLiteral("fudDetailPageThree"), 720017, false)
{
    setPageCacheType(1);
    setBackgroundColor(css("#fafafa"));
    layoutBlocks();
}

void AxFundDetailPageThree::handleDetail(const QMap<QString, QString>& row)
{
    addItemViewTitle(QStringLiteral("产品简介"), row.value(QStringLiteral("prod_desc")));
    addItemViewTitle(QStringLiteral("基本信息"), row.value(QStringLiteral("prod_extend_1")));
}

void AxFundDetailPageThree::layoutBlocks()
{
    const double bottom = stackBlocks(0);
    scroll_->setContentSize(axp::Size(screenW(), bottom + 5));
}

// --- the multi-finance page: bank and service products ----------------------------------------

AxMltFinanceContentView::AxMltFinanceContentView(axp::View* superview) : axp::View(axp::Rect(0, 0, screenW(), 10), superview)
{
    setBackgroundColor(Qt::transparent);
}

void AxMltFinanceContentView::fillData(const QList<QPair<QString, QString>>& rows)
{
    for (axp::View* v : subviews())
        delete v;
    rows_ = rows;
    const double W = screenW();
    double y = 10;
    for (int i = 0; i < rows.size(); ++i) {
        const bool head = i == 0;
        const double h = head ? 60 : 30;
        auto* back = new axp::View(head ? axp::Rect(0, 0, W, 74) : axp::Rect(0, y, W, 30), this);
        back->setBackgroundColor(head ? QColor(Qt::white) : QColor(Qt::transparent));
        auto* caption = new axp::Label(axp::Rect(15, y, 100, h), this);
        caption->setBackgroundColor(Qt::transparent);
        caption->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        caption->setTextColor(css("#909090"));
        caption->setText(rows[i].first);
        auto* value = new axp::Label(axp::Rect(W - 195, y, 180, h), this);
        value->setBackgroundColor(Qt::transparent);
        value->setTextAlignment(axp::TextAlignment::Right);
        value->setAdjustsFontSizeToFitWidth(true);
        value->setFont(head ? axp::Font::boldSystemFont(30) : AxConfigrationHelpers::systemFontOfSize(16));
        value->setTextColor(head ? QColor(Qt::red) : css("#246fce"));
        value->setText(rows[i].second);
        auto* line = new axp::View(axp::Rect(0, y + h + 4, W, 1), this);
        line->setBackgroundColor(css("#dddddd"));
        y += h + 4 + 8;
    }
    setFrame(axp::Rect(frame().x(), frame().y(), W, y));
}

QObject* AxFundDetailMltFinancePage::createPage(const QVariant& params)
{
    auto* page = new AxFundDetailMltFinancePage();
    if (const auto m = modelOf(params))
        page->setData(*m);
    return page;
}

AxFundDetailMltFinancePage::AxFundDetailMltFinancePage()
    : AxFundDetailPage(QStringLiteral("mltFinanceProductPage"), AxMultiFinanceProductDetail::kFunctionId, true)
{
    setPageCacheType(1);
    scroll_->setBackgroundColor(Qt::transparent);
    content_ = new AxMltFinanceContentView(scroll_);
    caption_ = new axp::Label(axp::Rect(), scroll_);
    caption_->setBackgroundColor(Qt::white);
    caption_->setTextColor(Qt::black);
    caption_->setFont(AxConfigrationHelpers::systemFontOfSize(16));
    caption_->setText(QStringLiteral("  %1").arg(QStringLiteral("产品介绍")));
    caption_->setHidden(true);
    introduction_ = new axp::Label(axp::Rect(), scroll_);
    introduction_->setBackgroundColor(Qt::transparent);
    introduction_->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    introduction_->setTextColor(QColor(0x66, 0x66, 0x66));
    introduction_->setNumberOfLines(0);
    introduction_->setHidden(true);
}

void AxFundDetailMltFinancePage::sendDetailRequest()
{
    auto p = std::make_shared<AxMultiFinanceProductDetail>();
    if (AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels())
        account->setLoginInfoToPacket(*p);
    p->setProdCode(model_.fundCode);
    p->setProdKind(model_.productKind);
    send(p, functionId_);
}

QString AxFundDetailMltFinancePage::buyPage() const
{
    if (kind_ == 1)
        return QStringLiteral("OTCServiceProductBuyPage");
    if (model_.productStatus == QLatin1String("0"))
        return QStringLiteral("OTCBankProductSubscribePage");
    if (model_.productStatus == QLatin1String("1"))
        return QStringLiteral("OTCBankProductPurchasePage");
    return QString();
}

void AxFundDetailMltFinancePage::handleDetail(const QMap<QString, QString>& row)
{
    const auto col = [&row](const char* c) { return row.value(QString::fromLatin1(c)); };
    const QString kind = col("prod_kind");
    const QString scale = AxConfigrationHelpers::sxAmountToString(axp::leadingDouble(col("prod_scale")));
    const QString status = AxConfigrationHelpers::getProductStatus(col("prod_status"));
    const QString riskName = AxConfigrationHelpers::getRiskLevelName(int(axp::leadingInteger(col("prod_risk_level"))));
    QList<QPair<QString, QString>> rows;
    if (kind == QLatin1String("6")) {
        kind_ = 0;
        rows = {{QStringLiteral("预期收益"), U::addPercentSignForString(col("prod_year_yield_rate"))},
                {QStringLiteral("风险等级"), QStringLiteral("%1风险").arg(riskName)},
                {QStringLiteral("产品期限"), QStringLiteral("限期%1").arg(U::replaseDayWithDashIfStringIsNull(col("prod_term")))},
                {QStringLiteral("起购金额"), U::replaceWithDashIfStringIsNull(col("prod_start_balance"))},
                {QStringLiteral("产品规模"), scale},
                {QStringLiteral("产品状态"), status}};
    } else if (kind == QLatin1String("s")) {
        kind_ = 1;
        rows = {{QStringLiteral("发行价格"), QStringLiteral("%1元/月").arg(col("prod_parvalue"))},
                {QStringLiteral("风险等级"), riskName},
                {QStringLiteral("产品期限"), U::replaseDayWithDashIfStringIsNull(col("prod_term"))},
                {QStringLiteral("起购时间"), model_.sevenProfitPerYear},
                {QStringLiteral("产品规模"), scale},
                {QStringLiteral("产品状态"), status}};
    }
    content_->fillData(rows);
    model_.issueOrganization = col("prod_sponsor");
    model_.fundSize = col("prod_scale");
    model_.fundManager = col("prod_manager");
    model_.fundCompany = col("advisor_name");
    model_.productIntroduction = col("prod_desc");
    model_.fundname = col("prod_name");
    model_.productKind = kind;
    model_.productStatus = col("prod_status");
    setUpBuyButton();
    showTitle();
    caption_->setHidden(false);
    introduction_->setHidden(false);
    introduction_->setText(model_.productIntroduction.isEmpty() ? QStringLiteral("暂无说明") : model_.productIntroduction);
}

void AxFundDetailMltFinancePage::layoutBlocks()
{
    const double W = screenW();
    content_->setFrame(axp::Rect(0, 0, W, content_->height()));
    caption_->setFrame(axp::Rect(0, std::floor(content_->frame().bottom() - 7), W, 40));
    const QSizeF text = AxConfigrationHelpers::getHeightSizeFormString(introduction_->text(), introduction_->font(), int(W - 5));
    introduction_->setFrame(axp::Rect(5, caption_->frame().bottom() + 5, W - 5, std::ceil(text.height())));
    scroll_->setContentSize(axp::Size(W, introduction_->frame().bottom() + 5));
}

} // namespace ax
