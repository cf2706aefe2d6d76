#include "info/centre/AxInformationDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxInfoPackets.h"
#include "info/requests/AxProductInfoPackets.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <QUrl>
#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxInformationDetailPage, "createInformationDetailPage:", &AxInformationDetailPage::createInformationDetailPage);
AX_REGISTER_FACTORY(AxInformationDetailPage, "createStockInformationDetailPage:",
                    &AxInformationDetailPage::createStockInformationDetailPage);
AX_REGISTER_FACTORY(AxInformationDetailPage, "createZORTInformationDetailPage:",
                    &AxInformationDetailPage::createZORTInformationDetailPage);
AX_REGISTER_FACTORY(AxInfomationAtatchDetailPage, "createPage:", &AxInfomationAtatchDetailPage::createPage);
extern const bool kAxInformationDetailPageRegistered = true;

namespace {
const QString kNoContent = QStringLiteral("暂无详情内容");

QFont fontOf(double size) { return AxConfigrationHelpers::systemFontOfSize(size); }

AxInformationDetailPage* make(AxInformationDetailPage::Type type, const QVariant& param, const QString& title)
{
    auto* page = new AxInformationDetailPage(type, param.toMap());
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setTitle(title);
    return page;
}
} // namespace

QObject* AxInformationDetailPage::createInformationDetailPage(const QVariant& param)
{
    return make(Information, param, QStringLiteral("资讯详情"));
}

QObject* AxInformationDetailPage::createStockInformationDetailPage(const QVariant& param)
{
    return make(Stock, param, QStringLiteral("个股资讯详情"));
}

QObject* AxInformationDetailPage::createZORTInformationDetailPage(const QVariant& param)
{
    return make(ZORT, param, QStringLiteral("个股资讯详情"));
}

AxInformationDetailPage::AxInformationDetailPage(Type type, const QVariantMap& p)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)), type_(type)
{
    auto text = [&](const char* key) { return p.value(QString::fromLatin1(key)).toString(); };
    serialNO_ = text("serialNO");
    vcFilePath_ = text("vcFilePath");
    url_ = text("url");
    date_ = text("date");
    contentTitle_ = text("contentTitle");
    setBackgroundColor(uiColor("#ececec"));
    contentView_ = new axp::ScrollView(axp::Rect(0, 0, width(), height()), this);
    contentView_->setBackgroundColor(uiColor("#ececec"));
}

AxInformationDetailPage::~AxInformationDetailPage() { AxNetworkController::removeNetworkListener(this); }

bool AxInformationDetailPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInformationDetailPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxInformationDetailPage::componentDidDisplay() { sendRequest(); }
void AxInformationDetailPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxInformationDetailPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (contentView_)
        adjustForContentSize(frame.size());
}

void AxInformationDetailPage::adjustForContentSize(const axp::Size& size)
{
    contentView_->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

void AxInformationDetailPage::sendRequest()
{
    if (serialNO_.isEmpty())
        return;
    switch (type_) {
    case Information: {
        auto packet = std::make_shared<AxInfoSerialNoContent>();
        packet->setSerialNOWithString(serialNO_);
        eventId_ = axSendInfoRequest(packet, this);
        break;
    }
    case Stock: {
        auto packet = std::make_shared<AxQurnStockInfoContentPacket>();
        packet->setSerialNo(serialNO_);
        eventId_ = axSendInfoRequest(packet, this);
        break;
    }
    case ZORT: {
        auto packet = std::make_shared<AxGetInfoContent>();
        packet->setIndexNo(serialNO_);
        eventId_ = axSendInfoRequest(packet, this);
        break;
    }
    }
}

bool AxInformationDetailPage::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != eventId_ || event.getErrorNO() != 0 || !event.getMessageBody())
        return false;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    const char* column = type_ == Information ? "vc_sub_content" : type_ == Stock ? "vc_content" : "content";
    answer.beforeFirst();
    if (answer.nextRow())
        if (const auto text = answer.getStringValue(QString::fromLatin1(column)); text && !text->isEmpty())
            content_ = *text;
    if (type_ != Information && content_.isEmpty())
        content_ = kNoContent;
    reloadContentView();
    return true;
}

