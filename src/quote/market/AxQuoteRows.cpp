#include "quote/market/AxQuoteRows.h"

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
    // A rise carries its sign, as on the stock page, the tiles and the self stocks.
    const QString sign = status == 3 ? QStringLiteral("+") : QString();
    r.values = {basic.stringOfPrice(price), sign + basic.zhangdieOfNewPrice(price), sign + basic.zhangdiefuOfNewPrice(price),
                stringWithAmountUnitOrDash(volume), stringWithAmountUnit(amount)};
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

std::unique_ptr<AxQuoteCustomSort> AxQuoteRows::rankingAnswerOf(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body) {
        const QString info = event.getErrorInfo();
        AxViewController::sharedManager().displayNotification(
            info.isEmpty() ? QStringLiteral("无法连接到服务器，请稍后重试一下") : info);
        return nullptr;
    }
    return std::make_unique<AxQuoteCustomSort>(AxFromStream{}, *body);
}

} // namespace ax
