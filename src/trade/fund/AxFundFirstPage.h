#pragma once
// The fund trading home ("基金交易", fundFirstpage, trade menu item 640): the functions
// configured under the trade menu "1-21-5" of the main function "general", one segment
// per captioned group and the single functions as a further group; a tap opens the
// function's page. Menu "1-21-5" not configured: an empty page.
#include "trade/home/AxTradeFunctionListPage.h"

namespace ax {

class AxFundFirstPage : public AxTradeFunctionListPage {
public:
    static QObject* createFundFirstPage(const QVariant& params);
    explicit AxFundFirstPage(const axp::Rect& frame);
    const QString& targetName() const { return targetName_; }

private:
    QString targetName_ = QStringLiteral("fundFirstpage");
};

} // namespace ax
