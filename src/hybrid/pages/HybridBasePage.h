#pragma once
// A page that shows a web page of the package's "www" folder in a hybrid container and
// lets its scripts call the application: the shared actions and `axpage` links
// (HybridPageActions), the page title and the bottom menu. The start page resolves as
// HybridStartPage tells; when the package holds no such file the page has no bridge and
// shows the web view's error text.
// The root's back button first goes back in the web history.
#include "MainFrame/framework/AxViewPage.h"
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "hybrid/pages/HybridPageActions.h"

#include <memory>

namespace ax {

class HybridBasePage : public AxViewPage, public HybridHost {
    Q_OBJECT
public:
    // `loadNow` false: the start page loads when loadStartPageIfPending() is called (the
    // page's first showing), so that a page made ahead starts no web engine meanwhile.
    explicit HybridBasePage(const QString& startPage, bool loadNow = true);
    ~HybridBasePage() override;

    QString targetName;

    HybridBridgeMainViewController* hybridController() const { return hybridController_.get(); }
    // The container controller once the start page exists; null for an empty page.
    Client2HybridDelegate* delegate() const { return delegate_; }
    bool isEmptyPage() const { return delegate_ == nullptr; }
    // True while the start page waits for the page's first showing.
    bool startPagePending() const { return startPending_; }
    void loadStartPageIfPending();

    int navigationStatus() const override { return 0; }
    int menuStatus() const override { return showMenu_; }
    std::optional<int> pageCacheType() const override { return 0; }
    void setFrame(const axp::Rect& frame) override;
    void adjustForContentSize(const axp::Size& size) override;
    std::optional<bool> defaultBackEvent() override;
    bool respondsTo(AxSel sel) const override;

    bool performHostOperation(const QString& operation, const QVariant& arg) override;
    std::optional<bool> hostShouldStartLoad(const QUrl& url) override;

    // The start page's file URL text as the container resolves it.
    QString pathForResource(const QString& startPage) const;
    HybridPageActions& actions() { return *actions_; }

    // Bridge actions of the page.
    virtual void setTitleAction(const QVariant& text);
    void showBottomMenu(const QVariant& text);

protected:
    HybridPageActions::Operations operations_;

private:
    std::unique_ptr<HybridBridgeMainViewController> hybridController_;
    std::unique_ptr<HybridPageActions> actions_;
    Client2HybridDelegate* delegate_ = nullptr;
    bool startPending_ = false;
    int showMenu_ = 0;
};

} // namespace ax
