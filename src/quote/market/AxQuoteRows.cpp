#include "quote/market/AxQuoteRows.h"

#include <algorithm>

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockModel.h"

#include <charconv>

namespace ax {

namespace {

QString intText(std::int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, qsizetype(r.ptr - buf));
}

} // namespace

QStringList AxQuoteRows::quoteHeads()
{
    return {QStringLiteral("现价"), QStringLiteral("涨跌"), QStringLiteral("涨幅"), QStringLiteral("成交量"),
            QStringLiteral("成交额")};
}

AxHorverQuoteRow AxQuoteRows::quoteRow(const QString& name, const AxCodeInfo& code, std::int64_t price,
                                       std::int64_t preClose, std::int64_t volume, double amount)
{
    AxStockBasicInfo basic(name, code.getCode(), code.getCodeType());
    basic.setPreviousPrice(preClose);
    AxHorverQuoteRow r;
    r.name = name;
    r.code = code.getCode();
    r.codeInfo = code;
    const int status = basic.dataStatusOfPrice(price);
    // A rise carries its sign, as on the stock page, the tiles and the self stocks; a change
    // too small to show reads as none ("0.00%", no sign).
    const auto signedRise = [status](const QString& text) {
        const bool shown = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
        return status == 3 && shown ? QStringLiteral("+") + text : text;
    };
    r.values = {basic.stringOfPrice(price), signedRise(basic.zhangdieOfNewPrice(price)),
                signedRise(basic.zhangdiefuOfNewPrice(price)), stringWithAmountUnitOrDash(volume), stringWithAmountUnit(amount)};
    const QColor c = status == 3 ? uiColor("#f24957") : status == 1 ? uiColor("#07ae4c") : uiColor("#9b9b9c");
    r.colors = {c, c, c, QColor(), QColor()};
    return r;
}

QList<AxHorverQuoteRow> AxQuoteRows::rowsOfCustomSort(const AxAnsCustomSort& answer)
{
    QList<AxHorverQuoteRow> rows;
    if (!answer.getSortData())
        return rows;
    for (const AxQurnSortData& d : *answer.getSortData()) {
        const AxFieldRowView& f = d.fieldBean;
        rows.append(quoteRow(f.text(1).value_or(QString()), f.codeInfo(), f.intValue(49), f.intValue(2),
                             f.intValue(50), f.doubleValue(51)));
    }
    return rows;
}

QVariantMap AxQuoteRows::compositeParams(const QList<AxCodeInfo>& codes, int index)
{
    QVariantList list;
    for (const AxCodeInfo& c : codes)
        list.append(QVariant::fromValue(c));
    return {{QStringLiteral("codeList"), list}, {QStringLiteral("codeIndex"), intText(index)}};
}

QObject* AxQuoteRows::openCompositePage(const QList<AxCodeInfo>& codes, int index)
{
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("compositepage"),
                                                              compositeParams(codes, index),
                                                              QStringLiteral("compositepage"));
    if (page)
        AxViewController::sharedManager().addPageToTop(page);
    return page;
}

axp::Millis AxQuoteRows::refreshIntervalMs()
{
    bool ok = false;
    const double seconds = AxConfigration::readConfigWithKey(QStringLiteral("refresh_time")).toString().trimmed().toDouble(&ok);
    return ok && seconds > 0 ? axp::Millis(seconds * 1000) : 10000;
}

void AxQuoteRows::askRankingPage(AxNetworkListener* listener, int senderId, std::int16_t marketType, std::int32_t colId,
                                 std::uint8_t order, int begin, const std::vector<int>& fields)
{
    auto packet = std::make_shared<AxQuoteCustomSort>();
    packet->setMarketType(marketType);
    packet->setColId(colId);
    packet->setSortOrder(order);
    packet->setBegin(static_cast<std::int16_t>(begin));
    packet->setCount(AxHorverQuoteView::kPageRows);
    packet->addFields(fields);
    AxNetworkController::removeNetworkListener(listener);
    AxNetEvent event(packet);
    event.setSenderId(senderId);
    AxNetworkController::sendRequest(event, listener);
}

