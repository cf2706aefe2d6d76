#pragma once
// What the configurable query page's files (AxTradeSearchPage*.cpp) share among themselves
// and nobody else includes: the page's colours and the gap between its grid's columns.
#include <QColor>
#include <QtGlobal>

namespace ax::tradesearchpage {

inline const QColor kBackground(0xf3, 0xf3, 0xf4);
inline const QColor kCellBackground(0xfa, 0xfa, 0xfa);
inline const QColor kEvenText(0x38, 0x38, 0x38);
inline const QColor kOddText(0x82, 0x82, 0x82);
inline const QColor kSeparator(0xdd, 0xdd, 0xdd);
inline const QColor kSectionBackground(0x9b, 0x9b, 0x9b);
inline constexpr qreal kGap = 8;

} // namespace ax::tradesearchpage
