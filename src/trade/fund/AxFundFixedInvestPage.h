#pragma once
// The regular (fixed) investment plans' home ("定投基金", fundFixedInvestPage): two tabs of
// the trade query page, the investor's plans (7431) and the funds that can be bought by
// plan (7413); "添加" opens an empty plan editor (AxFundFixedAddViewPage.h). A plan tapped
// opens its detail (AxFundFixedDetailPage.h).
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/container/AxScrollInfoView.h"

namespace ax {

class AxFundFixedInvestPage : public AxViewPage, public scrollInfoViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxFundFixedInvestPage(const axp::Rect& frame);
    // The tab pages' parameters (function, columns, jump key, shown columns).
    static QVariantMap tabParams(int index);
    std::optional<QStringList> getScrollTitleArrays() override { return titleArray_; }
    QObject* getScrollContentViewIndex(int index) override;
    axp::NavigationItem* navigationItem() override;
    void navRightBtnPress();
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundFixedInvestPage>(sel) || AxViewPage::respondsTo(sel);
    }
    AxScrollInfoView* scrollView() const { return scrollView_; }

private:
    QStringList titleArray_;
    int currentIndex_ = 0;
    AxScrollInfoView* scrollView_;
    bool navigationBuilt_ = false;
};

} // namespace ax
