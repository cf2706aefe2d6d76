#include "services/AxBranchDetailView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "services/AxBranchPage.h"

#include <QPainter>
#include <QPainterPath>

namespace ax {

AX_REGISTER_FACTORY(BranchMapPage, "createBranchMapPage:", &BranchMapPage::createBranchMapPage);
extern const bool kBranchMapPageRegistered = true;

// --- card ------------------------------------------------------------------------------------

BranchDetailView* BranchDetailView::showBranchDetail(const BranchData& branch, int mode, axp::View* host)
{
    const axp::Rect screen = axp::Screen::main().bounds();
    const axp::Rect frame = mode == PopUp ? axp::Rect(0, 0, screen.width(), screen.height())
                                          : axp::Rect(0, 0, screen.width(), screen.height() - 44 - 30);
    auto* card = new BranchDetailView(frame);
    card->setBranchData(branch);
    card->setShowMode(mode);
    axp::View* into = host ? host : axp::Window::keyWindow();
    if (into) {
        into->addSubview(card);
        into->bringSubviewToFront(card);
    }
    card->setAlpha(0);
    axp::ViewAnimation::animate(0.5, [card] { card->setAlpha(1); });
    return card;
}

BranchDetailView::BranchDetailView(const axp::Rect& frame) : axp::View(frame) {}

void BranchDetailView::setLookupView(AxBranchLookupView* v)
{
    lookup_ = v;
    if (v)
        connect(v, &QObject::destroyed, this, [this] {
            setHidden(true);
            removeFromSuperview();
            deleteLater();
        });
}

axp::Rect BranchDetailView::cardRect() const
{
    const qreal x = std::max<qreal>(10, (width() - 300) / 2);
    return mode_ == PopUp ? axp::Rect(x, 154, 300, 300) : axp::Rect(x, 0, 300, 386);
}

void BranchDetailView::setShowMode(int mode)
{
    mode_ = mode;
    for (axp::View* v : subviews())
        delete v;
    setBackgroundColor(mode == PopUp ? QColor(0, 0, 0, 128) : Qt::white);
    const axp::Rect c = cardRect();
    const qreal R = c.right(), T = c.top(), B = c.bottom();
    auto button = [this](const axp::Rect& r, const char* image, int tag) {
        auto* b = new axp::Button(axp::ButtonType::Custom, r, this);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(image)));
        b->setObjectName(QString::fromLatin1(image));
        b->setTag(tag);
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* s) { OnButtonClicked(s); }, this);
    };
    button(axp::Rect(R - 42, T + 54, 32, 32), "tel.png", kCallTag);
    button(axp::Rect(R - 42, T + 112, 32, 32), "map.png", kMapTag);
    if (mode == PopUp) {
        auto* s = new axp::Switch(axp::Rect(R - 104, B - 45, 94, 27), this);
        s->setTag(kSwitchTag);
        s->setObjectName(QStringLiteral("myBranchSwitch"));
        const std::optional<qint64> mine = AxMyBranch::departNo();
        s->setOn(mine && *mine == branch_.lDepartNo);
        s->addTarget(axp::ControlEventValueChanged, [this](axp::Control* c) { OnButtonClicked(c); }, this);
    }
    setNeedsDisplay();
}

axp::Control* BranchDetailView::control(int tag) const
{
    for (axp::View* v : subviews())
        if (v->tag() == tag)
            return dynamic_cast<axp::Control*>(v);
    return nullptr;
}

QString BranchDetailView::secWebSupport()
{
    const QStringList parts = AxConfigration::readConfigWithKey(QStringLiteral("advertisement")).toString().split(QLatin1Char(','));
    return parts.size() >= 2 ? parts[1] : QString();
}

void BranchDetailView::drawRect(QPainter& p, const axp::Rect&)
{
    const axp::Rect c = cardRect();
    const qreal T = c.top();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(c, 5, 5);
    p.fillPath(path, Qt::white);
    p.setPen(Qt::black);
    const qreal x = c.left() + 10;
    AxSysConfig::drawString(p, branch_.branchName, axp::Point(x, T + 20), axp::Font::boldSystemFont(18));
    p.setPen(QPen(QColor(0xD8, 0xD8, 0xD8), 1));
    for (qreal y : {T + 48, T + 92, T + 160, T + 206})
        p.drawLine(QPointF(c.left(), y), QPointF(c.right(), y));
    p.setPen(Qt::black);
    AxSysConfig::drawString(p, QStringLiteral("电话: ") + branch_.branchTel.trimmed(), axp::Point(x, T + 62), axp::Font::systemFont(16));
    AxSysConfig::drawString(p, branch_.branchAddr, axp::Rect(x, T + 100, 248, 56), axp::Font::systemFont(16),
                            axp::LineBreakMode::WordWrap, axp::TextAlignment::Left);
    AxSysConfig::drawString(p, secWebSupport(), axp::Point(x, T + 174), axp::Font::systemFont(16));
    if (mode_ == PopUp) {
        const QString mine = QStringLiteral("设为我的营业部");
        const qreal w = AxSysConfig::sizeForString(mine, axp::Font::systemFont(16)).width();
        AxSysConfig::drawString(p, mine, axp::Point(c.right() - 94 - 20 - w, c.bottom() - 40), axp::Font::systemFont(16));
    }
}

