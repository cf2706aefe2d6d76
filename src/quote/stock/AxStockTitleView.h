#pragma once
// The navigation-bar title of the single-stock pages (the name over the code, between
// a previous and a next arrow), and the connect fundamentals record the information
// pane shows for the Hong Kong connect type.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>

namespace ax {

class AxQuoteFieldAnsData;
class AxCodeInfo;

class AxStockTitleView final : public axp::View {
    Q_OBJECT
public:
    explicit AxStockTitleView(const axp::Rect& frame, axp::View* superview = nullptr);
    // A page's title: as wide as half a 320-point bar on a `pageWidth` screen, both
    // arrows off until a neighbour list enables them; taps reach `pre` and `next`
    // while `context` lives.
    static AxStockTitleView* forPage(double pageWidth, QObject* context, std::function<void()> pre,
                                     std::function<void()> next);
    axp::Button* leftButton() const { return leftButton_; }
    axp::Button* rightButton() const { return rightButton_; }
    void setName(const QString& n) { nameLabel_->setText(n); }
    void setCode(const QString& c) { codeLabel_->setText(c); }
    QString name() const { return nameLabel_->text(); }
    QString code() const { return codeLabel_->text(); }
    void setMoveAnimation(float a);
    void layoutSubviews() override;

private:
    axp::Button* leftButton_;
    axp::Button* rightButton_;
    axp::Label* nameLabel_;
    axp::Label* codeLabel_;
};

struct AxHuGangTongFinancialData {
    float paidUpShares = 0;
    float epsTTM = 0;
    float dividendPerShare = 0;
    float naps = 0;
    float totalMarketValue = 0;
    float peRatio = 0;
    float dividendYield = 0;
    // The seven fields from a field answer for `code` (missing ones 0).
    static AxHuGangTongFinancialData fromFieldAnswer(const AxQuoteFieldAnsData& a, const AxCodeInfo& code);
};

} // namespace ax
