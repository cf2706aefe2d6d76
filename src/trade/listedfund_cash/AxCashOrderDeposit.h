#pragma once
// Reserved withdrawals of the cash-management product ("cashOrderDepositPage"): the
// bookings (513), each with "变更" (28412, a new amount) and "取消" (512, the day without
// "-"), and "预约申请" (511) for one of the days the counter offers (28413 with the
// product's code from 7470, less the days already booked), in a popover dialog. The
// bookings and their changes go through the request lifecycle; a booking whose outcome is
// not known is never "申请成功!".
#include "trade/listedfund_cash/AxCashFormPage.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/popmenu/AxPopDownMenu.h"

namespace axp {
class ScrollView;
}

namespace ax {

class AxCashOrderDeposit : public AxCashFormPage,
                           public axp::TextFieldDelegate,
                           public AxPickerViewSheetDelegate,
                           public AXPopoverDelegate {
    Q_OBJECT
public:
    enum Sender { kListSender = 200, kChangeSender = 201, kCancelSender = 202, kApplySender = 203, kFundSender = 204, kDaysSender = 205 };
    struct Booking {
        QString stockCode, validDate, reserveBalance, initDate;
    };
    static QObject* createPage(const QVariant& param);
    explicit AxCashOrderDeposit(const axp::Rect& frame);
    ~AxCashOrderDeposit() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxCashOrderDeposit>(sel) || AxCashFormPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    const QList<Booking>& dataArray() const { return bookings_; }
    const QStringList& source() const { return source_; }
    const QStringList& dateArray() const { return days_; }
    QString fundCode() const { return fundCode_; }
    axp::Button* applyButton() const { return applyButton_; }
    AXPopoverView* dialog() const { return dialog_; }
    axp::TextField* dayField() const { return dayField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* dialogTitle() const { return dialogTitle_; }

    void applyPressed();
    void changeBooking(int index);
    void cancelBooking(int index);
    void dialogConfirmed();
    void closeDialog();

    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool onSheetDidDone() override;
    void didDismissPopView(AXPopoverView*) override {}
    void touchEnd() override { endEditing(true); }

protected:
    QString placedText(const AxMoneyOutcome& outcome) const override;
    void placed(const AxMoneyOutcome& outcome) override;
    void moneyFailed(const AxMoneyOutcome& outcome) override;

private:
    void reloadList();
    void reloadDays();
    void rebuildRows();
    void openDialog(bool change);

    QList<Booking> bookings_;
    QStringList source_, offered_, days_;
    QString fundCode_;
    int current_ = -1;
    bool changeMode_ = false;
    axp::ScrollView* table_;
    axp::Button* applyButton_;
    QPointer<AXPopoverView> dialog_;
    axp::Label* dialogTitle_ = nullptr;
    axp::TextField* dayField_ = nullptr;
    axp::Label* dayLabel_ = nullptr;
    axp::TextField* amountField_ = nullptr;
    AxNumberFilter amountFilter_;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
