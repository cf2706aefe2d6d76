#pragma once
// The club's levels (component "qelvgoldlevelpage"): one tab per level ("岱珂", "岱璋",
// "岱琮", "岱瑜"; parameter "currentIndex" picks the first), each with the club file's
// services and their items with star ratings in a grouped table whose item rows unfold
// into their description (AxExpansionTableGroupWidget), and the three club actions.
// "我的岱舟策" in the bar. Kept actions resume on "qelvgoldlevelpage"; a trial kept here
// is resumed by the introduction page below it ("qelvgoldwealmanagementpage").
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"
#include "widgets/container/AxScrollInfoView.h"

#include <QMap>
#include <QPointer>
#include <optional>

namespace ax {

class AxClubActionRunner;

struct AxGoLdInfomationLevelItem {
    QString title, content;
    int level = 0; // stars
};

class AxExpansionTableLevelCell : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxExpansionTableLevelCell(const QString& reuseIdentifier);
    axp::Label* label() const { return label_; }
    // n stars from the right of the star area leftwards, 16 points apart.
    void infoLevel(int n);
    void clearInfoLevel();
    int stars() const;
    void changeArrowWithStatus(bool unfolded);
    bool unfolded() const { return unfolded_; }

private:
    axp::ImageView* bg_;
    axp::ImageView* bgH_;
    axp::Label* label_;
    axp::View* starArea_;
    axp::ImageView* arrow_;
    axp::View* cellSeparator_;
    bool unfolded_ = false;
};

class AxExpansionTableGroupWidget : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxExpansionTableGroupWidget(const axp::Rect& frame, axp::View* superview = nullptr);
    void setHeaderList(const QStringList& headers) { headerList_ = headers; }
    void setDataList(const QMap<QString, QList<AxGoLdInfomationLevelItem>>& data) { dataList_ = data; }
    void reload() { tableView_->reloadData(); }
    axp::TableView* tableView() const { return tableView_; }
    // The unfolded item (section, item position), if any.
    std::optional<std::pair<int, int>> unfoldedItem() const { return open_; }
    // What a row shows: 0 header, 1 item (with its position), 2 the description.
    struct RowKind {
        int kind;
        int item;
    };
    RowKind rowKind(int section, int row) const;

    int numberOfSectionsInTableView(axp::TableView*) override { return int(headerList_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

private:
    QList<AxGoLdInfomationLevelItem> itemsOf(int section) const;
    QStringList headerList_;
    QMap<QString, QList<AxGoLdInfomationLevelItem>> dataList_;
    std::optional<std::pair<int, int>> open_;
    axp::TableView* tableView_;
};

class AxGoldInfomationLevelPage : public AxViewPage, public scrollInfoViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxGoldInfomationLevelPage(int currentIndex);
    ~AxGoldInfomationLevelPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;

    std::optional<QStringList> getScrollTitleArrays() override;
    QObject* getScrollContentViewIndex(int index) override;
    void getCurrentPage(int index) override { currentIndex_ = index; }
    void sendInfoPageRequest(int index) override;
    std::optional<int> getCurrentPageIndexNo() override { return currentIndex_; }

    void onClickAction(int tag);
    void OnClickMyLorvanr();
    void validIsClickItem();
    int currentIndex() const { return currentIndex_; }
    AxExpansionTableGroupWidget* tableOfTab(int index) const;

private:
    AxScrollInfoView* segment_;
    AxClubActionRunner* actions_;
    int currentIndex_ = 0;
    int currentPage_ = 0;
    bool isFirstJoin_ = true;
    QMap<int, QPointer<AxExpansionTableGroupWidget>> tables_;
};

} // namespace ax
