#pragma once
// The new-stock home ("newStockSubscribePage", "新股日历") and its three tabs. For a
// logged-in customer the home's header shows the available money (405) and the
// remaining quotas of Shanghai and Shenzhen A shares (28525), asked at every display.
// "pageType" "counter" gives one tab fed by the counter's issue data (107); any other
// value gives the calendar's three tabs:
//   申购中  today's subscriptions, the in-subscription and the ended rows of the day
//           merged by subscription code (the first list to arrive wins a code), with
//           the batch button "批量申购" that hands them to the one-key purchase;
//   未发行  the stocks not yet issued, grouped by subscription date under date labels;
//   未上市  the issued stocks not yet listed, each with its snapshot's last price and
//           change, matched to its row by product key.
// A fetch that fails shows its reason in the tab instead of an empty day.
#include "network/AxNetworkListener.h"
#include "trade/newstock/AxNewStockCalendar.h"
#include "trade/newstock/AxNewStockViews.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "widgets/container/AxScrollInfoView.h"

#include "widgets/form/AxFormAnswers.h"

#include <array>
#include <memory>
#include <optional>

namespace ax {

// The account's figures over the lists: available money (405) and the remaining quotas
// of Shanghai and Shenzhen A shares (28525), asked by refresh(); a failure shows the
// counter's text and keeps the figures. Only the latest of each counts, for the account
// that asked it (widgets/form/AxFormAnswers).
class AxNewStockAccountHeader : public axp::View, public AxNetworkListener {
    Q_OBJECT
public:
    enum Sender { kCapitalSender = 405, kRationSender = 28525 };
    AxNewStockAccountHeader(const axp::Rect& frame, axp::View* superview, const QString& shanghaiCaption,
                            const QString& shenzhenCaption);
    ~AxNewStockAccountHeader() override;
    void refresh();
    void stop();
    bool onNetResponse(AxNetEvent& event) override;
    axp::Label* availableMoneyLabel() const { return money_; }
    axp::Label* huAShareLabel() const { return shanghai_; }
    axp::Label* shenAShareLabel() const { return shenzhen_; }

private:
    axp::Label* money_;
    axp::Label* shanghai_;
    axp::Label* shenzhen_;
    AxFormAnswers answers_;
};

class AxTodaySubscribePage : public AxNewStockListPage, public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    // `withEnded`: the day's ended subscriptions join the list; `button` titles the batch.
    AxTodaySubscribePage(const axp::Rect& frame, const QString& type, bool withEnded = true,
                         const QString& button = QStringLiteral("批量申购"));
    const QList<AxSubscribeModel>& dataArray() const { return dataArray_; }
    axp::Button* confirmButton() const { return confirmButton_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxTodaySubscribePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override { requestNewStockData(); }
    void requestNewStockData();
    // handleRepeatData: merges a delivered list by subscription code.
    void handleDataArray(const QList<AxSubscribeModel>& list);
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;

protected:
    QList<const AxSubscribeModel*> recordsOf(int section) const override;
    QString detailPageType() const override { return QStringLiteral("todaySubscribe"); }

private:
    void delivered(int slot, const AxCalendarResult& result);
    QString type_;
    bool withEnded_ = true;
    int generation_ = 0; // answers of an older refresh are dropped
    QString error_;
    std::array<std::optional<AxCalendarResult>, 2> answers_; // in subscription, subscription ended
    QList<AxSubscribeModel> dataArray_;
    axp::Button* confirmButton_;
    std::unique_ptr<AxTradeQueryOperation> query_;
};

// A date group of the coming issues: its label and the positions of its records in the
// answer's order.
struct AxTimeSortModel {
    QString timeStr;
    QList<int> indexes;
    // The positions as decimal texts joined by "/".
    QString indexStr() const
    {
        QStringList parts;
        for (int i : indexes)
            parts << QString::number(i);
        return parts.join(QLatin1Char('/'));
    }
};

class AxNoIssuePage : public AxNewStockListPage {
    Q_OBJECT
public:
    explicit AxNoIssuePage(const axp::Rect& frame);
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNoIssuePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void setDataArray(const QList<AxSubscribeModel>& rows);
    const QList<AxTimeSortModel>& timeArray() const { return timeArray_; }

    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return timeArray_.isEmpty() ? 0 : 30; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;

protected:
    int sectionCount() const override { return int(timeArray_.size()); }
    QList<const AxSubscribeModel*> recordsOf(int section) const override;
    QString detailPageType() const override { return QStringLiteral("noIssue"); }

private:
    QList<AxSubscribeModel> dataArray_;
    QList<AxTimeSortModel> timeArray_;
};

class AxHasMarketPage : public AxNewStockListPage {
    Q_OBJECT
public:
    explicit AxHasMarketPage(const axp::Rect& frame);
    void componentDidDisplay() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxHasMarketPage>(sel) || AxViewPage::respondsTo(sel);
    }
    const QList<AxSubscribeModel>& dataArray() const { return dataArray_; }
    const QList<AxStockPriceModel>& stockArray() const { return stockArray_; }
    QString stockCodeStr() const { return stockCodeStr_; }
    // The line under the list that says the prices could not be read (hidden otherwise).
    axp::Label* snapshotNote() const { return snapshotNote_; }

protected:
    QList<const AxSubscribeModel*> recordsOf(int section) const override;
    void configureCell(AxSubscribeBaseCell* cell, int section, int row) override;
    QString detailPageType() const override { return QStringLiteral("hasmarket"); }

private:
    QList<AxSubscribeModel> dataArray_;
    QList<AxStockPriceModel> stockArray_;
    QString stockCodeStr_;
    axp::Label* snapshotNote_;
};

