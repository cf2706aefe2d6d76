#pragma once
// The message centre page ("notifyInfoCenterPage", title "消息中心"): the customer's
// messages, all or only unread ones, grouped under their days; a tapped row opens the
// message through the centre. The title view's button switches between the two kinds.
#include "MainFrame/framework/AxViewPage.h"
#include "info/messages/AxInfoListModel.h"
#include "info/messages/AxInformationTitleCellEx.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class NotifyInfoTitleView;

class AxNotifyInfoCenterPage : public AxViewPage,
                               public axp::TableViewDataSource,
                               public axp::TableViewDelegate,
                               public AxNotifyInfoListModelDelegate,
                               public AxNotifyInfoListPageHost {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxNotifyInfoCenterPage(const axp::Rect& frame);
    ~AxNotifyInfoCenterPage() override;

    void setFrame(const axp::Rect& frame) override;
    void componentWillDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    void sendRequest() override;
    void setTitle(const QString& title) override;
    QString title() const override;

    // The title view's button: all messages <-> unread ones.
    Q_INVOKABLE void onChangeShowNew();
    void onFinishedListLoad() override;
    bool showsNew() const { return showNew_; }
    axp::Button* titleButton() const;
    NotifyInfoTitleView* titleView() const;
    AxNotifyInfoListModel* model() const { return model_.get(); }
    axp::TableView* table() const { return table_; }

    // The table.
    void listModelChanged() override;
    void setGettingData(bool getting) override;
    int numberOfSectionsInTableView(axp::TableView*) override { return int(sections_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return AxInformationTitleCellEx::cellHeight(); }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    // Scrolled to the bottom: the next page of the list, while the server has more.
    void scrollViewDidScroll(axp::ScrollView* scroll) override;
    // The text shown while the list is empty ("暂无消息").
    axp::Label* emptyLabel() const { return emptyLabel_; }

private:
    void updateTitleButton();
    QPointer<axp::Label> emptyLabel_;
    std::unique_ptr<AxNotifyInfoListModel> model_;
    QList<AxInfoSection> sections_;
    bool showNew_ = false;
    bool titleShowsNew_ = false;
    bool gettingData_ = false;
    QPointer<axp::TableView> table_;
    QPointer<NotifyInfoTitleView> titleView_;
};

} // namespace ax
