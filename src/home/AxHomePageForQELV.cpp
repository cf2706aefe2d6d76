#include "home/AxHomePageForQELV.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxLorvaneConfig.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomePageForNARV.h"
#include "info/edition/AxQELVInformationLists.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/FileUtil.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "widgets/tabbar/AxPageControl.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxHomePageForQELV, "createPage:", &AxHomePageForQELV::createPage);
extern const bool kAxHomePageForQELVRegistered = true;

namespace {
const QString kClubFile = QStringLiteral("lorv_ane.xml");
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
bool isJrou() { return configText("custumer_type_flag") == QLatin1String("jrou"); }
bool isRosk() { return configText("custumer_type_flag") == QLatin1String("rosk"); }

axp::Button* barButton(const axp::Rect& r, const char* picture, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setObjectName(QString::fromLatin1(picture));
    b->setImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(picture)), axp::ControlStateNormal);
    return b;
}

// "name-number" pairs, trimmed; entries without both parts are skipped.
QList<std::pair<QString, QString>> pairs(const QString& text)
{
    QList<std::pair<QString, QString>> out;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString e = raw.trimmed();
        const QStringList parts = e.split(QLatin1Char('-'));
        if (e.isEmpty() || parts.size() < 2)
            continue;
        out.append({parts[0].trimmed(), parts[1].trimmed()});
    }
    return out;
}

// The service number of the "name-number" entry called `name`, else the last entry's.
QString numberNamed(const QString& text, const QString& name)
{
    QString last;
    for (const auto& [n, number] : pairs(text)) {
        if (n == name)
            return number;
        last = number;
    }
    return last;
}
} // namespace

QObject* AxHomePageForQELV::createPage(const QVariant&)
{
    const axp::Screen& s = axp::Screen::main();
    auto* page = new AxHomePageForQELV(axp::Rect(0, 0, s.width(), s.pageSize().height()));
    page->setTitle(configText("CFBundleDisplayName"));
    if (auto menu = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(16))
        page->setMenuSource(*menu);
    AxConfigrationHelpers::showHomePageAffiche();
    return page;
}

AxHomePageForQELV::AxHomePageForQELV(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(3);
    setMenuStatus(0);
    setPageCacheType(0);
    const qreal P = frame.width(), Q = frame.height();
    if (isJrou()) {
        const QVariant sign = AxConfigration::readConfigWithKey(QStringLiteral("qelv_gold_sign_config"));
        const bool fresh = AxConfigration::readConfigWithKey(QStringLiteral("file_lorv_ane")).toString().toInt() != 0;
        if (!sign.isValid() || sign.isNull() || sign.toString() == QLatin1String("NO") || fresh) {
            getQELVInfo(kClubFile);
            AxConfigration::writeConfigWithKey(QStringLiteral("file_lorv_ane"), QStringLiteral("NO"));
        } else {
            AxLorvaneConfig::sharedManager();
        }
    }
    setBackgroundColor(colour("#f3f3f4"));
    scorllView_ = new axp::ScrollView(axp::Rect(0, 0, P, Q - 49), this);
    scorllView_->setContentSize(axp::Size(P, Q - 49));

    auto* left = new axp::View(axp::Rect(0, 0, 44, 44));
    barButton(axp::Rect(7, 6, 35, 31), "top_icon_setting", left)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSetting(); }, this);
    auto* right = new axp::View(axp::Rect(0, 0, 82, 44));
    barButton(axp::Rect(40, 6, 35, 31), "top_icon_search", right)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    AxViewController::sharedManager().addNavRepraceLeftView(left, this);
    AxViewController::sharedManager().addNavRepraceRightView(right, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(left));
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));

    if (configText("advertisement_web").isEmpty()) {
        adsView_ = new AxAdvertisementWidgets(axp::Rect(0, 0, P, 160), scorllView_);
        QList<axp::Image> scenes;
        for (const char* name : {"scene1", "scene2", "scene3"})
            scenes.append(AxConfigrationHelpers::getImgFile(QString::fromLatin1(name)));
        adsView_->scheduledTimerWithTimeInterval(5);
        adsView_->setShowIamges(scenes);
        adsView_->setIsShowPageControl(true);
    }
    pageContentView_ = new axp::ScrollView(axp::Rect(0, 160, P, Q - 253), scorllView_);
    pageContentView_->setPagingEnabled(true);
    pageContentView_->setShowsHorizontalScrollIndicator(false);
    pageContentView_->setDelegate(this);
    pageControl_ = new AxPageControl(axp::Rect(0, Q - 105, P, 12), scorllView_);
    pageControl_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("home_point")));
    pageControl_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("home_point_h")));
    pageControl_->setBackgroundColor(Qt::transparent);
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setCurrentPage(0);

    pageView1_ = buildMainMenu();
    pageView1_->setBackgroundColor(Qt::transparent);
    pageContentView_->addSubview(pageView1_);
    qreal contentWidth = P;
    const bool second = configText("source_of_information") == QLatin1String("true");
    pageControl_->setNumberOfPages(second ? 2 : 1);
    pageControl_->setHidden(!second);
    if (second) {
        contentWidth = 2 * P;
        if (isJrou()) {
            pageView2_ = new AxInformationNewTableView(axp::Rect(P, 0, P, Q - 253), pageContentView_);
            QStringList mains, subs;
            for (const auto& [m, s] : pairs(configText("qelvhome_info_no"))) {
                mains.append(m);
                subs.append(s);
            }
            pageView2_->setTableMainIndexArray(mains);
            pageView2_->setTableSubIndexArray(subs);
            pageView2_->setIsShowBottomView(true);
            pageView2_->setBottomViewHeight(35);
            auto* mask = new axp::ImageView(axp::Rect(P, Q - 303, P, 50), pageContentView_);
            mask->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("information_mask")));
        } else if (isRosk()) {
            pageViewNARV_ = new AxInformationTableView(axp::Rect(P, 0, P, Q - 253), pageContentView_);
            pageViewNARV_->setBackgroundColor(Qt::transparent);
            pageViewNARV_->setMenuItem(
                AxInformationMenuItem::withServiceNO(numberNamed(configText("home_info_no"), QStringLiteral("宝盒日报")),
                                                     QStringLiteral("宝盒日报")),
                0);
            pageViewNARV_->setCount(20, false);
        }
        scorllView_->bringSubviewToFront(pageControl_);
    }
    pageContentView_->setContentSize(axp::Size(contentWidth, Q - 253));
}

