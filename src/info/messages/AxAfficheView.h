#pragma once
// The home announcement: a pop-up over the home page with a text or a web page set by
// the brokerage ("homeaffiche" for one day, "homeaffiche_ex" for a period), shown at
// most once per run (bus event 2013). Whether it shows depends on its dates, its force
// flag, the user's switch "sys-showAffiche" and, for a day announcement, the user's
// choice not to see that one again today ("sys-noNoticeIndexArray"). A forced one shows
// once ("sys-forcedAfficheShown" keeps which were put on screen), then as any other.
#include "network/AxNetworkListener.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <QPointer>
#include <QStringList>
#include <optional>

namespace ax {

struct AxAfficheParam {
    int iMode = 0; // 1 day announcement, 2 period announcement, 0 none
    bool bForce = false;
    QString sDate, sDate2, affixIdx, url;
    // Only an address beginning with "http:" is loaded as a web page.
    bool bShowWeb() const { return url.startsWith(QLatin1String("http:")); }

    // The announcement the settings give ("homeaffiche_ex" first), or one that never shows.
    static AxAfficheParam afficheParam();
    // The four fields of each setting (day/first day, force or last day, ...), or nothing.
    static std::optional<QStringList> afficheInfo(const QString& setting);
    static std::optional<QStringList> afficheInfoEx(const QString& setting);
    static QString stringToday();
    // "2016-1-5" -> "2016-01-05"; nothing when the text is no year-month-day.
    static std::optional<QString> getFormatDate(const QString& date);
    static bool forceFlag(const QString& text);
    // Which announcement this is (its kind, dates, index and text), as it is kept among
    // the shown ones: a digest in hexadecimal, which the settings file keeps as it is.
    QString identity() const;
    // Whether this one is among the forced announcements already put on screen (also by
    // the mark of an earlier build).
    bool forcedShown() const;
    bool ifAfficheNeedShow() const;
};

class AxAfficheView : public axp::View, public AxCheckBoxWidgetsDelegate, public axp::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTagCheckBox = 55;
    // Builds and shows the announcement when it is due; the view, or null.
    static AxAfficheView* showAffiche();
    static AxAfficheView* current();
    AxAfficheView(const axp::Rect& frame, const AxAfficheParam& param);
    ~AxAfficheView() override;

    const AxAfficheParam& param() const { return param_; }
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void onLabelClicked();
    void onButtonCloseClicked();
    AxCheckBoxWidgets* checkBox() const { return checkBox_; }
    axp::Button* closeButton() const { return close_; }

    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType type) override;
    void webViewDidFinishLoad(axp::WebView*) override;
    void webViewDidFailLoad(axp::WebView*) override;

private:
    void putOnScreen();
    AxAfficheParam param_;
    QPointer<AxCheckBoxWidgets> checkBox_;
    QPointer<axp::Button> close_;
    QPointer<axp::WebView> webView_;
};

} // namespace ax
