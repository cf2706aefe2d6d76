#pragma once
// The asset summary blocks at the top of the holdings page: AxInfoBlockData (one titled
// value), AxInfoBlockBtn (a button that draws one), AxInfoBlockWidget (the older grid of
// block buttons) and AxInfoBlockWidgetEx (the current summary: a hint and a large value,
// the explanation button, the expand button and a grid of hint/value pairs). The widgets
// hold texts only: the page computes and formats every value. Taps reach a weakly held
// delegate.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QList>
#include <memory>

namespace ax {

class AxInfoBlockData {
public:
    QString title, numStr, blockName, blockPrice, blockZF, blockZD;
    QString titleColor;  // hexadecimal colour text, such as "#999999"
    QString numStrColor; // such as "#383838"
};

class AxInfoBlockBtn : public axp::Button {
    Q_OBJECT
public:
    explicit AxInfoBlockBtn(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    // Not owned: the widget's list keeps the block.
    void setInfoData(std::shared_ptr<const AxInfoBlockData> data);
    const std::shared_ptr<const AxInfoBlockData>& infoData() const { return infoData_; }
    void setBlockShowType(int t) { blockShowType_ = t; update(); }
    int blockShowType() const { return blockShowType_; }
    // The bold size the number is drawn at and its top (for the page's layout and tests).
    static std::pair<double, double> numberFontAndTop(const QString& number);
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    std::shared_ptr<const AxInfoBlockData> infoData_;
    int blockShowType_ = 0;
};

class AxInfoBlockWidgetEx;

class AxInfoBlockWidgetDelegate : public virtual axp::Observed {
public:
    virtual ~AxInfoBlockWidgetDelegate() = default;
    virtual void selectInfoBtn(AxInfoBlockBtn* button) { (void)button; }
    virtual void expandInfoBtn(axp::Button* button) { (void)button; }
};

class AxInfoBlockWidget : public axp::View {
    Q_OBJECT
public:
    explicit AxInfoBlockWidget(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    QList<std::shared_ptr<const AxInfoBlockData>>& infoArray() { return infoArray_; }
    void setInfoArray(const QList<std::shared_ptr<const AxInfoBlockData>>& a) { infoArray_ = a; }
    int showType() const { return showType_; }
    void setShowType(int t) { showType_ = t; }
    std::int64_t showNum() const { return showNum_; }
    void setShowNum(std::int64_t n) { showNum_ = n; }
    std::int64_t showRow() const { return showRow_; }
    const QList<AxInfoBlockBtn*>& widgetArray() const { return widgetArray_; }
    QList<axp::View*> separatorLines() const { return lines_; }
    void setDelegate(AxInfoBlockWidgetDelegate* d) { delegate_ = d; }

    // Builds the grid from the blocks; once per widget.
    void showLayout();
    void updateInfoObject(std::shared_ptr<const AxInfoBlockData> block, int index);
    void infoBlockBtnClick(AxInfoBlockBtn* button);

private:
    QList<std::shared_ptr<const AxInfoBlockData>> infoArray_;
    int showType_ = 0;
    std::int64_t showNum_ = 0;
    std::int64_t showRow_ = 0;
    QList<AxInfoBlockBtn*> widgetArray_;
    QList<axp::View*> lines_;
    axp::WeakRef<AxInfoBlockWidgetDelegate> delegate_;
};

class AxInfoBlockWidgetEx : public axp::View {
    Q_OBJECT
public:
    static const QString kExplanation;

    explicit AxInfoBlockWidgetEx(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    axp::Label* topHintLabel() const { return topHintLabel_; }
    axp::Label* topValueLabel() const { return topValueLabel_; }
    axp::Button* topBtn() const { return topBtn_; }
    axp::Button* expandBtn() const { return expandBtn_; }
    std::int64_t bottomColCount() const { return bottomColCount_; }
    void setBottomColCount(std::int64_t n) { bottomColCount_ = n < 1 ? 1 : n; }
    std::int64_t bottomGirdCount() const { return bottomGirdCount_; }
    void setBottomGirdCount(std::int64_t count);
    void setDelegate(AxInfoBlockWidgetDelegate* d) { delegate_ = d; }

    void layoutSubviews() override;
    void reloadBottomUI();
    void resetBottomHintTextArray(const QStringList& texts);
    void resetBottomValueText(const QString& text, int index);
    axp::Label* readBottomValueLabelAtIndex(int index) const;
    const QList<axp::Label*>& arrayForBottomHintLabel() const { return hints_; }
    const QList<axp::Label*>& arrayForBottomValueLabel() const { return values_; }
    const QList<axp::View*>& arrayForSeparateLine() const { return lines_; }
    void expandBtnPress(axp::Button* button);
    void topBtnClick();
    axp::View* addSeperateLineWithFrame(const axp::Rect& frame);

private:
    bool profitRowHidden() const;

    axp::Button* expandBtn_ = nullptr;
    axp::Button* topBtn_ = nullptr;
    axp::Label* topHintLabel_;
    axp::Label* topValueLabel_ = nullptr;
    QList<axp::Label*> hints_, values_;
    QList<axp::View*> lines_;
    std::int64_t bottomColCount_ = 2;
    std::int64_t bottomGirdCount_ = 0;
    axp::WeakRef<AxInfoBlockWidgetDelegate> delegate_;
};

} // namespace ax
