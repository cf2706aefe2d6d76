#pragma once
// The "溪伴盈" privilege application ("bjhgXibanyingApply"): the service agreement and
// "同意", after the risk disclosure each time the page shows. Applying grants "k" on the
// Shanghai account (251) when the account lacks it, then "O" (225), each through the one
// request lifecycle; opened on the way to a service page by a customer who had "k", it
// then opens that page, otherwise it goes back.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/contract/AxSignContractView.h"

#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxBjhgXibanyingApply : public AxViewPage, public AxMoneyObserver, public AxSignContractViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRiskTag = 114;
    static QObject* createPage(const QVariant& params);
    explicit AxBjhgXibanyingApply(const QVariantMap& params = {});

    void setparam(const QVariantMap& params);
    void applyAction();
    bool isFromService() const { return fromService_; }
    const QString& pageName() const { return pageName_; }
    axp::Button* applyButton() const { return apply_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBjhgXibanyingApply>(sel) || AxViewPage::respondsTo(sel);
    }
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyPartDidFinish(const AxMoneyOutcome& outcome) override;
    void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) override;

private:
    void showAgencyRisk();
    void leave();
    bool fromService_ = false;
    QString pageName_;
    QPointer<AxSignContractView> risk_;
    axp::ScrollView* textView_ = nullptr;
    axp::Label* text_ = nullptr;
    axp::Button* apply_ = nullptr;
};

} // namespace ax
