#pragma once
// "岱舟策财富管理" (component "qelvgoldwealmanagementpage"): the club's introduction, how
// to apply and use it from the club file, the strip of the four level logos (each opens
// the level page on its tab), "我的岱舟策", and the actions "我要加入", "我要升级",
// "我要体验" (AxClubActionRunner). It resumes a kept action on its notification
// "qelvgoldwealmanagementpage".
#include "MainFrame/framework/AxViewPage.h"

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxClubActionRunner;

// The four levels: tab title, logo, logo tag.
struct AxClubLevel {
    const char* name;
    const char* logo;
};
extern const AxClubLevel kAxClubLevels[4];

class AxQELVGoldWealManagementPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    AxQELVGoldWealManagementPage();
    ~AxQELVGoldWealManagementPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisappear() override;

    void logoBtnClick(int tag);
    void signBtnClick(int tag);
    void changeToMyGoldPageBtnClick();
    void validIsClickItem();
    AxClubActionRunner* actions() const { return actions_; }
    axp::ScrollView* scrollView() const { return scroll_; }

private:
    AxClubActionRunner* actions_;
    axp::ScrollView* scroll_;
};

} // namespace ax
