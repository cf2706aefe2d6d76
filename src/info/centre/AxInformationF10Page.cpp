#include "info/centre/AxInformationF10Page.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "quote/stock/AxNewCompositePage.h"

namespace ax {

AX_REGISTER_FACTORY(AxInformationF10Page, "createInformationF10Page:", &AxInformationF10Page::createInformationF10Page);
extern const bool kAxInformationF10PageRegistered = true;

// --- the chapter text ------------------------------------------------------------------------

AxInformationF10DetailView::AxInformationF10DetailView(const axp::Rect& frame, axp::View* superview)
    : axp::ScrollView(frame, superview)
{
    setScrollEnabled(true);
    setBackgroundColor(Qt::white);
    contentLabel_ = new axp::Label(axp::Rect(), this);
    contentLabel_->setTextColor(Qt::black);
    contentLabel_->setLineBreakMode(axp::LineBreakMode::CharWrap);
    contentLabel_->setBackgroundColor(Qt::transparent);
    contentLabel_->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setTextAlignment(axp::TextAlignment::Left);
    setFrame(frame);
}

void AxInformationF10DetailView::setFrame(const axp::Rect& frame)
{
    axp::ScrollView::setFrame(frame);
    if (contentLabel_)
        contentLabel_->setFrame(axp::Rect(10, 10, frame.width() - 20, frame.height() - 10));
}

void AxInformationF10DetailView::showContent(const QString& text)
{
    contentLabel_->setText(text);
    const double t = axp::sizeOfText(text, contentLabel_->font(), contentLabel_->width(), axp::LineBreakMode::WordWrap, 10000).height();
    contentLabel_->setFrame(axp::Rect(10, 10, contentLabel_->width(), t));
    setContentSize(axp::Size(width(), t + 10));
}

void AxInformationF10View::setItemContent(const QString& text)
{
    if (!detailView_)
        detailView_ = new AxInformationF10DetailView(axp::Rect(0, 0, width(), height()), this);
    detailView_->setFrame(axp::Rect(0, 0, width(), height()));
    detailView_->showContent(text);
    detailView_->setContentOffset(axp::Point(0, 0), false);
}

// --- the page ----------------------------------------------------------------------------------

QObject* AxInformationF10Page::createInformationF10Page(const QVariant& param)
{
    const auto stock = param.toMap().value(QStringLiteral("AxStockBasicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    if (!stock || stock->code().isEmpty())
        return nullptr;
    auto* page = new AxInformationF10Page();
    page->setStockModel(stock);
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setTitle(QStringLiteral("F10"));
    return page;
}

AxInformationF10Page::AxInformationF10Page()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    setBackgroundColor(uiColor("#F3F3F4"));
    secondMenu_ = new AxInformationSecondMenu(this);
    secondMenu_->setMenuDelegate(this);
    informationView_ = new AxInformationF10View(
        axp::Rect(0, AxInformationSecondMenu::kHeight, width(), height() - AxInformationSecondMenu::kHeight), this);
    informationView_->setBackgroundColor(Qt::transparent);
}

AxInformationF10Page::~AxInformationF10Page() { AxNetworkController::removeNetworkListener(this); }

bool AxInformationF10Page::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInformationF10Page>(sel) || AxViewPage::respondsTo(sel);
}

void AxInformationF10Page::setStockModel(const std::shared_ptr<AxStockBasicInfo>& stock)
{
    stockModel_ = stock;
    getF10Index();
}

void AxInformationF10Page::getF10Index()
{
    auto packet = std::make_shared<AxQurnInfoF10IndexPacket>();
    packet->setCode(stockModel_ ? stockModel_->code() : QString());
    indexEventId_ = axSendInfoRequest(packet, this, kSenderIndex);
}

void AxInformationF10Page::getF10Content(const AxF10IndexItem& chapter)
{
    auto packet = std::make_shared<AxQurnInfoF10ContentPacket>();
    packet->setCode(stockModel_ ? stockModel_->code() : QString());
    packet->setFilePath(chapter.indexFilePath);
    packet->setOffset(chapter.indexOffset);
    packet->setLength(chapter.indexLength);
    // The answer is the chosen chapter's only when it answers this request.
    contentEventId_ = axSendInfoRequest(packet, this, kSenderContent);
    contentChapter_ = selectedSecondMenu_;
}

bool AxInformationF10Page::onNetResponse(AxNetEvent& event)
{
    const int id = event.getEventID();
    const bool index = event.getSenderId() == kSenderIndex && id == indexEventId_;
    const bool content = event.getSenderId() == kSenderContent && id == contentEventId_;
    if (!index && !content)
        return false;
    (index ? indexEventId_ : contentEventId_) = -1;
    if (event.getErrorNO() != 0 || !event.getMessageBody())
        return false;
    if (index)
        responseF10Index(event);
    else
        responseF10Content(event);
    return true;
}

void AxInformationF10Page::responseF10Index(AxNetEvent& event)
{
    AxQurnInfoF10IndexPacket answer(AxFromStream{}, *event.getMessageBody());
    // The strip is filled anew from this answer, not appended to.
    secondMenuItemArray_.clear();
    secondMenu_->removeAllMenuItems();
    selectedSecondMenu_ = -1;
    shownChapter_ = -1;
    indexAnswered_ = true;
    answer.beforeFirst();
    while (answer.nextRow()) {
        AxF10IndexItem c;
        c.indexNo = answer.getIndexNo();
        c.indexTitle = answer.getTitle().value_or(QString());
        c.indexFilePath = answer.getFilePath().value_or(QString());
        c.indexOffset = answer.getOffset();
        c.indexLength = answer.getLength();
        c.indexDatetime = answer.getDatetime().value_or(QString());
        c.indexAuthor = answer.getAuthor().value_or(QString());
        c.indexInfoType = answer.getInfoType().value_or(QString());
        secondMenu_->addMenuItem(c.indexTitle, int(secondMenuItemArray_.size()));
        secondMenuItemArray_.append(c);
    }
    if (!secondMenuItemArray_.isEmpty()) {
        secondMenu_->setItemSelected(0);
        onSecondMenuItemPressed(0);
    }
    if (secondMenuItemArray_.size() <= 4 && secondMenu_->height() != 40) {
        // One line of chapters: the text area takes the room.
        secondMenu_->adjustForMenuSize(1);
        const axp::Rect f = informationView_->frame();
        informationView_->setFrame(axp::Rect(f.x(), secondMenu_->height(), f.width(), f.height() + 20));
    }
}

void AxInformationF10Page::responseF10Content(AxNetEvent& event)
{
    AxQurnInfoF10ContentPacket answer(AxFromStream{}, *event.getMessageBody());
    informationView_->setItemContent(answer.getContent().value_or(QString()));
    shownChapter_ = contentChapter_;
}

void AxInformationF10Page::onSecondMenuItemPressed(int index)
{
    if (index < 0 || index >= secondMenuItemArray_.size() || index == selectedSecondMenu_)
        return;
    selectedSecondMenu_ = index;
    getF10Content(secondMenuItemArray_[index]);
}

void AxInformationF10Page::sendRequest()
{
    // What leaving dropped is asked again: the index, or the chosen chapter's text.
    if (!indexAnswered_) {
        if (indexEventId_ < 0 && stockModel_)
            getF10Index();
        return;
    }
    if (secondMenuItemArray_.isEmpty())
        return;
    const int chosen = selectedSecondMenu_ < 0 ? 0 : selectedSecondMenu_;
    secondMenu_->setItemSelected(chosen);
    secondMenu_->refreshPageDot();
    if (chosen == selectedSecondMenu_ && shownChapter_ != chosen && contentEventId_ < 0)
        getF10Content(secondMenuItemArray_[chosen]);
    else
        onSecondMenuItemPressed(chosen);
}

void AxInformationF10Page::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    indexEventId_ = contentEventId_ = -1;
}

void AxInformationF10Page::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (informationView_)
        adjustForContentSize(frame.size());
}

void AxInformationF10Page::adjustForContentSize(const axp::Size& size)
{
    const double top = secondMenu_->height();
    informationView_->setFrame(axp::Rect(0, top, size.width(), size.height() - top));
}

} // namespace ax