void BranchDetailView::touchesEnded(const axp::TouchSet& touches)
{
    if (mode_ != PopUp || touches.isEmpty())
        return;
    if (!cardRect().contains(touches.first().locationInView(this)))
        hideDetailView();
}

void BranchDetailView::OnButtonClicked(axp::Control* control)
{
    switch (control->tag()) {
    case kCallTag: {
        // Only the telephone, as a tel link without the blanks around it.
        const QString tel = branch_.branchTel.trimmed();
        if (!tel.isEmpty())
            axp::Application::sharedApplication().openURL(QStringLiteral("tel://") + tel);
        return;
    }
    case kMapTag: {
        QVariantMap params{{QStringLiteral("LookupView"), QVariant::fromValue<QObject*>(lookup_.data())}};
        params.insert(QStringLiteral("BranchData"), branch_.toDictionary());
        const QString name = QStringLiteral("branchMapPage");
        if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
            AxViewController::sharedManager().addPageToTop(page);
        if (lookup_)
            lookup_->setCurrentDetail(nullptr);
        deleteLater();
        setHidden(true);
        removeFromSuperview();
        return;
    }
    case kSwitchTag:
        if (static_cast<axp::Switch*>(control)->isOn())
            AxMyBranch::store(branch_);
        else
            AxMyBranch::forget();
        return;
    default: return;
    }
}

void BranchDetailView::hideDetailView()
{
    if (lookup_ && lookup_->currentDetail() == this)
        lookup_->setCurrentDetail(nullptr);
    setUserInteractionEnabled(false);
    QPointer<BranchDetailView> self(this);
    axp::ViewAnimation::animate(0.5, [this] { setAlpha(0); }, [self](bool) {
        if (self) {
            self->removeFromSuperview();
            self->deleteLater();
        }
    });
}

// --- map page ----------------------------------------------------------------------------------

QObject* BranchMapPage::createBranchMapPage(const QVariant& param)
{
    auto* page = new BranchMapPage();
    page->setTitle(QStringLiteral("地图信息"));
    page->setMenuStatus(2);
    page->setNavigationStatus(0);
    const QVariantMap m = param.toMap();
    page->lookup_ = m.value(QStringLiteral("LookupView")).value<QObject*>();
    if (m.contains(QStringLiteral("BranchData")))
        page->addAnnotation(BranchData::fromDictionary(m.value(QStringLiteral("BranchData")).toMap()));
    return page;
}

BranchMapPage::BranchMapPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    map_ = new axp::MapView(axp::Rect(0, 0, width(), height()), this);
    map_->setMapType(axp::MapType::Standard);
    map_->setMultipleTouchEnabled(true);
    map_->setScrollEnabled(true);
    map_->setZoomEnabled(true);
    map_->setDelegate(this);
}

BranchMapPage::~BranchMapPage() { map_->setDelegate(nullptr); }

void BranchMapPage::addAnnotation(const BranchData& branch)
{
    if (!map_)
        return;
    auto a = std::make_unique<AxAnnotation>();
    a->title_ = branch.branchName;
    a->subtitle_ = branch.branchAddr;
    a->coordinate_ = {branch.latitude(), branch.longtitude()};
    const axp::CoordinateRegion region = a->region();
    map_->addAnnotation(std::move(a));
    map_->setRegion(region);
}

axp::PinAnnotationView* BranchMapPage::mapViewViewForAnnotation(axp::MapView* map, axp::Annotation* annotation)
{
    if (annotation->isUserLocation())
        return nullptr;
    const QString id = QStringLiteral("MapBranchAnnotation");
    axp::PinAnnotationView* pin = map->dequeueReusableAnnotationViewWithIdentifier(id);
    if (!pin)
        pin = new axp::PinAnnotationView(annotation, id);
    pin->setAnnotation(annotation);
    pin->setPinColor(axp::PinColor::Red);
    pin->setAnimatesDrop(true);
    pin->setEnabled(true);
    pin->setCanShowCallout(true);
    return pin;
}

} // namespace ax
