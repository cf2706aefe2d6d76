#pragma once
// What the two electronic-contract pop-ups share (the fund and product one, and the plain
// one): the framed panel laid over a backdrop, with its title over the top image, a
// content area and "同意" / "取消" at its foot; and the consents of the document rows, each
// the box "已阅读同意上述内容" with its label button, which can be ticked only once the row's
// document has been opened in the client's agreement reader and its text has loaded (a
// load that fails clears it again), "同意" enabled only while every box is ticked. The
// pop-ups differ, as drawn, in their backdrop, their document rows and whom they tell.
#include "platform/ui/Control.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"

#include <QList>
#include <functional>

namespace axp {
class ScrollView;
} // namespace axp

namespace axp {
class Label;
} // namespace axp

namespace ax {

class AxContractPanel : public axp::View {
    Q_OBJECT
public:
    static constexpr int kAgree = 1, kCancel = 2;
    // `backdrop` is the pop-up's own frame, `panel` the framed panel's rectangle.
    AxContractPanel(const axp::Rect& backdrop, const axp::Rect& panel);

    axp::Rect contentFrame() const { return contentFrame_; }
    axp::Label* titleLabel() const { return titleLabel_; }
    axp::View* contentView() const { return contentView_; }
    axp::Button* buttonOK() const { return buttonOK_; }
    axp::Button* buttonCancel() const { return buttonCancel_; }

    // Into the key window.
    void showInFront();
    void dispose();
    // "同意" and, unless `onlyOne`, "取消" at the panel's foot; both call onPanelButtonClicked.
    void addButtonOKCancel(bool onlyOne);
    // The pressed button's tag; the kind of pop-up tells its delegate.
    virtual void onPanelButtonClicked(int tag) = 0;

protected:
    // Shown in the key window.
    virtual void didShowInFront() {}

private:
    axp::Rect contentFrame_;
    axp::Label* titleLabel_;
    axp::View* contentView_;
    axp::Button* buttonOK_ = nullptr;
    axp::Button* buttonCancel_ = nullptr;
};

// The consents of a pop-up's document rows and what of their documents has been read;
// `agree` ("同意") is enabled only while every box is ticked and every document read.
class AxContractConsents {
public:
    void setAgreeButton(axp::Button* agree) { agree_ = agree; }
    // Where a row's own part (its title and the button that opens its document, tagged
    // 2 × document) puts the consent: the view and the consent's top in it.
    struct RowPlace {
        axp::View* parent;
        qreal top;
        axp::Button* opener;
    };
    // The rows of `documents` (title and address alternating) in `scroll`, none read:
    // document i at y = 10 + 50 i, made by `row` (given i, y and the scroll's width), its
    // box at (10, top) with `boxDelegate`, its label button at (35, top), width - 55 wide,
    // tagged 2i + 1; the opener and the label tap `tapped` with their tags; the extent is
    // 10 + 50 n. Gives the label buttons, in row order.
    QList<axp::Button*> build(axp::ScrollView* scroll, const QStringList& documents, AxCheckBoxWidgetsDelegate* boxDelegate,
                              const std::function<RowPlace(int document, qreal y, qreal width)>& row,
                              const std::function<void(int tag)>& tapped);
    // A row button's tap: a label's (odd `tag`) turns its box, only once its document was
    // read; true for a label's tap, false for an opener's (even `tag`).
    bool takeTap(int tag);
    // Opens document `document` in a reader owned by `owner`; its load lets its box be ticked.
    AxAgreementReader* open(int document, const QString& title, const QString& address, QObject* owner);
    // The boxes follow what was read: an unread one is cleared and cannot be ticked.
    void readsChanged();
    // "同意" follows the boxes.
    void update();

    const QList<AxCheckBoxWidgets*>& boxes() const { return boxes_; }
    bool isRead(int document) const { return reads_.isRead(document); }

private:
    axp::Button* agree_ = nullptr;
    QList<AxCheckBoxWidgets*> boxes_;
    AxAgreementReads reads_;
};

} // namespace ax
