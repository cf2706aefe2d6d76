#pragma once
// The trade sub-title bar: the current account (masked), its last login time and
// "切换账号", which opens a picker of the session's account keys (logged-in ones marked
// with "*") ending in "添加新账号". The session owns the list; the bar shows it.
//
// One shared bar serves every trade page (tradeSubTitle); a page that shows it adds
// it to its view and gives it back by removing it before it goes away (the bar is
// recreated should a page delete it).
#include "platform/ui/View.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <QStringList>

namespace axp {
class Label;
}

namespace ax {


class AxTradeSubTitleWidgets : public axp::View, public AxPickerViewSheetDelegate {
    Q_OBJECT
public:
    explicit AxTradeSubTitleWidgets(const axp::Rect& frame, bool mini = false);
    ~AxTradeSubTitleWidgets() override;

    // The shared bar, screen wide and 30 high.
    static AxTradeSubTitleWidgets* tradeSubTitle();
    // "1234" stays; longer numbers show (length − 4) "*" and the last four characters.
    static QString maskedAccount(const QString& account);
    // Whether the bar carries its "切换账号" button (the account switch function, 1-21-10).
    static bool offersAccountSwitch();

    void setLoginAccountInfo(const QString& account, const QString& lastLogin);
    void resetStatus();
    // The picker's entries: the session's keys with "*" for logged-in accounts.
    QStringList pickerEntries() const { return entries_; }
    void initPickerViewData();
    void changePickerView();
    QStringList accountArray() const;
    void onMultiAccountClick();
    bool onSheetDidDone() override;
    AxPickerView* picker() const { return picker_; }

private:
    axp::Label* accountlabel_ = nullptr;
    axp::Label* timeNamelabel_ = nullptr;
    axp::Label* timelabel_ = nullptr;
    QPointer<AxPickerView> picker_;
    QPointer<AxPickerViewSheet> sheet_;
    QStringList entries_;
    bool mini_ = false;
};

} // namespace ax
