// The customer's roads of voting and the daily cash product in the launched client against
// the in-process peer: the meeting list, a vote and the list's new state; the purchase of
// an unsigned account through the agreement, the contract in the unexpired list, its early
// termination; a reserved withdrawal and its cancel from the row; a refused signing.
#include "VoteCashRoads.h"
#include "support/AgreementReading.h"

#include "platform/ui/AlertView.h"
#include "platform/NumberText.h"
#include "trade/etf_hk_vote/AxHuGangTongReportPage.h"
#include "trade/etf_hk_vote/AxNetMeetingVoteForWebPage.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"

#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

namespace {

using namespace axtest::votecash;

class VoteCashRoad : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        axtest::MoneyRoadFixture::SetUp();
        ax::AxMoneyLifecycle::resetForTesting();
    }
    // The sign page's agreements, each read in the client's reader.
    bool readAll(ax::AxNelkProtocolSignPage* sign)
    {
        return axtest::readAgreements(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); }, sign->readButtons());
    }
    bool confirmAndWait(const QString& text)
    {
        if (!waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }))
            return false;
        press(QStringLiteral("确定"));
        return waitFor([&] { return alertSays(text); });
    }
    int rowsOf(int function)
    {
        return int(voteCash->contracts(QStringLiteral("1001")).size()) * (function == 28520) +
               int(voteCash->drawDowns(QStringLiteral("1001")).size()) * (function == 28514);
    }
};

TEST_F(VoteCashRoad, AVoteSendsTheBatchAndTheListShowsTheMeetingVoted)
{
    launch({QStringLiteral("trade_net_vote_type=1")});
    ASSERT_TRUE(openVote(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* page = shown<ax::AxShareholderVoteDetailPage>();
    // The code with the most motions comes first; both codes can be picked.
    EXPECT_EQ(page->currentVoteCode(), QStringLiteral("738000"));
    EXPECT_EQ(page->voteCodes(), (QStringList{"738000", "738001"}));
    ASSERT_EQ(page->choices().size(), 5);
    driver->record(QStringLiteral("vote_detail"));
    // Nothing chosen: the vote is incomplete and nothing goes.
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("对不起，您有未完成的投票项.")); }));
    dismissAlerts();
    EXPECT_TRUE(voteCash->batches().isEmpty());
    // 1 agree, 2 against, 3.01 agree, 3.02 abstain (3 stays without a choice).
    const auto choose = [&](int row, int button) {
        page->tableView()->scrollToRowAtIndexPath({1, row}, axp::TableViewScrollPosition::Middle, false);
        driver->settle();
        auto* cell = dynamic_cast<ax::AxShareholderVoteCell*>(page->tableView()->cellForRowAtIndexPath({1, row}));
        return cell && driver->tap(cell->actionView()->buttonAt(button));
    };
    ASSERT_TRUE(choose(0, 0));
    ASSERT_TRUE(choose(1, 1));
    ASSERT_TRUE(choose(3, 0));
    ASSERT_TRUE(choose(4, 2));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    // The confirmation words the ballot it sends, one motion a line.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("投票内容:\n议案1:同意\n议案2:反对\n议案3.01:同意\n议案3.02:弃权")); }))
        << (driver->alerts().isEmpty() ? std::string() : driver->alerts().last()->message().toStdString());
    driver->record(QStringLiteral("vote_confirm"));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("投票成功")));
    ASSERT_EQ(voteCash->batches(), (QStringList{"1,1;2,2;3.01,1;3.02,3;"}));
    const axpeer::Request sentVote = peer.requestsFor(103, 28558).last();
    EXPECT_EQ(sentVote.value(QStringLiteral("meeting_seq")), QStringLiteral("M20260001"));
    EXPECT_EQ(sentVote.value(QStringLiteral("stock_code")), QStringLiteral("738000"));
    EXPECT_FALSE(sentVote.value(QStringLiteral("exchange_type")).isEmpty());
    EXPECT_FALSE(sentVote.value(QStringLiteral("stock_account")).isEmpty());
    dismissAlerts();
    // Back on the list, the meeting shows voted.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] {
        auto* list = shown<ax::AxShareholderVoteListPage>();
        return list && !list->requestData().isEmpty() && list->requestData().first()->isVoted;
    }));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("已投票")); }));
    driver->record(QStringLiteral("vote_list_voted"));
}

