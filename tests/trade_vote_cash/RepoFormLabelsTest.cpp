// The quoted repo and daily cash forms as they are drawn: each row's caption whole inside
// its column, clear of the value beside it, on the pages the trade home opens.
#include "trade_money/MoneyRoad.h"

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/repo/AxBjhgEntrustPage.h"
#include "trade/repo/AxNelkBuyPage.h"
#include "trade/repo/AxSZBjhgEarlyPurchasePage.h"

#include <QFont>

namespace {

class RepoFormLabels : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        MoneyRoadFixture::SetUp();
        launch();
    }
    // The shown label of that caption inside `page`.
    axp::Label* caption(axp::View* page, const QString& text) const
    {
        for (axp::View* v : driver->views([&](axp::View* v) {
                 auto* l = dynamic_cast<axp::Label*>(v);
                 return l && l->text() == text && v->isDescendantOfView(page) && !v->isHidden();
             }))
            return static_cast<axp::Label*>(v);
        return nullptr;
    }
    // The label's text as drawn (after shrinking) is no wider than the label, and ends at
    // least 8 points before the text of the value that stands right of it on its row.
    static void expectWholeAndClear(axp::Label* l, axp::View* page)
    {
        const QFont drawn = axp::Font::withPointSize(l->font(), l->actualFontSize());
        EXPECT_LE(axp::sizeOfText(l->text(), drawn).width(), l->width() + 0.5) << l->text().toStdString();
        const axp::Rect mine = l->convertRectToView(l->bounds(), page);
        for (axp::View* v : page->findChildren<axp::View*>()) {
            if (v == l || v->isHidden() || !dynamic_cast<axp::Label*>(v) || v->isDescendantOfView(l))
                continue;
            const axp::Rect other = v->convertRectToView(v->bounds(), page);
            const bool sameRow = other.top() < mine.bottom() - 4 && other.bottom() > mine.top() + 4;
            if (sameRow && other.left() >= mine.left() + mine.width() / 2)
                EXPECT_LE(mine.left() + axp::sizeOfText(l->text(), drawn).width() + 8,
                          other.left() + static_cast<axp::Label*>(v)->textIndent())
                    << l->text().toStdString();
        }
    }
};

TEST_F(RepoFormLabels, TheEarlyRateCaptionStandsWholeBesideItsValue)
{
    ASSERT_TRUE(loginFromTradeTab("买入", "1001"));
    dismissAlerts();
    const QString early = QStringLiteral("提前购回年收益率");
    for (const char* component : {"openbjhg", "bjhgEarlyPurchasePage", "nelkBuyEntrustPage"}) {
        SCOPED_TRACE(component);
        ASSERT_TRUE(openMade(component));
        axp::View* page = nullptr;
        ASSERT_TRUE(waitFor([&] {
            page = shown<ax::AxBjhgEntrustPage>();
            if (!page)
                page = shown<ax::AxSZBjhgEarlyPurchasePage>();
            if (!page)
                page = shown<ax::AxNelkBuyPage>();
            return page && caption(page, early);
        }));
        expectWholeAndClear(caption(page, early), page);
        driver->record(QStringLiteral("repo_early_rate_%1").arg(QString::fromLatin1(component)));
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return !shown<ax::AxBjhgEntrustPage>() && !shown<ax::AxSZBjhgEarlyPurchasePage>() &&
                                         !shown<ax::AxNelkBuyPage>(); }));
    }
}

} // namespace
