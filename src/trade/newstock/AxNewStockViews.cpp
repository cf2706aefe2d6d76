#include "trade/newstock/AxNewStockViews.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {

const QColor kText(0x37, 0x37, 0x37);

axp::Label* rowLabel(axp::View* parent, const axp::Rect& frame, const QFont& font, axp::TextAlignment align)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(kText);
    l->setFont(font);
    l->setTextAlignment(align);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

QColor styleColour(const char* key, const char* fallback)
{
    const std::optional<QString> v = AxConfigrationHelpers::valueOfCSS(QString::fromLatin1(key), QStringLiteral("fc"));
    return v && !v->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*v) : uiColor(fallback);
}

} // namespace

AxSubscribeBaseCell::AxSubscribeBaseCell(int cellType, const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier), cellType_(cellType)
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    const double a = axp::Screen::main().width() / 3;
    axp::View* c = contentView();
    name_ = rowLabel(c, axp::Rect(15, 10, a - 15, 20), axp::Font::boldSystemFont(15), axp::TextAlignment::Left);
    code_ = rowLabel(c, axp::Rect(15, 30, a - 15, 20), axp::Font::systemFont(14), axp::TextAlignment::Left);
    price_ = rowLabel(c, axp::Rect(a - 30, 20, a - 10, 20), axp::Font::systemFont(16), axp::TextAlignment::Right);
    date_ = rowLabel(c, axp::Rect(2 * a, 20, a - 10, 20), axp::Font::systemFont(16), axp::TextAlignment::Right);
    if (cellType == 2) {
        // The snapshot's figures under the date.
        date_->setFrame(axp::Rect(2 * a, 8, a - 10, 20));
        last_ = rowLabel(c, axp::Rect(2 * a, 32, (a - 10) / 2, 20), axp::Font::systemFont(12), axp::TextAlignment::Right);
        last_->setTag(10008);
        change_ = rowLabel(c, axp::Rect(2 * a + (a - 10) / 2, 32, (a - 10) / 2, 20), axp::Font::systemFont(12),
                           axp::TextAlignment::Right);
        change_->setTag(10009);
    }
    name_->setTag(10001);
    code_->setTag(10002);
    price_->setTag(10003);
    date_->setTag(10005);
    c->addSubview(AxSysConfig::separateView(axp::Rect(0, 59.5, axp::Screen::main().width(), 0.5), 0.5));
}

void AxSubscribeBaseCell::setCellModel(const AxSubscribeModel& m)
{
    name_->setText(m.prodName);
    code_->setText(m.prodCode);
    price_->setText(m.issuePrice());
    date_->setText(cellType_ == 2 || !m.prospectusDate().isEmpty() ? m.prospectusDate() : QStringLiteral("--"));
    if (last_) {
        last_->setText(QString());
        change_->setText(QString());
    }
}

void AxSubscribeBaseCell::refreshCellWithModel(const AxStockPriceModel& p)
{
    if (!last_)
        return;
    QString price = p.lastPrice == QLatin1String("0") ? p.preclosePx : p.lastPrice;
    if (price.isEmpty()) {
        last_->setText(QStringLiteral("--"));
        change_->setText(QString());
        return;
    }
    last_->setText(axp::fixedText(axp::leadingDouble(price), 2));
    const std::optional<QString> change = changeAgainstIssue(price, price_->text());
    change_->setText(change.value_or(QStringLiteral("--")));
    const bool up = change && axp::leadingDouble(price) > axp::leadingDouble(price_->text());
    change_->setTextColor(up ? uiColor("#f24957") : uiColor("#07ae4c"));
}

AxSubscribeHeaderView::AxSubscribeHeaderView(const axp::Rect& frame, axp::View* superview, const QStringList& titles)
    : axp::View(frame, superview)
{
    const double a = frame.width() / 3;
    const axp::TextAlignment align[] = {axp::TextAlignment::Left, axp::TextAlignment::Center, axp::TextAlignment::Right};
    const double x[] = {15, a - 10, 2 * a - 15};
    for (int i = 0; i < 3; ++i) {
        auto* l = rowLabel(this, axp::Rect(x[i], 0, a - (i == 0 ? 15 : 0), frame.height()), axp::Font::systemFont(14),
                           align[i]);
        l->setTag(200 + i);
        l->setText(titles.value(i));
        labels_ << l;
    }
    addSubview(AxSysConfig::separateView(axp::Rect(0, 0, frame.width(), 0.5), 0.5));
    addSubview(AxSysConfig::separateView(axp::Rect(0, frame.height() - 0.5, frame.width(), 0.5), 0.5));
}

