#pragma once
// The designated trading page ("specifiedTrade"): one confirmed order registers the
// account's designated trading, code "799999" ("登记指定") on the Shanghai exchange,
// quantity 1, side "1", order property "6", no price. Nothing on it can be typed; the
// page keeps its content after an order, so the customer may send it again.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxSpecifiedTradePage : public AxViewPage {
    Q_OBJECT
public:
    static constexpr int kConfirmTag = 101;
    static constexpr int kEntrustSender = 1008;

    static QObject* createPage(const QVariant& params);
    explicit AxSpecifiedTradePage(const axp::Rect& frame);
    ~AxSpecifiedTradePage() override;

    QString targetName() const { return QStringLiteral("specifiedTrade"); }
    void confirmPressed();
    bool onNetResponse(AxNetEvent& event) override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxSpecifiedTradePage>(sel) || AxViewPage::respondsTo(sel);
    }

    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }

private:
    void sendEntrustRequest();
    struct AlertRelay : axp::AlertViewDelegate {
        AxSpecifiedTradePage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            if (alert->tag() == kConfirmTag && index == 0)
                page->sendEntrustRequest();
        }
    };
    AlertRelay alertRelay_;
    axp::Label* codeHint_;
    axp::TextField* codeField_;
    axp::Label* nameHint_;
    axp::Label* nameLabel_;
    axp::Button* confirmButton_;
};

} // namespace ax
