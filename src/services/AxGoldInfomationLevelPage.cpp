#include "services/AxGoldInfomationLevelPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "config/AxLorvaneConfig.h"
#include "info/edition/AxExpansionTableWidget.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"
#include "services/AxQELVGoldWealManagementPage.h"
#include "trade/session/AxTradeConfigration.h"

#include <algorithm>

namespace ax {

AX_REGISTER_FACTORY(AxGoldInfomationLevelPage, "createPage:", &AxGoldInfomationLevelPage::createPage);
extern const bool kAxGoldInfomationLevelPageRegistered = true;

namespace {
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
axp::Image image(const char* name) { return AxConfigrationHelpers::getImgFile(QString::fromLatin1(name)); }
qreal descriptionHeight(const QString& text)
{
    const qreal w = axp::Screen::main().width() - 20;
    return std::max<qreal>(44, AxConfigrationHelpers::getHeightSizeFormString(text, axp::Font::systemFont(14), int(w)).height());
}
} // namespace

// --- level cell -----------------------------------------------------------------------------

AxExpansionTableLevelCell::AxExpansionTableLevelCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
    const qreal W = axp::Screen::main().width();
    bg_ = new axp::ImageView(axp::Rect(0, 0, W, 44), contentView());
    bg_->setImage(image("zixun_column_bg"));
    bgH_ = new axp::ImageView(axp::Rect(0, 0, W, 44), contentView());
    bgH_->setImage(image("zixun_column_bg_h"));
    label_ = new axp::Label(axp::Rect(15, 0, W - 160, 44), contentView());
    label_->setFont(axp::Font::systemFont(14));
    label_->setTextColor(colour("#383838"));
    label_->setBackgroundColor(Qt::transparent);
    starArea_ = new axp::View(axp::Rect(W - 140, 10, 105, 21), contentView());
    arrow_ = new axp::ImageView(axp::Rect(W - 40, 6, 30, 30), contentView());
    cellSeparator_ = new axp::View(axp::Rect(0, 43.5, W, 0.5), contentView());
    changeArrowWithStatus(false);
}

void AxExpansionTableLevelCell::clearInfoLevel()
{
    const QList<axp::View*> stars = starArea_->subviews(); // deleting a view takes it off the list
    for (axp::View* v : stars)
        delete v;
}

void AxExpansionTableLevelCell::infoLevel(int n)
{
    clearInfoLevel();
    for (int i = 0; i < std::min(n, 6); ++i) {
        auto* star = new axp::ImageView(axp::Rect(starArea_->width() - 21 - 16 * i, 0, 21, 21), starArea_);
        star->setImage(image("info_level_star"));
    }
}

int AxExpansionTableLevelCell::stars() const { return int(starArea_->subviews().size()); }

void AxExpansionTableLevelCell::changeArrowWithStatus(bool unfolded)
{
    unfolded_ = unfolded;
    arrow_->setImage(image(unfolded ? "zixun_icon_unfold_h" : "zixun_icon_unfold"));
    bg_->setHidden(unfolded);
    bgH_->setHidden(!unfolded);
    cellSeparator_->setBackgroundColor(colour(unfolded ? "#E4D4B8" : "#BABABA"));
}

// --- grouped table ----------------------------------------------------------------------------

AxExpansionTableGroupWidget::AxExpansionTableGroupWidget(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview)
{
    tableView_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    tableView_->setSectionHeaderHeight(0);
    tableView_->setSectionFooterHeight(0);
    tableView_->setBounces(false);
    tableView_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
}

QList<AxGoLdInfomationLevelItem> AxExpansionTableGroupWidget::itemsOf(int section) const
{
    return section >= 0 && section < headerList_.size() ? dataList_.value(headerList_[section]) : QList<AxGoLdInfomationLevelItem>();
}

AxExpansionTableGroupWidget::RowKind AxExpansionTableGroupWidget::rowKind(int section, int row) const
{
    if (row == 0)
        return {0, -1};
    const int item = row - 1;
    if (!open_ || open_->first != section || item <= open_->second)
        return {1, item};
    // Under the unfolded item: its description, then the items after it.
    if (item == open_->second + 1)
        return {2, open_->second};
    return {1, item - 1};
}

