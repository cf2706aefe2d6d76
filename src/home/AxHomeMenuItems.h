#pragma once
// The cells of the home menu grid: the presentation record of one configured home
// function (AxMainMenuItem) and the cell that shows it (AxMenuItemView), a picture
// above a title that reports a tap to its page through touchIn:Name:.
//
// The desktop items themselves (config/AxDesktopItem.h) come from the requirements
// configuration; desktopImageInteral gives the built-in picture of an item whose
// configuration names none.
#include "config/AxDesktopItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>

namespace ax {

// The built-in picture of a requirement id ("1-7" -> "home_mystock"); empty for an
// id that the table does not name.
QString desktopImageInteral(const QString& itemId);
// The item's picture: its own, else (stored into the item) the built-in one.
QString desktopItemImage(AxDesktopItem& item);

struct AxMainMenuItem {
    QString title;
    QString imageName;
    QString himageName;
    QString itemId;
    int seq = 0;
};

// Receives the taps of menu cells.
class AxMenuItemViewDelegate {
public:
    virtual ~AxMenuItemViewDelegate() = default;
    virtual void touchInName(const QString& itemId, const QString& title) = 0;
};

class AxMenuItemView : public axp::View {
    Q_OBJECT
public:
    explicit AxMenuItemView(const axp::Rect& frame, axp::View* superview = nullptr);

    // Not owned; a destroyed delegate object is never called (the owner that is a
    // QObject is tracked, see setDelegate).
    void setDelegate(AxMenuItemViewDelegate* delegate, QObject* owner);
    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor& c) { titleColor_ = c; }
    QString highlightImageName() const { return highlightImageName_; }
    void setHighlightImageName(const QString& n) { highlightImageName_ = n; }

    const AxMainMenuItem& menuItem() const { return menuItem_; }
    void setMenuItemContent(const AxMainMenuItem& item);
    // Grid mode: button, picture and title laid out in a cell of that size. The
    // picture must be set first (setMenuItemContent).
    void setMenuItemFrame(const axp::Rect& frame);
    bool isJGG() const { return isJGG_; }

    void touchDown() {}
    void touchIn();
    void touchCancel();
    void showMenuItemBtnBackgroundImage();

    axp::Button* button() const { return button_; }
    axp::ImageView* pictureView() const { return picture_; }
    axp::Label* titleLabel() const { return title_; }

private:
    void clearNormalPicture();
    AxMenuItemViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateOwner_;
    QColor titleColor_;
    QString highlightImageName_;
    AxMainMenuItem menuItem_;
    axp::Button* button_ = nullptr;
    axp::ImageView* picture_ = nullptr;
    axp::Label* title_ = nullptr;
    bool isJGG_ = false;
};

} // namespace ax
