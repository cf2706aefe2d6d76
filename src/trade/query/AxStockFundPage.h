#pragma once
// The money of the logged-in account one currency at a time ("tradeStockFundPage",
// "marginFundPage", "huGangTongAssetsQueryPage"): one titled query for every currency,
// the currencies found offered in a segment control ("人民币", "美元", "港币"), and the
// chosen currency's record shown as title and value lines. The page asks again each
// time it comes into view: that answer shows the record of the currency the segment
// has chosen. Both queries are keyed answers of the account asked for; a currency
// choice counts only for the currency chosen last.
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QList>
#include <QStringList>

namespace axp {
class View;
}

namespace ax {

class AxNetEvent;
class AxTradeQueryPacket;
class AxTradeSearchTable;

// The wait overlay of the money pages: a box with a spinner and a text over `view`, which
// takes no touches while it shows. A second call while one shows adds nothing.
class AxWaitOverlay {
public:
    static constexpr int kTag = 6789;
    static void startWaittingInView(axp::View* view, const QString& text);
    static void startWaittingInView(axp::View* view, const QString& text, const axp::Size& size, const axp::Point& pos,
                                    const QColor& background, int indicatorStyle, qreal indicatorSize);
    static void endWaittingInView(axp::View* view);
};

class AxStockFundPage : public AxViewPage, public AxSimpleSegmentDelegate {
    Q_OBJECT
public:
    static constexpr int kSenderAll = 100, kSenderChoice = 200;
    static QObject* createStockFundPage(const QVariant& param);
    static QObject* createMarginFundPage(const QVariant& param);
    static QObject* createHuGangTongAssetsQueryPage(const QVariant& param);
    AxStockFundPage(const axp::Rect& frame, int subSysNo, int fundId, const QString& targetName);
    ~AxStockFundPage() override;

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void sendAllMoneyTypeRequest(int subSysNo, int fundId);
    void setSearchParam(int subSysNo, int fundId, int moneyType);
    void getTableData(int senderId);
    bool onNetResponse(AxNetEvent& event) override;
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;

    // The currency title of a money_type code, "" for none.
    static QString titleOfMoneyType(const QString& code);
    QString targetName() const { return targetName_; }
    bool isFromTrade = false;
    int moneyType() const { return moneyType_; }
    const QList<int>& moneyTypeArr() const { return moneyTypeArr_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    // The lines shown: titles and values.
    const QStringList& shownTitles() const { return shownTitles_; }
    const QStringList& shownValues() const { return shownValues_; }
    AxTradeSearchTable* tableView() const { return list_; }

private:
    void showRecord(const QStringList& titles, const QStringList& values);
    void layoutList();
    void allAnswered(const std::shared_ptr<AxTradeQueryPacket>& answer);
    void choiceAnswered(const std::shared_ptr<AxTradeQueryPacket>& answer);
    AxFormKey accountKey() const;

    int moneyType_ = 0;
    bool askingAll_ = false; // a question for every currency is on its way
    int fundId_;
    int subSysNo_;
    QString targetName_;
    AxTradeSearchTable* list_ = nullptr;
    AxSimpleSegmentView* segment_ = nullptr;
    QList<int> moneyTypeArr_;
    QStringList shownTitles_, shownValues_;
    AxFormAnswers answers_;
};

// A details page ("详情") of one record handed to it as "fullTitle" and "cellValues",
// as title and value lines.
class AxSupplementarySelectPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createSupplementarySelectPage(const QVariant& param);
    explicit AxSupplementarySelectPage(const axp::Rect& frame);

    void refreshTableData();
    QString targetName() const { return QStringLiteral("tradeStockFundPage"); }
    QStringList fullTitlesArray, fullDataArray;
    AxTradeSearchTable* tableView() const { return table_; }

private:
    AxTradeSearchTable* table_ = nullptr;
};

} // namespace ax
