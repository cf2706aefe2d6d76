#pragma once
// The contract sheet: a modal sheet over the whole screen with a title, the
// scrollable agreement text, an acceptance check box with its prompt, and the
// buttons "确  定" (0) and "取  消" (1). Confirm works only once the box is ticked.
// The sheet draws its frame, box and buttons itself and finds taps by their
// rectangles; it tells its delegate which button ended it and then removes (and
// deletes) itself.
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Delegate.h"

namespace ax {

class AxSignContractView;

class AxSignContractViewDelegate : public virtual axp::Observed {
public:
    virtual void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) {}
};

class AxSignContractView : public axp::View {
    Q_OBJECT
public:
    enum Area { None = 0, CheckBox = 1, Confirm = 2, Cancel = 3 };
    explicit AxSignContractView(const axp::Rect& frame, axp::View* superview = nullptr);

    // Adds the sheet to the key window over the whole main screen.
    void showContract();
    QString title() const { return lbTitle_->text(); }
    void setTitle(const QString& t) { lbTitle_->setText(t); }
    QString content() const { return lbContent_->text(); }
    // Also lays the text out in the scroll view.
    void setContent(const QString& text);
    QString prompt() const { return prompt_; }
    void setPrompt(const QString& p);
    bool checked() const { return checked_; }
    void setChecked(bool c);
    AxSignContractViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxSignContractViewDelegate* d) { delegate_ = d; }
    // Reports `index` to the delegate, then dispose().
    void onSignContractDispose(qint64 index);
    void dispose();

    axp::Label* lbTitle() const { return lbTitle_; }
    axp::Label* lbContent() const { return lbContent_; }
    axp::ScrollView* scrollView() const { return scrollView_; }
    qint64 nTouchInRect() const { return nTouchInRect_; }
    // The hit rectangles, as the last drawing (or touch) computed them.
    axp::Rect rcCheck() const { return rcCheck_; }
    axp::Rect rcBtn1() const { return rcBtn1_; }
    axp::Rect rcBtn2() const { return rcBtn2_; }
    // Sheet measures for the page width: left edge and width.
    static qreal sheetLeft();
    static qreal sheetWidth();

    void drawRect(QPainter& p, const axp::Rect& rect) override;
    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override {}
    void touchesEnded(const axp::TouchSet& touches) override;
    void touchesCancelled(const axp::TouchSet& touches) override { nTouchInRect_ = None; }

private:
    // The rectangles follow from the page width, the prompt and the box image, so
    // a tap before the first drawing finds the same areas the drawing shows.
    void computeRects();
    axp::Label* lbTitle_;
    axp::Label* lbContent_;
    axp::ScrollView* scrollView_;
    qint64 nTouchInRect_ = None;
    axp::Rect rcCheck_, rcBtn1_, rcBtn2_;
    bool checked_ = false;
    QString prompt_;
    axp::WeakRef<AxSignContractViewDelegate> delegate_;
};

} // namespace ax