TEST_F(VoteCashRoad, AnUnsignedPurchaseLeadsToTheAgreementAndTheContractCanBeEnded)
{
    launch();
    ASSERT_TRUE(openBuy(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* buy = shown<ax::AxNelkBuyPage>();
    ASSERT_TRUE(waitFor([&] { return buy->productCodeLabel()->text() == QLatin1String("131991") && buy->chosenAccount(); }));
    EXPECT_EQ(buy->chosenAccount()->stockAccount, kShenzhen);
    // A paste that is no amount is refused whole; 0 is refused before anything goes.
    EXPECT_FALSE(buy->amountField()->delegate()->textFieldShouldChangeCharactersInRangeReplacementString(buy->amountField(), {0, 0}, QStringLiteral("12a")));
    EXPECT_TRUE(buy->amountField()->delegate()->textFieldShouldChangeCharactersInRangeReplacementString(buy->amountField(), {0, 0}, QStringLiteral("12.5")));
    ASSERT_TRUE(retypeAmount(*this, buy->amountField(), QStringLiteral("0")));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("回购金额不能为0或空,请确认并重新输入！")); }));
    dismissAlerts();
    ASSERT_TRUE(retypeAmount(*this, buy->amountField(), QStringLiteral("5000")));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先签署相关协议")); }));
    EXPECT_EQ(voteCash->purchases(), 0);
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxNelkProtocolSignPage>() != nullptr; }));
    auto* sign = shown<ax::AxNelkProtocolSignPage>();
    ASSERT_TRUE(waitFor([&] { return sign->chosenAccount() != nullptr; }));
    EXPECT_EQ(sign->chosenAccount()->stockAccount, kShenzhen);
    // The button waits for the consent.
    EXPECT_FALSE(sign->signButton()->isEnabled());
    ASSERT_TRUE(readAll(sign));
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    ASSERT_TRUE(sign->signButton()->isEnabled());
    driver->record(QStringLiteral("nelk_sign"));
    ASSERT_TRUE(driver->tap(sign->signButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("协议签署成功")));
    dismissAlerts();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxNelkBuyPage>() != nullptr; }));
    buy = shown<ax::AxNelkBuyPage>();
    // The available money of the account: the purchase takes it, the termination gives it back.
    const auto available = [&] { return axp::leadingDouble(trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0")).value().enable); };
    const double before = available();
    ASSERT_TRUE(retypeAmount(*this, buy->amountField(), QStringLiteral("5000")));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("委托请求已提交，委托编号：")));
    EXPECT_EQ(voteCash->purchases(), 1);
    EXPECT_DOUBLE_EQ(available(), before - 5000);
    ASSERT_EQ(rowsOf(28520), 1);
    dismissAlerts();
    // The contract in the termination page's list, ended early, leaves it.
    ASSERT_TRUE(back() && waitFor([&] { return !shown<ax::AxNelkBuyPage>(); }));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("提前终止")); }) && tapText(QStringLiteral("提前终止")));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxNelkAdvanceTerminatepage>() != nullptr; }));
    auto* end = shown<ax::AxNelkAdvanceTerminatepage>();
    ASSERT_TRUE(waitFor([&] { return end->positionView()->model().count() == 1; }));
    ASSERT_TRUE(tapFound([&] { return end->positionView()->tableView()->cellForRowAtIndexPath({0, 0}); }));
    ASSERT_TRUE(waitFor([&] { return end->amountField()->text() == QLatin1String("5000.00"); }));
    driver->record(QStringLiteral("nelk_terminate"));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("提前终止已提交，委托编号：")));
    EXPECT_EQ(rowsOf(28520), 0);
    EXPECT_DOUBLE_EQ(available(), before);
    ASSERT_TRUE(waitFor([&] { return end->positionView()->model().count() == 0; }));
}

