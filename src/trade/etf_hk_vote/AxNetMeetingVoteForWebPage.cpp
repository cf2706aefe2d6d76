#include "trade/etf_hk_vote/AxNetMeetingVoteForWebPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Screen.h"
#include "trade/etf_hk_vote/AxNetVotePackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"

#include <QUrl>
#include <QUrlQuery>

namespace ax {

AX_REGISTER_FACTORY(AxNetMeetingVoteForWebPage, "createNetMeetingVoteForWebPage:",
                    &AxNetMeetingVoteForWebPage::createNetMeetingVoteForWebPage);

QObject* AxNetMeetingVoteForWebPage::createNetMeetingVoteForWebPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxNetMeetingVoteForWebPage(axp::Rect(0, 0, s.width(), s.height()));
    page->setUrlVoteString(params.toMap().value(QStringLiteral("webUrlForVote")).toString().trimmed());
    return page;
}

AxNetMeetingVoteForWebPage::AxNetMeetingVoteForWebPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("网络投票"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : uiColor("#f3f3f4"));
    const axp::Size screen = axp::Screen::main().bounds().size();
    webView_ = new axp::WebView(axp::Rect(0, 0, frame.width(), std::max<qreal>(0, screen.height() - 20 - 44)), this);
    webView_->setObjectName(QStringLiteral("netVoteWebView"));
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
}

AxNetMeetingVoteForWebPage::~AxNetMeetingVoteForWebPage() { AxNetworkController::removeNetworkListener(this); }

QString AxNetMeetingVoteForWebPage::voteAddress(const QString& base, const QString& ticket, const QString& check,
                                                const QString& user, const QString& branch)
{
    // The query is built as a query, never by text substitution: the configured address
    // keeps its own escapes ("%E6%8A%95") and query ("?ret=%2Fhome"), and each value is
    // escaped whole ("+" stays a plus, never a blank).
    QUrl url(base);
    QUrlQuery query(url);
    const auto add = [&query](const char* key, const QString& value) {
        // An empty value is written "key=" (a null one would drop the "=").
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
        query.addQueryItem(QString::fromLatin1(key), encoded.isEmpty() ? QStringLiteral("") : encoded);
    };
    add("funcNo", QString::number(10002));
    add("mac_address", QString());
    add("servticket_id", ticket);
    add("check_string", check);
    add("app_user_id", user);
    add("branch_no", branch);
    add("auth_op_station", QString());
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void AxNetMeetingVoteForWebPage::setRequestURL(const QString& url)
{
    if (url == requestURL_)
        return;
    requestURL_ = url;
    contentLoaded_ = false;
}

void AxNetMeetingVoteForWebPage::loadIfNeeded()
{
    if (contentLoaded_ || requestURL_.isEmpty())
        return;
    contentLoaded_ = true;
    ++loads_;
    webView_->loadAddress(requestURL_);
}

void AxNetMeetingVoteForWebPage::componentWillDisplay()
{
    loadIfNeeded();
    sendRequest();
}

void AxNetMeetingVoteForWebPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxNetMeetingVoteForWebPage::sendRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxNetMeetingVoteForServiceReceiptPacket>();
    record->setLoginInfoToPacket(*p);
    p->setRouterSystemId(AxConfigration::readConfigWithKey(QStringLiteral("trade_net_vote_router_system_id")).toString());
    AxNetEvent ev(p);
    ev.setSenderId(kTicketSender);
    if (!answers_.declared(kTicketSender))
        answers_.declare(kTicketSender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    answers_.send(ev, kTicketSender, this);
}

bool AxNetMeetingVoteForWebPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest answer, for the account logged in.
    if (!answers_.take(event))
        return true;
    if (event.getSenderId() != kTicketSender)
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body || body->getDatalen() == 0) {
        // Without a ticket the vote page cannot open: said, not left blank.
        if (!contentLoaded_)
            AxFormAnswers::showFailure(v, QStringLiteral("网络投票暂时无法打开，请稍后再试"));
        return true;
    }
    std::unique_ptr<AxNetMeetingVoteForServiceReceiptPacket> p = AxNetMeetingVoteForServiceReceiptPacket::initWithStream(*body);
    p->locateRow(1);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    setRequestURL(voteAddress(urlVoteString_, p->getServTicketId().value_or(QString()), p->getCheckString().value_or(QString()),
                              record ? record->clientID : QString(), record ? record->branchNo : QString()));
    loadIfNeeded();
    return true;
}

bool AxNetMeetingVoteForWebPage::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    // The vote page's own origin only: a link or redirect elsewhere is not followed.
    const QUrl base(urlVoteString_);
    return url.scheme() == base.scheme() && url.host() == base.host() && url.port() == base.port();
}

void AxNetMeetingVoteForWebPage::webViewDidFailLoad(axp::WebView* view) { view->showLoadFailure(); }

} // namespace ax
