#include "platform/ui/WebView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace axp {

const QString WebView::kLoadFailedText = QStringLiteral("网页加载失败，请检查网络后重试");

class WebView::Page final : public QWebEnginePage {
public:
    // A child of the engine's view: deleted with it, never before it.
    Page(WebView* owner) : QWebEnginePage(owner->engine_), owner_(owner) {}
    void detach() { owner_ = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        if (!owner_)
            return false;
        WebViewNavigationType t = WebViewNavigationType::Other;
        switch (type) {
        case NavigationTypeLinkClicked: t = WebViewNavigationType::LinkClicked; break;
        case NavigationTypeFormSubmitted: t = WebViewNavigationType::FormSubmitted; break;
        case NavigationTypeBackForward: t = WebViewNavigationType::BackForward; break;
        case NavigationTypeReload: t = WebViewNavigationType::Reload; break;
        default: break;
        }
        return owner_->decideNavigation(url, t);
    }

private:
    WebView* owner_;
};

WebView::WebView(const Rect& frame, View* superview) : View(frame, superview) { setBackgroundColor(Qt::white); }

WebView::~WebView()
{
    if (!engine_)
        return;
    // The engine's view and its page go while this view is still whole: Qt would delete
    // them only after this class is gone, and the page's signals and navigation requests
    // of that moment would reach a half-destroyed owner.
    auto* page = static_cast<Page*>(engine_->page());
    page->detach();
    page->disconnect(this);
    engine_->disconnect(this);
    delete engine_;
    engine_ = nullptr;
}

void WebView::ensureEngine()
{
    if (engine_)
        return;
    // Chromium refuses to run as root with its sandbox on.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    engine_ = new QWebEngineView(this);
    auto* page = new Page(this);
    // A failed load shows this view's own text, not the engine's (English) error page.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    engine_->setPage(page);
    engine_->setGeometry(0, 0, int(width()), int(height()));
    engine_->show();
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& i) { loadingChanged(i); });
    // The engine reports the content size in device pixels. Taken as points on a screen
    // of scale 2, a view that grows to its content would double its content at every
    // report: the page, and the engine's surfaces with it, grew until the engine failed.
    connect(page, &QWebEnginePage::contentsSizeChanged, this, [this](const QSizeF& s) {
        const qreal ratio = engine_->devicePixelRatioF() > 0 ? engine_->devicePixelRatioF() : 1;
        setContentSize(Size(s.width() / ratio, s.height() / ratio));
    });
}

void WebView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    auto* d = delegate_.get();
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        loading_ = true;
        showLoadError(false);
        if (d)
            d->webViewDidStartLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        loading_ = false;
        if (d)
            d->webViewDidFinishLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        loading_ = false;
        showLoadError(true);
        if (d)
            d->webViewDidFailLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        loading_ = false;
        if (d)
            d->webViewDidFailLoad(this);
        return;
    }
}

void WebView::showLoadError(bool shown)
{
    if (!shown) {
        if (errorView_)
            errorView_->setHidden(true);
        return;
    }
    if (!errorView_) {
        errorView_ = new View(Rect(0, 0, width(), height()), this);
        errorView_->setBackgroundColor(Qt::white);
        auto* text = new Label(Rect(0, 0, width(), 40), errorView_);
        text->setText(kLoadFailedText);
        text->setTextColor(QColor(0x9b, 0x9b, 0x9c));
        text->setFont(Font::systemFont(14));
        text->setTextAlignment(TextAlignment::Center);
        text->setAutoresizingMask(AutoresizingFlexibleWidth);
    }
    errorView_->setFrame(Rect(0, 0, width(), height()));
    errorView_->setHidden(false);
    bringSubviewToFront(errorView_);
}

void WebView::loadRequest(const QUrl& url)
{
    url_ = url;
    ensureEngine();
    engine_->load(url);
}

void WebView::stopLoading()
{
    if (engine_)
        engine_->stop();
    loading_ = false;
}

bool WebView::decideNavigation(const QUrl& url, WebViewNavigationType type)
{
    auto* d = delegate_.get();
    return !d || d->webViewShouldStartLoadWithRequest(this, url, type);
}

void WebView::setContentSize(const Size& s)
{
    if (s == contentSize_)
        return;
    contentSize_ = s;
    if (auto* d = delegate_.get())
        d->webViewContentSizeChanged(this, s);
}

void WebView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    if (engine_)
        engine_->setGeometry(0, 0, int(frame.width()), int(frame.height()));
    if (errorView_)
        errorView_->setFrame(Rect(0, 0, frame.width(), frame.height()));
}

} // namespace axp
