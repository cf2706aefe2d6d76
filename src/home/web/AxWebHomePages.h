#pragma once
// The local web homes: pages of a web package shown in embedded hybrid views.
// - AxHomePageForZORTWeb ("homepageforzortweb", the edition "cimq"): up to three pages of
//   "web_url_home" side by side in a paged area with dots; the second and third load on
//   the first swipe that reaches them. Settings, message-centre (with a new-message badge)
//   and search buttons.
// - AxHomePageForLMKT ("homePageforlumkt", the edition "nisp" with business "lumKT"): the
//   first page of "web_url_home" in a vertical scroll area, the product logo as title.
// A page file is the one of the web package the client unpacked ("zortum", "lmkt" in the
// Documents folder), else the package's own (www/zortum, www/lmkt); only the file name of
// each entry counts, so an entry cannot reach another folder.
#include "MainFrame/framework/AxViewPage.h"
#include "hybrid/pages/HyBirdBaseView.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/tabbar/AxPageControl.h"

#include <QPointer>
#include <QStringList>

namespace ax {

// The page list of "web_url_home": the trimmed last path component of each ","-entry, or
// `fallback` when the setting is absent.
QStringList webHomePageNames(const QString& fallback);
// The start page of `name`: the copy in the Documents folder `documentsFolder` when it
// lies in a web package the client checked, else "./www/<packageFolder>/<name>".
QString webHomeStartPage(const QString& documentsFolder, const QString& packageFolder, const QString& name);

class AxHomePageForZORTWeb : public AxViewPage,
                             public axp::ScrollViewDelegate,
                             public axp::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForZORTWeb(const axp::Rect& frame);
    ~AxHomePageForZORTWeb() override;

    void setTitle(const QString& title) override;
    QString title() const override;

    void navSetting();
    void navSearch();
    void navMessage();
    void checkIfNewFlagNeeded(bool force);
    void onNewNotifyMessageNotRead(bool flag);
    void handleSwipe(axp::SwipeGestureRecognizer* swipe);
    void leftMove();
    void rightMove();
    void setDataForWebPage(int page);
    void dealWithScollEndAciton();
    int currentIndex() const;

    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* s) override;
    void scrollViewDidEndScrollingAnimation(axp::ScrollView* s) override;
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(axp::GestureRecognizer*,
                                                                            axp::GestureRecognizer*) override
    {
        return true;
    }

    axp::ScrollView* pageContentView() const { return pageContentView_; }
    AxPageControl* pageControl() const { return pageControl_; }
    QList<HyBirdBaseView*> webViews() const;
    const QStringList& urlHomeArray() const { return urlHomeArray_; }
    bool firstLoadIndex02() const { return firstLoadIndex02_; }
    bool firstLoadIndex03() const { return firstLoadIndex03_; }
    axp::Button* msgButton() const { return msgButton_; }
    bool bNewMsg() const { return bNewMsg_; }

private:
    void buildNavigation();
    axp::ScrollView* pageContentView_ = nullptr;
    AxPageControl* pageControl_ = nullptr;
    axp::Label* titleLable_ = nullptr;
    HyBirdBaseView* view1_ = nullptr;
    HyBirdBaseView* view2_ = nullptr;
    HyBirdBaseView* view3_ = nullptr;
    QStringList urlHomeArray_;
    QPointer<axp::Button> msgButton_;
    bool firstLoadIndex02_ = false, firstLoadIndex03_ = false;
    bool requestForFirstTime_ = true;
    bool bNewMsg_ = false;
    QMetaObject::Connection iconConnection_;
};

class AxHomePageForLMKT : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForLMKT(const axp::Rect& frame);
    ~AxHomePageForLMKT() override;

    void setTitle(const QString& title) override;
    QString title() const override;
    void navSetting();
    void navSearch();

    axp::ScrollView* pageContentView() const { return pageContentView_; }
    HyBirdBaseView* webView() const { return view1_; }
    const QStringList& urlHomeArray() const { return urlHomeArray_; }

private:
    axp::ScrollView* pageContentView_ = nullptr;
    axp::Label* titleLable_ = nullptr;
    HyBirdBaseView* view1_ = nullptr;
    QStringList urlHomeArray_; // the LMKT page has no badge: push messages change nothing
};

} // namespace ax