int AxExpansionTableGroupWidget::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return 1 + int(itemsOf(section).size()) + (open_ && open_->first == section ? 1 : 0);
}

qreal AxExpansionTableGroupWidget::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    const RowKind k = rowKind(p.section, p.row);
    if (k.kind == 0)
        return 30;
    if (k.kind == 2)
        return descriptionHeight(itemsOf(p.section).value(k.item).content);
    return 44;
}

axp::TableViewCell* AxExpansionTableGroupWidget::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const RowKind k = rowKind(p.section, p.row);
    const QList<AxGoLdInfomationLevelItem> items = itemsOf(p.section);
    if (k.kind == 0) {
        axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("cellTitle"));
        if (!cell) {
            cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("cellTitle"));
            cell->setBackgroundColor(colour("#e2e2e2"));
            cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
            cell->textLabel()->setFont(axp::Font::systemFont(14));
        }
        cell->textLabel()->setText(headerList_.value(p.section));
        return cell;
    }
    if (k.kind == 2) {
        auto* cell = static_cast<AxInfomationSignContentCell*>(t->dequeueReusableCellWithIdentifier(QStringLiteral("cellExpansionContent")));
        if (!cell) {
            cell = new AxInfomationSignContentCell(QStringLiteral("cellExpansionContent"));
            cell->setBackgroundColor(colour("#fafafa"));
        }
        cell->contentLabel()->setText(items.value(k.item).content);
        cell->refresh();
        return cell;
    }
    auto* cell = static_cast<AxExpansionTableLevelCell*>(t->dequeueReusableCellWithIdentifier(QStringLiteral("cellExpansion")));
    if (!cell) {
        cell = new AxExpansionTableLevelCell(QStringLiteral("cellExpansion"));
        auto* sel = new axp::View(axp::Rect());
        sel->setBackgroundColor(colour("#ededed"));
        cell->setSelectedBackgroundView(sel);
    }
    const AxGoLdInfomationLevelItem item = items.value(k.item);
    cell->label()->setText(item.title);
    cell->infoLevel(item.level);
    cell->changeArrowWithStatus(open_ && open_->first == p.section && open_->second == k.item);
    return cell;
}

void AxExpansionTableGroupWidget::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, true);
    const RowKind k = rowKind(p.section, p.row);
    if (k.kind != 1)
        return; // a header or the description
    const std::pair<int, int> tapped{p.section, k.item};
    if (open_ == tapped)
        open_.reset();
    else
        open_ = tapped; // another unfolded item folds
    t->reloadData();
}

// --- the page ---------------------------------------------------------------------------------

QObject* AxGoldInfomationLevelPage::createPage(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    const int index = p.contains(QStringLiteral("currentIndex")) ? p.value(QStringLiteral("currentIndex")).toString().toInt() : 0;
    auto* page = new AxGoldInfomationLevelPage(std::clamp(index, 0, 3));
    page->setNavigationStatus(2);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    return page;
}

AxGoldInfomationLevelPage::AxGoldInfomationLevelPage(int currentIndex)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)),
      actions_(new AxClubActionRunner(this)), currentIndex_(currentIndex), currentPage_(currentIndex)
{
    setBackgroundColor(Qt::white);
    setTitle(QString::fromUtf8(kAxClubLevels[currentIndex_].name));
    auto* mine = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 6, 80, 31));
    mine->setTitle(QStringLiteral("我的岱舟策"));
    mine->setTitleColor(Qt::white);
    mine->titleLabel()->setFont(axp::Font::systemFont(14));
    mine->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { OnClickMyLorvanr(); }, this);
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(mine));
    const qreal W = width(), H = height();
    segment_ = new AxScrollInfoView(axp::Rect(0, 0, W, H), this);
    segment_->setInfoScrolldelegate(this);
    const char* titles[] = {"我要加入", "我要升级", "我要体验"};
    const qreal xs[] = {10, 113.3, 216.6}, ws[] = {93.3, 93.3, 90};
    for (int i = 0; i < 3; ++i) {
        axp::Button* b = AxClubForm::redOutlined(axp::Rect(xs[i], H - 10 - 30, ws[i], 30), QString::fromUtf8(titles[i]), this);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { onClickAction(i + 1); }, this);
    }
    AxTradeConfigration::sharedManager().expmodels().observe(QStringLiteral("qelvgoldlevelpage"), this,
                                                              [this] { validIsClickItem(); });
    // A trial is resumed by the introduction page below; opened without one (from the trial
    // application's notice) the page resumes it itself, or the customer is left on the login.
    // With the introduction below, it resumes first and this finds nothing pending.
    AxTradeConfigration::sharedManager().expmodels().observe(QStringLiteral("qelvgoldwealmanagementpage"), this,
                                                              [this] { validIsClickItem(); });
}