void AxInformationDetailPage::reloadContentView()
{
    const double W = width();
    auto* title = static_cast<axp::Label*>(contentView_->viewWithTag(kTagTitle));
    auto* date = static_cast<axp::Label*>(contentView_->viewWithTag(kTagDate));
    if (!title && !date) {
        const double h = std::floor(axp::sizeOfText(contentTitle_, fontOf(15), 300, axp::LineBreakMode::WordWrap, 10000).height());
        title = new axp::Label(axp::Rect(10, 5, 300, h), contentView_);
        title->setTag(kTagTitle);
        title->setTextColor(Qt::red);
        title->setLineBreakMode(axp::LineBreakMode::WordWrap);
        title->setBackgroundColor(Qt::transparent);
        title->setFont(fontOf(15));
        title->setNumberOfLines(0);
        title->setTextAlignment(axp::TextAlignment::Center);
        title->setText(contentTitle_);
        date = new axp::Label(axp::Rect(10, 5 + h + 3, 300, 15), contentView_);
        date->setTag(kTagDate);
        date->setTextColor(uiColor("#6c6c6c"));
        date->setBackgroundColor(Qt::transparent);
        date->setFont(fontOf(12));
        date->setTextAlignment(axp::TextAlignment::Right);
        date->setText(date_);
    }
    if (content_.isEmpty())
        return;
    const double dateY = date ? date->frame().y() : 0;
    auto* text = static_cast<axp::Label*>(contentView_->viewWithTag(kTagContent));
    if (!text) {
        text = new axp::Label(axp::Rect(), contentView_);
        text->setTag(kTagContent);
        text->setTextColor(Qt::black);
        // Broken by the line rules, as it is measured: no line starts with "，" or "。".
        text->setLineBreakMode(axp::LineBreakMode::WordWrap);
        text->setBackgroundColor(Qt::transparent);
        text->setNumberOfLines(0);
        text->setTextAlignment(axp::TextAlignment::Left);
    }
    text->setText(content_);
    const QFont f = fontOf(14 + 2 * fontSize_);
    const axp::Size need = axp::sizeOfText(content_, f, 300, axp::LineBreakMode::WordWrap, 10000);
    text->setFont(f);
    text->setFrame(axp::Rect((W - need.width()) / 2, dateY + 15, need.width(), need.height()));
    contentView_->setContentSize(axp::Size(W, need.height() + dateY + 15));
}

// --- attachments ---------------------------------------------------------------------------

QObject* AxInfomationAtatchDetailPage::createPage(const QVariant& param)
{
    auto* page = new AxInfomationAtatchDetailPage(param.toMap().value(QStringLiteral("weburl")).toString());
    page->setTitle(QStringLiteral("附件详情"));
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(1);
    return page;
}

AxInfomationAtatchDetailPage::AxInfomationAtatchDetailPage(const QString& webUrl)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)), webUrl_(webUrl)
{
    // The address opens outside the application and the page closes at once, so it
    // carries no web view of its own.
    setBackgroundColor(uiColor("#ececec"));
}

bool AxInfomationAtatchDetailPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInfomationAtatchDetailPage>(sel) || AxViewPage::respondsTo(sel);
}

bool AxInfomationAtatchDetailPage::isWebAddress(const QString& url)
{
    const QUrl u(url.trimmed());
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void AxInfomationAtatchDetailPage::componentDidDisplay()
{
    // An address from the server leaves the application only as a web address.
    if (!isWebAddress(webUrl_)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("附件的格式不正确"), QStringLiteral("提示"));
        return;
    }
    axp::Application::sharedApplication().openURL(webUrl_.trimmed());
    AxViewController::sharedManager().back();
}

} // namespace ax
