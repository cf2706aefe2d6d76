// The carousel's fund list from the product server (115/720001): the first three funds
// become its items, their name and figure over the picture by profit mode; a refusal
// shows the server's text and leaves the carousel as it was.
#include "HomeFixture.h"

#include "home/AxAdvertisementWidgets.h"
#include "peer/hybrid/ProductListServer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"

using namespace ax;
using namespace hometest;

namespace {

struct CarouselFunds : HomeFixture {};

} // namespace

TEST_F(CarouselFunds, TheFirstThreeFundsBecomeItsItemsWithTheirProfitModesFigures)
{
    axpeer::ProductListServer products(peer);
    AxAdvertisementWidgets ads(axp::Rect(0, 0, 320, 110));
    window.addSubview(&ads);
    const axp::Image picture = axp::Image::named(QStringLiteral("BluePoint"));
    ads.setShowIamges({picture, picture, picture});
    ads.setFundForPAVT();
    ads.setIsShowPageControl(true);
    EXPECT_EQ(ads.getItemCount(), 3) << "the pictures";
    ads.sendQueryFunds();
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(115, 720001).isEmpty(); })) << "asked";
    ASSERT_TRUE(pump([&] { return ads.funds() && ads.funds()->size() == 3; }));
    ASSERT_TRUE(products.lastFundRequest());
    EXPECT_EQ(products.lastFundRequest()->value(QStringLiteral("start")), QStringLiteral("1"));
    EXPECT_EQ(products.lastFundRequest()->value(QStringLiteral("limit")), QStringLiteral("3"));
    EXPECT_EQ(ads.getItemCount(), 3);
    EXPECT_EQ(ads.pageControl()->numberOfPages(), 3);

    struct Expect {
        const char *code, *first, *second, *firstFigure, *secondFigure;
    } const expected[] = {{"000001", "单位净值", "累计净值", "1.2345", "3.4567"},
                          {"000009", "七日年化", "万份收益", "2.856%", "0.7812"},
                          {"SF0001", "预期收益", "起购金额", "4.20%", "50000"}};
    for (int i = 0; i < 3; ++i) {
        const AxCarouselFund& f = ads.funds()->at(i);
        EXPECT_EQ(f.fundCode, QString::fromLatin1(expected[i].code)) << i;
        EXPECT_EQ(f.firstTitle, QString::fromUtf8(expected[i].first)) << i;
        EXPECT_EQ(f.secondTitle, QString::fromUtf8(expected[i].second)) << i;
        EXPECT_EQ(f.firstFigure, QString::fromLatin1(expected[i].firstFigure)) << i;
        EXPECT_EQ(f.secondFigure, QString::fromLatin1(expected[i].secondFigure)) << i;
        EXPECT_EQ(f.kindPage, QStringLiteral("tz_jj"));
    }
    // The first fund over the picture; the next tick shows the second.
    EXPECT_EQ(ads.fundNameLabel()->text(), QStringLiteral("甲成长混合/000001"));
    EXPECT_EQ(ads.fundInfoLabel()->text(), QStringLiteral("3.4567元起购"));
    ads.handleImageTransition();
    EXPECT_EQ(ads.index(), 1);
    EXPECT_EQ(ads.fundNameLabel()->text(), QStringLiteral("乙货币/000009"));

    // A refusal: the server's text, the funds unchanged.
    products.failNext(-1, QStringLiteral("产品服务暂停"));
    ads.sendQueryFunds();
    ASSERT_TRUE(pump([&] { return !axp::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(axp::AlertView::visibleAlerts().first()->message(), QStringLiteral("产品服务暂停"));
    axp::AlertView::visibleAlerts().first()->pressButtonAtIndex(0);
    EXPECT_EQ(ads.funds()->size(), 3);
    ads.removeFromSuperview();
}
