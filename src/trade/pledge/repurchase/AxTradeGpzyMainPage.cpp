#include "trade/pledge/repurchase/AxTradeGpzyMainPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyMainPage, "createPage:", &AxTradeGpzyMainPage::createPage);

namespace {
struct GpzySegment {
    const char* title;
    const char* component;
};
const GpzySegment kGpzySegments[AxTradeGpzyMainPage::kSegments] = {
    {"融资", "gpzyfinancingpage"}, {"归还", "gpzyreturnpage"},   {"展期", "gpzyextensionpage"},
    {"补仓", "gpzycoverpage"},     {"我的质押", "gpzypledgepage"},
};
constexpr qreal kGpzyTitleHeight = 37;
} // namespace

QObject* AxTradeGpzyMainPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxTradeGpzyMainPage(axp::Rect(0, 0, s.width(), s.height() - 44));
    const QString id = params.toMap().value(QStringLiteral("functionId")).toString();
    const std::optional<QString> name = id.isEmpty() ? std::nullopt : AxFunctionConfig::getMainFunctionNameWithFunctionID(id);
    page->setTitle(name && !name->isEmpty() ? *name : QStringLiteral("股票质押"));
    return page;
}

AxTradeGpzyMainPage::AxTradeGpzyMainPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setBackgroundColor(gpzy::color("#F1F1F1"));
    setNavigationStatus(0);
    setMenuStatus(2);
}

AxViewPage* AxTradeGpzyMainPage::subPage(int index) const
{
    return index >= 0 && index < kSegments ? subPages_[size_t(index)].data() : nullptr;
}

AxViewPage* AxTradeGpzyMainPage::loadSubPage(int index)
{
    if (index < 0 || index >= kSegments)
        return nullptr;
    if (AxViewPage* p = subPages_[size_t(index)])
        return p;
    axp::Rect frame = contentScrollView_ ? contentScrollView_->frame() : axp::Rect(0, kGpzyTitleHeight, width(), height() - kGpzyTitleHeight);
    frame.moveTop(0);
    const QString name = QString::fromLatin1(kGpzySegments[index].component);
    QObject* made = AxComponentFactory::createComponent(
        name, QVariantMap{{QStringLiteral("frame"), axp::stringFromRect(frame)}}, name, this);
    subPages_[size_t(index)] = qobject_cast<AxViewPage*>(made);
    if (AxViewPage* page = subPages_[size_t(index)])
        for (axp::ScrollView* list : page->findChildren<axp::ScrollView*>())
            if (list->panGestureRecognizer())
                list->panGestureRecognizer()->setDelegate(&panYield_);
    return subPages_[size_t(index)];
}

bool AxTradeGpzyMainPage::SidewaysPanYield::gestureRecognizerShouldBegin(axp::GestureRecognizer* r)
{
    auto* pan = dynamic_cast<axp::PanGestureRecognizer*>(r);
    auto* list = pan ? dynamic_cast<axp::ScrollView*>(pan->view()) : nullptr;
    if (!list || list->contentSize().width() > list->width())
        return true;
    const axp::Point t = pan->translationInView(list);
    return std::abs(t.x()) <= std::abs(t.y());
}

void AxTradeGpzyMainPage::reloadContentViewWithId(int index)
{
    if (!contentScrollView_)
        return;
    AxViewPage* page = loadSubPage(index);
    const qreal w = contentScrollView_->width();
    if (page) {
        axp::Rect f = page->frame();
        f.moveLeft(index * f.width());
        page->setFrame(f);
        page->setTag(kSubPageTag);
    }
    const QList<axp::View*> shown = contentScrollView_->subviews();
    for (axp::View* v : shown)
        if (v->tag() == kSubPageTag) {
            if (auto* node = dynamic_cast<AxComponentNode*>(v))
                node->componentDidDisappear();
            v->removeFromSuperview(); // still this page's child component
        }
    contentScrollView_->setContentSize(axp::Size(kSegments * w, contentScrollView_->height()));
    contentScrollView_->setContentOffset(axp::Point(std::max(0, std::min(index, kSegments - 1)) * w, 0), false);
    if (page) {
        contentScrollView_->addSubview(page);
        page->show();
        page->componentDidDisplay();
    }
}

void AxTradeGpzyMainPage::segmentTitleWidgetDidSelectIndex(axp::View*, std::int64_t index)
{
    reloadContentViewWithId(int(index));
}

void AxTradeGpzyMainPage::scrollViewDidEndDecelerating(axp::ScrollView* view)
{
    if (view != contentScrollView_ || view->width() <= 0)
        return;
    const int index = int(std::trunc(std::trunc(view->contentOffset().x()) / view->width()));
    if (index < 0 || index >= kSegments)
        return;
    segmentTitleWdgt_->setSelectedIndex(index);
    reloadContentViewWithId(index);
}

void AxTradeGpzyMainPage::sendRequest()
{
    if (!contentScrollView_)
        return;
    for (axp::View* v : contentScrollView_->subviews())
        if (v->tag() == kSubPageTag)
            if (auto* page = dynamic_cast<AxPage*>(v); page && page->respondsTo(AxSel::SendRequest))
                page->sendRequest();
}

void AxTradeGpzyMainPage::componentDidDisplay()
{
    const qreal w = axp::Screen::main().width();
    if (!segmentTitleWdgt_) {
        segmentTitleWdgt_ = new AxSegmentTitleWidget(axp::Rect(0, 0, w, kGpzyTitleHeight), this);
        segmentTitleWdgt_->setSeparateSpace((w - 320) / 5 + 25);
        QStringList titles;
        for (const GpzySegment& s : kGpzySegments)
            titles << QString::fromUtf8(s.title);
        segmentTitleWdgt_->loadViewWithTitleArray(titles, 0);
        contentScrollView_ = new axp::ScrollView(axp::Rect(0, kGpzyTitleHeight, width(), height() - kGpzyTitleHeight), this);
        contentScrollView_->setBackgroundColor(Qt::transparent);
        contentScrollView_->setPagingEnabled(true);
        contentScrollView_->setShowsHorizontalScrollIndicator(false);
    }
    segmentTitleWdgt_->setWidgetDelegate(this);
    contentScrollView_->setDelegate(this);
    segmentTitleWdgt_->show();
    contentScrollView_->show();
    reloadContentViewWithId(int(segmentTitleWdgt_->selectedIndex()));
}

void AxTradeGpzyMainPage::componentWillDisappear()
{
    if (!contentScrollView_)
        return;
    for (axp::View* v : contentScrollView_->subviews())
        if (v->tag() == kSubPageTag)
            if (auto* node = dynamic_cast<AxComponentNode*>(v))
                node->componentWillDisappear();
}

void AxTradeGpzyMainPage::componentDidDisappear() { reloadContentViewWithId(kSegments); }

} // namespace ax
