#pragma once
// The placeholder page that stands for every page not built yet: "温馨提示" over
// a centred line "当前链接页面正在建设中，敬请期待". Registered as
// "AxTestPage" with the selectors "createTestPage:" (titled, targetName
// "testpage") and "createFillPage:" (the same title unless its opener sets one).
// It keeps the bottom menu, so it is never a dead end.
#include "MainFrame/framework/AxViewControllerPage.h"

namespace ax {

class AxTestPage : public AxViewControllerPage {
    Q_OBJECT
public:
    AxTestPage();

    // Class-level creation operations; the parameter is ignored.
    static QObject* createTestPage(const QVariant& param);
    static QObject* createFillPage(const QVariant& param);

    // The name the page stands for.
    QString targetName() const { return targetName_; }
    void setTargetName(const QString& name) { targetName_ = name; }

    void loadView() override;

    bool handleMessage(AxMessage& message) override { return false; }
    std::optional<bool> handleChildComponentMessage(AxMessage& message) override { return false; }
    void componentWillDisplay() override {}
    void componentDidDisplay() override {}
    void componentWillDisappear() override {}
    void componentDidDisappear() override {}
    bool respondsTo(AxSel sel) const override;
    // Every orientation.
    bool shouldAutorotateToInterfaceOrientation(axp::InterfaceOrientation o) const override { return true; }

    // The bottom menu: 4096 logs out of trading; 4097 opens "detailpage" and 4098
    // "helppage" through the trade session (messages 5202 and 5203).
    void menuBarClickedWithMenuID(QObject* menuBar, quint64 menuId);

private:
    QString targetName_;
};

} // namespace ax