AxHomePageForQELV::~AxHomePageForQELV() { AxNetworkController::removeNetworkListener(this); }

AxAdvertisementWidgets* AxHomePageForQELV::adsView() const { return adsView_; }

bool AxHomePageForQELV::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxHomePageForQELV>(sel) || AxViewPage::respondsTo(sel);
}

axp::View* AxHomePageForQELV::buildMainMenu()
{
    const qreal P = width();
    const bool tall = std::abs(axp::Screen::main().bounds().height() - 568) < 0.5;
    auto* grid = new axp::View(axp::Rect(0, 0, P, tall ? 295 : 207));
    const qreal itemH = tall ? 110 : 83;
    const bool messageCentre = configText("support_message_center") == QLatin1String("true");
    int i = 0;
    const auto items = AxRequirementsConfig::sharedManager().getDesktopItems().value_or(QList<AxRequirementsConfig::Item>());
    for (const auto& item : items) {
        if (!item || !item->bEnable)
            continue;
        if ((item->itemId == QLatin1String("1-22") && !messageCentre) || item->itemId == QLatin1String("1-60") ||
            item->itemId == QLatin1String("1-62"))
            continue;
        AxMainMenuItem m;
        m.itemId = item->itemId;
        m.title = item->itemName;
        m.imageName = desktopItemImage(*item);
        m.himageName = item->itemHimg;
        auto* cell = new AxMenuItemView(
            axp::Rect((P / 4) * (i % 4), (tall ? 20 : 0) + (itemH + 10) * (i / 4), P / 4, itemH), grid);
        cell->setDelegate(this, this);
        cell->setMenuItemContent(m);
        cell->setMenuItemFrame(axp::Rect(0, 0, P / 4, itemH));
        ++i;
    }
    return grid;
}

QList<AxMenuItemView*> AxHomePageForQELV::menuCells() const { return pageView1_->subviewsOfType<AxMenuItemView>(); }

void AxHomePageForQELV::touchInName(const QString& itemId, const QString& title)
{
    AxHomePageForNARV::dispatchMenu(itemId, title, this);
}

void AxHomePageForQELV::navSearch() { AxViewController::sharedManager().displaySearchView(); }

void AxHomePageForQELV::navSetting()
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("settingpage"), QVariant(),
                                                                  QStringLiteral("level1page")))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxHomePageForQELV::changePage()
{
    pageContentView_->setContentOffset(axp::Point(pageControl_->currentPage() * pageContentView_->width(), 0), false);
}

void AxHomePageForQELV::dealWithScollEndAciton()
{
    const qreal w = pageContentView_->width();
    const int page = w > 0 ? int((pageContentView_->contentOffset().x() + 1) / w) : 0;
    pageControl_->setCurrentPage(page);
    if (page == 1 && pageView2_)
        pageView2_->viewDidDisplay();
    if (page == 1 && pageViewNARV_)
        pageViewNARV_->viewDidDisplay();
}

void AxHomePageForQELV::scrollViewDidEndDecelerating(axp::ScrollView* v)
{
    if (v == pageContentView_)
        dealWithScollEndAciton();
}

void AxHomePageForQELV::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* v, bool decelerate)
{
    if (v == pageContentView_ && !decelerate)
        dealWithScollEndAciton();
}

void AxHomePageForQELV::getQELVInfo(const QString& fileName)
{
    auto packet = std::make_shared<AxQurnFileDownPacket>();
    packet->setFileName(fileName);
    AxNetEvent event(packet);
    event.setSenderId(kFileSenderId);
    AxNetworkController::sendRequest(event, this);
}

bool AxHomePageForQELV::onNetResponse(AxNetEvent& event)
{
    // A failure of the transport leaves the saved file and the setting as they were.
    if (event.getSenderId() == kFileSenderId && event.getErrorNO() == 0)
        updateQELVInfo(event);
    return true;
}

void AxHomePageForQELV::updateQELVInfo(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    auto answer = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    if (!answer || answer->getErrorNO() != 0) {
        AxConfigration::writeConfigWithKey(QStringLiteral("qelv_gold_sign_config"), QStringLiteral("NO"));
        return;
    }
    const QByteArray text = answer->getFileContent().value_or(QByteArray());
    const QString path = AxURLUtil::dataFilePathWithFileName(kClubFile, AxURLUtil::DocumentDirectory);
    // Nothing is written into the package: the saved copy lives in Documents only.
    const bool saved = !text.isEmpty() && axp::writeFileAtomically(path, text);
    AxConfigration::writeConfigWithKey(QStringLiteral("qelv_gold_sign_config"),
                                       saved ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (saved)
        AxLorvaneConfig::sharedManager();
}

} // namespace ax
