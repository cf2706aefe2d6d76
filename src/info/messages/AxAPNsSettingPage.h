#pragma once
// The push subscription page ("推送设置"): one row "订阅推送消息" with an on/off switch
// that binds or unbinds the device for push messages (AxAPNsSettingModel).
#include "MainFrame/framework/AxViewPage.h"
#include "info/messages/AxAPNsModels.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
}

namespace ax {

class AxAPNsSettingPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 999;

    static QObject* createPage(const QVariant& param);
    explicit AxAPNsSettingPage(const axp::Rect& frame);
    ~AxAPNsSettingPage() override;

    void setFrame(const axp::Rect& frame) override;
    AxAPNsSettingModel& model() { return *model_; }
    // The switch of the row (a two-state button), null before the row is built.
    axp::Button* switchControl() const { return switch_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return 1; }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

private:
    void showSwitch(bool on);
    std::unique_ptr<AxAPNsSettingModel> model_;
    QPointer<axp::TableView> table_;
    QPointer<axp::Button> switch_;
};

} // namespace ax
