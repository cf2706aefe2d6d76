#pragma once
// "体验卡激活" (component "experienceActivePage"): the holder of a granted trial card types
// its number and password, a name, gender and mobile number with its SMS check code, and
// activates it (710113); the success leads to the experience-card login. The password
// is required on the form but not sent: the activation carries no password column.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace axp {
class ScrollView;
}

namespace ax {

class AxExperienceActivePage : public AxViewPage,
                               public axp::TextFieldDelegate,
                               public AxPickerViewSheetDelegate,
                               public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSender = 710113;
    static QObject* createPage(const QVariant& param);
    AxExperienceActivePage();
    ~AxExperienceActivePage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    void loginButtonPressed();
    void resetButtonPressed();
    void sendValidateButtonPressed();
    void showSexPickerView();
    // 0 valid, −1 no card number, −2 no password, −3 no SMS code.
    int validateInputFiledStatus() const;
    static QString geterrorInfo(int code);

    axp::TextField* cardField() const { return card_; }
    axp::TextField* passwordField() const { return password_; }
    axp::TextField* genderField() const { return gender_; }

    bool textFieldShouldReturn(axp::TextField* field) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

private:
    void sendRequest_();
    void removeTextFieldFocus();
    axp::ScrollView* scroll_;
    axp::TextField *card_, *password_, *name_, *gender_, *phone_, *code_;
    QPointer<axp::AlertView> confirm_, done_;
    AxFormAnswers answers_; // the activation's and the SMS code's outcomes, of the latest ask
};

} // namespace ax
