#include "trade/bank/AxTradeTodayTransferFlowPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/query/AxTableViewThree.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeTodayTransferFlowPage, "createAxTodayTransferFlowPage:",
                    &AxTradeTodayTransferFlowPage::createAxTodayTransferFlowPage);

namespace {
constexpr int kFlowTitleTag = 1000;
constexpr double kFlowStripHeight = 20;
} // namespace

QObject* AxTradeTodayTransferFlowPage::createAxTodayTransferFlowPage(const QVariant& param)
{
    const int pageType = param.toMap().value(QStringLiteral("pageType")).toString().toInt();
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxTradeTodayTransferFlowPage(axp::Rect(0, 0, s.width(), s.height() - 44),
                                            pageType == 3 || pageType == 955 ? 3 : 0);
}

AxTradeTodayTransferFlowPage::AxTradeTodayTransferFlowPage(const axp::Rect& frame, int tradeType)
    : AxViewPage(frame), tradeType_(tradeType)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    header_ = new axp::View(axp::Rect(0, 0, frame.width(), kFlowStripHeight), this);
    header_->setObjectName(QStringLiteral("transferFlowHeader"));
    auto* back = new axp::ImageView(axp::Rect(0, 0, frame.width(), kFlowStripHeight), header_);
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_title")));
    table_ = new AxTableViewThree(axp::Rect(0, kFlowStripHeight, frame.width(), frame.height() - kFlowStripHeight), this);
    table_->setOwner(this);
}

AxTradeTodayTransferFlowPage::~AxTradeTodayTransferFlowPage()
{
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
}

// Today's transfers of the logged-in account (501) on the securities (103) or option (18)
// counter: the page becomes the query support's delegate, which drops what another page
// asked, and the shaped list reaches dictionaryDataCallBack.
void AxTradeTodayTransferFlowPage::componentDidDisplay()
{
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    support.resetListenerForDelegate(this);
    support.targetName.clear();
    AxSearchParams params;
    support.sendTradeQueryAction(tradeType_ == 3 ? 18 : 103, 501, params);
}

void AxTradeTodayTransferFlowPage::componentDidDisappear()
{
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
}

void AxTradeTodayTransferFlowPage::dictionaryDataCallBack(const AxQueryListResult* result)
{
    table_->searchTableCallBack(result, 501);
    if (result && result->shortTitle && !result->shortTitle->isEmpty())
        layoutTitles(*result->shortTitle);
}

void AxTradeTodayTransferFlowPage::layoutTitles(const QStringList& titles)
{
    const int n = int(titles.size());
    // Titles of 310 points between 5-point margins, scaled with the page.
    const double inner = width() - 10;
    const double w = std::floor(inner / n);
    const QColor colour = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("actioncss"), QStringLiteral("fc"));
    for (int i = 0; i < n; ++i) {
        auto* label = dynamic_cast<axp::Label*>(header_->viewWithTag(kFlowTitleTag + i));
        if (!label) {
            label = new axp::Label(axp::Rect(), header_);
            label->setTag(kFlowTitleTag + i);
        }
        label->setHidden(false);
        label->setFrame(axp::Rect(5 + i * w, 0, w, kFlowStripHeight));
        label->setBackgroundColor(Qt::transparent);
        label->setTextColor(colour);
        label->setText(titles[i]);
        AxTableCellContentDTO::autoResizeLabelFontWith(label, titles[i], 15);
        label->setTextAlignment(i == 0 ? axp::TextAlignment::Left
                                : i == n - 1 ? axp::TextAlignment::Right
                                             : axp::TextAlignment::Center);
    }
    // Labels of a longer earlier header stay hidden.
    for (int i = n;; ++i) {
        axp::View* extra = header_->viewWithTag(kFlowTitleTag + i);
        if (!extra)
            break;
        extra->setHidden(true);
    }
}

QStringList AxTradeTodayTransferFlowPage::headTitles() const
{
    QStringList out;
    for (int i = 0;; ++i) {
        auto* label = dynamic_cast<axp::Label*>(header_->viewWithTag(kFlowTitleTag + i));
        if (!label)
            break;
        if (!label->isHidden())
            out << label->text();
    }
    return out;
}

} // namespace ax
