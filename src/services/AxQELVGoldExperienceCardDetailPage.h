#pragma once
// "体验卡" (component "qelvgoldexperiencecarddetailpage"): the trial card's introduction
// and features from the club file, and "申请体验卡", "激活体验卡", "体验卡登录".
#include "MainFrame/framework/AxViewPage.h"

namespace axp {
class ScrollView;
}

namespace ax {

class AxClubActionRunner;

class AxQELVGoldExperienceCardDetailPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    AxQELVGoldExperienceCardDetailPage();
    void cardBtnClick(int tag);
    axp::ScrollView* scrollView() const { return scroll_; }

private:
    axp::ScrollView* scroll_;
    AxClubActionRunner* actions_;
};

} // namespace ax
