#pragma once
// The image digit keypad of one edition's login page, placed as an ordinary
// view: digits 1-9 in a 3 x 3 block, cancel and a double-width 0 below, delete
// and next (or enter) on the right.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ImageView.h"

#include <cstdint>

namespace ax {

// One key of the keypad.
struct AxKeyBoardBtnDataType {
    std::int64_t tag = 0;
    QString image;  // normal state
    QString hImage; // highlighted state
    axp::Rect frame;
};

class AxKeyboardDelegateForDunm : public axp::Observed {
public:
    virtual void keyBoardReturnValue(const QString& digit) {}
    virtual void keyBoarddelete() {}
    virtual void keyBoardClear() {}
    virtual void keyBoardReturn() {}
};

class AxKeyBoardForDunm : public axp::View {
    Q_OBJECT
public:
    enum Tag : int { TagZero = 100, TagCancel = 110, TagDelete = 111, TagNext = 112 };
    explicit AxKeyBoardForDunm(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    // The key records in the order they are made: 0, 1 to 9, cancel, delete, next.
    static QList<AxKeyBoardBtnDataType> keyRecords(double pageWidth);

    void keyBoardShow() { setHidden(false); }
    void keyBoardHide() { setHidden(true); }
    // The last key: 0 disables it, 1 shows "next", 2 shows "enter".
    void keyBoardStatChangeWithType(int type);
    // The action of every key.
    void keyBoardReturnValue(axp::Button* button);
    axp::Button* createBtnWithTag(const AxKeyBoardBtnDataType& record);

    AxKeyboardDelegateForDunm* delegate() const { return delegate_.get(); }
    void setDelegate(AxKeyboardDelegateForDunm* d) { delegate_ = d; }
    axp::ImageView* backgroundImageView() const { return background_; }

private:
    axp::ImageView* background_;
    axp::WeakRef<AxKeyboardDelegateForDunm> delegate_;
};

} // namespace ax