class AxNewStockSubscribePage : public AxViewPage, public scrollInfoViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxNewStockSubscribePage(const axp::Rect& frame, const QString& type, int pageType);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNewStockSubscribePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;

    std::optional<QStringList> getScrollTitleArrays() override;
    QObject* getScrollContentViewIndex(int index) override;
    std::optional<bool> isPageCache(int) override { return true; }

    AxScrollInfoView* scrollView() const { return scrollView_; }
    // Null when nobody was logged in as the page was made.
    AxNewStockAccountHeader* headerView() const { return headerView_; }
    axp::Label* availableMoneyLabel() const { return headerView_ ? headerView_->availableMoneyLabel() : nullptr; }
    axp::Label* huAShareLabel() const { return headerView_ ? headerView_->huAShareLabel() : nullptr; }
    axp::Label* shenAShareLabel() const { return headerView_ ? headerView_->shenAShareLabel() : nullptr; }
    AxTodaySubscribePage* todaySubscribe() const { return todaySubscribe_; }
    AxNoIssuePage* notIssue() const { return notIssue_; }
    AxHasMarketPage* hasMarket() const { return hasMarket_; }

private:
    QString type_;
    double top_ = 0;
    AxScrollInfoView* scrollView_ = nullptr;
    AxNewStockAccountHeader* headerView_ = nullptr;
    QPointer<AxTodaySubscribePage> todaySubscribe_;
    QPointer<AxNoIssuePage> notIssue_;
    QPointer<AxHasMarketPage> hasMarket_;
};

// The compact new-stock page ("newStockPage", title "新股申购"): the account's figures
// (asked as the home asks them, never made-up figures), today's subscriptions of the
// calendar and "一键申购", which reaches the batch purchase through the trade login.
class AxNewStockPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxNewStockPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNewStockPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    AxNewStockAccountHeader* headerView() const { return headerView_; }
    AxTodaySubscribePage* infoView() const { return infoView_; }

private:
    AxNewStockAccountHeader* headerView_;
    AxTodaySubscribePage* infoView_;
};

} // namespace ax