// The purchase keeps to the product's terms before anything is confirmed: 1500 where a unit
// is 1000, or more than the funds, is refused in the rule's words and nothing is asked. An
// early termination ends only the amount it names (2000 of 5000 leaves 3000), and more than
// the contract holds is refused on the page. The reserved termination's date starts on the
// exchange's tomorrow, also before eight in the morning in Beijing.
TEST_F(VoteCashRoad, PurchasesKeepToTheUnitAndFundsAndATerminationEndsOnlyItsAmount)
{
    clock->clock.setWallTime(QDateTime(QDate(2026, 12, 30), QTime(7, 30), QTimeZone(QByteArrayLiteral("Asia/Shanghai"))));
    voteCash->sign(QStringLiteral("1001"), kShenzhen, QStringLiteral("702"));
    launch();
    ASSERT_TRUE(openBuy(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* buy = shown<ax::AxNelkBuyPage>();
    ASSERT_TRUE(waitFor([&] { return buy->productCodeLabel()->text() == QLatin1String("131991") && buy->chosenAccount() &&
                                     axp::leadingDouble(buy->availableLabel()->text()) > 5000; }));
    // Each refusal says what the amount breaks, with the product's own figure; none says
    // the order "may not succeed" while none is sent.
    const std::pair<const char*, QString> refused[] = {
        {"1500", QStringLiteral("回购金额须为交易单位%1元的整数倍！").arg(buy->tradeUnitLabel()->text())},
        {"90000000", QStringLiteral("回购金额超过可用资金！")},
        {"0.5", QStringLiteral("回购金额不能低于最小买入单位%1元！").arg(buy->minimumLabel()->text())},
    };
    for (const auto& [amount, words] : refused) {
        ASSERT_TRUE(retypeAmount(*this, buy->amountField(), QString::fromLatin1(amount)));
        ASSERT_TRUE(driver->tap(buy->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); })) << amount;
        EXPECT_EQ(alerts().last()->message(), words) << amount;
        EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr) << amount;
        dismissAlerts();
    }
    EXPECT_TRUE(peer.requestsFor(103, 28524).isEmpty());
    EXPECT_TRUE(peer.requestsFor(103, 28517).isEmpty());
    ASSERT_TRUE(retypeAmount(*this, buy->amountField(), QStringLiteral("5000")));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("委托请求已提交，委托编号：")));
    ASSERT_EQ(rowsOf(28520), 1);
    dismissAlerts();

    const auto available = [&] { return axp::leadingDouble(trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0")).value().enable); };
    const double before = available();
    ASSERT_TRUE(back() && waitFor([&] { return !shown<ax::AxNelkBuyPage>(); }));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("提前终止")); }) && tapText(QStringLiteral("提前终止")));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxNelkAdvanceTerminatepage>() != nullptr; }));
    auto* end = shown<ax::AxNelkAdvanceTerminatepage>();
    EXPECT_EQ(end->dateField()->text(), QStringLiteral("20261231"));
    ASSERT_TRUE(waitFor([&] { return end->positionView()->model().count() == 1; }));
    ASSERT_TRUE(tapFound([&] { return end->positionView()->tableView()->cellForRowAtIndexPath({0, 0}); }));
    ASSERT_TRUE(waitFor([&] { return end->amountField()->text() == QLatin1String("5000.00"); }));
    ASSERT_TRUE(retypeAmount(*this, end->amountField(), QStringLiteral("5000.01")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("提前回购金额超过可提前回购金额！")); }));
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    dismissAlerts();
    EXPECT_TRUE(peer.requestsFor(103, 28518).isEmpty());
    ASSERT_TRUE(retypeAmount(*this, end->amountField(), QStringLiteral("2000")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("提前终止已提交，委托编号：")));
    ASSERT_EQ(voteCash->contracts(QStringLiteral("1001")).size(), 1);
    EXPECT_EQ(voteCash->contracts(QStringLiteral("1001")).first().at(QStringLiteral("entrust_balance")), QStringLiteral("3000.00"));
    EXPECT_DOUBLE_EQ(available(), before + 2000);
    // The list shows what the contract keeps.
    ASSERT_TRUE(waitFor([&] { return end->positionView()->model().count() == 1; }));
    dismissAlerts();
    ASSERT_TRUE(tapFound([&] { return end->positionView()->tableView()->cellForRowAtIndexPath({0, 0}); }));
    ASSERT_TRUE(waitFor([&] { return end->amountField()->text() == QLatin1String("3000.00"); }));
    driver->record(QStringLiteral("nelk_partial_termination"));
}

