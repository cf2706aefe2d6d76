// The cash-management product as a customer walks it in the launched client: trade home →
// "现金管理" → register (7475) and the registration in 7470, the status paused (7471) and
// shown paused, a booking (511) in the list (513) and out of the days offered (28413),
// its cancel (512) offering the day again, the retained amount (28503) in the reserved
// funds (28504), the fast withdrawal (7487/7472, 7488), the final refusal of a customer
// without a registration, and a booking the counter never answers.
#include "support/RoadSteps.h"
#include "support/AgreementReading.h"
#include "support/TradeRoadFixture.h"

#include "peer/trade/CashDesk.h"
#include "peer/trade/Counters.h"
#include "peer/trade/FundDesk.h"
#include "platform/ui/AlertView.h"
#include "widgets/pickers/AxPickerView.h"
#include "trade/listedfund_cash/AxCashOrderDeposit.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/popmenu/AxPopDownMenu.h"
#include "trade/listedfund_cash/AxCashRegisterPage.h"
#include "trade/listedfund_cash/AxCashTermPages.h"
#include "trade/listedfund_cash/AxCashWithdrawPages.h"
#include "trade/session/AxMoneyLifecycle.h"

namespace {

const QString kClient = QStringLiteral("1001");

// --- the rules of status, term and days --------------------------------------------------------

TEST(CashRules, StatusAndTermMapping)
{
    struct Row {
        const char* status;
        const char* expiry;
        const char* pause;
        const char* maintenance; // the status page's text
        const char* registerText;
        const char* shown;       // the date the status page shows
        bool longTerm;
    };
    const Row rows[] = {
        {"0", "20270101", "00000000", "正常", "正常开放", "00000000", true},
        {"0", "00000000", "20261231", "正常", "正常开放", "20261231", false},
        {"1", "20260630", "00000000", "暂停", "暂停", "20260630", false},
        {"1", "00000000", "20260630", "暂停", "暂停", "00000000", true},
        {"", "", "", "暂停", "", "", false},
    };
    for (const Row& r : rows) {
        const QString status = QString::fromLatin1(r.status);
        EXPECT_EQ(ax::AxCashStatus::maintenanceText(status), QString::fromUtf8(r.maintenance)) << r.status;
        EXPECT_EQ(ax::AxCashStatus::registerText(status), QString::fromUtf8(r.registerText)) << r.status;
        const QString shown = ax::AxCashStatus::shownDate(status, QString::fromLatin1(r.expiry), QString::fromLatin1(r.pause));
        EXPECT_EQ(shown, QString::fromLatin1(r.shown));
        EXPECT_EQ(ax::AxCashStatus::isLongTerm(shown), r.longTerm) << r.shown;
    }
    // The two choices map explicitly; any other text sends nothing.
    EXPECT_EQ(ax::AxCashStatus::codeOfChoice(QStringLiteral("正常")), QStringLiteral("0"));
    EXPECT_EQ(ax::AxCashStatus::codeOfChoice(QStringLiteral("正常开放")), QStringLiteral("0"));
    EXPECT_EQ(ax::AxCashStatus::codeOfChoice(QStringLiteral("暂停")), QStringLiteral("1"));
    EXPECT_FALSE(ax::AxCashStatus::codeOfChoice(QStringLiteral("正常开放中")));
    EXPECT_FALSE(ax::AxCashStatus::codeOfChoice(QString()));
}

TEST(CashRules, DaysLeftForBooking)
{
    const QStringList offered{"20270104", "20270105", "20270106", "20270107"};
    struct Row {
        QStringList booked;
        QStringList left;
    };
    const Row rows[] = {
        {{}, offered},
        {{"2027-01-05"}, {"20270104", "20270106", "20270107"}},
        {{"20270104", "2027-01-07"}, {"20270105", "20270106"}},
        {{"2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07"}, {}},
        {{"2026-12-31"}, offered},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ax::AxCashStatus::reservableDays(offered, r.booked), r.left) << r.booked.join(',').toStdString();
}

// --- the roads -----------------------------------------------------------------------------------

class CashRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        ax::AxMoneyLifecycle::resetForTesting();
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
        funds = std::make_unique<axpeer::FundDesk>(peer, *counters, *trade);
        funds->loadDefaultFixture();
        cash = std::make_unique<axpeer::CashDesk>(peer, *trade);
        cash->loadDefaultFixture();
    }
    void releaseServers() override
    {
        cash.reset();
        funds.reset();
        counters.reset();
    }
    bool walk(const char* prefix, const std::vector<axtest::RoadStep>& road)
    {
        return bool(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                     QString::fromLatin1(prefix)));
    }
    std::function<bool()> tap(const char* title)
    {
        return [this, title] { return tapText(QString::fromUtf8(title)); };
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (!(*it)->isHidden() && (*it)->window())
                return driver->tap(*it);
        return false;
    }
    // Closes the message boxes on screen (their one button).
    void dismiss()
    {
        driver->settle();
        for (int guard = 0; guard < 6 && !driver->alerts().isEmpty(); ++guard) {
            driver->alerts().last()->pressButtonAtIndex(0);
            driver->settle();
        }
    }
    bool type(axp::TextField* field, const QString& text)
    {
        field->setText(QString());
        const bool typed = driver->typeText(field, text);
        field->resignFirstResponder();
        driver->settle();
        return typed;
    }
    // The trade home's section shows its entries (the caption twice).
    bool sectionOpen()
    {
        return driver->views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("现金管理"); }).size() > 1;
    }
    bool tapLowest(const QString& text)
    {
        axp::View* lowest = nullptr;
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->window(); }))
            if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                lowest = v;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                return driver->tap(up);
        return lowest && driver->tap(lowest);
    }
    // Logged in, on the cash-management menu.
    bool openMenu()
    {
        return walk("cash_menu_", {
                                      {"home", nullptr, {"首页", "交易"}, nullptr},
                                      {"trade", tap("交易"), {"普通交易"}, nullptr},
                                      {"group", [this] {
                                           for (int i = 0; i < 8; ++i) {
                                               if (tapText(QStringLiteral("现金管理")))
                                                   return true;
                                               driver->drag(axp::Point(160, 420), axp::Point(160, 260));
                                               waitFor([] { return false; }, 3);
                                           }
                                           return false;
                                       }, {}, [this] { return sectionOpen(); }},
                                      {"login", [this] { return tapLowest(QStringLiteral("现金管理")); }, {"登录"}, nullptr},
                                      {"menu", [this] { return login("1001"); }, {"业务", "查询"}, nullptr},
                                  });
    }
    template <class P>
    P* openEntry(const char* entry)
    {
        if (!tapText(QStringLiteral("业务")) || !tapText(QString::fromUtf8(entry)))
            return nullptr;
        waitFor([this] { return shown<P>() != nullptr; });
        return shown<P>();
    }
    int sent(int fn) const { return int(peer.requestsFor(103, fn).size()); }

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::FundDesk> funds;
    std::unique_ptr<axpeer::CashDesk> cash;
};

