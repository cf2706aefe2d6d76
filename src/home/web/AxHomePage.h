#pragma once
// The generic home ("homepage"): a strip of main-menu buttons, the index tiles of
// "home_indexs", the carousel (or a web advertisement), a tab row of the tabs of
// "home_info_no" (self stocks, information columns, the web services list, push messages)
// and the news marquee at the bottom. The futures edition (application type 2) shows four
// stock-index futures tiles and the tabs "我的自选" and "期货市场" instead. For the edition
// "dunmere" the component gives the hybrid web home.
//
// Leaving the page writes the tiles back to "home_indexs" ("type-code," per tile).
#include "MainFrame/framework/AxViewPage.h"
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeMenuItems.h"
#include "home/AxHomeSettings.h"
#include "info/centre/AxMarqueeView.h"
#include "home/AxPageSwitchWidgets.h"
#include "info/messages/AxAPNsView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QHash>
#include <QPointer>

namespace ax {

class AxSelfStockTableView;
class AxInformationTableView;
class HyBirdBaseView;

// One tab: its title, its kind ("8" self stocks, "9" futures buttons, "10" web services,
// "11" push messages, any other number the information column of that service number)
// and the view it shows (not owned).
struct AxTabsItem {
    QString name;
    QString type;
    QPointer<axp::View> view;
};

// The fixed list of four web services an edition shows as a tab.
class AxTamselTabView : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxTamselTabView(const axp::Rect& frame, axp::View* superview = nullptr);
    axp::TableView* table() const { return table_; }
    // The rows: title, subtitle, image, action, needs login.
    struct Row {
        QString title, subtitle, image, action;
        bool needLogin;
    };
    static const QList<Row>& rows();

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return 4; }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 56; }
    void layoutSubviews() override;

private:
    axp::TableView* table_;
};

class AxHomePage : public AxViewPage,
                   public AxMenuItemViewDelegate,
                   public AxSimpleSegmentDelegate,
                   public AxMarqueeViewDelegate,
                   public AxAPNsViewHomePage {
    Q_OBJECT
public:
    static constexpr int kMarqueeSenderId = 100;
    static constexpr int kNameSenderId = 200;

    // "dunmere": the hybrid web home; any other edition: a new generic home.
    static QObject* createPage(const QVariant& param);
    explicit AxHomePage(const axp::Rect& frame);
    ~AxHomePage() override;

    void setFrame(const axp::Rect& frame) override;
    bool respondsTo(AxSel sel) const override;
    // Its index tiles and self-stock rows grey themselves while the quote link is gone.
    bool greysOwnFiguresWithoutLink() const override { return true; }
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    void touchInName(const QString& itemId, const QString& title) override;
    void touchIn(const QString& requirementId);
    void buildMainMenu();
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    void refreshExponent();
    void saveSubViews();
    void sendMarqueeInfoRequest();
    void OnButtonSearchClick();
    void OnButtonSettingClick();
    void switchToSettingPage();
    void marqueeDidSelectWithItem(AxMarqueeView* marquee, const QVariant& item) override;
    void onMarqueeViewButtonClicked(AxMarqueeView* marquee) override;
    void onNewNotifyMessageNotRead(bool notRead) override;

    AxPageSwitchWidgets* exponentScorll() const { return exponentScorll_; }
    AxPageSwitchWidgets* mainMenuScroll() const { return mainMenuScroll_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    AxMarqueeView* marqueeView() const { return marqueeView_; }
    AxSelfStockTableView* selfStockView() const { return selfStockView_; }
    AxInformationTableView* infoView() const { return infoView_; }
    AxTamselTabView* tamselView() const { return tamselView_; }
    AxAPNsView* APNsView() const { return APNsView_; }
    axp::View* futuresView() const { return futuresView_; }
    const QStringList& tabsItemArray() const { return tabsItemArray_; }
    const QList<AxHomeIndexEntry>& exponentCodeinfoArray() const { return exponentCodeinfoArray_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    // The marquee's column and count as "marquee" gives them (default 4030, 5).
    static std::pair<QString, QString> marqueeRequest();

private:
    bool darkStyle() const;
    void layoutForSelfStock();
    void layoutForTamSel();
    void layoutForAPNs();
    void addStockSubViews();
    void addStockTabsSubViews();
    void addFutureSubViews();
    void requestForStockName();
    void respondseStockName(AxNetEvent& event);
    void hideTabViews();
    axp::Rect tabFrame() const;

    AxMarqueeView* marqueeView_ = nullptr;
    AxPageSwitchWidgets* exponentScorll_ = nullptr;
    AxPageSwitchWidgets* mainMenuScroll_ = nullptr;
    QPointer<AxAdvertisementWidgets> adsView_;
    HyBirdBaseView* webAdsView_ = nullptr;
    axp::View* futuresView_ = nullptr;
    AxSimpleSegmentView* segment_ = nullptr;
    axp::ImageView* lineView_ = nullptr;
    AxSelfStockTableView* selfStockView_ = nullptr;
    AxInformationTableView* infoView_ = nullptr;
    AxTamselTabView* tamselView_ = nullptr;
    AxAPNsView* APNsView_ = nullptr;
    QStringList tabsItemArray_;
    QHash<QString, AxTabsItem> tabsItemDic_;
    std::int64_t currentIndex_ = 0;
    QList<AxHomeIndexEntry> exponentCodeinfoArray_;
    bool needAPNs_ = false;
    int appType_ = 1;
    qreal tabHeight_ = 134;
};

} // namespace ax
