#pragma once
// The home page's message list: all of the customer's messages a page at a time
// in the paged table, unread ones marked, a tapped row opened through the centre
// (while the view is displayed). Pulling past either end asks the centre for the
// page before or after; the home page hears whether a new-message mark is due.
//
// Ownership: the list model is the view's; the home page is not owned and is
// never called once destroyed.
#include "info/messages/AxAPNsModels.h"
#include "platform/ui/Label.h"
#include "widgets/table/AxTableViewOne.h"

#include <QPointer>

#include <memory>

namespace ax {

// What the home page answers for its message view.
class AxAPNsViewHomePage : public virtual axp::Observed {
public:
    virtual void onNewNotifyMessageNotRead(bool notRead) = 0;
};

class AxAPNsView : public AxTableViewOne, public AxTableViewOneDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleTag = 998, kTimeTag = 999, kIconTag = 997;

    explicit AxAPNsView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxAPNsView() override;

    void requestNextPage() { model_->requestNextPage(); }
    void requestPrevPage() { model_->requestPrevPage(); }
    void componentWillDisplay() { model_->componentWillDisplay(); }
    void componentWillDisappear() { model_->componentWillDisappear(); }
    void checkIfNewFlagNeeded(bool force) { model_->checkIfNewFlagNeeded(force); }
    static void layoutForNewInformation(axp::TableViewCell* cell);
    static void layoutForNormalInformation(axp::TableViewCell* cell);
    AxAPNsViewHomePage* homePage() const { return homePage_.get(); }
    void setHomePage(AxAPNsViewHomePage* page) { homePage_ = page; }
    AxAPNsViewModel* model() const { return model_.get(); }
    // The text shown while there is no message ("暂无消息").
    axp::Label* emptyLabel() const { return emptyLabel_; }

    // Paged-table hooks.
    bool respondsTo(Sel s) const override { return s == Sel::scrollToPrePage || s == Sel::scrollToNextPage; }
    std::optional<std::uint64_t> currentPageNumber() override { return std::uint64_t(model_->currentPageNumber()); }
    std::optional<bool> willScrollToPrePage() override { return model_->willScrollToPrePage(); }
    bool scrollToPrePage() override;
    std::optional<bool> willScrollToNextPage() override { return model_->willScrollToNextPage(); }
    bool scrollToNextPage() override;
    std::optional<std::int64_t> rowCount(std::int64_t) override { return model_->rowCount(); }
    std::optional<double> rowHeight() override { return 44; }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;

    // No filler rows below the messages.
    int tableViewNumberOfRowsInSection(axp::TableView* t, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;

private:
    void afterEvent(const AxNotifyInfoEvent& event);
    std::unique_ptr<AxAPNsViewModel> model_;
    axp::WeakRef<AxAPNsViewHomePage> homePage_;
    QPointer<axp::Label> emptyLabel_;
};

} // namespace ax
