#pragma once
// The message detail page (component "notifyDetail"): one push message with its
// publish time, previous and next through the centre's current list page, and font
// size buttons. Created with the parameter "axNotifyInfoDataKey" = the message id.
#include "MainFrame/framework/AxViewPage.h"
#include "info/messages/AxMessageDetailModel.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxMessageDetailPage : public AxViewPage {
    Q_OBJECT
public:
    static constexpr int kTagPrevious = 998, kTagNext = 999, kTagPlus = 991, kTagMinus = 992;

    static QObject* createPage(const QVariant& param);
    AxMessageDetailPage(const axp::Rect& frame, const AxNotifyMessagePtr& msg);
    ~AxMessageDetailPage() override;

    void setFrame(const axp::Rect& frame) override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    AxMessageDetailModel& model() { return *model_; }
    axp::Label* contentLabel() const { return content_; }

private:
    void reload();
    std::unique_ptr<AxMessageDetailModel> model_;
    QPointer<axp::Label> time_;
    QPointer<axp::ScrollView> scroll_;
    QPointer<axp::Label> content_;
    QPointer<axp::View> line_;
    QPointer<axp::Button> prev_, next_, plus_, minus_;
};

} // namespace ax
