#pragma once
// "体验卡申请" (component "experienceApplypage", parameter cusType): the trial-card
// application of the advisory club in two layouts. "experience": a non-customer types a
// name and a mobile number, confirms it with an SMS check code (710002), picks an area
// and a branch from the branch directory (the shared cascade, without provinces: every
// city under "全国") and a package, and applies (710112). "trade": a logged-in customer
// sees the data the information server keeps (710108), picks a package and applies
// (710111). The package rates come from 710115 in both.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "services/AxBranchData.h"
#include "widgets/button/AxRadioButton.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class ScrollView;
class Button;
class PickerView;
} // namespace axp

namespace ax {

class AxExperienceApplyPage : public AxViewPage,
                              public axp::TextFieldDelegate,
                              public AxRadioButtonDelegate,
                              public AxPickerViewSheetDelegate,
                              public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kAreaTag = 5023, kBranchTag = 5024;
    static QObject* createPage(const QVariant& param);
    explicit AxExperienceApplyPage(bool tradeForm);
    ~AxExperienceApplyPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    void loginButtonPressed();
    void resetButtonPressed();
    void showAreaPicker();
    void showBranchPicker();
    bool isTradeForm() const { return trade_; }
    AxBranchCascade* cascade() const { return cascade_; }
    const QString& branchNo() const { return branchNo_; }
    const QString& productId() const { return productId_; }
    const QList<AxRadioButton*>& packages() const { return packages_; }
    axp::TextField* areaField() const { return areaField_; }
    axp::TextField* branchField() const { return branchField_; }

    bool textFieldShouldReturn(axp::TextField* field) override;
    void didSelectedRadioButtonGroupId(AxRadioButton* button, const QString& groupId) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

private:
    void layoutWithExp();
    void layoutTrade();
    void sendYongRequest();
    void sendClientInfoRequest();
    void sendApply();
    void removeFocus();
    axp::TextField* dataField(const axp::Rect& r, const QString& name);
    bool trade_;
    axp::ScrollView* scroll_;
    axp::TextField* nameField_ = nullptr;
    axp::TextField* phoneField_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::TextField* areaField_ = nullptr;
    axp::TextField* branchField_ = nullptr;
    axp::TextField* applicantField_ = nullptr;
    QList<axp::TextField*> dataFields_; // the customer's data (trade form)
    QList<AxRadioButton*> packages_;
    AxBranchCascade* cascade_ = nullptr;
    int branchRow_ = 0;
    QString branchNo_, productId_;
    QPointer<axp::AlertView> confirm_, done_;
    // The rates and the customer's data for the customer they were asked for; the
    // application's and the SMS code's outcomes, of the latest ask.
    AxFormAnswers answers_;
};

} // namespace ax