TEST_F(CashRoad, RegisterPauseBookCancelAndRetain)
{
    launch();
    ASSERT_TRUE(openMenu()) << driver->visibleTexts().join('|').toStdString();

    // Register the money fund the product list offers.
    auto* reg = openEntry<ax::AxCashRegisterPage>("登记");
    ASSERT_TRUE(reg);
    ASSERT_TRUE(waitFor([&] { return !reg->nameLabel()->text().isEmpty(); })) << "the product list gave no product";
    EXPECT_EQ(reg->codeField()->text(), QStringLiteral("000009"));
    ASSERT_TRUE(type(reg->amountField(), QStringLiteral("1500")));
    // The product's status stands in the field, and the status picker opens on it, not on "暂停".
    EXPECT_EQ(reg->statusField()->text(), QStringLiteral("正常开放"));
    ASSERT_TRUE(driver->tap(reg->statusField()));
    auto pickerSheet = [&] {
        const auto all = driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; });
        return all.isEmpty() ? nullptr : dynamic_cast<ax::AxPickerViewSheet*>(all.last());
    };
    ASSERT_TRUE(waitFor([&] { return pickerSheet() != nullptr; }));
    auto* statusPicker = dynamic_cast<ax::AxPickerView*>(pickerSheet()->currentView());
    ASSERT_NE(statusPicker, nullptr);
    EXPECT_EQ(statusPicker->currentrow(), 0);
    driver->record(QStringLiteral("cash_register_status_picker"));
    pickerSheet()->doOK();
    driver->advance(500);
    driver->settle();
    EXPECT_EQ(reg->statusField()->text(), QStringLiteral("正常开放"));
    ASSERT_TRUE(driver->tap(reg->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("保留金额:1500")); }));
    driver->record(QStringLiteral("cash_register_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("登记成功")); }));
    // With the counter's number of the registration.
    EXPECT_TRUE(alertSays(QStringLiteral("登记成功，委托编号："))) << driver->alerts().last()->message().toStdString();
    ASSERT_TRUE(cash->registration(kClient));
    EXPECT_EQ(cash->registration(kClient)->balance, QStringLiteral("1500"));
    dismiss();
    driver->record(QStringLiteral("cash_register_done"));
    ASSERT_TRUE(back()) << driver->visibleTexts().join('|').toStdString() << " alerts " << driver->alerts().size();

    // The status page loads it, pauses it, and shows it paused the next time.
    auto* status = openEntry<ax::AxCashProtocolStatusMaintain>("状态维护");
    ASSERT_TRUE(status);
    ASSERT_TRUE(waitFor([&] { return status->loaded() && status->setButton()->isEnabled(); }));
    EXPECT_EQ(status->statusField()->text(), QStringLiteral("正常"));
    EXPECT_TRUE(status->longTermBox()->isChecked());
    status->statusField()->setText(QStringLiteral("暂停"));
    ASSERT_TRUE(driver->tap(status->setButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("处理状态:暂停")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("设置成功!")); }));
    EXPECT_EQ(peer.requestsFor(103, 7471).last().value(QStringLiteral("ofcash_status")), QStringLiteral("1"));
    dismiss();
    ASSERT_TRUE(back());
    status = openEntry<ax::AxCashProtocolStatusMaintain>("状态维护");
    ASSERT_TRUE(status);
    ASSERT_TRUE(waitFor([&] { return status->loaded() && status->statusField()->text() == QStringLiteral("暂停"); }));
    driver->record(QStringLiteral("cash_status_paused"));
    ASSERT_TRUE(back());
    // The registration list says so in words.
    ASSERT_TRUE(tapText(QStringLiteral("查询")) && tapText(QStringLiteral("登记查询")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("暂停")); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(showsText(QStringLiteral("1")));
    driver->record(QStringLiteral("cash_registration_paused"));
    ASSERT_TRUE(back());

    // A booking shows in the list, and its day is offered no more; its cancel offers it again.
    auto* deposit = openEntry<ax::AxCashOrderDeposit>("预约取款");
    ASSERT_TRUE(deposit);
    ASSERT_TRUE(waitFor([&] { return deposit->dateArray().size() == 5; }));
    const QString day = deposit->dateArray().first();
    ASSERT_TRUE(driver->tap(deposit->applyButton()));
    ASSERT_TRUE(waitFor([&] { return deposit->dialog()->superview() != nullptr; }));
    ASSERT_TRUE(type(deposit->amountField(), QStringLiteral("800")));
    driver->record(QStringLiteral("cash_booking_dialog"));
    // The page beneath is dimmed: a view over it, beside the dialog and just below it.
    axp::View* dim = deposit->dialog()->dimmingView();
    ASSERT_NE(dim, nullptr);
    ASSERT_EQ(dim->superview(), deposit->dialog()->superview());
    EXPECT_EQ(dim->frame(), deposit->frame());
    const auto siblings = dim->superview()->subviews();
    EXPECT_EQ(siblings.indexOf(dim) + 1, siblings.indexOf(deposit->dialog()));
    deposit->dialogConfirmed();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("预约取款日:") + day) && alertSays(QStringLiteral("预约金额:800")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("申请成功!")); }));
    dismiss();
    ASSERT_TRUE(waitFor([&] { return deposit->dataArray().size() == 1 && deposit->dateArray().size() == 4; }));
    EXPECT_EQ(QString(deposit->dataArray().first().validDate).remove('-'), day);
    EXPECT_FALSE(deposit->dateArray().contains(day));
    // The list writes the day as the offered days read, whatever dashes the counter's answer has.
    ASSERT_EQ(deposit->source().size(), 1);
    EXPECT_TRUE(deposit->source().first().startsWith(day + QStringLiteral("  "))) << deposit->source().first().toStdString();
    deposit->cancelBooking(0);
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("预约取款日:") + day); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("取消成功!")); }));
    dismiss();
    ASSERT_TRUE(waitFor([&] { return deposit->dataArray().isEmpty() && deposit->dateArray().contains(day); }));
    EXPECT_EQ(peer.requestsFor(103, 512).last().value(QStringLiteral("valid_date")), day);
    ASSERT_TRUE(back());

    // The retained amount set shows in the reserved funds.
    auto* retain = openEntry<ax::AxCashRetainShare>("保留金额设置");
    ASSERT_TRUE(retain);
    ASSERT_TRUE(waitFor([&] { return retain->currentLabel()->text() == QStringLiteral("1500"); }));
    ASSERT_TRUE(type(retain->amountField(), QStringLiteral("2600")));
    ASSERT_TRUE(driver->tap(retain->setButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金保留额度:2600")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("设置成功!")); }));
    EXPECT_FALSE(peer.requestsFor(103, 28503).last().columns.contains(QStringLiteral("expiry_date")));
    dismiss();
    EXPECT_EQ(retain->currentLabel()->text(), QStringLiteral("2600"));
    const QString comp = QStringLiteral("prevFundSetting");
    QObject* page = ax::AxComponentFactory::createAndRegComponent(comp, QVariantMap(), comp);
    ASSERT_TRUE(page);
    ax::AxViewController::sharedManager().addPageToTop(page);
    auto* reserved = dynamic_cast<ax::AxPreserveFundSettingPage*>(page);
    ASSERT_TRUE(reserved);
    ASSERT_TRUE(waitFor([&] { return reserved->balanceLabel()->text() == QStringLiteral("2600"); }));
    const auto pairs = peer.requestsFor(103, 28504).last().reserved;
    const auto qt = pairs.find(QStringLiteral("qt"));
    ASSERT_NE(qt, pairs.end());
    EXPECT_EQ(qt->second, QStringLiteral("true"));
}

TEST_F(CashRoad, WithoutRegistrationThePageClosesAfterTheAlert)
{
    launch();
    ASSERT_TRUE(openMenu());
    // The status page finds no product: nothing can be set.
    auto* status = openEntry<ax::AxCashProtocolStatusMaintain>("状态维护");
    ASSERT_TRUE(status);
    ASSERT_TRUE(waitFor([&] { return sent(7470) > 0; }));
    waitFor([] { return false; }, 10);
    EXPECT_FALSE(status->loaded());
    EXPECT_FALSE(status->setButton()->isEnabled());
    ASSERT_TRUE(back());
    // The counter refuses the bookings of a customer without a registration: final.
    auto* deposit = openEntry<ax::AxCashOrderDeposit>("预约取款");
    ASSERT_TRUE(deposit);
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("未进行现金理财签约")); }));
    driver->record(QStringLiteral("cash_unsigned_alert"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_TRUE(waitFor([&] { return shown<ax::AxCashOrderDeposit>() == nullptr && showsText(QStringLiteral("预约取款")); }));
}

TEST_F(CashRoad, ABookingWithoutAnAnswerIsNeverASuccess)
{
    cash->registerFor(kClient);
    launch();
    ASSERT_TRUE(openMenu());
    auto* deposit = openEntry<ax::AxCashOrderDeposit>("预约取款");
    ASSERT_TRUE(deposit);
    ASSERT_TRUE(waitFor([&] { return !deposit->dateArray().isEmpty(); }));
    axpeer::FunctionFaultSpec silent;
    peer.setFunctionFault(103, 511, silent);
    const int before = sent(511);
    ASSERT_TRUE(driver->tap(deposit->applyButton()));
    ASSERT_TRUE(type(deposit->amountField(), QStringLiteral("100")));
    deposit->dialogConfirmed();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("预约金额:100")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    const QString unknown = ax::AxMoneyFunctions::unknownText(*ax::AxMoneyFunctions::byKey(QStringLiteral("cash.reserve")));
    // The unknown words, or the words of what the bookings showed in their place.
    ASSERT_TRUE(waitFor([&] { return alertSays(unknown) || alertSays(QStringLiteral("未查到该申请")); }))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("申请成功!")));
    EXPECT_EQ(sent(511), before + 1);
    EXPECT_TRUE(cash->bookings(kClient).isEmpty());
}

