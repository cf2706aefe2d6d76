#pragma once
// The vote page of one shareholder meeting ("shareholderVoteDetailPage", title "网络投票"):
// the motions (7805) grouped by vote code, the code with the most motions shown first,
// in two sections: cumulative motions voted with amounts (with the total "已投: n "), and
// motions voted 同意 / 反对 / 弃权 (with the all-motions row "全部"). The code button of the
// header switches to another vote code of the meeting. "提交" sends the whole vote of the
// code shown as one batch (28558) through the request lifecycle, once every motion that
// must be voted is; it waits until the code lookup (217) has given the code's exchange,
// since the vote's stockholder account is that exchange's. The motions and the lookup are
// keyed answers: a lookup counts only for the code shown now (a late one of a code left is
// dropped), and the vote's exchange and account, which its confirmation names, are those
// of that code. The counter's "error_result" is shown as it comes.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/etf_hk_vote/AxShareholderVoteModel.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <functional>
#include <map>
#include <memory>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

struct AxShareholderVoteListModel;

// The three choices of a motion.
class VoteActionView : public axp::View {
    Q_OBJECT
public:
    explicit VoteActionView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void setVoteStatus(int status);
    int voteStatus() const { return voteStatus_; }
    void setOnVote(std::function<void(int)> f) { onVote_ = std::move(f); }
    axp::Button* buttonAt(int index) const { return buttons_[index]; }
    void setFrame(const axp::Rect& frame) override;

private:
    void picked(int status);
    axp::Button* buttons_[3];
    int voteStatus_ = 0;
    std::function<void(int)> onVote_;
};

class AxShareholderVoteCell : public axp::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseId = "ShareholderVoteChoiceCell";
    static qreal getAllSelectCellHeight() { return 54; }
    static qreal getCanExpandCellHeight() { return 96; }
    static qreal getCanntExpandCellHeight() { return 74; }
    AxShareholderVoteCell();
    void setVoteOpTitle(const QString& badge);
    void setVoteDetailText(const QString& text);
    void setVoteStatus(int status) { action_->setVoteStatus(status); }
    void layoutForCollapse(bool expanded);
    void layoutForUncollapse();
    void layoutForAllSelect();
    bool canExpand() const { return canExpand_; }
    VoteActionView* actionView() const { return action_; }
    axp::Label* badge() const { return badge_; }
    axp::Label* detail() const { return text_; }
    axp::Button* foldButton() const { return fold_; }
    axp::IndexPath indexPath;
    std::function<void(const axp::IndexPath&, int)> onVote;
    std::function<void(bool folded, const axp::IndexPath&)> onFold;

private:
    void collapseCell();
    axp::Label* badge_;
    axp::Label* text_;
    axp::View* line_;
    VoteActionView* action_;
    axp::Button* fold_ = nullptr;
    qreal measured_ = 0;
    bool canExpand_ = false;
    bool isFold_ = true;
};

class AxShareholderVoteEditCell : public axp::TableViewCell, public axp::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* kReuseId = "ShareholderVoteEditCell";
    static qreal getOpTitleCellHeight() { return 44; }
    static qreal getOnlyEditCellHeight() { return 50; }
    AxShareholderVoteEditCell();
    void setOpTitle(const QString& badge);
    void setTitle(const QString& title);
    void setName(const QString& name);
    void setVoteResult(const QString& amount);
    void setEcho(const QString& echo);
    void layoutForOpTitle();
    void layoutForOnlyEdit();
    void layoutForLastCell();
    axp::TextField* amountField() const { return field_; }
    axp::Label* echo() const { return echo_; }
    axp::IndexPath indexPath;
    std::function<void(const axp::IndexPath&)> onBeginEdit;
    std::function<void(const axp::IndexPath&, const QString&)> onEdit;

    void textFieldDidBeginEditing(axp::TextField*) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

private:
    axp::Label* badge_;
    axp::Label* title_;
    axp::Label* name_;
    axp::TextField* field_;
    axp::Label* echo_;
    axp::View* line_;
    AxNumberFilter filter_;
};

class VoteDetailHeaderView : public axp::View {
    Q_OBJECT
public:
    explicit VoteDetailHeaderView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setupTitle(const QString& title, const QString& date, const QString& code);
    axp::Button* codeButton() const { return code_; }
    axp::Label* titleLabel() const { return title_; }
    axp::Label* dateLabel() const { return date_; }
    std::function<void()> switchStockCode;

private:
    axp::Label* title_;
    axp::Button* code_;
    axp::Label* date_;
};

class AxShareholderVoteDetailPage : public AxViewPage,
                                    public AxMoneyObserver,
                                    public axp::TableViewDataSource,
                                    public axp::TableViewDelegate,
                                    public AxPickerViewSheetDelegate {
    Q_OBJECT
public:
    enum Sender { kMotionSender = 7805, kCodeSender = 217, kVoteSender = 28558 };
    static QObject* createPage(const QVariant& params);
    explicit AxShareholderVoteDetailPage(const axp::Rect& frame);
    ~AxShareholderVoteDetailPage() override;

    void setListModel(std::shared_ptr<AxShareholderVoteListModel> m) { listModel_ = std::move(m); }
    void sendNetMeetingMotionPacket();
    void refreshPageWithStockCode(const QString& code);
    void submitVoteResult();
    void switchStockCode();

    QString currentVoteCode() const { return currentVoteCode_; }
    QString exchangeType() const { return exchangeType_; }
    const QList<AxShareholderVoteModel>& choices() const { return currentChoiceArray_; }
    const QList<AxShareholderVoteModel>& edits() const { return currentEditArray_; }
    QStringList voteCodes() const;
    axp::TableView* tableView() const { return table_; }
    VoteDetailHeaderView* headerView() const { return header_; }
    axp::Button* submitButton() const { return submit_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxShareholderVoteDetailPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

    int numberOfSectionsInTableView(axp::TableView*) override { return 2; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;
    bool onSheetDidDone() override;

private:
    void responseForNetMeetingMotion(AxTablePacket& answer);
    void responseQurnStockExQuery(AxTablePacket& answer);
    void voteAtIndexPath(const axp::IndexPath& path, int status);
    void foldCell(bool folded, const axp::IndexPath& path);
    void editVoteResult(const axp::IndexPath& path, const QString& amount);
    void storeShown();
    void sendQurnStockExQuery(const QString& code);
    bool isLastChoiceCell(const axp::IndexPath& p) const;
    bool isLastEditCell(const axp::IndexPath& p) const;

    std::shared_ptr<AxShareholderVoteListModel> listModel_;
    // Vote codes in the counter's order, each with its motions in answer order.
    QStringList codes_;
    std::map<QString, QList<AxShareholderVoteModel>> voteDic_;
    QString currentVoteCode_;
    QList<AxShareholderVoteModel> currentChoiceArray_, currentEditArray_;
    int allVoteStatus_ = 0;
    long long sum_ = 0;
    QList<axp::IndexPath> foldIndexPathArray_;
    // The exchange of the code shown, from its lookup (empty until it answered).
    QString exchangeType_;
    // The meeting the motions were asked for.
    QString meetingAsked_;
    VoteDetailHeaderView* header_;
    axp::TableView* table_;
    axp::Button* submit_;
    QPointer<AxPickerViewSheet> sheet_;
    AxAnswerGate gate_{this};
};

} // namespace ax
