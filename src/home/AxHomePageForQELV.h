#pragma once
// The home page of the club editions (component "homepageforqelv"): an advertisement
// carousel over a horizontally paged area, page 1 the main-menu grid of the desktop
// items (their taps go through the home menu dispatch), page 2 (setting
// "source_of_information" "true") the two-level information list of "qelvhome_info_no".
// On the edition "jrou" it keeps the club file current: "lorv_ane.xml" is fetched
// through the access server's file download (104/303, sender 552) while
// "qelv_gold_sign_config" is not "YES" or "file_lorv_ane" asks for a fresh copy, and
// written to the Documents folder whole or not at all.
#include "MainFrame/framework/AxViewPage.h"
#include "home/AxHomeMenuItems.h"
#include "info/centre/AxInformationTableView.h"
#include "info/edition/AxQELVInformationLists.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>

namespace ax {

class AxAdvertisementWidgets;
class AxInformationNewTableView;
class AxPageControl;

class AxHomePageForQELV : public AxViewPage, public AxMenuItemViewDelegate, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kFileSenderId = 552;
    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForQELV(const axp::Rect& frame);
    ~AxHomePageForQELV() override;
    bool respondsTo(AxSel sel) const override;
    bool onNetResponse(AxNetEvent& event) override;

    void touchInName(const QString& itemId, const QString& title) override;
    void navSetting();
    void navSearch();
    void changePage();
    void dealWithScollEndAciton();
    void scrollViewDidEndDecelerating(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

    QList<AxMenuItemView*> menuCells() const;
    axp::ScrollView* pageContentView() const { return pageContentView_; }
    AxInformationNewTableView* pageView2() const { return pageView2_; }
    // Page 2 of the edition "rosk": one information column (the "宝盒日报" entry's).
    AxInformationTableView* pageViewNARV() const { return pageViewNARV_; }
    AxAdvertisementWidgets* adsView() const;

private:
    void getQELVInfo(const QString& fileName);
    void updateQELVInfo(AxNetEvent& event);
    axp::View* buildMainMenu();
    axp::ScrollView* scorllView_;
    QPointer<AxAdvertisementWidgets> adsView_;
    axp::ScrollView* pageContentView_;
    AxPageControl* pageControl_;
    axp::View* pageView1_;
    QPointer<AxInformationNewTableView> pageView2_;
    QPointer<AxInformationTableView> pageViewNARV_;
};

} // namespace ax
