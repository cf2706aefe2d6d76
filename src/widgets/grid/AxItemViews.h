#pragma once
// Display-only blocks of the information pages: grey title strips, a title over
// a value text, two-column item lists, a two-line navigation title, one cell of a
// function grid that reports its id when tapped, and labels whose text sits at
// the top, middle or bottom.
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QVariantMap>

namespace ax {

// A title strip: background "#fafafa", a 1-point "#dddddd" border, the title inset by `flap`.
class AxOneTitleView : public axp::View {
    Q_OBJECT
public:
    explicit AxOneTitleView(const QString& title, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    axp::Label* titleText() const { return titleText_; }
    axp::View* upview() const { return upview_; }
    double titleHeight = 40;
    double flap = 15;

protected:
    virtual void _layout();
    axp::Label* titleText_;
    axp::View* upview_;
};

class AxItemView : public AxOneTitleView {
    Q_OBJECT
public:
    AxItemView(const QString& title, const QString& value, axp::View* superview = nullptr);
    QString getTitle() const { return titleText_->text(); }
    axp::Label* valueText() const { return valueText_; }
    axp::View* bottomview() const { return bottomview_; }
    std::int64_t valueFontSize = 12;
    double bottomVflap = 15;
    double valueUpVflap = 10;

protected:
    void _layout() override;

private:
    axp::Label* valueText_;
    axp::View* bottomview_;
};

class AxItemTableViewCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxItemTableViewCell();
    static QString identifier() { return QStringLiteral("AxItemTableViewCell"); }
    static double cellHeight() { return 25; }
    void refresh() {}
    void setFrame(const axp::Rect& frame) override;
    axp::Label* leftOne() const { return leftOne_; }
    axp::Label* rightOne() const { return rightOne_; }
    axp::ImageView* imageViewLine() const { return line_; }

private:
    axp::Label* leftOne_;
    axp::Label* rightOne_;
    axp::ImageView* line_;
};

// Rows of "fund_item" and "fund_item_value".
class AxItemTableView : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxItemTableView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    QList<QVariantMap>& contentArray() { return contentArray_; }
    void setContentArray(const QList<QVariantMap>& rows) { contentArray_ = rows; }
    void _reloadData() { contentView_->reloadData(); }
    axp::TableView* contentView() const { return contentView_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(contentArray_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 25; }

protected:
    static axp::TableView* makeList(axp::View* host, const axp::Rect& r);
    axp::TableView* contentView_;
    QList<QVariantMap> contentArray_;
};

class AxTitleAndTableView : public AxItemTableView {
    Q_OBJECT
public:
    explicit AxTitleAndTableView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    axp::Label* titleText() const { return titleText_; }
    axp::View* upview() const { return upview_; }
    double titleHeight = 40;
    double flap = 15;

private:
    void _layout();
    axp::Label* titleText_;
    axp::View* upview_;
};

class AxNavigateTitleView : public axp::View {
    Q_OBJECT
public:
    explicit AxNavigateTitleView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setName(const QString& name) { nameLabel_->setText(name); }
    void setCode(const QString& code) { codeLabel_->setText(code); }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* codeLabel() const { return codeLabel_; }

private:
    axp::Label* nameLabel_;
    axp::Label* codeLabel_;
};

class InfoGridViewItemDelegate : public virtual axp::Observed {
public:
    virtual void selectedGrid(const QString& infoItemID) = 0;
};

class AxInfoGridViewItem : public axp::Control {
    Q_OBJECT
public:
    explicit AxInfoGridViewItem(const axp::Rect& frame, axp::View* superview = nullptr);
    // W and H are the rectangle's; the control keeps the frame it was made with.
    void setFrame(const axp::Rect& rect, const axp::Image& image, const axp::Image& highImage, const QString& text,
                  const QColor& borderColor);
    using axp::Control::setFrame;
    void itemTouchedDown() { selectEvent(); }
    void itemTouchedUpInside();
    void itemTouchedUpOutside() { deselectEvent(); }
    void itemTouchedCancel() { deselectEvent(); }
    void selectEvent();
    void deselectEvent();

    bool canClick = false;
    int imageBeginPos = 0;
    int textBeginPos = 0;
    int imageWidth = 50;
    int imageHeight = 50;
    int textHeight = 30;
    QString infoItemID;
    InfoGridViewItemDelegate* delegate() const { return delegate_.get(); }
    // Not owned: the grid that lays the items out is their delegate.
    void setDelegate(InfoGridViewItemDelegate* d) { delegate_ = d; }
    axp::ImageView* enterImage() const { return enterImage_; }
    axp::ImageView* enterHImage() const { return enterHImage_; }
    axp::Label* enterText() const { return enterText_; }

private:
    QPointer<axp::ImageView> enterImage_, enterHImage_;
    QPointer<axp::Label> enterText_;
    axp::WeakRef<InfoGridViewItemDelegate> delegate_;
};

// 0 top, 1 middle (also any other value), 2 bottom.
class VerticallyAlignedLabel : public axp::Label {
    Q_OBJECT
public:
    using axp::Label::Label;
    int verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(int a) {
        verticalAlignment_ = a;
        setNeedsDisplay();
    }
    axp::Rect textRectForBounds(const axp::Rect& bounds, int lines) const override;

private:
    int verticalAlignment_ = 1;
};

class VerticallyAlignedLabelMessage : public VerticallyAlignedLabel {
    Q_OBJECT
public:
    using VerticallyAlignedLabel::VerticallyAlignedLabel;
};

} // namespace ax
