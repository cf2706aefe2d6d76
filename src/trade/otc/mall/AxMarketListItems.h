#pragma once
// The two card cells of the product mall's rows. AxFundMarketListItem shows funds,
// wealth-management, bank and service products with three captioned figures;
// AxProductMarketListItem the product calendar (type 0) and the financing list (type 1).
// Both keep a copy of the shown model, dim to half opacity while touched
// (selectEvent/deselectEvent) and have no tap action of their own.
#include "platform/ui/Label.h"
#include "trade/otc/mall/AxFundMarketListItemModel.h"
#include "widgets/cell/AxTableCells.h"

namespace ax {

class AxMarketCardCell : public AxBaseTableCell {
    Q_OBJECT
public:
    const AxFundMarketListItemModel& model() const { return model_; }
    axp::View* card() const { return card_; }
    void selectEvent() override { setAlpha(0.5); }
    void deselectEvent() override { setAlpha(1.0); }

protected:
    explicit AxMarketCardCell(const axp::Rect& frame);
    axp::Label* addLabel(const axp::Rect& r, double size, const char* color, bool bold = false);
    AxFundMarketListItemModel model_;
    axp::View* card_;
};

class AxFundMarketListItem : public AxMarketCardCell {
    Q_OBJECT
public:
    // initWithFrame:Type: (the type is ignored).
    AxFundMarketListItem(const axp::Rect& frame, int type);
    // setData:Type: stores a copy of the model and fills the labels (the type is ignored).
    void setData(const AxFundMarketListItemModel& model, int type);
    // Colours the third figure by the sign of its number: red above zero, green below.
    void coloredCheck();
    // Fits the three figure labels to their texts (the multi-finance rows).
    void fitFigures();

    axp::Label* codeLabel() const { return code_; }
    axp::Label* nameLabel() const { return name_; }
    axp::Label* sevenPerYearLabel() const { return first_; }
    axp::Label* profitPerMillionLabel() const { return second_; }
    axp::Label* riskLabel() const { return third_; }
    axp::Label* sevenPerYearHint() const { return firstHint_; }
    axp::Label* profitPerMillionHint() const { return secondHint_; }
    axp::Label* riskHint() const { return thirdHint_; }

private:
    // The captions and figures inside the card's body, above its bottom border.
    void placeFigures();
    axp::Label *code_, *name_, *firstHint_, *secondHint_, *thirdHint_, *first_, *second_, *third_;
};

class AxProductMarketListItem : public AxMarketCardCell {
    Q_OBJECT
public:
    // Type 0 the product calendar's card, type 1 the financing list's.
    AxProductMarketListItem(const axp::Rect& frame, int type);
    // Fills the labels for type 0 or 1; any other type only stores the model.
    void setData(const AxFundMarketListItemModel& model, int type);

    axp::Label* codeLabel() const { return code_; }
    axp::Label* nameLabel() const { return name_; }
    axp::Label* typeLabel() const { return type_; }
    axp::Label* rightOneLabel() const { return rightOne_; }
    axp::Label* rightTwoLabel() const { return rightTwo_; }
    axp::Label* expireLabel() const { return expire_; }
    axp::Label* introductionLabel() const { return introduction_; }

private:
    axp::Label *code_, *name_, *type_, *rightOne_, *expire_, *rightTwo_, *introduction_ = nullptr;
};

} // namespace ax
