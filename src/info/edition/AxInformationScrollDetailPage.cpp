#include "info/edition/AxInformationScrollDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/edition/AxExpansionTableWidget.h"
#include "info/requests/AxInfoPackets.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <QUrl>
#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxInformationScrollDetailPage, "createPage:", &AxInformationScrollDetailPage::createPage);
extern const bool kAxInformationScrollDetailPageRegistered = true;

namespace {
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
bool isNull(const QString& s) { return s.trimmed().isEmpty(); }

axp::Label* label(axp::View* parent, const char* hex, qreal size)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setTextColor(colour(hex));
    l->setFont(axp::Font::systemFont(size));
    l->setBackgroundColor(Qt::transparent);
    l->setNumberOfLines(0);
    l->setLineBreakMode(axp::LineBreakMode::WordWrap);
    l->setHidden(true);
    return l;
}
} // namespace

QObject* AxInformationScrollDetailPage::createPage(const QVariant& param)
{
    auto* page = new AxInformationScrollDetailPage(
        param.toMap().value(QStringLiteral("data")).value<AxInformationTitleContentCellData>());
    page->setTitle(QStringLiteral("详情"));
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(1);
    return page;
}

AxInformationScrollDetailPage::AxInformationScrollDetailPage(const AxInformationTitleContentCellData& data)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)), data_(data)
{
    setBackgroundColor(colour("#F3F3F4"));
    title_ = label(this, "#3A3A3A", 16);
    date_ = label(this, "#909090", 10);
    date_->setTextAlignment(axp::TextAlignment::Center);
    separatorLine_ = new axp::View(axp::Rect(), this);
    separatorLine_->setBackgroundColor(colour("#BABABA"));
    separatorLine_->setHidden(true);
    contentScrollView_ = new axp::ScrollView(axp::Rect(), this);
    contentScrollView_->setHidden(true);
    summaryView_ = new axp::View(axp::Rect(), contentScrollView_);
    summaryView_->setBackgroundColor(colour("#E6E6E6"));
    summaryPic_ = new axp::Label(axp::Rect(8, 4, 33, 16), summaryView_);
    summaryPic_->setText(QStringLiteral("摘要"));
    summaryPic_->setTextColor(Qt::white);
    summaryPic_->setFont(axp::Font::systemFont(12));
    summaryPic_->setTextAlignment(axp::TextAlignment::Center);
    summaryPic_->setBackgroundColor(colour("#C80D17"));
    summaryInfo_ = label(summaryView_, "#909090", 12);
    contentInfo_ = label(contentScrollView_, "#3C3C3C", 14);
}

bool AxInformationScrollDetailPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInformationScrollDetailPage>(sel) || AxViewPage::respondsTo(sel);
}

QString AxInformationScrollDetailPage::attachmentAddress(const QString& base, const QString& path, const QString& name,
                                                        const QString& ext)
{
    // Each value escaped on its own: "&" or "=" in a name cannot add a parameter. The
    // slashes of the path stay.
    auto esc = [](const QString& v, const char* keep) { return QString::fromUtf8(QUrl::toPercentEncoding(v, keep)); };
    return base + QStringLiteral("?file_path=") + esc(path, "/") + QStringLiteral("&real_file_name=") + esc(name, "") +
           QStringLiteral("&atattch_ext=") + esc(ext, "");
}

void AxInformationScrollDetailPage::componentWillDisplay()
{
    const int n = data_.atatchNum.trimmed().toInt();
    if (n > 0) {
        auto p = std::make_shared<AxInfoAttachmentQuery>();
        p->setIndexNo(data_.indexNo);
        isAtatch_ = true;
        eventId_ = axSendInfoRequest(p, this, 730012);
    } else if (n == 0) {
        auto p = std::make_shared<AxInfoSerialsNoContentPacket>();
        p->setServiceNo(data_.serviceNo);
        p->setSerialNo(data_.indexNo);
        isAtatch_ = false;
        eventId_ = axSendInfoRequest(p, this, 20524);
    }
}

void AxInformationScrollDetailPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

bool AxInformationScrollDetailPage::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != eventId_)
        return false;
    if (!axInfoAnswerTaken(event))
        return false;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    answer.beforeFirst();
    answer.nextRow();
    title_->setText(data_.title);
    date_->setText(data_.date);
    summaryInfo_->setText(QStringLiteral("------   ") + (isNull(data_.content) ? QStringLiteral("无摘要信息") : data_.content));
    if (event.getSenderId() == 20524) {
        const QString text = answer.getStringValue(QStringLiteral("vc_sub_content")).value_or(QString());
        contentInfo_->setText(isNull(text) ? QStringLiteral("无内容信息") : text);
    } else if (event.getSenderId() == 730012) {
        contentInfo_->setText(QString());
        auto v = [&](const char* c) { return answer.getStringValue(QString::fromLatin1(c)).value_or(QString()); };
        webUrl_ = attachmentAddress(
            AxConfigration::readConfigWithKey(QStringLiteral("info_attachments_download_adds")).toString(),
            v("atattch_path"), v("real_file_name"), v("atattch_ext"));
    } else {
        return true;
    }
    pageLayout();
    return true;
}

void AxInformationScrollDetailPage::pageLayout()
{
    const qreal W = axp::Screen::main().width();
    const qreal H = axp::Screen::main().bounds().height();
    const qreal A = isAtatch_ ? 50 : 0;
    for (axp::View* v : {static_cast<axp::View*>(title_), static_cast<axp::View*>(date_), separatorLine_,
                         static_cast<axp::View*>(contentScrollView_), static_cast<axp::View*>(summaryInfo_),
                         static_cast<axp::View*>(contentInfo_)})
        v->setHidden(false);
    const qreal th = AxConfigrationHelpers::getHeightSizeFormString(title_->text(), title_->font(), int(W - 20)).height();
    title_->setFrame(axp::Rect(10, 5, W - 20, th));
    date_->setFrame(axp::Rect(10, th + 5, W - 20, 14.5));
    separatorLine_->setFrame(axp::Rect(10, th + 19.5, W - 20, 0.5));
    contentScrollView_->setFrame(axp::Rect(10, th + 20, W - 10, H - (th + 20) - 20 - 44 - A));
    const qreal sh = std::ceil(AxConfigrationHelpers::getHeightSizeFormString(summaryInfo_->text(), summaryInfo_->font(),
                                                                               int(W - 40)).height());
    summaryView_->setFrame(axp::Rect(0, 5, W - 20, sh + 12));
    summaryInfo_->setFrame(axp::Rect(10, 8, W - 40, sh));
    const qreal ch = std::ceil(AxConfigrationHelpers::getHeightSizeFormString(contentInfo_->text(), contentInfo_->font(),
                                                                               int(W - 20)).height());
    contentInfo_->setFrame(axp::Rect(0, sh + 24, W - 20, ch));
    contentScrollView_->setContentSize(axp::Size(W - 10, sh + ch + 24));
    if (isAtatch_ && !atachButton_) {
        const qreal page = axp::Screen::main().pageSize().height();
        atachButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, page - 50 - 44, W - 20, 40), this);
        atachButton_->setTitle(QStringLiteral("查看附件"));
        atachButton_->setTitleColor(colour("#3A3A3A"));
        atachButton_->setBorderColor(colour("#5C5C5C"));
        atachButton_->setBorderWidth(1);
        atachButton_->setCornerRadius(4);
        atachButton_->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { buttonClick(); }, this);
    }
}

void AxInformationScrollDetailPage::buttonClick()
{
    const QString name = QStringLiteral("infomationatatchdetailpage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, QVariantMap{{QStringLiteral("weburl"), webUrl_}}, name))
        AxViewController::sharedManager().addPageToTop(page);
}

} // namespace ax
