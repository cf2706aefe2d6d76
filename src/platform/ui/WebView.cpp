#include "platform/ui/WebView.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <unistd.h>

namespace axp {

class WebView::Page final : public QWebEnginePage {
public:
    Page(WebView* owner) : QWebEnginePage(owner->engine_), owner_(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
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

WebView::~WebView() = default;

void WebView::ensureEngine()
{
    if (engine_)
        return;
    // Chromium refuses to run as root with its sandbox on.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    engine_ = new QWebEngineView(this);
    engine_->setPage(new Page(this));
    engine_->setGeometry(0, 0, int(width()), int(height()));
    engine_->show();
    connect(engine_, &QWebEngineView::loadStarted, this, [this] {
        loading_ = true;
        if (auto* d = delegate_.get())
            d->webViewDidStartLoad(this);
    });
    connect(engine_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        if (auto* d = delegate_.get()) {
            if (ok)
                d->webViewDidFinishLoad(this);
            else
                d->webViewDidFailLoad(this);
        }
    });
    connect(engine_->page(), &QWebEnginePage::contentsSizeChanged, this,
            [this](const QSizeF& s) { setContentSize(Size(s.width(), s.height())); });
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
}

} // namespace axp
