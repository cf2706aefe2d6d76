#pragma once
// An agreement's text read inside the client: a sheet over the screen, under its status
// strip on the navigation bar's colour as a page is, with the document's title, a "返回"
// button and a web view loading its address. Only web addresses
// (http, https) load; any other loads nothing and the view says so. A document counts as
// read once its text has loaded; a load that fails, or an address refused, leaves it
// unread. No page of it reaches the system's opener.
//
// AxAgreementReads keeps which documents of a gate have been read: a gate accepts its
// agreements only when every one of them has been opened and has loaded.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QSet>
#include <functional>

namespace ax {

class AxAgreementReader : public axp::View, public axp::WebViewDelegate {
public:
    // `loaded(true)` once the text has loaded, `loaded(false)` when it failed or the address
    // was refused (it may hear both: a page that loaded and then failed on a reload).
    using Loaded = std::function<void(bool loaded)>;
    // Opens the reader over the key window (null without one).
    static AxAgreementReader* open(const QString& title, const QString& address, Loaded loaded);
    // The reader on screen, if any.
    static AxAgreementReader* current();

    QString title() const { return title_->text(); }
    const QString& address() const { return address_; }
    axp::WebView* webView() const { return web_; }
    axp::Button* backButton() const { return back_; }
    // Whether its text has loaded.
    bool hasLoaded() const { return loaded_; }

    void webViewDidFinishLoad(axp::WebView* web) override;
    void webViewDidFailLoad(axp::WebView* web) override;

private:
    AxAgreementReader(const QString& title, const QString& address, Loaded loaded);
    axp::Label* title_;
    axp::Button* back_;
    axp::WebView* web_;
    QString address_;
    Loaded done_;
    bool loaded_ = false;
};

class AxAgreementReads {
public:
    // Forgets what was read: `count` documents, none read.
    void reset(int count)
    {
        count_ = count;
        read_.clear();
    }
    // Opens document `index` in a reader; its load marks it read, a failed load unread;
    // `changed` hears either (only while `owner` lives).
    AxAgreementReader* open(int index, const QString& title, const QString& address, QObject* owner,
                            std::function<void()> changed = {});
    bool isRead(int index) const { return read_.contains(index); }
    bool allRead() const { return int(read_.size()) >= count_; }
    int count() const { return count_; }

private:
    int count_ = 0;
    QSet<int> read_;
};

} // namespace ax