AxNewStockListPage::AxNewStockListPage(const axp::Rect& frame, const QStringList& titles, int cellType, double bottomSpace)
    : AxViewPage(frame), cellType_(cellType)
{
    setMenuStatus(2);
    setBackgroundColor(styleColour("appbackbg", "#f3f3f4"));
    const double W = frame.width(), h = frame.height();
    new AxSubscribeHeaderView(axp::Rect(0, 0, W, 30), this, titles);
    table_ = new axp::TableView(axp::Rect(0, 30, W, std::max(0.0, h - 30 - bottomSpace)), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    state_ = new axp::Label(axp::Rect(0, 30, W, 45), this);
    state_->setFont(axp::Font::systemFont(14));
    state_->setTextAlignment(axp::TextAlignment::Center);
    state_->setBackgroundColor(Qt::transparent);
    state_->setAlpha(0.7);
    state_->setNumberOfLines(2);
    state_->setHidden(true);
}

void AxNewStockListPage::setStateText(const QString& text)
{
    state_->setText(text);
    state_->setHidden(text.isEmpty());
}

int AxNewStockListPage::numberOfSectionsInTableView(axp::TableView*) { return std::max(1, sectionCount()); }

int AxNewStockListPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return int(recordsOf(section).size());
}

axp::TableViewCell* AxNewStockListPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const QString id = QStringLiteral("subscribe_%1").arg(cellType_);
    auto* cell = dynamic_cast<AxSubscribeBaseCell*>(table->dequeueReusableCellWithIdentifier(id));
    if (!cell)
        cell = new AxSubscribeBaseCell(cellType_, id);
    const QList<const AxSubscribeModel*> records = recordsOf(path.section);
    if (path.row >= 0 && path.row < records.size())
        cell->setCellModel(*records[path.row]);
    configureCell(cell, path.section, path.row);
    return cell;
}

void AxNewStockListPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    const QList<const AxSubscribeModel*> records = recordsOf(path.section);
    if (path.row >= 0 && path.row < records.size())
        openSubscribeDetail(*records[path.row], detailPageType());
}

axp::Rect newStockPageFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

axp::Label* newStockCellLabel(axp::View* parent, const axp::Rect& r, const QFont& f, axp::TextAlignment a, const char* colour)
{
    auto* l = new axp::Label(r, parent);
    l->setFont(f);
    l->setTextAlignment(a);
    l->setTextColor(uiColor(colour));
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

axp::Button* newStockButton(axp::View* parent, const axp::Rect& frame, const QString& title)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitle(title);
    b->setTitleColor(styleColour("tradebtnfontcolor", "#ffffff"));
    b->setTitleColor(uiColor("#c8c8c8"), axp::ControlStateDisabled);
    const axp::Image image = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy"));
    b->setBackgroundImage(image);
    b->setBackgroundColor(image.isNull() ? uiColor("#f24957") : Qt::transparent);
    b->titleLabel()->setFont(axp::Font::boldSystemFont(18));
    return b;
}

void openSubscribeDetail(const AxSubscribeModel& model, const QString& pageType)
{
    const QVariantMap params{{QStringLiteral("subscribeModel"), QVariant::fromValue(model)},
                             {QStringLiteral("pageType"), pageType}};
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("subscribeDetailPage"), params))
        AxViewController::sharedManager().addPageToTop(page);
}

void openOneKeyPurchase(const QList<AxSubscribeModel>& rows)
{
    const QVariantMap params{{QStringLiteral("array"), QVariant::fromValue(rows)},
                             {QStringLiteral("OneKeyPress"), QStringLiteral("YES")}};
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    if (!session.loginstatus()) {
        session.loginToStockTradePage(QStringLiteral("oneKeyPurchasePage"), params);
        return;
    }
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("oneKeyPurchasePage"), params))
        AxViewController::sharedManager().addPageToTop(page);
}

} // namespace ax