TEST_F(VoteCashRoad, AReservedWithdrawalIsListedAndItsRowCancelsIt)
{
    launch();
    ASSERT_TRUE(openNelk<ax::AxNelkPreDrawDownPage>(*this, "预约取款"));
    auto* page = shown<ax::AxNelkPreDrawDownPage>();
    ASSERT_TRUE(retypeAmount(*this, page->amountField(), QStringLiteral("3000")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("预约取款已提交，委托编号：")));
    ASSERT_EQ(rowsOf(28514), 1);
    ASSERT_TRUE(waitFor([&] { return page->positionView()->model().count() == 1; }));
    dismissAlerts();
    // The reserved withdrawals' list (the menu's "撤销预约取款"): its row cancel.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("撤单与查询")); }) && tapText(QStringLiteral("撤单与查询")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("撤销预约取款")); }) && tapText(QStringLiteral("撤销预约取款")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("3000.00")); }));
    driver->record(QStringLiteral("nelk_drawdowns"));
    ASSERT_TRUE(tapText(QStringLiteral("撤单")) || tapText(QStringLiteral("撤销")));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) || !alerts().isEmpty(); }));
    press(QStringLiteral("确定"));
    ASSERT_TRUE(waitFor([&] { return rowsOf(28514) == 0; }));
    EXPECT_EQ(peer.requestsFor(103, 28513).last().value(QStringLiteral("action_in")), QStringLiteral("2"));
}

