#pragma once
// A regular investment plan's detail ("定投详情", fundFixedDetailPage): the plan read again
// from 7431 by its plan number and fund code (a plan no longer listed is refused), with
// cancel (7434, asked in a panel that is its confirmation) and modify (the plan editor in
// modify mode). A successful cancel opens a fresh plans' home after two seconds.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "widgets/form/AxFormAnswers.h"
#include <QPointer>

namespace axp {
class ScrollView;
} // namespace axp

namespace ax {

class AxFundFixedDetailPage : public AxViewPage, public CallBackDateResolveFinishedDelegate, public AxMoneyObserver {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxFundFixedDetailPage(const axp::Rect& frame, const QVariantMap& params);
    ~AxFundFixedDetailPage() override;

    void sendFundFixedRequest();
    void cancelPlan();   // "取消定投": the confirmation panel
    void confirmCancel(); // "取消本基金定投": 7434
    void modifyPlan();   // "定投修改": the editor in modify mode
    QVariantMap modifyParams() const;
    const QStringList& titleValue() const { return titleValue_; }
    const QStringList& fullValue() const { return fullValue_; }
    axp::ScrollView* scrollArea() const { return scroll_; }
    axp::View* header() const { return header_; }
    axp::View* panel() const { return panel_; }

    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundFixedDetailPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;
    // The plan tapped is in the last 7431 answer.
    bool planListed() const { return planListed_; }
    const QString& allotno() const { return alloTno_; }

private:
    void showPlan(const class AxTradeQueryPacket& answer);
    void layoutPlan();
    bool planListed_ = false;
    // The plan's columns by title index, and the fund's company as its code information names it.
    QStringList columns_;
    QString companyCode_, companyName_;
    QString rowIndex_, fundCode_, alloTno_, fundDate_, endDate_, maxRationBalance_, maxRationTimes_, balance_;
    QStringList titleValue_, fullValue_;
    double W_ = 0, H_ = 0;
    axp::ScrollView* scroll_;
    QPointer<axp::View> header_, panel_, layer_;
    AxFormAnswers answers_; // the latest plan list of the account, for the plan shown
};

} // namespace ax
