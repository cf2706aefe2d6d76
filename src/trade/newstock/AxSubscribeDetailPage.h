#pragma once
// The detail page of one new stock ("subscribeDetailPage", title "申购详情"): the issue
// data and the company profile of a calendar row. For a stock in subscription today
// ("pageType" "todaySubscribe" or "onekey", a row of the "申购中" list) with an account
// logged in, a bar subscribes to it alone: the placeholder shows the buyable maximum
// (301, through an answer gate), the steps move by the lot (1000 shares in Shanghai, 500
// elsewhere) up to that maximum, and "申购" builds the buy order (302) at the issue price
// and confirms it through the request lifecycle (placed, refused, unknown). A row whose
// subscription ended, or a listed stock, has no bar: its code is no order's.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxSubscribeModel.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"

namespace axp {
class Button;
class ScrollView;
class TextField;
} // namespace axp

namespace ax {

class AxSubscribeDetailPage : public AxViewPage, public AxMoneyObserver, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    enum Sender { kMaxSender = 301 };
    static QObject* createPage(const QVariant& params);
    AxSubscribeDetailPage(const axp::Rect& frame, const AxSubscribeModel& model, const QString& pageType);
    ~AxSubscribeDetailPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxSubscribeDetailPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void alertViewClickedButtonAtIndex(axp::AlertView*, int) override {}
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The buyable maximum of the 301 answer (-1 while unknown).
    long long maximum() const { return maximum_; }

    void changeVolumeBtnClick(bool up);
    void confirmButttonClicked();

    const AxSubscribeModel& model() const { return model_; }
    QString pageType() const { return pageType_; }
    axp::View* bottomView() const { return bottomView_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::Button* subscribeButton() const { return subscribeButton_; }
    axp::ScrollView* scrollView() const { return scrollView_; }

private:
    bool subscribes() const;
    void buildUI();
    void buildBar();
    void sendAvailableBuyRequest();

    AxSubscribeModel model_;
    QString pageType_;
    long long maximum_ = -1;
    AxAnswerGate gate_;
    axp::ScrollView* scrollView_;
    axp::View* bottomView_ = nullptr;
    axp::TextField* volumeField_ = nullptr;
    axp::Button* subscribeButton_ = nullptr;
    AxDigitsOnlyFilter digitsOnly_;
};

} // namespace ax
