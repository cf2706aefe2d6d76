#pragma once
// The option account's password change ("optionPasswordModifyPage"): the stock page's
// form with the kinds of the option menu "1-21-2"; the change goes to the option counter.
#include "trade/login/AxTradePassWordModifyPage.h"

namespace ax {

class AxOptionPassWordModifyPage : public AxTradePassWordModifyPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxOptionPassWordModifyPage(const axp::Rect& frame);
    QString targetName() const { return QStringLiteral("optionPasswordModifyPage"); }
    // The kinds the option menu offers, in its order; none when it offers none of the
    // three (the page then sends nothing).
    static QList<Kind> passwordKinds();
};

} // namespace ax
