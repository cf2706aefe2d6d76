#pragma once
// The main edition home ("homepagefornarv"), the first page of the default edition:
// a vertically scrolling page of the sections the setting "home_model" selects (the
// advertisement carousel, the index tiles, the menu grid) with the announcement
// strip fixed at its bottom, above the bottom menu. The bar carries the settings,
// message-centre and search buttons. A menu cell's tap goes through touchInName
// (the dispatch table in AxHomeMenuDispatch.cpp).
//
// Kept on the home stack once created. Each display refreshes the tiles and asks for
// the marquee titles; each disappearance stops the strip and ends the tile pushes.
// Advertisement pictures are fetched asynchronously and shown as they arrive.
#include "MainFrame/framework/AxViewPage.h"
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeMenuItems.h"
#include "home/AxHomeSettings.h"
#include "home/AxMarqueeView.h"
#include "home/AxPageSwitchWidgets.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxHomePageForNARV : public AxViewPage, public AxMenuItemViewDelegate, public AxMarqueeViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMarqueeSenderId = 100;
    static constexpr int kPictureSenderId = 303;
    static constexpr int kMarqueeHeight = 27;

    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForNARV(const axp::Rect& frame);
    ~AxHomePageForNARV() override;

    bool respondsTo(AxSel sel) const override;
    void componentWillDisplay() override {}
    void componentDidDisplay() override;
    void componentWillDisappear() override {}
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    // Menu dispatch: opens the page of a requirement id.
    void touchInName(const QString& itemId, const QString& title) override;
    // The desktop item name of an id (nothing when none matches).
    static std::optional<QString> findTitleName(const QString& itemId);

    void navSetting();
    void navSearch();
    void navMessageCenter();
    void OnButtonHomeIndexClick();
    void onNewNotifyMessageNotRead(bool flag);
    void sendMarqueeInfoRequest();
    void refreshExponent();
    void marqueeDidSelectWithItem(AxMarqueeView* marquee, const QVariant& item) override;
    void onMarqueeViewButtonClicked(AxMarqueeView* marquee) override;

    // Sections and parts, for the owner's tests and the settings pages.
    axp::ScrollView* pageScrollView() const { return pageScrollView_; }
    AxAdvertisementWidgets* adsView() const { return adsView_; }
    AxPageSwitchWidgets* exponentScorll() const { return exponentScorll_; }
    axp::ScrollView* mainMenuScrollView() const { return mainMenuScrollView_; }
    AxMarqueeView* marqueeView() const { return marqueeView_; }
    const QList<AxHomeIndexEntry>& exponentCodeinfoArray() const { return exponentCodeinfoArray_; }
    QList<AxMenuItemView*> menuCells() const;
    bool bNewMsg() const { return bNewMsg_; }
    const QStringList& imageArray() const { return imageArray_; }
    // Rebuilds the tiles from "home_indexs" (after the home index setting changed it).
    void reloadExponents();
    // Stores the tiles' codes and order when the home index setting changed them.
    void saveExponents();

private:
    void customizeNavigationControls();
    void initControlsWithFrame();
    qreal initMainMenuWithOriginY(qreal y);
    void exponentInfoInit();
    void layoutSomeControls();
    void startWebAdvertisements();
    void downloadNextPicture();
    void updatePicture(AxNetEvent& event);
    void addImageView();
    axp::Rect adsFrame() const;
    void openComponent(const QString& name, const QVariant& params = QVariant());

    axp::ScrollView* pageScrollView_ = nullptr;
    QPointer<AxAdvertisementWidgets> adsView_;
    AxPageSwitchWidgets* exponentScorll_ = nullptr;
    axp::ScrollView* mainMenuScrollView_ = nullptr;
    AxMarqueeView* marqueeView_ = nullptr;
    QPointer<axp::Button> messageButton_;
    QList<AxHomeIndexEntry> exponentCodeinfoArray_;
    QStringList imageArray_;
    QList<axp::Image> downloaded_;
    std::unique_ptr<AxAdImageDownload> webSource_;
    QMap<int, axp::Image> webPictures_;
    QMap<int, QString> webLinks_;
    int advertisementImageCount_ = 0;
    int senderId_ = kPictureSenderId;
    bool bNewMsg_ = false;
    qreal scrollHeight_ = 0;
    qreal menuBottom_ = 0;
    QMetaObject::Connection iconConnection_;
};

} // namespace ax
