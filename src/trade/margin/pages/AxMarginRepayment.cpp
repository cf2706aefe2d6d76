#include "trade/margin/pages/AxMarginRepayment.h"

#include "config/AxConfigration.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"

#include <limits>

namespace ax {

namespace {

QStringList payBackWay()
{
    const QStringList items = configText("margin_money_pay_back_way").split(QLatin1Char(','));
    return items.size() == 4 ? items : QStringList();
}

} // namespace

bool axMarginDesignatedWayOffered(int item)
{
    const QStringList items = payBackWay();
    return item >= 0 && item < items.size() && items[item].trimmed() == QLatin1String("1");
}

bool axMarginOrderWayRowShown() { return axMarginDesignatedWayOffered(1) || axMarginDesignatedWayOffered(2); }

QList<AxMarginContractModel::Row> axMarginAnswerRows(const AxNetEvent& answer)
{
    const AxByteData* body = answer.getMessageBody();
    if (!body || !AxTradeAnswer::isSuccess(answer))
        return {};
    AxTablePacket table(AxFromStream{}, *body);
    return axMarginAnswerRows(table);
}

QList<AxMarginContractModel::Row> axMarginAnswerRows(AxTablePacket& table)
{
    QList<AxMarginContractModel::Row> rows;
    const QStringList names = table.getTableHeadNames();
    table.beforeFirst();
    while (table.nextRow()) {
        AxMarginContractModel::Row row;
        for (const QString& n : names)
            row[n] = table.getStringValue(n).value_or(QString());
        rows << row;
    }
    return rows;
}

std::optional<qint64> axMarginTenThousandths(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qint64 whole = 0, fraction = 0;
    int decimals = 0, digits = 0;
    bool point = false;
    for (const QChar c : t) {
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        ++digits;
        const int d = c.unicode() - '0';
        if (!point) {
            if (whole > (std::numeric_limits<qint64>::max() / 10 - 9) / 10000)
                return std::nullopt; // beyond any amount
            whole = whole * 10 + d;
        } else if (decimals < 4) {
            fraction = fraction * 10 + d;
            ++decimals;
        }
    }
    if (digits == 0)
        return std::nullopt;
    for (; decimals < 4; ++decimals)
        fraction *= 10;
    return whole * 10000 + fraction;
}

QString axMarginMoneyText(qint64 v) { return axp::fixedQuotientText((v >= 0 ? v + 50 : v - 50) / 100, 100, 2); }

axp::TextFieldDelegate* axMarginEndsOnReturn()
{
    struct EndsOnReturn : axp::TextFieldDelegate {
        bool textFieldShouldReturn(axp::TextField* f) override
        {
            f->resignFirstResponder();
            return true;
        }
    };
    static EndsOnReturn d;
    return &d;
}

} // namespace ax
