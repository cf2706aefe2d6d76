#include "hybrid/pages/HybridViewCtl.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "hybrid/pages/HyBirdHomePage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(HybridViewCtl, "createHybridPage:", &HybridViewCtl::createHybridPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createWeiboPage:", &HybridViewCtl::createWeiboPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createWeatherPage:", &HybridViewCtl::createWeatherPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createTovuOptimization:", &HybridViewCtl::createTovuOptimization);
AX_REGISTER_FACTORY(HybridViewCtl, "createTovuLiangYanKanPan:", &HybridViewCtl::createTovuLiangYanKanPan);
AX_REGISTER_FACTORY(HybridViewCtl, "createIndexInfoPage:", &HybridViewCtl::createIndexInfoPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createDataPage:", &HybridViewCtl::createDataPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createResearchPage:", &HybridViewCtl::createResearchPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createAgencyPage:", &HybridViewCtl::createAgencyPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createCaoPanPage:", &HybridViewCtl::createCaoPanPage);
AX_REGISTER_FACTORY(HybridViewCtl, "createInfoPage:", &HybridViewCtl::createInfoPage);

namespace {

const char* const kBrightText = "大盘在2012-06-25交易日开始变盘，前期下跌趋势已经开始扭转，可以考虑买入。黑球代表大盘会发生系统性风险，"
                                "红球代表大盘后期趋势会上涨，绿球代表大盘后期趋势会下跌";

template <class Page>
Page* withMenu(Page* page, const QString& target)
{
    page->targetName = target;
    page->setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(945));
    return page;
}

QObject* builtIn(const char* startPage, const char* target)
{
    return withMenu(new HybridViewCtl(QString::fromLatin1(startPage)), QString::fromLatin1(target));
}

} // namespace

QObject* HybridViewCtl::createHybridPage(const QVariant&)
{
    return withMenu(new HyBirdHomePage(configText("web_url_info")), QStringLiteral("hybridInfo"));
}
QObject* HybridViewCtl::createWeiboPage(const QVariant&) { return builtIn("./hoyb/IOS/blog/index.html", "hybirdWeiboPage"); }
QObject* HybridViewCtl::createWeatherPage(const QVariant&)
{
    return builtIn("./hoyb/IOS/caopan/index.html?id=1002", "hybirdWeatherPage");
}
QObject* HybridViewCtl::createTovuOptimization(const QVariant&)
{
    return builtIn("./hoyb/IOS/research/index.html?id=2004", "hybirdtovuoptimizationPage");
}
QObject* HybridViewCtl::createTovuLiangYanKanPan(const QVariant&)
{
    return builtIn("./hoyb/IOS/research/index.html?id=2003", "hybirdtovuliangyankanpanPage");
}
QObject* HybridViewCtl::createIndexInfoPage(const QVariant&) { return builtIn("./hoyb/IOS/caopan/index.html", "hybirdIndexInfoPage"); }
QObject* HybridViewCtl::createDataPage(const QVariant&) { return builtIn("./hoyb/IOS/data/index.html", "hybirdDataPage"); }
QObject* HybridViewCtl::createResearchPage(const QVariant&) { return builtIn("./hoyb/IOS/research/index.html", "hybirdResearchPage"); }
QObject* HybridViewCtl::createAgencyPage(const QVariant&) { return builtIn("./hoyb/IOS/research/index.html", ""); }
QObject* HybridViewCtl::createCaoPanPage(const QVariant&) { return builtIn("./hoyb/IOS/caopan/index.html", "hybridCaoPan"); }
QObject* HybridViewCtl::createInfoPage(const QVariant& params)
{
    return withMenu(new HybridViewCtl(params.toMap().value(QStringLiteral("fileUrl")).toString()), QStringLiteral("infoPage"));
}

HybridViewCtl::HybridViewCtl(const QString& startPage) : HybridBasePage(startPage)
{
    operations_.insert(QStringLiteral("showBrightView:"), [this](const QVariant& v) { showBrightView(v); });
    operations_.insert(QStringLiteral("hideBrightView"), [this](const QVariant&) { hideBrightView(); });
}

HybridViewCtl::~HybridViewCtl()
{
    if (kLineView_)
        kLineView_->componentDidDisappear();
}

void HybridViewCtl::showBrightView(const QVariant&)
{
    if (!brightView_) {
        brightView_ = new axp::View(hybridController()->view()->frame(), this);
        brightView_->setBackgroundColor(Qt::white);
        auto* text = new axp::Label(axp::Rect(10, 10, 300, 100), brightView_);
        text->setText(QString::fromUtf8(kBrightText));
        text->setFont(axp::Font::systemFont(15));
        text->setTextAlignment(axp::TextAlignment::Left);
        text->setNumberOfLines(0);
        text->setLineBreakMode(axp::LineBreakMode::CharWrap);
        text->setBackgroundColor(Qt::transparent);
        text->setUserInteractionEnabled(false);
        segment_ = new AxSimpleSegmentView(axp::Rect(100, 120, 150, 26), brightView_);
        segment_->backImageView()->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("pankou_mingxi")));
        segment_->setSeparatorImage(AxConfigrationHelpers::getImgFile(QStringLiteral("tab_common_sep")));
        segment_->setLeftHighImage(AxConfigrationHelpers::getImgFile(QStringLiteral("pankou_hightlighted")));
        segment_->setRightHighImage(AxConfigrationHelpers::getImgFile(QStringLiteral("mingxi_hightlighted")));
        segment_->setNormalColor(Qt::white);
        segment_->setHighColor(Qt::white);
        segment_->setTitles({QStringLiteral("3个月"), QStringLiteral("最近半年")});
        segment_->setFocusIndexWithoutAction(0);
        segment_->setDelegate(this);
        kLineView_ = new AxSCFXBView(axp::Rect(10, 160, 300, 200), brightView_);
        kLineView_->setMonths(3);
        kLineView_->componentDidDisplay();
        brightView_->setHidden(true);
    }
    if (brightView_->isHidden()) {
        brightView_->setHidden(false);
        bringSubviewToFront(brightView_);
        brightIsShow_ = true;
    }
}

void HybridViewCtl::hideBrightView()
{
    if (brightView_)
        brightView_->setHidden(true);
}

void HybridViewCtl::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (!kLineView_)
        return;
    if (to == 0)
        kLineView_->setMonths(3);
    else if (to == 1)
        kLineView_->setMonths(6);
    kLineView_->sendRequest();
}

std::optional<bool> HybridViewCtl::defaultBackEvent()
{
    if (!delegate())
        return false;
    if (brightIsShow_) {
        brightIsShow_ = false;
        hybridController()->webView()->evaluateJavaScript(QStringLiteral("if (typeof goBack === 'function') goBack();"));
    }
    return delegate()->handlerEventWithName(QStringLiteral("back"), QVariant());
}

} // namespace ax
