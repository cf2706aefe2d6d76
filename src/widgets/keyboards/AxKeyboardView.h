#pragma once
// What every custom keyboard shares: the key button, the keyboard base that
// turns a press into a key tap for its receiver, and the host view a text field
// installs as its input view.
//
// Keyboards are shared (one per type, kept by AxSysConfig for the process), so a
// keyboard never holds a field: at each press its receiver is the delegate of
// the host it was last placed in, its superview.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ImageView.h"

#include <QPointer>
#include <QString>

namespace ax {

// Key types: what a key asks its receiver to do.
enum AxKeyType : int {
    AxKeyTypeText = 0,        // append the input string
    AxKeyTypeMarketHead = 1,  // replace the whole text by it
    AxKeyTypeMarket = 2,      // choose an exchange (futures keyboard)
    AxKeyTypeExit = 3,        // leave the field
    AxKeyTypeReturn = 4,
    AxKeyTypeBackspace = 5,
    AxKeyTypeShift = 6,       // upper case for the next text key
    AxKeyTypeSwitchKeyboard = 7,
};

// Keyboard types, as fields and hosts name them.
enum AxKeyboardKind : int {
    AxKeyboardStock = 0,
    AxKeyboardLetters = 1,
    AxKeyboardFutures = 2,
    AxKeyboardStockKeypad = 3,
    AxKeyboardNone = 4,
    AxKeyboardNumber = 5,
};

class AxKeyboardDelegate : public axp::Observed {
public:
    virtual void keyTapWithTypeInputText(int keyType, const QString& inputText) = 0;
};

class AxKeyboardKey : public axp::Button {
    Q_OBJECT
public:
    explicit AxKeyboardKey(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    QString inputStr() const { return inputStr_; }
    void setInputStr(const QString& s);
    int keyType() const { return keyType_; }
    void setKeyType(int t);
    // A title shadow of that colour, offset (0, -0.5).
    void setShadowWithColor(const QColor& color);
    QColor shadowColor() const { return shadow_; }

private:
    void updateLabel();
    QString inputStr_;
    int keyType_ = AxKeyTypeText;
    QColor shadow_;
};

class AxKeyboardView : public axp::View {
    Q_OBJECT
public:
    explicit AxKeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    bool bShift() const { return bShift_; }
    AxKeyboardKey* shiftKey() const { return shiftKey_; }
    axp::ImageView* backgroundImageView() const { return background_; }

    // The action of every key (touch-up-inside).
    virtual void keyPressed(AxKeyboardKey* key);
    virtual QString shortName() const { return QStringLiteral("AxKeyboard"); }
    // The receiver of key taps: the delegate of the host this keyboard is in.
    AxKeyboardDelegate* receiver() const;

protected:
    void willMoveToSuperview(axp::View* superview) override;
    // Makes a key send its presses to keyPressed.
    void connectKey(AxKeyboardKey* key);
    void endShift();

private:
    bool bShift_ = false;
    QPointer<AxKeyboardKey> shiftKey_;
    axp::ImageView* background_;
};

// The input view of a text field: holds the shared keyboard of its type while
// it is on screen. It neither makes nor deletes keyboards.
class AxKeyboardTransView : public axp::View {
    Q_OBJECT
public:
    explicit AxKeyboardTransView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxKeyboardTransView() override;

    int keyboardType() const { return keyboardType_; }
    void setKeyboardType(int type);
    AxKeyboardView* keyboardView() const { return keyboardView_; }
    AxKeyboardDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxKeyboardDelegate* d) { delegate_ = d; }

    void willMoveToWindow(axp::Window* window) override;

private:
    void fetch();
    int keyboardType_ = AxKeyboardStock;
    QPointer<AxKeyboardView> keyboardView_;
    axp::WeakRef<AxKeyboardDelegate> delegate_;
};

// The word of the key-definition file's "input_func" for a key type, and back
// (any other word is a text key). Also the label tests tap a function key by.
QString axKeyTypeWord(int keyType);
int axKeyTypeOfWord(const QString& word);

} // namespace ax
