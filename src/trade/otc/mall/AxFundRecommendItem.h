#pragma once
// The recommended-fund tile (name, description, expected yield and its multiple of the
// bank demand-deposit rate, a button that does nothing yet: "即将发售"), and the generic
// three-column cell FinancialCell with its header FinancialHeader.
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace ax {

struct AxFundRecommendModel {
    QString name, code, type, description, rate, doublerate, status;
};

class AxFundRecommendItem : public axp::Control {
    Q_OBJECT
public:
    explicit AxFundRecommendItem(const axp::Rect& frame, axp::View* superview = nullptr);
    void setData(const AxFundRecommendModel& model);
    // The button's action: nothing happens.
    void confirmButtonPressed() {}

    axp::Label* nameLabel() const { return name_; }
    axp::Label* descriptionLabel() const { return description_; }
    axp::Label* rateHint() const { return rateHint_; }
    axp::Label* doubleRateHint() const { return doubleHint_; }
    axp::Label* rateLabel() const { return rate_; }
    axp::Label* doubleRateLabel() const { return double_; }
    axp::Button* submitButton() const { return button_; }
    QString statusText() const { return status_; }

private:
    axp::Label *name_, *description_, *rateHint_, *doubleHint_, *rate_, *double_;
    axp::View* line_;
    axp::Button* button_;
    QString status_;
};

class FinancialCell : public axp::TableViewCell {
    Q_OBJECT
public:
    // initWithStyle:reuseIdentifier:withButton: a "签署" button in the third column with
    // `withButton`, a third label otherwise.
    FinancialCell(axp::TableViewCellStyle style, const QString& reuseIdentifier, bool withButton);
    // The first column keeps its x with width w0, the second moves to x w0 (width w1),
    // the third label to x w0 + w1 (width w2); a button stays where it is.
    void setColumnWidth(const QList<double>& widths);

    axp::Label* label1() const { return label1_; }
    axp::Label* label2() const { return label2_; }
    axp::Label* label3() const { return label3_; }
    axp::Button* button() const { return button_; }
    QString text1() const { return label1_->text(); }
    void setText1(const QString& t) { label1_->setText(t); }
    QString text2() const { return label2_->text(); }
    void setText2(const QString& t) { label2_->setText(t); }
    QString text3() const { return label3_ ? label3_->text() : QString(); }
    void setText3(const QString& t)
    {
        if (label3_)
            label3_->setText(t);
    }

private:
    axp::Label* label1_;
    axp::Label* label2_;
    axp::Label* label3_ = nullptr;
    axp::Button* button_ = nullptr;
};

class FinancialHeader : public axp::View {
    Q_OBJECT
public:
    explicit FinancialHeader(const axp::Rect& frame, axp::View* superview = nullptr);
    void setColumnWidth(const QList<double>& widths);
    axp::Label* label1() const { return label1_; }
    axp::Label* label2() const { return label2_; }
    axp::Label* label3() const { return label3_; }

private:
    axp::ImageView* background_;
    axp::Label *label1_, *label2_, *label3_;
};

} // namespace ax
