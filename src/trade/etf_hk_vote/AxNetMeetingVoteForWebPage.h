#pragma once
// Shareholder voting on the brokerage's web page ("NetMeetingVoteForWebPage", title
// "网络投票"), for menu item "1-21-4-37" when it carries an address ("webUrlForVote").
// Each display asks the counter for a one-off ticket (840) and loads the address with the
// ticket, its check string, the client id and the branch in the query, every value
// percent-encoded. The web view gets no script bridge, stays on the configured address's
// origin (a link elsewhere is not followed) and shows a failed load instead of a blank
// page; a refused ticket says so.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/WebView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QUrl>

namespace ax {

class AxNetMeetingVoteForWebPage : public AxViewPage, public axp::WebViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTicketSender = 1000;
    static QObject* createNetMeetingVoteForWebPage(const QVariant& params);
    explicit AxNetMeetingVoteForWebPage(const axp::Rect& frame);
    ~AxNetMeetingVoteForWebPage() override;

    // B?funcNo=10002&mac_address=&servticket_id=T&check_string=K&app_user_id=U&branch_no=N&auth_op_station=
    // with each value percent-encoded.
    static QString voteAddress(const QString& base, const QString& ticket, const QString& check, const QString& user,
                               const QString& branch);

    void setUrlVoteString(const QString& url) { urlVoteString_ = url; }
    void setRequestURL(const QString& url);
    const QString& requestURL() const { return requestURL_; }
    bool contentLoaded() const { return contentLoaded_; }
    int loads() const { return loads_; }
    void sendRequest() override;
    axp::WebView* webView() const { return webView_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNetMeetingVoteForWebPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    std::optional<int> pageCacheType() const override { return 1; }
    bool onNetResponse(AxNetEvent& event) override;

    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;
    void webViewDidFailLoad(axp::WebView*) override;

private:
    void loadIfNeeded();
    QString urlVoteString_, requestURL_;
    bool contentLoaded_ = false;
    int loads_ = 0;
    axp::WebView* webView_;
    AxFormAnswers answers_; // the latest ticket of the account logged in
};

} // namespace ax
