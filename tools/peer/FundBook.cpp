#include "peer/FundBook.h"

#include <cstdlib>

namespace axpeer {

const QList<BookFund>& fundBook()
{
    static const QList<BookFund> book = {
        {QStringLiteral("000001"), QStringLiteral("甲成长混合"), QStringLiteral("01"), QStringLiteral("甲基金"),
         QStringLiteral("甲基金管理公司"), 3, QStringLiteral("中风险"), QStringLiteral("0"), QStringLiteral("4"),
         QStringLiteral("0"), QStringLiteral("1.2345"), QStringLiteral("3.4567"), QString(), QString(), QStringLiteral("1000"), QStringLiteral("1")},
        {QStringLiteral("000009"), QStringLiteral("乙货币"), QStringLiteral("02"), QStringLiteral("乙基金"),
         QStringLiteral("乙基金管理公司"), 1, QStringLiteral("低风险"), QStringLiteral("m"), QStringLiteral("5"),
         QStringLiteral("1"), QStringLiteral("1.0000"), QString(), QStringLiteral("2.856"), QStringLiteral("0.7812"),
         QStringLiteral("100"), QStringLiteral("1")},
        {QStringLiteral("SF0001"), QStringLiteral("稳盈九十天"), QStringLiteral("02"), QStringLiteral("乙基金"),
         QStringLiteral("乙基金管理公司"), 2, QStringLiteral("中低风险"), QStringLiteral("0"), QStringLiteral("6"),
         QStringLiteral("2"), QString(), QString(), QStringLiteral("4.20"), QString(), QStringLiteral("50000"), QStringLiteral("0"), false},
        {QStringLiteral("000011"), QStringLiteral("乙成长混合"), QStringLiteral("02"), QStringLiteral("乙基金"),
         QStringLiteral("乙基金管理公司"), 2, QStringLiteral("中低风险"), QStringLiteral("0"), QStringLiteral("4"),
         QStringLiteral("0"), QStringLiteral("1.0860"), QStringLiteral("1.9860"), QString(), QString(), QStringLiteral("1000"), QStringLiteral("1")},
    };
    return book;
}

const BookFund& bookFund(const QString& code)
{
    for (const BookFund& f : fundBook())
        if (f.code == code)
            return f;
    std::abort();
}

} // namespace axpeer