// The fast-withdrawal agreement: unsigned while the counter lists only other kinds of
// agreement; "开通权限" waits for the ticked declaration; a refusal keeps the page as it was;
// the signing shows it signed at once and at the next display, and no tick enables it again.
TEST_F(CashRoad, TheFastWithdrawalAgreementSignsOnlyWhenTickedAndUnsigned)
{
    launch();
    ASSERT_TRUE(openMenu());
    auto* page = openEntry<ax::AxFastWithDrawProtocolPage>("快速取现协议");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->statusLabel()->text() == QStringLiteral("未签署"); }))
        << page->statusLabel()->text().toStdString();
    EXPECT_EQ(peer.requestsFor(103, 271).last().value(QStringLiteral("agree_type")), QStringLiteral("m"));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver->tap(page->checkBox()));
    driver->record(QStringLiteral("cash_agreement_ticked"));
    // A signing that may come with a confirmation of its own: "确定" on it.
    const auto sign = [&] {
        if (!driver->tap(page->confirmButton()))
            return false;
        waitFor([&] { return !driver->alerts().isEmpty(); });
        if (ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr))
            press(QStringLiteral("确定"));
        return true;
    };
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorNo = -51;
    refuse.errorInfo = QStringLiteral("协议签署失败");
    peer.setFunctionFault(103, 28498, refuse);
    ASSERT_TRUE(sign());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("协议签署失败")); }));
    dismiss();
    EXPECT_EQ(page->statusLabel()->text(), QStringLiteral("未签署"));
    EXPECT_FALSE(page->signFlag());
    EXPECT_FALSE(cash->agreementSigned(kClient));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    peer.clearFunctionFaults();
    ASSERT_TRUE(sign());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("快速取现协议已签署")); }));
    dismiss();
    EXPECT_EQ(peer.requestsFor(103, 28498).last().value(QStringLiteral("agree_type")), QStringLiteral("m"));
    EXPECT_TRUE(cash->agreementSigned(kClient));
    EXPECT_EQ(page->statusLabel()->text(), QStringLiteral("已签署"));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver->tap(page->checkBox()));
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    const int signings = sent(28498);
    ASSERT_TRUE(back());
    page = openEntry<ax::AxFastWithDrawProtocolPage>("快速取现协议");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->statusLabel()->text() == QStringLiteral("已签署"); }));
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_EQ(sent(28498), signings);
    driver->record(QStringLiteral("cash_agreement_signed"));
}