const AxByteData* AxQuoteRows::listBodyOf(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body) {
        const QString info = event.getErrorInfo();
        AxViewController::sharedManager().displayNotification(
            info.isEmpty() ? QStringLiteral("无法连接到服务器，请稍后重试一下") : info);
        return nullptr;
    }
    return body;
}

std::unique_ptr<AxQuoteCustomSort> AxQuoteRows::rankingAnswerOf(AxNetEvent& event)
{
    const AxByteData* body = listBodyOf(event);
    return body ? std::make_unique<AxQuoteCustomSort>(AxFromStream{}, *body) : nullptr;
}

QStringList AxQuoteRows::wideQuoteHeads()
{
    return {QStringLiteral("现价"), QStringLiteral("涨跌"), QStringLiteral("涨幅↓"), QStringLiteral("昨收"),
            QStringLiteral("成交量"), QStringLiteral("成交额"), QStringLiteral("最高"), QStringLiteral("最低"),
            QStringLiteral("振幅"), QStringLiteral("换手"), QStringLiteral("量比"), QStringLiteral("市盈"),
            QStringLiteral("市净率")};
}

QList<AxHorverQuoteRow> AxQuoteRows::wideRowsOfCustomSort(const AxAnsCustomSort& answer)
{
    QList<AxHorverQuoteRow> rows;
    if (!answer.getSortData())
        return rows;
    for (const AxQurnSortData& d : *answer.getSortData()) {
        const AxFieldRowView& f = d.fieldBean;
        const AxCodeInfo code = f.codeInfo();
        const std::int64_t price = f.intValue(49), pre = f.intValue(2), high = f.intValue(47), low = f.intValue(48);
        AxHorverQuoteRow r = quoteRow(f.text(1).value_or(QString()), code, price, pre, f.intValue(50), f.doubleValue(51));
        auto basic = std::make_shared<AxStockBasicInfo>(r.name, code.getCode(), code.getCodeType());
        basic->setPreviousPrice(pre);
        if (const std::int64_t hand = f.intValue(72); hand > 0)
            basic->setHand(hand);
        auto fund = std::make_shared<AxStockFundInfo>();
        fund->fiveDayVol = float(f.doubleValue(3));
        fund->quarter = std::int32_t(f.doubleValue(7));
        fund->shares = float(f.doubleValue(14));
        fund->eps = float(f.doubleValue(40));
        fund->netAssert = float(f.doubleValue(41));
        const AxStockStaticInfo info(basic, fund);
        const QColor flat = uiColor("#333333");
        const auto priceColor = [&](std::int64_t p) {
            const int s = basic->dataStatusOfPrice(p);
            return s == 3 ? uiColor("#f24957") : s == 1 ? uiColor("#07ae4c") : flat;
        };
        const QString dash = QStringLiteral("--");
        const auto priceText = [&](std::int64_t p) { return p > 0 ? basic->stringOfPrice(p) : dash; };
        // price, change, percent, previous close, volume, amount, then the wide columns
        r.values = {r.values[0], r.values[1], r.values[2], priceText(pre), r.values[3], r.values[4],
                    priceText(high), priceText(low), basic->zhenfuOfMaxPrice(high, low),
                    info.huanshoulvofTotalVol(f.intValue(50)),
                    info.liangbiOfTotalVol(double(f.intValue(50)), double(f.intValue(93))),
                    info.shiyinglvOfNewPrice(price), info.shijinglvOfNewPrice(price)};
        r.colors = {r.colors[0], r.colors[1], r.colors[2], QColor(), QColor(), QColor(), priceColor(high), priceColor(low)};
        rows.append(r);
    }
    return rows;
}

} // namespace ax
