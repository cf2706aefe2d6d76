#pragma once
// What the stock order page's files (AxStockEntrustPage*.cpp) share among themselves and
// nobody else includes: the colour of a hex text, the word for the security kind in the
// page's messages, and the page's two tables, its order types and the market-order kinds
// of each market.
#include <QColor>
#include <QString>

namespace ax::stockentrustpage {

inline QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

// The word for the security kind in the page's messages.
inline const QString kStockType = QStringLiteral("股票");

struct TypeRow {
    const char* title;
    const char* availableHint;
    const char* button;
    const char* image;
};
inline constexpr TypeRow kTypes[] = {
    {"委托买入", "可买", "买入", "trade_btn_buy"},
    {"委托卖出", "可卖", "卖出", "trade_btn_sell"},
    {"市价买入", "可买", "市价买入", "trade_btn_buy"},
    {"市价卖出", "可卖", "市价卖出", "trade_btn_sell"},
};

// Market-order kinds (key sent as the order property, title shown) of each market.
struct KindRow {
    const char* key;
    const char* title;
};
inline constexpr KindRow kShanghaiKinds[] = {
    {"R", "1.最优五档即时成交剩余转限价"},
    {"U", "2.最优五档即时成交剩余撤销"},
};
inline constexpr KindRow kShenzhenKinds[] = {
    {"Q", "1.对手方最优价格"}, {"S", "2.本方最优价格"}, {"T", "3.即时成交剩余撤销"},
    {"V", "4.全额成交或撤单"}, {"U", "5.最优五档即时成交剩余撤销"},
};

} // namespace ax::stockentrustpage
