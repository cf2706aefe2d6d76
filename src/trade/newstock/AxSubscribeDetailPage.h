#pragma once
// The detail page of one new stock ("subscribeDetailPage", title "申购详情"): the issue
// data and the company profile of a calendar row. For a stock of today's list
// ("pageType" "todaySubscribe" or "onekey") with an account logged in, a bar subscribes
// to it alone: the placeholder shows the buyable maximum (301), the steps move by 1000
// shares in Shanghai and 500 elsewhere, and "申购" confirms and sends a buy order (302)
// at the issue price, judged by the order rule (placed, refused, unknown).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxSubscribeModel.h"

namespace axp {
class Button;
class ScrollView;
class TextField;
} // namespace axp

namespace ax {

class AxSubscribeDetailPage : public AxViewPage, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    enum Sender { kMaxSender = 301, kEntrustSender = 302 };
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
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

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
    void sendEntrustRequest();

    AxSubscribeModel model_;
    QString pageType_;
    bool entrustPending_ = false;
    axp::ScrollView* scrollView_;
    axp::View* bottomView_ = nullptr;
    axp::TextField* volumeField_ = nullptr;
    axp::Button* subscribeButton_ = nullptr;
    AxDigitsOnlyFilter digitsOnly_;
};

} // namespace ax
