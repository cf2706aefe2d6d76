#pragma once
// The shareholder meetings the customer can vote on ("shareholderVoteListPage"): the
// plain list (7804) or, with the setting "trade_net_vote_type" other than "0", the list
// per stock account with each meeting's vote state (7806, a "已投票"/"未投票" badge).
// The list is asked when the page is made and again each time it is shown, so a meeting
// just voted shows its new state on the way back. A tap opens the vote page of the
// meeting ("shareholderVoteDetailPage", parameter "model").
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TableView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QList>
#include <memory>

namespace axp {
class Label;
}

namespace ax {

// One meeting row; shared with the vote page opened from it.
struct AxShareholderVoteListModel {
    QString meettingName, meettingSeq, stockCode, stockName, companyCode, companyName, beginDate, endDate;
    bool isVoted = false;
};

class AxShareholderListCell : public axp::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseId = "VOTE_LIST_CELL";
    AxShareholderListCell();
    void setShareholderMeetingName(const QString& t);
    void setStockCodeAndName(const QString& t);
    void setVoteDate(const QString& t);
    void setIsVoted(bool voted);
    bool isVoted() const { return isVoted_; }
    void hideVotedLabel();
    axp::Label* votedLabel() const { return voted_; }
    void layoutSubviews() override;

private:
    axp::Label* name_;
    axp::Label* code_;
    axp::Label* date_;
    axp::Label* voted_;
    bool isVoted_ = false;
};

class AxShareholderVoteListPage : public AxViewPage,
                                  public axp::TableViewDataSource,
                                  public axp::TableViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxShareholderVoteListPage(const axp::Rect& frame);
    ~AxShareholderVoteListPage() override;

    void sendRequest() override;
    const QList<std::shared_ptr<AxShareholderVoteListModel>>& requestData() const { return requestData_; }
    QString voteType() const { return voteType_; }
    axp::TableView* tableView() const { return table_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxShareholderVoteListPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(requestData_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 80; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

private:
    QString voteType_;
    axp::TableView* table_;
    QList<std::shared_ptr<AxShareholderVoteListModel>> requestData_;
    AxFormAnswers answers_; // the latest list of the account logged in
};

} // namespace ax

Q_DECLARE_METATYPE(std::shared_ptr<ax::AxShareholderVoteListModel>)
