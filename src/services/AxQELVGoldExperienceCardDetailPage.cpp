#include "services/AxQELVGoldExperienceCardDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxLorvaneConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxQELVGoldExperienceCardDetailPage, "createPage:", &AxQELVGoldExperienceCardDetailPage::createPage);
extern const bool kAxQELVGoldExperienceCardDetailPageRegistered = true;

namespace {
axp::Label* cardText(const QString& t, qreal x, qreal y, qreal w, axp::View* parent)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setText(t);
    l->setFont(axp::Font::systemFont(14));
    l->setTextColor(AxClubForm::colour("#5B5B5B"));
    l->setNumberOfLines(0);
    l->setLineBreakMode(axp::LineBreakMode::WordWrap);
    l->setBackgroundColor(Qt::transparent);
    l->setFrame(axp::Rect(x, y, w, std::ceil(AxConfigrationHelpers::getHeightSizeFormString(t, l->font(), int(w)).height())));
    return l;
}
} // namespace

QObject* AxQELVGoldExperienceCardDetailPage::createPage(const QVariant&)
{
    auto* page = new AxQELVGoldExperienceCardDetailPage();
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    return page;
}

AxQELVGoldExperienceCardDetailPage::AxQELVGoldExperienceCardDetailPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)),
      actions_(new AxClubActionRunner(this))
{
    setTitle(QStringLiteral("体验卡"));
    const qreal W = width(), P = axp::Screen::main().pageSize().height();
    setBackgroundColor(AxClubForm::colour("#FAFAFA"));
    const AxLorvaneConfig& file = AxLorvaneConfig::sharedManager();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, P - 44 - 50), this);
    scroll_->setBounces(false);
    axp::Label* intro = cardText(file.getCardInfo(QStringLiteral("introduction")).value_or(QString()), 120, 10, W - 130, scroll_);
    auto* logo = new axp::ImageView(axp::Rect(10, std::max<qreal>(0, intro->frame().height() / 2 - 50), 100, 100), scroll_);
    logo->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("lorvan_tiyanka.png")));
    // The box starts under the taller of text and logo, so a short introduction keeps
    // the logo clear of the features.
    const qreal top = std::max(intro->frame().bottom(), logo->frame().bottom());
    auto* line = new axp::View(axp::Rect(0, top + 4.5, W, 0.5), scroll_);
    line->setBackgroundColor(AxClubForm::colour("#D8D8D8"));
    auto* box = new axp::View(axp::Rect(0, top + 5, W, 0), scroll_);
    box->setBackgroundColor(AxClubForm::colour("#EBEBEB"));
    auto* head = AxClubForm::heading(axp::Rect(10, 5, W - 20, 20), QStringLiteral("体验卡功能"), 16, box);
    head->setTextColor(AxClubForm::colour("#A24A33"));
    axp::Label* feature = cardText(file.getCardInfo(QStringLiteral("feature")).value_or(QString()), 20, 25, W - 30, box);
    box->setHeight(feature->frame().bottom() + 5);
    scroll_->setContentSize(axp::Size(W, std::max(box->frame().bottom(), scroll_->height())));

    auto* bar = new axp::View(axp::Rect(0, P - 94, W, 50), this);
    bar->setBackgroundColor(Qt::white);
    const char* titles[] = {"申请体验卡", "激活体验卡", "体验卡登录"};
    const qreal xs[] = {10, 113.3, 216.6};
    for (int i = 0; i < 3; ++i) {
        axp::Button* b = AxClubForm::redOutlined(axp::Rect(xs[i], 10, 93.3, 30), QString::fromUtf8(titles[i]), bar);
        b->setTag(i + 1);
        b->addTarget(axp::ControlEventTouchDown, [this, i](axp::Control*) { cardBtnClick(i + 1); }, this);
    }
}

void AxQELVGoldExperienceCardDetailPage::cardBtnClick(int tag)
{
    switch (tag) {
    case 3: AxClubActionRunner::openPage(QStringLiteral("experienceloginpage")); return;
    case 2: AxClubActionRunner::openPage(QStringLiteral("experienceActivePage")); return;
    case 1: actions_->applyForTrialCard(); return;
    default: return;
    }
}

} // namespace ax