// The fast-withdrawal agreement's text loads in the client from the run command's address;
// the declaration cannot be ticked before it has.
TEST_F(CashRoad, TheFastWithdrawalAgreementIsTickedOnlyOnceItsTextHasLoaded)
{
    launch({QStringLiteral("cash_register_protocol_content=现金管理及快速取现业务协议;http://127.0.0.1:%1/agreement/cash.html")
                .arg(startup->httpPort())});
    ASSERT_TRUE(openMenu());
    auto* page = openEntry<ax::AxFastWithDrawProtocolPage>("快速取现协议");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->statusLabel()->text() == QStringLiteral("未签署"); }));
    ASSERT_FALSE(page->link()->isHidden());
    EXPECT_EQ(page->link()->currentTitle(), QStringLiteral("现金管理及快速取现业务协议"));
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_FALSE(page->checkBox()->isChecked()) << "ticked unread";
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先阅读现金管理及快速取现业务协议")); }));
    dismiss();
    ASSERT_TRUE(axtest::readAgreement(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); }, page->link()));
    EXPECT_TRUE(startup->httpRequests().contains(QStringLiteral("/agreement/cash.html")));
    EXPECT_TRUE(page->agreementRead());
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_TRUE(page->checkBox()->isChecked());
    EXPECT_TRUE(page->confirmButton()->isEnabled());
}