// The agreements load in the client from the addresses the run command serves; the consent
// waits until every one of them has loaded, and a text that does not load is not read.
TEST_F(VoteCashRoad, TheAgreementsLoadInTheClientAndTheConsentWaitsUntilEachIsRead)
{
    launch();
    ASSERT_TRUE(openNelk<ax::AxNelkProtocolSignPage>(*this, "报价回购协议"));
    auto* sign = shown<ax::AxNelkProtocolSignPage>();
    ASSERT_TRUE(waitFor([&] { return sign->chosenAccount() != nullptr; }));
    ASSERT_EQ(sign->readButtons().size(), 2);
    // Unread: the consent is refused with the reason, nothing can be signed.
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    EXPECT_FALSE(sign->consentBox()->isChecked()) << "signed unread";
    EXPECT_FALSE(sign->signButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先阅读上述协议")); }));
    dismissAlerts();
    // The first text, in the reader, from the peer.
    ASSERT_TRUE(driver->tap(sign->readButtons()[0]));
    ASSERT_TRUE(waitFor([] { auto* r = ax::AxAgreementReader::current(); return r && r->hasLoaded(); }, 600));
    ax::AxAgreementReader* reader = ax::AxAgreementReader::current();
    EXPECT_EQ(reader->title(), QStringLiteral("日日丰储业务协议"));
    EXPECT_EQ(QUrl(reader->address()).port(), int(startup->httpPort()));
    EXPECT_TRUE(reader->webView()->errorText().isEmpty());
    EXPECT_TRUE(startup->httpRequests().contains(QStringLiteral("/agreement/nelk.html")));
    driver->record(QStringLiteral("nelk_agreement_reader"));
    ASSERT_TRUE(driver->tap(reader->backButton()));
    // One of two read: still refused.
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    EXPECT_FALSE(sign->consentBox()->isChecked());
    dismissAlerts();
    ASSERT_TRUE(readAll(sign));
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    EXPECT_TRUE(sign->consentBox()->isChecked());
    EXPECT_TRUE(sign->signButton()->isEnabled());
}

TEST_F(VoteCashRoad, AnAgreementWhoseTextDoesNotLoadIsNotRead)
{
    // A server that does not answer (nothing listens on port 9).
    launch({QStringLiteral("nelk_agreement_url=日日丰储业务协议|http://127.0.0.1:9/agreement/nelk.html")});
    ASSERT_TRUE(openNelk<ax::AxNelkProtocolSignPage>(*this, "报价回购协议"));
    auto* sign = shown<ax::AxNelkProtocolSignPage>();
    ASSERT_EQ(sign->readButtons().size(), 1);
    ASSERT_TRUE(driver->tap(sign->readButtons()[0]));
    ASSERT_TRUE(waitFor([] { auto* r = ax::AxAgreementReader::current(); return r && !r->webView()->errorText().isEmpty(); }, 600));
    ax::AxAgreementReader* reader = ax::AxAgreementReader::current();
    EXPECT_FALSE(reader->hasLoaded());
    ASSERT_TRUE(driver->tap(reader->backButton()));
    EXPECT_FALSE(sign->agreementsRead());
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    EXPECT_FALSE(sign->consentBox()->isChecked());
    EXPECT_FALSE(sign->signButton()->isEnabled());
}

TEST_F(VoteCashRoad, ARefusedSigningShowsTheCountersText)
{
    launch();
    ASSERT_TRUE(openNelk<ax::AxNelkProtocolSignPage>(*this, "报价回购协议"));
    auto* sign = shown<ax::AxNelkProtocolSignPage>();
    ASSERT_TRUE(waitFor([&] { return sign->chosenAccount() != nullptr; }));
    voteCash->refuseNextSigning(QStringLiteral("该账户状态不允许签约"));
    ASSERT_TRUE(readAll(sign));
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    ASSERT_TRUE(driver->tap(sign->signButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("该账户状态不允许签约")));
    EXPECT_FALSE(alertSays(QStringLiteral("协议签署成功")));
    EXPECT_EQ(voteCash->signings(), 0);
    // The counter's words, not an empty remark; the consent stays for another try.
    EXPECT_TRUE(sign->consentBox()->isChecked());
}

// A signing whose answer was lost: the words send the customer to the agreements list (this page), and
// the page's own list under the form, asked again, shows it.
TEST_F(VoteCashRoad, ASigningOfUnknownOutcomeShowsItsStatusInThePagesList)
{
    launch();
    ASSERT_TRUE(openNelk<ax::AxNelkProtocolSignPage>(*this, "报价回购协议"));
    auto* sign = shown<ax::AxNelkProtocolSignPage>();
    ASSERT_TRUE(waitFor([&] { return sign->chosenAccount() != nullptr; }));
    ax::AxStockPositionView* list = sign->listView();
    const auto statuses = [&] {
        QStringList out;
        const int column = int(list->model().columnNames().indexOf(QStringLiteral("status_name")));
        for (int i = 0; i < list->model().count(); ++i)
            if (const ax::AxPositionRowData* r = list->model().rowDataOfRow(i))
                out << r->valueOfColumn(column);
        return out;
    };
    ASSERT_TRUE(answersIn());
    EXPECT_FALSE(statuses().contains(QStringLiteral("已签署")));
    axpeer::FunctionFaultSpec lost;
    lost.mode = axpeer::FunctionFault::AcceptLose;
    peer.setFunctionFault(103, 28523, lost);
    ASSERT_TRUE(readAll(sign));
    ASSERT_TRUE(driver->tap(sign->consentBox()));
    ASSERT_TRUE(driver->tap(sign->signButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("签署结果未知")));
    EXPECT_TRUE(alertSays(QStringLiteral("请查询报价回购协议")));
    EXPECT_EQ(voteCash->signings(), 1); // the counter signed it
    ASSERT_TRUE(waitFor([&] { return statuses().contains(QStringLiteral("已签署")); }, 600))
        << statuses().join(QLatin1Char(',')).toStdString();
    dismissAlerts();
    EXPECT_TRUE(showsText(QStringLiteral("已签署")));
    driver->record(QStringLiteral("nelk_sign_unknown_status"));
}

// The web vote page: a fresh ticket, then the configured address with the ticket, its
// check string, the client id and the branch, each escaped; the same address loads once.
TEST_F(VoteCashRoad, TheWebVotePageLoadsTheAddressWithTheTicketEscaped)
{
    launch();
    ASSERT_TRUE(loginFromTradeTab("买入", "1001"));
    dismissAlerts();
    // The configured address keeps its own escapes and query: no "%E6A%95", no "ret=10002Fhome".
    const QString base = QStringLiteral("https://vote.example-sec.cn/net%E6%8A%95vote?ret=%2Fhome");
    QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("NetMeetingVoteForWebPage"),
                                                                   QVariantMap{{QStringLiteral("webUrlForVote"), base}},
                                                                   QStringLiteral("NetMeetingVoteForWebPage"));
    auto* page = dynamic_cast<ax::AxNetMeetingVoteForWebPage*>(made);
    ASSERT_TRUE(page);
    ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(made)}});
    ASSERT_TRUE(waitFor([&] { return !page->requestURL().isEmpty(); }));
    const axpeer::Request ticket = peer.requestsFor(103, 840).last();
    EXPECT_TRUE(ticket.columns.contains(QStringLiteral("router_system_id")));
    const ax::AxUserTradeInfoModels* record = ax::AxTradeConfigration::sharedManager().usermodels();
    ASSERT_TRUE(record);
    const QUrl url(page->requestURL());
    EXPECT_EQ(url.host(), QStringLiteral("vote.example-sec.cn"));
    const QUrlQuery query(url);
    const QString t = query.queryItemValue(QStringLiteral("servticket_id"), QUrl::FullyDecoded);
    const QString k = query.queryItemValue(QStringLiteral("check_string"), QUrl::FullyDecoded);
    EXPECT_TRUE(t.startsWith(QLatin1Char('T'))) << t.toStdString();
    EXPECT_TRUE(k.endsWith(QStringLiteral("+/="))) << k.toStdString();
    EXPECT_TRUE(page->requestURL().contains(QStringLiteral("%2B%2F%3D"))) << page->requestURL().toStdString();
    EXPECT_EQ(query.queryItemValue(QStringLiteral("app_user_id")), record->clientID);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("branch_no")), record->branchNo);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("funcNo")), QStringLiteral("10002"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ret"), QUrl::FullyDecoded), QStringLiteral("/home"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("mac_address")), QString());
    EXPECT_TRUE(query.hasQueryItem(QStringLiteral("auth_op_station")));
    EXPECT_EQ(url.path(), QStringLiteral("/net投vote"));
    EXPECT_TRUE(page->requestURL().startsWith(QStringLiteral("https://vote.example-sec.cn/net%E6%8A%95vote?ret=%2Fhome&funcNo=10002")))
        << page->requestURL().toStdString();
    EXPECT_EQ(page->loads(), 1);
    // A link to another origin is not followed.
    EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(page->webView(), QUrl(QStringLiteral("https://evil.example.com/x")),
                                                         axp::WebViewNavigationType::LinkClicked));
    EXPECT_TRUE(page->webViewShouldStartLoadWithRequest(page->webView(), QUrl(base + QStringLiteral("/step2")),
                                                        axp::WebViewNavigationType::LinkClicked));
}

