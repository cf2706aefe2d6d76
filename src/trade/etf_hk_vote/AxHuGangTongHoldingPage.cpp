#include "trade/etf_hk_vote/AxHuGangTongHoldingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/etf_hk_vote/AxHKPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/tabbar/AxPageControl.h"

namespace ax {

AX_REGISTER_FACTORY(AxHuGangTongHoldingPage, "createPage:", &AxHuGangTongHoldingPage::createPage);

namespace {

struct HkBlockColumn {
    const char* title;
    const char* column;
};
constexpr HkBlockColumn kHkBlocks[] = {
    {"资金余额", "current_balance"},  {"总市值", "market_value"},  {"港股可用", "enable_balance_g"},
    {"港股冻结", "entrust_frozen_balance"}, {"可取资金", "fetch_balance"}, {"A股可用", "enable_balance"},
};
constexpr double kBlockRowHeight = 50;

const char* hkCurrencyHint(const QString& moneyType)
{
    if (moneyType == QLatin1String("1"))
        return "总资产(美元):";
    if (moneyType == QLatin1String("2"))
        return "总资产(港币):";
    return "总资产(人民币):";
}

axp::Label* hkLabel(axp::View* parent, const axp::Rect& frame, const QString& text, qreal size, const QColor& colour)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextColor(colour);
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setText(text);
    return l;
}

} // namespace

QObject* AxHuGangTongHoldingPage::createPage(const QVariant& params)
{
    const QString frameText = params.toMap().value(QStringLiteral("frame")).toString();
    const axp::Rect frame = frameText.isEmpty() ? axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize())
                                                : axp::rectFromString(frameText);
    auto* page = new AxHuGangTongHoldingPage(frame);
    page->setTitle(QStringLiteral("持仓"));
    return page;
}

AxHuGangTongHoldingPage::AxHuGangTongHoldingPage(const axp::Rect& frame) : AxTradeHoldingPage(frame)
{
    // The funds belong to the customer and the currency shown, in the latest refresh.
    const auto key = [this](bool one) {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                         {AxFormKey::Mode, one ? QString::number(moneyType_) : QStringLiteral("all")},
                         {AxFormKey::List, QString::number(refreshes_)}};
    };
    hkGate_.declare(kAllCurrenciesSender, [key] { return key(false); });
    hkGate_.declare(kOneCurrencySender, [key] { return key(true); });
    positionView()->setFuctionID(7766);
    for (const HkBlockColumn& b : kHkBlocks)
        blocks_.append(Block{QString::fromUtf8(b.title), QString::fromLatin1(b.column)});
    const double W = frame.width(), H = frame.height();
    const int rows = int((blocks_.size() + 2) / 3);
    const double summaryH = rows * kBlockRowHeight + 91;
    pager()->setFrame(axp::Rect(0, 0, W, summaryH));
    pager()->setContentSize(axp::Size(W, summaryH));
    pager()->setScrollEnabled(true);
    pageControl()->setFrame(axp::Rect(0, summaryH + 2, W, 10));
    pageControl()->setHidden(true);
    const double top = summaryH + 14;
    positionView()->setFrame(axp::Rect(0, top, W, std::max(0.0, H - top)));
}

void AxHuGangTongHoldingPage::componentDidDisplay()
{
    pager()->setContentOffset(axp::Point(pageOf(QString::number(moneyType_)) * frame().width(), 0), false);
    sendRequest();
}

void AxHuGangTongHoldingPage::sendRequest()
{
    ++refreshes_;
    requestCurrency(QString(), kAllCurrenciesSender);
    positionView()->setDelegate(this);
    positionView()->sendRequest();
}

void AxHuGangTongHoldingPage::requestCurrency(const QString& moneyType, int sender)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxHKFundInfoQueryPacket>();
    record->setLoginInfoToPacket(*p);
    // Empty asks every currency; the column goes all the same.
    p->insertValue(moneyType, QStringLiteral("money_type"));
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    hkGate_.send(ev, sender, this);
}

bool AxHuGangTongHoldingPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender != kAllCurrenciesSender && sender != kOneCurrencySender)
        return AxTradeHoldingPage::onNetResponse(event);
    if (!hkGate_.take(event))
        return true;
    const AxByteData* body = event.getMessageBody();
    if (!AxTradeAnswer::isSuccess(event) || !body) {
        noData();
        return false;
    }
    AxHKFundInfoQueryPacket answer(AxFromStream{}, *body);
    const int records = answer.getRowCount() - 1;
    if (sender == kOneCurrencySender) {
        if (records >= 1) {
            takeRecord(answer, 1);
            answer.locateRow(1);
            drawPage(answer.getMoneyType().value_or(QString::number(moneyType_)));
        } else {
            noData();
        }
        return true;
    }
    const double W = frame().width();
    if (records > 1) {
        moneyTypes_.clear();
        pages_ = records;
        pageControl()->setHidden(false);
        pageControl()->setNumberOfPages(records);
        pager()->setContentSize(axp::Size(W * records, pager()->frame().height()));
        int rmb = -1;
        for (int i = 1; i <= records; ++i) {
            answer.locateRow(i);
            moneyTypes_ << answer.getMoneyType().value_or(QString());
            if (moneyTypes_.last() == QLatin1String("0") && rmb < 0)
                rmb = i;
        }
        // The shown currency again when it is answered, else RMB, else the first.
        int shown = int(moneyTypes_.indexOf(QString::number(moneyType_))) + 1;
        if (shown <= 0)
            shown = rmb > 0 ? rmb : 1;
        takeRecord(answer, shown);
        moneyType_ = moneyTypes_.value(shown - 1).toInt();
        pageControl()->setCurrentPage(shown - 1);
        pager()->setContentOffset(axp::Point((shown - 1) * W, 0), false);
        drawPage(moneyTypes_.value(shown - 1));
        return true;
    }
    // One currency (or none): one page, which shows that currency's figures.
    moneyTypes_.clear();
    pages_ = 1;
    pageControl()->setHidden(true);
    pager()->setContentSize(axp::Size(W, pager()->frame().height()));
    pager()->setContentOffset(axp::Point(0, 0), false);
    if (records == 1) {
        takeRecord(answer, 1);
        answer.locateRow(1);
        const QString type = answer.getMoneyType().value_or(QStringLiteral("0"));
        moneyTypes_ << type;
        moneyType_ = type.toInt();
        drawPage(type);
    } else {
        noData();
    }
    return true;
}

QString AxHuGangTongHoldingPage::transferNum(const QString& value)
{
    const std::int64_t whole = axp::leadingInteger(value.trimmed());
    if (whole >= 10000000)
        return axp::fixedText(double(whole) / 100000000.0, 3) + QStringLiteral("亿");
    return value;
}

void AxHuGangTongHoldingPage::takeRecord(AxTablePacket& answer, int row)
{
    answer.locateRow(row);
    total_ = answer.getStringValue(QStringLiteral("asset_balance")).value_or(QString());
    for (Block& b : blocks_) {
        if (b.dropped)
            continue;
        answer.locateRow(row);
        const QString v = answer.getStringValue(b.column).value_or(QString());
        // A column the counter does not send drops its block for good.
        if (v.isEmpty())
            b.dropped = true;
        else
            b.value = transferNum(v);
    }
}

int AxHuGangTongHoldingPage::pageOf(const QString& moneyType) const
{
    const qsizetype at = moneyTypes_.indexOf(moneyType);
    if (at >= 0)
        return int(at);
    // Without the counter's list a currency has its own page, within the pages shown.
    return std::min(std::clamp(moneyType.toInt(), 0, 2), pages_ - 1);
}

void AxHuGangTongHoldingPage::drawPage(const QString& moneyType)
{
    if (summary_)
        delete summary_;
    const double W = frame().width(), H = pager()->frame().height();
    summary_ = new axp::View(axp::Rect(pageOf(moneyType) * W, 0, W, H), pager());
    summary_->setObjectName(QStringLiteral("hkSummary"));
    summary_->setBackgroundColor(Qt::white);
    hkLabel(summary_, axp::Rect(0, 6, W, 40), QString::fromUtf8(hkCurrencyHint(moneyType)), 15, QColor(QStringLiteral("#999999")));
    const QString total = total_.isEmpty() ? QStringLiteral("--") : convertStringForWithNum(axp::leadingDouble(total_));
    hkLabel(summary_, axp::Rect(0, 40, W, 40), total, 26, QColor(QStringLiteral("#f24957")));
    int i = 0;
    const double bw = W / 3;
    for (const Block& b : blocks_) {
        if (b.dropped)
            continue;
        const double x = (i % 3) * bw, y = 86 + (i / 3) * kBlockRowHeight;
        hkLabel(summary_, axp::Rect(x, y, bw, 22), b.title, 12, QColor(QStringLiteral("#999999")));
        hkLabel(summary_, axp::Rect(x + 4, y + 22, bw - 8, 24), b.value, 14, QColor(QStringLiteral("#383838")));
        ++i;
    }
}

void AxHuGangTongHoldingPage::noData()
{
    for (Block& b : blocks_)
        b.value = QStringLiteral("--");
    total_.clear();
    drawPage(QString::number(moneyType_));
}

void AxHuGangTongHoldingPage::dealWithScollEndAciton()
{
    const int page = int((pager()->contentOffset().x() + 1) / std::max<qreal>(1, frame().width()));
    if (page == pageControl()->currentPage() || page >= pages_)
        return;
    pageControl()->setCurrentPage(page);
    moneyType_ = moneyTypes_.isEmpty() ? page : moneyTypes_.value(page).toInt();
    if (summary_) {
        delete summary_;
        summary_ = nullptr;
    }
    ++refreshes_;
    requestCurrency(QString::number(moneyType_), kOneCurrencySender);
    positionView()->sendRequest();
}

} // namespace ax
