#pragma once
// The suitability menu's pages: "tradeSuitableListPage" ("适当性管理"), the functions of
// the configured menu "1-21-4-27" (a tab per group, the plain items in one more list),
// and "tradeSuitableQueryPage", the logged-in account's risk level and the expiry of its
// assessment as the session record holds them.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/home/AxTradeFunctionListPage.h"

namespace axp {
class Label;
}

namespace ax {

class AxTradeSuitableListPage : public AxTradeFunctionListPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeSuitableListPage(const axp::Rect& frame);
};

class AxTradeSuitableQueryPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeSuitableQueryPage(const axp::Rect& frame);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxTradeSuitableQueryPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    void setFrame(const axp::Rect& frame) override;
    axp::Label* levelLabel() const { return levelLabel_; }
    axp::Label* expiryLabel() const { return expiryLabel_; }

private:
    axp::Label* levelLabel_;
    axp::Label* expiryLabel_;
};

} // namespace ax