// The connect declarations, opened by their component name as the connect menu opens them:
// a vote declaration checked, confirmed and accepted with the counter's request number.
TEST_F(VoteCashRoad, AConnectVoteDeclarationIsCheckedAndAccepted)
{
    launch();
    ASSERT_TRUE(loginFromTradeTab("买入", "1001"));
    dismissAlerts();
    QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("huGangTongReportPage"),
                                                                   QVariantMap{{QStringLiteral("pageType"), QStringLiteral("5")}},
                                                                   QStringLiteral("huGangTongReportPage"));
    auto* page = dynamic_cast<ax::AxHuGangTongReportPage*>(made);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type(), 0); // a type above 1 is the vote declaration
    ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(made)}});
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxHuGangTongReportPage>() == page; }));
    // The connect holding under the form; its row gives the code.
    ASSERT_TRUE(waitFor([&] { return page->positionView()->model().count() == 1; }))
        << peer.requestsFor(103, 7766).size() << " position queries, rows " << page->positionView()->model().count();
    using F = ax::AxHuGangTongReportPage;
    // A code of six characters or one that begins with a letter is refused while typing.
    EXPECT_FALSE(page->textFieldShouldChangeCharactersInRangeReplacementString(page->field(F::kCode), {0, 0}, QStringLiteral("a0700")));
    EXPECT_FALSE(page->textFieldShouldChangeCharactersInRangeReplacementString(page->field(F::kCode), {0, 0}, QStringLiteral("007001")));
    page->field(F::kCode)->setText(QStringLiteral("00700"));
    page->field(F::kNotice)->setText(QStringLiteral("P2026"));
    page->field(F::kMotion)->setText(QStringLiteral("1"));
    EXPECT_EQ(page->inputFieldValidate(), std::optional<QString>(QStringLiteral("数量不能都为空或零！")));
    page->field(F::kAgree)->setText(QStringLiteral("0"));
    page->field(F::kAbstain)->setText(QStringLiteral("100"));
    EXPECT_FALSE(page->inputFieldValidate());
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("投票申报成功，请求号")));
    const axpeer::Request sent = peer.requestsFor(103, 284).last();
    EXPECT_EQ(sent.value(QStringLiteral("approve_amount")), QStringLiteral("0"));
    EXPECT_EQ(sent.value(QStringLiteral("oppose_amount")), QString());
    EXPECT_EQ(sent.value(QStringLiteral("waive_amount")), QStringLiteral("100"));
    EXPECT_EQ(sent.value(QStringLiteral("placard_id")), QStringLiteral("P2026"));
    EXPECT_EQ(voteCash->declarations(), 1);
    EXPECT_TRUE(page->field(F::kCode)->text().isEmpty()) << "an accepted declaration empties the form";
}

