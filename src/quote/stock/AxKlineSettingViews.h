#pragma once
// The K-line settings of the chart popups and the landscape chart:
//   IDXEditView            a numeric field between minus and plus, with a caption and
//                          a range check that refuses out-of-range entries;
//   QuoteKlineSettingPage  the MA periods, the lower-pane indicator (picked from a
//                          sheet) and its parameters, written to the settings on "确定";
//   AxKLineSwitchView      the ex-rights and indicator lists beside the landscape
//                          chart, reporting one chart-type number per tap.
// Which parameters each indicator has is one table (AxKlineSettingViews.cpp).
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace ax {

class AxPickerViewSheet;

class IDXEditView final : public axp::View {
    Q_OBJECT
public:
    explicit IDXEditView(axp::View* superview = nullptr);
    QString text() const { return editField_->text(); }
    void setText(const QString& t);
    void setParamLabel(const QString& t) { paramLabel_->setText(t); }
    QString paramLabel() const { return paramLabel_->text(); }
    int maxValue() const { return maxValue_; }
    int minValue() const { return minValue_; }
    void setMaxValue(int v) { maxValue_ = v; }
    void setMinValue(int v) { minValue_ = v; }
    void resignTextResponder() { editField_->resignFirstResponder(); }
    axp::TextField* editField() const { return editField_; }
    axp::Button* minusButton() const { return minusButton_; }
    axp::Button* plusButton() const { return plusButton_; }

    void onChangeButtonPressed(axp::Button* b);
    void textFieldDidBeginEdit();
    void textFieldDidEnd() { checkInputValue(); }
    // Refuses a value outside the range (a toast says which bound) and brings back
    // the last accepted one.
    void checkInputValue();
    void layoutSubviews() override;
    void setFrame(const axp::Rect& frame) override;
    void setHidden(bool hidden);
    // The last refusal message (also shown as a toast).
    QString lastMessage() const { return lastMessage_; }

private:
    void alertWithMessage(const QString& m);
    axp::Button* minusButton_;
    axp::Button* plusButton_;
    axp::TextField* editField_;
    axp::Label* paramLabel_;
    int maxValue_ = 100, minValue_ = 2;
    std::int64_t keepParam_ = 0;
    QString lastMessage_;
};

class AxKlineSettingDelegate : public virtual axp::Observed {
public:
    virtual ~AxKlineSettingDelegate() = default;
    virtual std::int64_t selectedIndicatrix() { return 0; }
    virtual int getLayoutType() { return 0; }
    virtual void changeFocusIndex(std::int64_t) {}
    virtual void indicatrixSelectedWithIndex(std::int64_t) {}
};

class QuoteKlineSettingPage final : public axp::View {
    Q_OBJECT
public:
    explicit QuoteKlineSettingPage(const axp::Rect& frame, axp::View* superview = nullptr);
    ~QuoteKlineSettingPage() override;
    void setDelegate(AxKlineSettingDelegate* d) { delegate_ = d; }

    static std::int64_t getFocusIndexWithTitle(const QString& title);
    static QString getTitleWithIdxType(std::int64_t index);
    // The picker rows for a layout type.
    static QStringList idxArrayForLayout(int layoutType);

    std::int64_t focusIndex() const { return focusIndex_; }
    void setFocusIndex(std::int64_t index);
    const QMap<QString, QString>& valueDict() const { return valueDict_; }
    const QStringList& idxNameArray() const { return idxNameArray_; }
    void saveIdxData();
    void confirm();             // "确定"
    void showIndicatorPicker(); // the select button
    void onSheetDidDone(int row);
    void onSheetDidCancel();

    IDXEditView* maField(int i) const { return maFields_[i]; }
    IDXEditView* idxField(int i) const { return idxFields_[i]; }
    axp::Button* idxSelectBtn() const { return idxSelectBtn_; }
    axp::Button* idxSettingBtn() const { return idxSettingBtn_; }
    axp::Button* idxConfirmBtn() const { return idxConfirmBtn_; }
    axp::Label* textLabel() const { return textLabel_; }
    AxPickerViewSheet* pickerSheet() const { return sheet_; }
    axp::PickerView* pickerView() const { return picker_; }
    void layoutSubviews() override;
    void willMoveToWindow(axp::Window* window) override;

private:
    struct PickerGlue;
    axp::Button* buttonWithTitle(const QString& title);
    void showParameterFields();

    IDXEditView* maFields_[3];
    IDXEditView* idxFields_[3];
    axp::View* maBand_;
    axp::View* idxBand_;
    axp::Button* idxSelectBtn_;
    axp::Button* idxSettingBtn_;
    axp::Button* idxConfirmBtn_;
    axp::Label* textLabel_;
    axp::PickerView* picker_ = nullptr;
    AxPickerViewSheet* sheet_ = nullptr;
    std::unique_ptr<PickerGlue> glue_;
    QStringList idxNameArray_;
    QMap<QString, QString> valueDict_;
    std::int64_t focusIndex_ = -2;
    axp::WeakRef<AxKlineSettingDelegate> delegate_;
};

class AxKLineSwitchDelegate : public virtual axp::Observed {
public:
    virtual ~AxKLineSwitchDelegate() = default;
    virtual void swithChartType(std::int64_t type) {}
};

// A row of the switch lists: one label filling the cell, system font 12, "#454545",
// centred; the list colours the selected row.
class AxKLineSwitchViewCell final : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxKLineSwitchViewCell(const QString& reuseIdentifier);
    axp::Label* label() const { return label_; }
    void layoutSubviews() override;

private:
    axp::Label* label_;
};

class AxKLineSwitchView final : public axp::View {
    Q_OBJECT
public:
    explicit AxKLineSwitchView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxKLineSwitchView() override;
    void setDelegate(AxKLineSwitchDelegate* d) { delegate_ = d; }
    void setUpArray(const QStringList& a);
    void setDownArray(const QStringList& a);
    std::int64_t klineIdxType() const { return klineIdxType_; }
    axp::TableView* upTableView() const { return up_; }
    axp::TableView* downTableView() const { return down_; }
    void setFrame(const axp::Rect& frame) override;
    void reloadSwithView(std::int64_t index);
    void hideChuquanView();
    void viewDidDisplay();
    // The colour a row shows (what the tests read).
    QColor rowColor(bool upper, int row) const;
    void didSelect(bool upper, int row);

private:
    struct TableGlue;
    axp::TableView* up_;
    axp::TableView* down_;
    axp::View* line_;
    std::unique_ptr<TableGlue> upGlue_, downGlue_;
    QStringList upArray_, downArray_;
    int upSelected_ = -1, downSelected_ = -1;
    std::int64_t klineIdxType_ = 16;
    double cellHeight_ = 30;
    axp::WeakRef<AxKLineSwitchDelegate> delegate_;
};

} // namespace ax