// The register page's failures: what is missing is named before anything is asked, the
// agreement must be read in the client (from the run command's address) and ticked, the
// counter's refusal is shown and keeps the form, a customer without a cash-management
// contract is told so and leaves the page.
TEST_F(CashRoad, TheRegisterPageNamesWhatIsMissingAndShowsTheCountersRefusal)
{
    launch({QStringLiteral("cash_register_protocol_content=现金管理协议;http://127.0.0.1:%1/agreement/cash.html")
                .arg(startup->httpPort())});
    ASSERT_TRUE(openMenu());
    auto* reg = openEntry<ax::AxCashRegisterPage>("登记");
    ASSERT_TRUE(reg);
    ASSERT_TRUE(waitFor([&] { return !reg->nameLabel()->text().isEmpty(); }));
    ASSERT_TRUE(reg->consentBox());
    struct Step {
        const char* amount;
        const char* status;
        const char* message;
    } steps[] = {{"", "正常开放", "保留金额不能为空！"}, {"1500", "", "产品状态不能为空！"}, {"1500", "正常开放", "请阅读协议并同意协议"}};
    for (const Step& st : steps) {
        reg->amountField()->setText(QString::fromLatin1(st.amount));
        reg->statusField()->setText(QString::fromUtf8(st.status));
        ASSERT_TRUE(driver->tap(reg->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QString::fromUtf8(st.message)); })) << st.message;
        EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr) << st.message;
        dismiss();
    }
    EXPECT_EQ(sent(7475), 0);
    // Unread, the box does not tick and the confirmation still asks for the agreement.
    ASSERT_TRUE(driver->tap(reg->consentBox()));
    EXPECT_FALSE(reg->consentBox()->isChecked()) << "ticked unread";
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先阅读现金管理协议")); }));
    dismiss();
    ASSERT_TRUE(driver->tap(reg->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请阅读协议并同意协议")); }));
    dismiss();
    ASSERT_EQ(reg->links().size(), 1);
    ASSERT_TRUE(axtest::readAgreement(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); },
                                      reg->links().first()));
    EXPECT_TRUE(startup->httpRequests().contains(QStringLiteral("/agreement/cash.html")));
    EXPECT_TRUE(reg->agreementsRead());
    ASSERT_TRUE(driver->tap(reg->consentBox()));
    EXPECT_TRUE(reg->consentBox()->isChecked());
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorNo = -51;
    refuse.errorInfo = QStringLiteral("保留金额超出限额");
    peer.setFunctionFault(103, 7475, refuse);
    ASSERT_TRUE(driver->tap(reg->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("保留金额:1500")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("保留金额超出限额")); }));
    dismiss();
    EXPECT_EQ(sent(7475), 1);
    EXPECT_FALSE(cash->registration(kClient));
    EXPECT_EQ(reg->amountField()->text(), QStringLiteral("1500"));
    EXPECT_EQ(reg->codeField()->text(), QStringLiteral("000009"));
    // Without a cash-management contract: the counter's words, then the page goes.
    refuse.errorInfo = QStringLiteral("您未进行现金理财签约");
    peer.setFunctionFault(103, 7475, refuse);
    ASSERT_TRUE(driver->tap(reg->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("保留金额:1500")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("未进行现金理财签约")); }));
    driver->record(QStringLiteral("cash_register_unsigned"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxCashRegisterPage>() == nullptr && showsText(QStringLiteral("登记")); }));
}

// "产品持仓" lists the registered product with the shares the fast withdrawal reads, and
// no fund of the fund counter that is no cash-management product.
TEST_F(CashRoad, TheHoldingsListTheRegisteredProductAndItsShares)
{
    cash->registerFor(kClient, 500);
    launch();
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tapText(QStringLiteral("查询")) && tapText(QStringLiteral("产品持仓")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("乙货币")); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("500.00"))) << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(peer.requestsFor(103, 7411).last().value(QStringLiteral("ofund_type")), QStringLiteral("m"));
    const QString held = counters->rows(103, 7411).first().at(QStringLiteral("fund_name"));
    EXPECT_FALSE(showsText(held)) << held.toStdString() << " is no cash-management product";
    driver->record(QStringLiteral("cash_holdings"));
}

// A registration done, the form is empty and its consent is given anew for the next one.
TEST_F(CashRoad, AfterARegistrationTheConsentIsGivenAnew)
{
    launch({QStringLiteral("cash_register_protocol_content=现金管理协议;http://127.0.0.1:%1/agreement/cash.html")
                .arg(startup->httpPort())});
    ASSERT_TRUE(openMenu());
    auto* reg = openEntry<ax::AxCashRegisterPage>("登记");
    ASSERT_TRUE(reg && reg->consentBox());
    ASSERT_TRUE(waitFor([&] { return !reg->nameLabel()->text().isEmpty(); }));
    ASSERT_TRUE(axtest::readAgreement(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); },
                                      reg->links().first()));
    ASSERT_TRUE(driver->tap(reg->consentBox()));
    ASSERT_TRUE(reg->consentBox()->isChecked());
    ASSERT_TRUE(type(reg->amountField(), QStringLiteral("1500")));
    ASSERT_TRUE(driver->tap(reg->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("保留金额:1500")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("登记成功")); }));
    dismiss();
    EXPECT_TRUE(reg->amountField()->text().isEmpty());
    EXPECT_FALSE(reg->consentBox()->isChecked()) << "the next registration asks its own consent";
    driver->record(QStringLiteral("cash_register_consent_again"));
}