// "投票" without a web address opens the vote page without a meeting: every motion the
// counter has, the code with the most shown first, the vote's meeting taken from its motions.
TEST_F(VoteCashRoad, TheVoteEntryWithoutAnAddressOpensTheVotePageOnTheMotionsAlone)
{
    launch();
    ASSERT_TRUE(loginFromTradeTab("买入", "1001"));
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("更多")); }) && tapText(QStringLiteral("更多")));
    driver->settle();
    ASSERT_TRUE(tapReaching(*this, QStringLiteral("投票")));
    ax::AxShareholderVoteDetailPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<ax::AxShareholderVoteDetailPage>()) && !page->exchangeType().isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 7805).last().value(QStringLiteral("meeting_seq")), QString());
    EXPECT_EQ(page->voteCodes(), (QStringList{"738000", "738001", "360001"}));
    EXPECT_EQ(page->currentVoteCode(), QStringLiteral("738000"));
    EXPECT_TRUE(page->headerView()->dateLabel()->isHidden());
    // Everything agreed from the all-motions row: the meeting of the motions is voted.
    ASSERT_TRUE(fillVote(*this));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("投票成功")));
    EXPECT_EQ(peer.requestsFor(103, 28558).last().value(QStringLiteral("meeting_seq")), QStringLiteral("M20260001"));
    EXPECT_EQ(voteCash->batches(), (QStringList{"1,1;2,1;3,1;3.01,1;3.02,1;"}));
}

// The Shenzhen code's market look-up is held while the customer goes back to the Shanghai
// code: its late answer is another code's and never moves the vote to Shenzhen. The vote,
// its confirmation and its request name the Shanghai code's market and account.
TEST_F(VoteCashRoad, ALateMarketOfAnotherVoteCodeNeverReachesTheVote)
{
    launch();
    ASSERT_TRUE(openVoteOnMotions(*this));
    ax::AxShareholderVoteDetailPage* page = shown<ax::AxShareholderVoteDetailPage>();
    ASSERT_TRUE(waitFor([&] { return page->exchangeType() == QLatin1String("1"); }));
    ASSERT_TRUE(answersIn());

    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 6000;
    peer.setFunctionFault(104, 217, late);
    const int asked = int(peer.requestsFor(104, 217).size());
    ASSERT_TRUE(pickVoteCode(*this, page, QStringLiteral("360001")));
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(104, 217).size()) > asked; }));
    EXPECT_TRUE(page->exchangeType().isEmpty()) << "the Shanghai code's market stayed under the Shenzhen code";
    ASSERT_TRUE(pickVoteCode(*this, page, QStringLiteral("738000")));
    ASSERT_TRUE(waitFor([&] { return page->exchangeType() == QLatin1String("1"); }));
    // The held answer, Shenzhen's, comes.
    for (int t = 0; t < 8000; t += 200) {
        axtest::stepClock(clock->clock, 200);
    }
    driver->settle();
    EXPECT_EQ(page->exchangeType(), QStringLiteral("1"));

    ASSERT_TRUE(fillVote(*this));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }));
    const QString message = ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr)->message();
    EXPECT_TRUE(message.contains(QStringLiteral("投票代码:738000"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("交易市场:沪A"))) << message.toStdString();
    EXPECT_FALSE(message.contains(kShenzhen)) << message.toStdString();
    driver->record(QStringLiteral("vote_confirm_market"));
    ASSERT_TRUE(confirmAndWait(QStringLiteral("投票成功")));
    const axpeer::Request sent = peer.requestsFor(103, 28558).last();
    EXPECT_EQ(sent.value(QStringLiteral("stock_code")), QStringLiteral("738000"));
    EXPECT_EQ(sent.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_NE(sent.value(QStringLiteral("stock_account")), kShenzhen);
    EXPECT_FALSE(sent.value(QStringLiteral("stock_account")).isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("股东账号:") + sent.value(QStringLiteral("stock_account")))) << message.toStdString();
}

} // namespace