AxGoldInfomationLevelPage::~AxGoldInfomationLevelPage()
{
    AxTradeConfigration::sharedManager().expmodels().stopObserving(this);
}

bool AxGoldInfomationLevelPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxGoldInfomationLevelPage>(sel) || AxViewPage::respondsTo(sel);
}

std::optional<QStringList> AxGoldInfomationLevelPage::getScrollTitleArrays()
{
    QStringList out;
    for (const AxClubLevel& l : kAxClubLevels)
        out << QString::fromUtf8(l.name);
    return out;
}

void AxGoldInfomationLevelPage::componentDidDisplay()
{
    if (!isFirstJoin_)
        return;
    isFirstJoin_ = false;
    segment_->_setSegmentTitleLine(48);
    segment_->loadTitle();
    segment_->_setFocusIndex(currentIndex_);
    setTitle(QString::fromUtf8(kAxClubLevels[currentIndex_].name));
}

void AxGoldInfomationLevelPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(actions_); }

void AxGoldInfomationLevelPage::sendInfoPageRequest(int index)
{
    if (index >= 0 && index < 4) {
        currentIndex_ = index;
        setTitle(QString::fromUtf8(kAxClubLevels[index].name));
    }
}

QObject* AxGoldInfomationLevelPage::getScrollContentViewIndex(int n)
{
    if (n < 0 || n >= 4)
        return nullptr;
    sendInfoPageRequest(n);
    if (tables_.value(n))
        return tables_.value(n)->superview();
    const qreal W = axp::Screen::main().width(), H = axp::Screen::main().pageSize().height();
    auto* scroll = new axp::ScrollView(axp::Rect(n * W, 0, W, H - 44 - 37 - 30));
    scroll->setBounces(false);
    scroll->setContentSize(axp::Size(W, 300));
    auto* table = new AxExpansionTableGroupWidget(axp::Rect(0, 0, W, H - 44 - 49 - 37), scroll);
    const AxLorvaneConfig& file = AxLorvaneConfig::sharedManager();
    QMap<QString, QList<AxGoLdInfomationLevelItem>> data;
    const QStringList services = file.getServiceArray();
    for (const QString& s : services)
        for (const AxLorvaneItem& i : file.getItemArray(s).value_or(QList<AxLorvaneItem>()))
            data[s].append({i.attrTitle, i.infoText, i.attrStar.toInt()});
    table->setHeaderList(services);
    table->setDataList(data);
    table->setTag(n);
    table->reload();
    tables_[n] = table;
    return scroll;
}

AxExpansionTableGroupWidget* AxGoldInfomationLevelPage::tableOfTab(int index) const { return tables_.value(index); }

void AxGoldInfomationLevelPage::onClickAction(int tag)
{
    const char* tokens[] = {"joinBtn", "updateBtn", "experienceBtn"};
    if (tag < 1 || tag > 3)
        return;
    // A trial kept for after a login is resumed by the introduction page below.
    actions_->run(QString::fromLatin1(tokens[tag - 1]),
                  tag == 3 ? QStringLiteral("qelvgoldwealmanagementpage") : QStringLiteral("qelvgoldlevelpage"));
}

void AxGoldInfomationLevelPage::OnClickMyLorvanr() { actions_->run(QStringLiteral("myGoldBtn"), QStringLiteral("qelvgoldlevelpage")); }

void AxGoldInfomationLevelPage::validIsClickItem() { actions_->resume(); }

} // namespace ax
