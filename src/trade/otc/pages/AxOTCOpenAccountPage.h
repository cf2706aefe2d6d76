#pragma once
// The product account opening ("开户") of the securities firm's, the trust and the bank
// products: the registrars (10601) at which the customer holds no product account yet
// (10450; 10350 for the bank products), rebuilt on every display, one chosen in a picker
// ("选择产品公司"); "开户" confirms "确认开户" and sends the kind's opening request (10420
// with the customer's organisation kind, 8120, 10320) through the request lifecycle. An
// account opened leaves the list at the next display, and the session keeps it for the
// order pages.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/otc/AxOtcChannel.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"

#include <QSet>

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxOTCOpenAccountPage : public AxViewPage, public AxMoneyObserver, public axp::TextFieldDelegate {
    Q_OBJECT
public:
    enum Sender { kAccountsSender = 500, kRegistrarSender = 400, kClientInfoSender = 600 };
    struct Company {
        QString taNo, name;
    };
    static QObject* create(int pageType, const QVariant& params);
    AxOTCOpenAccountPage(const axp::Rect& frame, int pageType);

    int pageType() const { return pageType_; }
    const QString& targetName() const { return targetName_; }
    const QList<Company>& companies() const { return picker_->items(); }
    QString taNo() const;
    axp::TextField* companyField() const { return field_; }
    axp::Button* openButton() const { return open_; }
    AxFormPicker<Company>* picker() const { return picker_; }
    void openPressed();

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOTCOpenAccountPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    AxOtcProduct product() const;
    void refresh();
    void setOpenEnabled(bool on);

    int pageType_;
    QString targetName_;
    QString organProp_;
    QSet<QString> opened_;
    AxFormAnswers answers_;
    axp::TextField* field_;
    AxFormPicker<Company>* picker_;
    axp::Button* open_;
};

} // namespace ax
