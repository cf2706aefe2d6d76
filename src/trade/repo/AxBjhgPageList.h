#pragma once
// The quoted repo function menu ("bjhgPageList", the page of "1-21-11"): the configured
// functions of the menu, a tab for each group and the loose items last, each opening
// its page. The agency service pages ("bjhgXiCaiLianPage", "bjhgXiZiLianPage",
// "bjhgXibanyingApply") open only after the privilege gate: the Shanghai stockholder
// record must hold "k" (407) and the client's account data "O" (415); while the two
// look-ups run an overlay with a cancel button covers the menu. A customer lacking either
// is offered the application ("请先开通溪伴盈权限!", "去开通").
#include "MainFrame/AxFuncitonListView.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

namespace axp {
class View;
}

namespace ax {

class AxBjhgPageList {
public:
    // A function list titled with the menu's configured caption, gated as above.
    static QObject* createPage(const QVariant& param);
};

// The gate of one menu page; a Qt child of the page, the delegate of its list.
class AxBjhgPrivilegeGate : public QObject, public AxFuncitonListViewDelegate, public AxNetworkListener,
                            public axp::AlertViewDelegate {
public:
    static constexpr int kOfferTag = 111;
    explicit AxBjhgPrivilegeGate(axp::View* page);
    ~AxBjhgPrivilegeGate() override;

    bool respondsTo(AxSel sel) const override { return sel == AxSel::PremisCheckForward; }
    void premisCheck(const AxFuncObject::Ptr& function, std::function<bool()> forward) override;
    bool onNetResponse(AxNetEvent& event) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void cancelQueryingUserInfo();
    bool isQuerying() const { return blockView_ != nullptr; }
    const QString& currentTarget() const { return currentTarget_; }

private:
    void presentBlockView();
    void dismissBlockView();
    void offer();
    QPointer<axp::View> page_;
    QPointer<axp::View> blockView_;
    QString currentTarget_;
    std::function<bool()> invocation_;
    AxFormAnswers privileges_; // the account's look-ups, for the account logged in
};

} // namespace ax
