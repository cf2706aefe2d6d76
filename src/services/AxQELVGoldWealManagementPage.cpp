#include "services/AxQELVGoldWealManagementPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "config/AxLorvaneConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"
#include "trade/session/AxTradeConfigration.h"

#include <algorithm>
#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxQELVGoldWealManagementPage, "createPage:", &AxQELVGoldWealManagementPage::createPage);
extern const bool kAxQELVGoldWealManagementPageRegistered = true;

const AxClubLevel kAxClubLevels[4] = {
    {"岱珂", "lorvan_bexo"}, {"岱璋", "lorvan_bexa"}, {"岱琮", "lorvan_bexu"}, {"岱瑜", "lorvan_bexy"}};

namespace {
const QString kNotification = QStringLiteral("qelvgoldwealmanagementpage");
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
const char* const kTokens[] = {"joinBtn", "updateBtn", "experienceBtn"};

axp::Label* text(const QString& t, qreal size, qreal x, qreal y, qreal w, axp::View* parent)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setText(t);
    l->setFont(axp::Font::systemFont(size));
    l->setNumberOfLines(0);
    l->setLineBreakMode(axp::LineBreakMode::WordWrap);
    l->setBackgroundColor(Qt::transparent);
    const qreal h = std::ceil(AxConfigrationHelpers::getHeightSizeFormString(t, l->font(), int(w)).height());
    l->setFrame(axp::Rect(x, y, w, h));
    return l;
}
} // namespace

QObject* AxQELVGoldWealManagementPage::createPage(const QVariant&)
{
    auto* page = new AxQELVGoldWealManagementPage();
    page->setNavigationStatus(3);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    return page;
}

AxQELVGoldWealManagementPage::AxQELVGoldWealManagementPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)),
      actions_(new AxClubActionRunner(this))
{
    setTitle(QStringLiteral("岱舟策财富管理"));
    auto* back = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    back->setObjectName(QStringLiteral("top_icon_back"));
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_back")));
    back->addTarget(axp::ControlEventTouchUpInside, [](axp::Control*) { AxViewController::sharedManager().home(); }, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(back));

    const qreal W = width(), H = axp::Screen::main().pageSize().height();
    setBackgroundColor(colour("#FAFAFA"));
    const AxLorvaneConfig& file = AxLorvaneConfig::sharedManager();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, H - 44 - 50), this);
    scroll_->setBounces(false);
    auto* intro = text(file.getProductInfo(QStringLiteral("introduction")).value_or(QString()), 14, 120, 10, W - 130, scroll_);
    auto* logo = new axp::ImageView(axp::Rect(10, std::max<qreal>(10, intro->frame().height() / 2 - 50 + 10), 100, 100), scroll_);
    logo->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("lorvan_daizhouce.png")));
    qreal y = std::max(intro->frame().bottom(), logo->frame().bottom()) + 5;
    auto* line = new axp::View(axp::Rect(0, y, W, 0.5), scroll_);
    line->setBackgroundColor(colour("#D8D8D8"));
    auto* panel = new axp::View(axp::Rect(0, y + 1, W, 0), scroll_);
    panel->setBackgroundColor(colour("#EFEFEF"));
    // The four level logos.
    const int gap = int((W - 192) / 5);
    for (int i = 0; i < 4; ++i) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(gap + i * (gap + 48), 10, 48, 49), panel);
        const axp::Image img = AxConfigrationHelpers::getImgFile(QString::fromLatin1(kAxClubLevels[i].logo));
        b->setImage(img);
        b->setImage(img, axp::ControlStateHighlighted);
        b->setTag(i + 1);
        b->setObjectName(QString::fromLatin1(kAxClubLevels[i].logo));
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { logoBtnClick(i + 1); }, this);
    }
    qreal py = 69;
    auto* strip = new axp::View(axp::Rect(0, py, W, 0.5), panel);
    strip->setBackgroundColor(colour("#D8D8D8"));
    py += 8;
    for (const auto& [heading, key] : {std::pair{"申请流程", "apply"}, std::pair{"使用方式", "use"}}) {
        auto* h = text(QString::fromUtf8(heading), 16, 10, py, W - 20, panel);
        py = h->frame().bottom() + 4;
        auto* t = text(file.getProductInfo(QString::fromLatin1(key)).value_or(QString()), 14, 10, py, W - 20, panel);
        py = t->frame().bottom() + 8;
    }
    auto* mine = AxClubForm::redOutlined(axp::Rect(10, py + 2, W - 20, 30), QStringLiteral("我的岱舟策"), panel);
    mine->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { changeToMyGoldPageBtnClick(); }, this);
    panel->setFrame(axp::Rect(0, y + 1, W, mine->frame().bottom() + 5));
    scroll_->setContentSize(axp::Size(W, std::max(scroll_->height(), panel->frame().bottom())));

    auto* bar = new axp::View(axp::Rect(0, H - 44 - 50, W, 50), this);
    bar->setBackgroundColor(Qt::white);
    const char* titles[] = {"我要加入", "我要升级", "我要体验"};
    const qreal xs[] = {10, 113.3, 216.6};
    for (int i = 0; i < 3; ++i) {
        auto* b = AxClubForm::redOutlined(axp::Rect(xs[i], 10, 93.3, 30), QString::fromUtf8(titles[i]), bar);
        b->setTag(i + 1);
        b->addTarget(axp::ControlEventTouchDown, [this, i](axp::Control*) { signBtnClick(i + 1); }, this);
    }
    AxTradeConfigration::sharedManager().expmodels().observe(kNotification, this, [this] { validIsClickItem(); });
}

AxQELVGoldWealManagementPage::~AxQELVGoldWealManagementPage()
{
    AxTradeConfigration::sharedManager().expmodels().stopObserving(this);
}

bool AxQELVGoldWealManagementPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxQELVGoldWealManagementPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxQELVGoldWealManagementPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(actions_); }

void AxQELVGoldWealManagementPage::logoBtnClick(int tag)
{
    if (tag < 1 || tag > 4)
        return;
    AxClubActionRunner::openPage(QStringLiteral("qelvgoldlevelpage"), {{QStringLiteral("currentIndex"), QString::number(tag - 1)}});
}

void AxQELVGoldWealManagementPage::signBtnClick(int tag)
{
    if (tag >= 1 && tag <= 3)
        actions_->run(QString::fromLatin1(kTokens[tag - 1]), kNotification);
}

void AxQELVGoldWealManagementPage::changeToMyGoldPageBtnClick() { actions_->run(QStringLiteral("myGoldBtn"), kNotification); }

void AxQELVGoldWealManagementPage::validIsClickItem() { actions_->resume(); }

} // namespace ax
