#pragma once
// The home announcement setting ("公告设置", component "afficheSetting"): one row
// "显示首页公告" with an on/off switch that is the setting "sys-showAffiche".
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"

#include <QPointer>

namespace axp {
class Button;
}

namespace ax {

class AxAfficheSettingPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 999;

    static QObject* createAfficheSettingPage(const QVariant& param);
    explicit AxAfficheSettingPage(const axp::Rect& frame);
    ~AxAfficheSettingPage() override;

    void setFrame(const axp::Rect& frame) override;
    // The switch of the row (a two-state button), null before the row is built.
    axp::Button* switchControl() const { return switch_; }
    // A change of the switch: written to "sys-showAffiche" and saved.
    void onSwitchChange(bool on);

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return 1; }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

private:
    void showSwitch(bool on);
    QPointer<axp::TableView> table_;
    QPointer<axp::Button> switch_;
};

} // namespace ax