// The redemption of a code the fund table does not hold asks neither the registration nor
// the redeemable quantity, and nothing can be confirmed.
TEST_F(CashRoad, TheRedemptionOfAnUnknownCodeAsksNothingFurther)
{
    cash->registerFor(kClient, 500);
    launch();
    ASSERT_TRUE(openMenu());
    auto* redeem = openEntry<ax::AxCashRegisterPage>("退出");
    ASSERT_TRUE(redeem);
    ASSERT_EQ(redeem->pageType(), 1);
    // The registered product's own questions first: they follow its name.
    ASSERT_TRUE(waitFor([&] { return !redeem->nameLabel()->text().isEmpty() && sent(7470) > 0 && sent(7472) > 0; }));
    driver->settle();
    const int registered = sent(7470), redeemable = sent(7472);
    ASSERT_TRUE(type(redeem->codeField(), QStringLiteral("999999")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("基金代码表记录不存在")); }));
    dismiss();
    EXPECT_EQ(sent(7470), registered);
    EXPECT_EQ(sent(7472), redeemable);
    ASSERT_TRUE(type(redeem->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(redeem->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("基金代码表记录不存在")); }));
    EXPECT_EQ(sent(7473), 0);
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
}

// The redemption's contract number and quantity are the product's asked: the registration
// of 000009 answered after 000001 was typed is not 000001's, and a late look-up of a code
// typed over leaves the product typed after it.
TEST_F(CashRoad, TheRedemptionKeepsOnlyTheFiguresOfTheProductTyped)
{
    cash->registerFor(kClient, 500);
    const QString contract = cash->registration(kClient)->contractNo;
    launch();
    ASSERT_TRUE(openMenu());
    // The first product's registration comes 4 s late.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 4000;
    peer.setFunctionFault(103, 7470, late);
    auto* redeem = openEntry<ax::AxCashRegisterPage>("退出");
    ASSERT_TRUE(redeem);
    ASSERT_TRUE(waitFor([&] { return redeem->nameLabel()->text() == QStringLiteral("乙货币") && sent(7470) == 1; }));
    ASSERT_TRUE(type(redeem->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(waitFor([&] { return redeem->nameLabel()->text() == QStringLiteral("甲成长混合") && sent(7470) == 2; }));
    waitFor([] { return false; }, 30); // the late registration of 000009 arrives
    ASSERT_TRUE(type(redeem->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(redeem->confirmButton()));
    if (waitFor([&] { return alertSays(QStringLiteral("产品代码")); }) && press(QStringLiteral("确定")))
        waitFor([&] { return sent(7473) > 0; });
    for (const axpeer::Request& r : peer.requestsFor(103, 7473))
        EXPECT_NE(r.value(QStringLiteral("entrust_no")), contract);
    dismiss();

    // 000001 typed with its look-up held, then 000009 at once: the late answer of 000001
    // neither clears 000009 nor calls it unknown.
    late.lateMs = 3000;
    peer.setFunctionFault(103, 7413, late);
    ASSERT_TRUE(type(redeem->codeField(), QStringLiteral("000002")));
    ASSERT_TRUE(type(redeem->codeField(), QStringLiteral("000009")));
    ASSERT_TRUE(waitFor([&] { return redeem->nameLabel()->text() == QStringLiteral("乙货币"); }));
    waitFor([] { return false; }, 30);
    EXPECT_FALSE(alertSays(QStringLiteral("基金代码表记录不存在")));
    EXPECT_EQ(redeem->nameLabel()->text(), QStringLiteral("乙货币"));
    EXPECT_EQ(redeem->codeField()->text(), QStringLiteral("000009"));
    dismiss();
    redeem->amountField()->setText(QString());
    ASSERT_TRUE(type(redeem->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(redeem->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("赎回数量:100")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(7473) > 0 && peer.requestsFor(103, 7473).last().value(QStringLiteral("fund_code")) == QStringLiteral("000009"); }));
    EXPECT_EQ(peer.requestsFor(103, 7473).last().value(QStringLiteral("entrust_no")), contract);
}

TEST_F(CashRoad, FastWithdrawalReadsTheShareAndRefusesZero)
{
    cash->registerFor(kClient, 500);
    cash->signAgreement(kClient);
    launch();
    ASSERT_TRUE(openMenu());
    auto* page = openEntry<ax::AxCashFastWithdrawPage>("快速取现");
    ASSERT_TRUE(page);
    // An unknown code clears the product: nothing can be sent.
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("999999")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("基金代码表记录不存在")); }))
        << driver->visibleTexts().join('|').toStdString() << " sent " << sent(7413);
    dismiss();
    ASSERT_TRUE(type(page->shareField(), QStringLiteral("10")));
    const int before = sent(7488);
    driver->record(QStringLiteral("cash_fast_unknown"));
    ASSERT_TRUE(driver->tap(page->confirmButton())) << driver->visibleTexts().join('|').toStdString() << " alerts " << driver->alerts().size();
    driver->settle();
    EXPECT_EQ(sent(7488), before);
    dismiss();

    ASSERT_TRUE(type(page->codeField(), QStringLiteral("000009")));
    ASSERT_TRUE(waitFor([&] { return page->shareLabel()->text() == QStringLiteral("500.00"); }));
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("乙货币"));
    for (const char* zero : {"00", "0.0"}) {
        ASSERT_TRUE(type(page->shareField(), QString::fromLatin1(zero)));
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("实时取现份额不能为0！")); })) << zero;
        dismiss();
    }
    EXPECT_EQ(sent(7488), before);
    ASSERT_TRUE(type(page->shareField(), QStringLiteral("120")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("实时取现份额:120")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    driver->record(QStringLiteral("cash_fast_withdraw_done"));
    EXPECT_EQ(peer.requestsFor(103, 7488).last().value(QStringLiteral("entrust_amount")), QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(cash->registration(kClient)->shares, 380);
    EXPECT_TRUE(page->codeField()->text().isEmpty());
}

// The code field takes digits on the number pad. A code edited to fewer than six digits
// names no product: the last product's name and share go at once, the share asked for it
// that comes late stays away, and the withdrawal says the code is not complete, not that
// the code table has no record.
TEST_F(CashRoad, AFastWithdrawalBesideAnUnfinishedCodeKeepsNothingOfTheLastProduct)
{
    cash->registerFor(kClient, 500);
    cash->signAgreement(kClient);
    launch();
    ASSERT_TRUE(openMenu());
    auto* page = openEntry<ax::AxCashFastWithdrawPage>("快速取现");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->codeField()->keyboardType(), axp::KeyboardTypeNumberPad);
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 4000;
    peer.setFunctionFault(103, 7472, late);
    const int asked = sent(7472);
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("000009")));
    ASSERT_TRUE(waitFor([&] { return page->nameLabel()->text() == QStringLiteral("乙货币") && sent(7472) > asked; }));
    ASSERT_TRUE(type(page->shareField(), QStringLiteral("100")));
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("0000")));
    EXPECT_TRUE(page->nameLabel()->text().isEmpty()) << "乙货币 beside 0000";
    waitFor([] { return false; }, 30); // the held share of 000009 comes
    EXPECT_TRUE(page->shareLabel()->text().isEmpty()) << page->shareLabel()->text().toStdString() << " beside 0000";
    driver->record(QStringLiteral("cash_fast_unfinished_code"));
    const int agreements = sent(271), withdrawals = sent(7488);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_TRUE(alertSays(QStringLiteral("请输入完整的产品代码！"))) << driver->alerts().last()->message().toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("基金代码表记录不存在")));
    dismiss();
    EXPECT_EQ(sent(271), agreements);
    EXPECT_EQ(sent(7488), withdrawals);
}

