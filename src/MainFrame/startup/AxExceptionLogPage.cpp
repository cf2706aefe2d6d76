#include "MainFrame/startup/AxExceptionLogPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/startup/AxCrashLog.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxDebugLog.h"
#include "platform/FileUtil.h"
#include "platform/Misc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxExceptionLogPage, "createPage:", &AxExceptionLogPage::createPage);
extern const bool kAxExceptionLogPageRegistered = true;

namespace {
constexpr qreal kLabelLeft = 10;
constexpr qreal kLabelWidth = 300;
} // namespace

QObject* AxExceptionLogPage::createPage(const QVariant&) {
    auto* page = new AxExceptionLogPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("查看日志"));
    return page;
}

AxExceptionLogPage::AxExceptionLogPage(const axp::Rect& frame) : AxViewPage(frame) {
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    setBackgroundColor(uiColor("#f3f3f4"));

    fileContent_ = QString::fromUtf8(axp::readFile(AxCrashLog::exceptionLogPath()).value_or(QByteArray()));
    if (fileContent_.isEmpty()) {
        AxDebugLog("崩溃日志数据内容为空！");
        return;
    }

    contentView_ = new axp::ScrollView(axp::Rect(), this);
    label_ = new axp::Label(axp::Rect(), contentView_);
    label_->setTextColor(Qt::black);
    label_->setFont(axp::Font::systemFont(15));
    label_->setTextAlignment(axp::TextAlignment::Left);
    label_->setLineBreakMode(axp::LineBreakMode::CharWrap);
    label_->setNumberOfLines(0);
    label_->setBackgroundColor(Qt::transparent);
    label_->setText(fileContent_);
    // Measured with word wrapping inside a box of about 15 points per 20 bytes.
    const qreal maxHeight = qreal(fileContent_.toUtf8().size() / 20) * 15;
    const axp::Size need = axp::sizeOfText(fileContent_, label_->font(), kLabelWidth, axp::LineBreakMode::WordWrap, maxHeight);
    label_->setFrame(axp::Rect(kLabelLeft, 0, kLabelWidth, need.height()));

    submitbn_ = new axp::Button(axp::Rect(), this);
    submitbn_->setTitle(QStringLiteral("发送日志"));
    submitbn_->setTitleColor(uiColor("#D92C36"), axp::ControlStateNormal);
    submitbn_->setTitleColor(uiColor("#971F26"), axp::ControlStateHighlighted);
    submitbn_->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    submitbn_->setCornerRadius(4);
    submitbn_->setBorderWidth(1);
    submitbn_->setBorderColor(uiColor("#D92C36"));
    submitbn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onClickSend(); }, this);

    setFrame(frame);
}

void AxExceptionLogPage::setFrame(const axp::Rect& frame) {
    AxViewPage::setFrame(frame);
    if (contentView_) {
        contentView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height() - 60));
        contentView_->setContentSize(axp::Size(frame.width(), (label_ ? label_->height() : 0) + 130));
    }
    if (submitbn_) submitbn_->setFrame(axp::Rect(70, frame.height() - 45, 180, 30));
}

QString AxExceptionLogPage::mailURL() const {
    const QString address = AxConfigration::readConfigWithKey(QStringLiteral("developer_mail")).toString();
    // The parts are escaped one by one, so that "&", "#" or "?" in a call stack
    // cannot end the body early.
    const QByteArray reserved("\"%<>[\\]^`{|}#&=?+");
    const QString subject = QStringLiteral("bug报告");
    const QString body = QStringLiteral("感谢您的配合!\n错误详情:\n%1\n").arg(fileContent_);
    // Without an address the mail application asks the user for one.
    return QStringLiteral("mailto://%1?subject=%2&body=%3")
        .arg(axp::percentEscape(address, reserved), axp::percentEscape(subject, reserved),
             axp::percentEscape(body, reserved));
}

void AxExceptionLogPage::onClickSend() { axp::Application::sharedApplication().openURL(mailURL()); }

void AxExceptionLogPage::startPageScrollEvent() {
    if (contentView_) contentView_->setScrollEnabled(true);
}

void AxExceptionLogPage::stopPageScrollEvent() {
    if (contentView_) contentView_->setScrollEnabled(false);
}

} // namespace ax
