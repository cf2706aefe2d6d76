#pragma once
// What the two agency service pages ("溪采联" and "溪资联") share: the supplementary
// agreement shown between a registration's confirmation and its sending, the session stamp
// of their requests (system 103, the stamp first so the page's columns are the ones sent),
// the capital query of their "可用资金" row, the layout of their confirm and reset buttons,
// and what their outcomes say and do.
#include "network/AxNetworkListener.h"
#include "network/AxTradePacket.h"
#include "widgets/segment/AxSegmentViews.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/contract/AxSignContractView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
} // namespace axp

namespace ax {

// The registration's supplementary agreement: its gate shows the agreement; accepting it
// (the consent ticked) sends the registration, declining drops it.
class AxBjhgSupplementaryAgreement : public AxSignContractViewDelegate {
public:
    using Gate = std::function<void(std::function<void()> proceed, std::function<void()> abandon)>;
    Gate gate();
    // The page leaves: an open agreement closes and the registration is not sent.
    void dismiss();
    void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) override;

private:
    QPointer<AxSignContractView> view_;
    std::function<void()> proceed_, abandon_;
};

class AxFormView;
class AxViewPage;

struct AxBjhgAgencyKit {
    // The shape of both pages: titled by the caption of `functionId` (else `fallback`), no
    // bottom menu, the three tabs "登记", "修改", "取消" told to `tabs`, and under them the
    // scroll view holding the form (rows 40 apart, labels 80 wide).
    struct Frame {
        AxSimpleSegmentView* segment;
        axp::ScrollView* scroll;
        AxFormView* form;
    };
    static Frame buildFrame(AxViewPage* page, const char* functionId, const QString& fallback, AxSimpleSegmentDelegate* tabs);
    // The confirm button (`prefix` + "ConfirmButton") and the reset button "重置" (`prefix` +
    // "ResetButton") in `scroll`, running `confirm` and `reset`.
    struct Buttons {
        axp::Button* confirm;
        axp::Button* reset;
    };
    static Buttons buildButtons(axp::View* scroll, const QString& prefix, std::function<void()> confirm,
                                std::function<void()> reset, QObject* owner);
    // The list's column head and the list (`name`) in `scroll`.
    static axp::Label* buildListHead(axp::View* scroll);
    static axp::TableView* buildTable(axp::View* scroll, const QString& name, axp::TableViewDataSource* source,
                                      axp::TableViewDelegate* delegate);
    // A value row's label, shrinking its text to fit.
    static axp::Label* valueLabel();

    // `packet` on system 103 with a request row and the logged-in session's stamp; null
    // without a session.
    static std::shared_ptr<AxTradePacket> stamped(std::shared_ptr<AxTradePacket> packet);
    // The logged-in fund account as a form key: what the account's own queries are asked for.
    static AxFormKey clientKey();
    // The money of the fund account (405, "money_type" "0"), asked through `answers` as its
    // query `kind`.
    static void sendCapitalQuery(AxNetworkListener* listener, AxFormAnswers& answers, int kind);
    // Reset left and confirm right, each half the width; the confirm alone, centred, when
    // `confirmOnly`.
    static void layoutButtons(axp::Button* confirm, axp::Button* reset, double width, double y, bool confirmOnly);

    // What a page's three requests (register, modify, cancel, in the order of its tabs) say
    // when placed — `words` with the answer's "serial_no" for %1 — and the page's own step
    // after each. A registration opens the privilege `letter` of `service` (225) and a cancel
    // withdraws it (226): each is the second part of the confirmed request's sequence, sent
    // by the lifecycle once the first is placed, also when the page has gone. A placed
    // withdrawal runs `withdrawn` (in place of the cancel's own step). A refused or unknown
    // part shows its words.
    struct Step {
        int function = 0;
        QString words;
        std::function<void()> then;
    };
    enum { kRegister = 0, kModify = 1, kCancel = 2 };
    struct Outcomes {
        QString letter;
        QString service; // "溪采联": names the privilege's part in a report
        Step steps[3];
        std::function<void()> withdrawn;
    };
    // Confirms `request` as the page's request `step`, tagged with its function and named by
    // the confirmation's title, with its privilege behind it (a registration's or a
    // cancel's); a registration's "确定" first shows the supplementary agreement.
    static void confirm(std::unique_ptr<AxMoneyRequest> request, AxMoneyConfirmation confirmation, int step,
                        const Outcomes& outcomes, AxBjhgSupplementaryAgreement& agreement, AxMoneyObserver* observer);
    // The page's outcome, said and followed as `outcomes` tells.
    static void finish(const AxMoneyOutcome& outcome, const Outcomes& outcomes, AxMoneyObserver* observer);
    static void message(const QString& text);
};

} // namespace ax