// Every money-moving request of the cash pages waits for the customer's "确定" on the request
// itself; the fast withdrawal waits first for its agreement, signed the same way.
TEST_F(CashRoad, AFastWithdrawalWaitsForItsSignedAgreementAndEveryRequestForItsConfirmation)
{
    cash->registerFor(kClient, 500);
    launch();
    ASSERT_TRUE(openMenu());
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    const auto fill = [&](ax::AxCashFastWithdrawPage* page) {
        return type(page->codeField(), QStringLiteral("000009")) &&
               waitFor([&] { return page->shareLabel()->text() == QStringLiteral("500.00"); }) &&
               type(page->shareField(), QStringLiteral("100"));
    };

    // The agreement unsigned: refused before anything is confirmed or sent.
    auto* page = openEntry<ax::AxCashFastWithdrawPage>("快速取现");
    ASSERT_TRUE(page && fill(page));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("您尚未签署快速取现协议")); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr);
    EXPECT_EQ(sent(7488), 0);
    driver->record(QStringLiteral("cash_fast_unsigned"));
    dismiss();
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(back());

    // The agreement is signed on "确定" of its own confirmation, not on "开通权限".
    auto* agreement = openEntry<ax::AxFastWithDrawProtocolPage>("快速取现协议");
    ASSERT_TRUE(agreement);
    ASSERT_TRUE(waitFor([&] { return agreement->statusLabel()->text() == QStringLiteral("未签署"); }));
    ASSERT_TRUE(driver->tap(agreement->checkBox()));
    ASSERT_TRUE(agreement->confirmButton()->isEnabled());
    for (const char* answer : {"取消", "确定"}) {
        ASSERT_TRUE(driver->tap(agreement->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议:快速取现协议")); }));
        EXPECT_EQ(sent(28498), 0) << "signed before its confirmation";
        ASSERT_TRUE(press(QString::fromUtf8(answer)));
    }
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("快速取现协议已签署")); }));
    EXPECT_EQ(sent(28498), 1);
    EXPECT_TRUE(cash->agreementSigned(kClient));
    dismiss();
    ASSERT_TRUE(back());

    // Signed: the withdrawal's confirmation shows what it sends, and only "确定" sends it.
    page = openEntry<ax::AxCashFastWithdrawPage>("快速取现");
    ASSERT_TRUE(page && fill(page));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return lifecycle.openConfirmation(nullptr) != nullptr; }));
    const QString shown = lifecycle.openConfirmation(nullptr)->message();
    EXPECT_EQ(shown, QStringLiteral("产品代码:000009\n产品名称:乙货币\n实时取现份额:100"));
    driver->record(QStringLiteral("cash_fast_confirm"));
    EXPECT_EQ(sent(7488), 0);
    ASSERT_TRUE(press(QStringLiteral("取消")));
    EXPECT_EQ(sent(7488), 0);
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return lifecycle.openConfirmation(nullptr) != nullptr; }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    EXPECT_EQ(sent(7488), 1);
    EXPECT_EQ(peer.requestsFor(103, 7488).last().value(QStringLiteral("entrust_amount")), QStringLiteral("100"));
    dismiss();
    ASSERT_TRUE(back());

    // The reserved funds: set on "确定" of the amount's confirmation.
    const QString comp = QStringLiteral("prevFundSetting");
    QObject* made = ax::AxComponentFactory::createAndRegComponent(comp, QVariantMap(), comp);
    ASSERT_TRUE(made);
    ax::AxViewController::sharedManager().addPageToTop(made);
    auto* reserved = dynamic_cast<ax::AxPreserveFundSettingPage*>(made);
    ASSERT_TRUE(reserved);
    ASSERT_TRUE(waitFor([&] { return sent(28504) > 0; }));
    ASSERT_TRUE(type(reserved->amountField(), QStringLiteral("300")));
    reserved->confirmPressed();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("修改预留资金:300")); }));
    EXPECT_EQ(sent(28503), 0);
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("预留资金设置完成!")); }));
    EXPECT_EQ(sent(28503), 1);
}

