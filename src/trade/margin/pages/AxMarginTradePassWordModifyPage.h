#pragma once
// The password change of the credit account ("marginTradePasswordModifyPage"): the
// trade, fund or communication password as the margin menu "1-21-2" lists them, sent as
// 201 to the credit counter; a changed trade password becomes the session's and the
// kept login's. With none of the three in the menu the page says so and sends nothing.
// The passwords take digits of any length; a counter's refusal keeps them.
#include "trade/login/AxTradePassWordModifyPage.h"

namespace ax {

class AxMarginTradePassWordModifyPage : public AxTradePassWordModifyPage {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxMarginTradePassWordModifyPage(const axp::Rect& frame);
    QString targetName() const { return QStringLiteral("marginTradePasswordModifyPage"); }
    // The kinds of the margin menu, in its order.
    static QList<Kind> marginPasswordKinds();
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
};

} // namespace ax
