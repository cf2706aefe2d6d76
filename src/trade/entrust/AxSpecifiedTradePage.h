#pragma once
// The designated trading page ("specifiedTrade"): one confirmed order registers the
// account's designated trading, code "799999" ("登记指定") on the Shanghai exchange,
// quantity 1, side "1", order property "6", no price. Nothing on it can be typed; the
// page keeps its content after an order, so the customer may send it again.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxMoneyLifecycle.h"

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxSpecifiedTradePage : public AxViewPage, public AxMoneyObserver {
    Q_OBJECT
public:

    static QObject* createPage(const QVariant& params);
    explicit AxSpecifiedTradePage(const axp::Rect& frame);
    ~AxSpecifiedTradePage() override;

    QString targetName() const { return QStringLiteral("specifiedTrade"); }
    // The confirmation drawn from the registration order that is then sent.
    void confirmPressed();
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxSpecifiedTradePage>(sel) || AxViewPage::respondsTo(sel);
    }

    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }

private:
    axp::Label* codeHint_;
    axp::TextField* codeField_;
    axp::Label* nameHint_;
    axp::Label* nameLabel_;
    axp::Button* confirmButton_;
};

} // namespace ax
