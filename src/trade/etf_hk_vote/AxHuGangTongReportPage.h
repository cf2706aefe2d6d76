#pragma once
// The connect declarations ("huGangTongReportPage"): type 0 a vote on a shareholder-meeting
// motion of a Hong Kong stock held through the connect (284), type 1 a corporate action
// (282: takeover, public offer, rights issue or scrip-dividend election, each as a
// declaration, its cancellation or a query). Under the form, the connect positions (7766),
// whose rows fill in the code. "投票"/"申报" checks the form and confirms the declaration
// through the request lifecycle; the form is emptied after an accepted one.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"

namespace ax {

struct AxHKDeclarationKind {
    QString key;   // "0H63": report type "0", business type "H63"
    QString title; // "公司收购申报业务"
};

class AxHuGangTongReportPage : public AxViewPage,
                               public AxMoneyObserver,
                               public AxStockPositionDelegate,
                               public axp::TextFieldDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxHuGangTongReportPage(const axp::Rect& frame, int type);
    ~AxHuGangTongReportPage() override;

    // The kinds offered: all twelve, or in the "dunmere" edition the eight without the
    // cancellations.
    static QList<AxHKDeclarationKind> generateKindArray(bool dunmere);
    // "HSB", "HCD", "HCX" for a kind key's first character "0", "1", "2"; else "".
    static QString reportTypeOf(const QString& key);
    int type() const { return type_; }
    // The first failing check's message, or nothing.
    std::optional<QString> inputFieldValidate() const;
    void confirmButtonPressed();
    void reset();

    axp::TextField* codeField() const { return fields_[0]; }
    axp::TextField* field(int i) const { return fields_[i]; }
    axp::Button* confirmButton() const { return confirm_; }
    const AxHKDeclarationKind* chosenKind() const { return kinds_->chosen(); }
    AxStockPositionView* positionView() const { return list_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxHuGangTongReportPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void userSelectedRowData(const AxPositionRowData& row) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

    // Field positions: 0 code, 1 notice, 2 motion, 3 agree, 4 oppose, 5 abstain,
    // 6 corporate-action code, 7 kind, 8 declare amount.
    enum Field { kCode, kNotice, kMotion, kAgree, kOppose, kAbstain, kCorpCode, kKind, kAmount, kFieldCount };

private:
    void layoutItems();

    int type_;
    axp::Label* labels_[kFieldCount];
    axp::TextField* fields_[kFieldCount];
    AxFormPicker<AxHKDeclarationKind>* kinds_;
    AxNumberFilter whole_;
    axp::Button* confirm_;
    AxStockPositionView* list_;
};

} // namespace ax
