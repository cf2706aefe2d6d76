#pragma once
// The page base of the news-style lists: the paged news table over a list model.
// Derived pages set their model and lay the table out.
//
// Ownership: the page owns its model and its table; the table is the model's
// delegate and lets go of it before the page drops the model.
#include "MainFrame/framework/AxViewPage.h"
#include "info/messages/AxInfoListModel.h"
#include "info/messages/AxMystockInfoTableView.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxInfoListPage : public AxViewPage {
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
    AxMystockInfoTableView* infoTableView() const { return infoTable_; }
    AxTableViewOneEx* table() const { return infoTable_ ? infoTable_->table() : nullptr; }
    int numOnePage() const { return numOnePage_; }
    const QList<AxInfoSection>& sections() const;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxInfoListPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void build(const axp::Rect& tableFrame);
    std::unique_ptr<AxInfoListModel> model_;
    QPointer<AxMystockInfoTableView> infoTable_;
    int numOnePage_ = 20;
};

} // namespace ax
