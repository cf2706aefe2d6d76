#pragma once
// The push subscription page ("推送设置"): one row "订阅推送消息" with an on/off switch
// that binds or unbinds the device for push messages (AxAPNsSettingModel).
#include "info/messages/AxAPNsModels.h"
#include "info/messages/AxSwitchRow.h"

#include <memory>

namespace ax {

class AxAPNsSettingPage : public AxSwitchRowPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxAPNsSettingPage(const axp::Rect& frame);
    ~AxAPNsSettingPage() override;

    AxAPNsSettingModel& model() { return *model_; }

protected:
    bool switchOn() const override { return model_->switchOn(); }
    QString rowText() const override { return AxAPNsSettingModel::rowText(); }
    // The switch shows the user's choice at once; the model puts it back when nothing
    // could be sent, and follows the bind or unbind answer.
    void switchChanged(bool on) override { model_->onSwitchChange(on); }

private:
    std::unique_ptr<AxAPNsSettingModel> model_;
};

} // namespace ax
