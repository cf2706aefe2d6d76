#include "info/messages/AxInfoListPage.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"

namespace ax {

AxInfoListPage::AxInfoListPage() : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().height()))
{
    build(axp::Rect(0, 40, axp::Screen::main().width(), height() - 44));
}

AxInfoListPage::AxInfoListPage(const axp::Rect& frame, int numOnePage) : AxViewPage(frame), numOnePage_(numOnePage)
{
    build(axp::Rect(0, 0, frame.width(), frame.height() - 44));
}

AxInfoListPage::~AxInfoListPage()
{
    // The table lets go of the model before the model goes.
    if (infoTable_)
        infoTable_->setListModel(nullptr);
}

void AxInfoListPage::build(const axp::Rect& tableFrame)
{
    setBackgroundColor(uiColor("#ececec"));
    infoTable_ = new AxMystockInfoTableView(tableFrame, numOnePage_, this);
    infoTable_->setMultiPages(true);
}

void AxInfoListPage::adjustForContentSize(const axp::Size& size)
{
    if (infoTable_)
        infoTable_->setFrame(axp::Rect(infoTable_->frame().topLeft(), size));
}

void AxInfoListPage::componentDidDisappear()
{
    if (infoTable_)
        infoTable_->viewDidDisappear();
}

void AxInfoListPage::sendRequest()
{
    if (infoTable_)
        infoTable_->refreshTableWithData(0);
}

void AxInfoListPage::setListModel(std::unique_ptr<AxInfoListModel> model)
{
    if (infoTable_)
        infoTable_->setListModel(nullptr);
    model_ = std::move(model);
    if (model_ && infoTable_)
        infoTable_->setListModel(model_.get());
}

const QList<AxInfoSection>& AxInfoListPage::sections() const
{
    static const QList<AxInfoSection> none;
    return infoTable_ ? infoTable_->sections() : none;
}

} // namespace ax