// A pause until a day goes with its day, the day the confirmation shows, and the status page
// shows it paused until that day the next time.
TEST_F(CashRoad, APauseUntilADayIsSentWithTheDayItConfirms)
{
    cash->registerFor(kClient);
    launch();
    ASSERT_TRUE(openMenu());
    auto* status = openEntry<ax::AxCashProtocolStatusMaintain>("状态维护");
    ASSERT_TRUE(status);
    ASSERT_TRUE(waitFor([&] { return status->loaded() && status->setButton()->isEnabled(); }));
    status->statusField()->setText(QStringLiteral("暂停"));
    ASSERT_TRUE(driver->tap(status->longTermBox()));
    ASSERT_FALSE(status->longTermBox()->isChecked());
    status->deadlineField()->setText(QStringLiteral("20270131"));
    ASSERT_TRUE(driver->tap(status->setButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("处理状态:暂停\n设定日期:20270131")); }))
        << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("cash_pause_until_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("设置成功!")); }));
    const axpeer::Request change = peer.requestsFor(103, 7471).last();
    EXPECT_EQ(change.value(QStringLiteral("ofcash_status")), QStringLiteral("1"));
    EXPECT_EQ(change.value(QStringLiteral("expiry_date")), QStringLiteral("20270131"));
    EXPECT_FALSE(change.columns.contains(QStringLiteral("pause_expiry_date")));
    dismiss();
    ASSERT_TRUE(back());
    status = openEntry<ax::AxCashProtocolStatusMaintain>("状态维护");
    ASSERT_TRUE(status);
    ASSERT_TRUE(waitFor([&] { return status->loaded() && status->statusField()->text() == QStringLiteral("暂停"); }));
    EXPECT_FALSE(status->longTermBox()->isChecked());
    EXPECT_EQ(status->deadlineField()->text(), QStringLiteral("20270131"));
}

// The fast-withdrawal agreement signed and its answer lost: the page shows no "未签署" and
// offers no second signing until the counter's own status of that agreement (271 "m") has
// answered, asked with the signing's list; then it shows "已签署". The shared signing row's
// list (the fund authority's) alone would leave the page as it was.
TEST_F(CashRoad, AFastWithdrawalAgreementWhoseAnswerWasLostShowsTheCountersStatus)
{
    cash->registerFor(kClient, 500);
    launch();
    ASSERT_TRUE(openMenu());
    auto* page = openEntry<ax::AxFastWithDrawProtocolPage>("快速取现协议");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->statusLabel()->text() == QStringLiteral("未签署"); }));
    ASSERT_TRUE(driver->tap(page->checkBox()));
    ASSERT_TRUE(page->confirmButton()->isEnabled());
    axpeer::FunctionFaultSpec lost;
    lost.mode = axpeer::FunctionFault::AcceptLose;
    peer.setFunctionFault(103, 28498, lost);
    axpeer::FunctionFaultSpec slow;
    slow.mode = axpeer::FunctionFault::Late;
    slow.lateMs = 3000;
    peer.setFunctionFault(103, 271, slow);
    const int statusAsked = sent(271);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议:快速取现协议")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return page->statusLabel()->text().isEmpty(); })) << "the old status stayed";
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    driver->record(QStringLiteral("cash_agreement_withdrawn"));
    dismiss();
    ASSERT_TRUE(waitFor([&] { return page->statusLabel()->text() == QStringLiteral("已签署"); }))
        << "status " << page->statusLabel()->text().toStdString();
    EXPECT_GE(sent(271), statusAsked + 2); // the lifecycle's and the page's own
    EXPECT_EQ(sent(28498), 1);
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    dismiss();
}

} // namespace
