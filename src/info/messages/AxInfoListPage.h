#pragma once
// The page base of the news-style lists: a paged table over a list model, rows
// grouped under their days. The model fetches; the table asks it for the next
// page while it reports more than a page (postionIndex) and for the previous one
// while it is past the first and not loading; a tapped row goes to its cell.
// Derived pages set their model and override what they show.
//
// Ownership: the page owns its model and its table; the model's delegate is the
// page, which hands the loading state on to the table.
#include "MainFrame/framework/AxViewPage.h"
#include "info/messages/AxInfoListModel.h"
#include "widgets/table/AxTableViewOne.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxInfoListPage : public AxViewPage, public AxTableViewOneDelegate, public AxNotifyInfoListModelDelegate {
    Q_OBJECT
public:
    // 20 rows a page, the table below a 40-point strip.
    AxInfoListPage();
    AxInfoListPage(const axp::Rect& frame, int numOnePage);
    ~AxInfoListPage() override;

    void adjustForContentSize(const axp::Size& size) override;
    void componentWillDisplay() override {}
    void componentDidDisappear() override;
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    void sendRequest() override;
    // Keeps the model and starts its first page.
    void setListModel(std::unique_ptr<AxInfoListModel> model);
    AxInfoListModel* listModel() const { return model_.get(); }
    AxTableViewOneEx* table() const { return table_; }
    int numOnePage() const { return numOnePage_; }
    const QList<AxInfoSection>& sections() const { return sections_; }

    // The model.
    void listModelChanged() override;
    void setGettingData(bool getting) override;

    // The table.
    bool respondsTo(Sel s) const override { return s == Sel::scrollToPrePage || s == Sel::scrollToNextPage; }
    // The page's own operations, which the table's question above would otherwise hide.
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxInfoListPage>(sel) || AxViewPage::respondsTo(sel); }
    std::optional<std::uint64_t> currentPageNumber() override;
    std::optional<bool> willScrollToPrePage() override;
    bool scrollToPrePage() override;
    std::optional<bool> willScrollToNextPage() override;
    bool scrollToNextPage() override;
    std::optional<std::int64_t> sectionCount() override { return sections_.size(); }
    std::optional<std::int64_t> rowCount(std::int64_t section) override;
    std::optional<double> rowHeight() override { return 44; }
    std::optional<double> headerHeight() override { return 22; }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    // The day above a section.
    axp::View* headerForSection(int section);
    void didSelectRow(const axp::IndexPath& p);

private:
    void build(const axp::Rect& tableFrame);
    std::unique_ptr<AxInfoListModel> model_;
    QPointer<AxTableViewOneEx> table_;
    QList<AxInfoSection> sections_;
    int numOnePage_ = 20;
};

} // namespace ax
