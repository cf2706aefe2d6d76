#pragma once
// The SMS-password view: the registered mobile number (masked) and the identity
// document kind as the counter gave them, a field for the identity number, and the
// buttons "获取短信密码" and "取  消". The view owns its state (shared with the login
// service weakly, so that answers for a closed view are dropped).
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class Label;
}

namespace ax {

class AxTradeFetchSMSPwdModel;

class AxTradeFetchSMSPwdViewDelegate : public axp::Observed {
public:
    virtual void sendSpecialUserVerify() = 0;
    virtual void smsViewCancelled() {}
};

class AxTradeFetchSMSPwdView : public axp::View, public axp::TextFieldDelegate {
    Q_OBJECT
public:
    // The frame is not used: the view covers the screen below the status bar.
    AxTradeFetchSMSPwdView(const axp::Rect& frame, std::shared_ptr<AxTradeFetchSMSPwdModel> model);
    ~AxTradeFetchSMSPwdView() override;

    void setDelegate(AxTradeFetchSMSPwdViewDelegate* d) { delegate_ = d; }
    std::shared_ptr<AxTradeFetchSMSPwdModel> model() const { return model_; }
    QString sId_No() const;
    axp::TextField* idField() const { return idField_; }
    void onButtonTouched(int tag);

    bool textFieldShouldReturn(axp::TextField* field) override;

private:
    std::shared_ptr<AxTradeFetchSMSPwdModel> model_;
    axp::WeakRef<AxTradeFetchSMSPwdViewDelegate> delegate_;
    axp::TextField* idField_ = nullptr;
};

} // namespace ax
