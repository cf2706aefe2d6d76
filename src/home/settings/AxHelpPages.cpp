#include "home/settings/AxHelpPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxOpenableAddress.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace ax {

AX_REGISTER_FACTORY(AxHelpPage, "createHelpPage:", &AxHelpPage::createHelpPage);
AX_REGISTER_FACTORY(AxViewHelpAbout, "createAboutPage:", &AxViewHelpAbout::createAboutPage);
extern const bool kAxHelpPagesRegistered = true;

namespace {
// The shortcut file is a package file of bounded size.
constexpr qint64 kMaxShortcutFile = 1 << 20;
} // namespace

namespace helptext {
QStringList lines(const QString& text) { return text.split(QStringLiteral("\\n")); }

QStringList shortcutLines(const QString& packagePath)
{
    if (packagePath.isEmpty() || packagePath.contains(QLatin1String(".."))) return {};
    QFile f(QDir(axp::Sandbox::bundleDir()).filePath(packagePath));
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxShortcutFile) return {};
    QXmlStreamReader xml(f.readAll());
    QStringList out;
    while (!xml.atEnd() && !xml.hasError())
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QString t = xml.attributes().value(QStringLiteral("text")).toString();
            if (!t.isEmpty()) out.append(t);
        }
    return out;
}

QString telLink(const QString& number)
{
    if (number.isEmpty()) return {};
    return QStringLiteral("tel://%1").arg(number).remove(QLatin1Char('-'));
}

qreal stackLines(axp::ScrollView* scroll, const QStringList& lines, qreal x, qreal width, qreal gap)
{
    qreal y = 0;
    for (const QString& line : lines) {
        auto* l = new axp::Label(axp::Rect(x, y, width, 0), scroll);
        l->setFont(axp::Font::systemFont(15));
        l->setTextColor(Qt::black);
        l->setBackgroundColor(Qt::transparent);
        l->setNumberOfLines(0);
        l->setLineBreakMode(axp::LineBreakMode::CharWrap);
        l->setText(line);
        const qreal h = std::max<qreal>(18, l->sizeThatFits(axp::Size(width, 10000)).height());
        l->setHeight(h);
        y += h + gap;
    }
    return y;
}
} // namespace helptext

// --- help page -------------------------------------------------------------------------

QObject* AxHelpPage::createHelpPage(const QVariant&)
{
    auto* page = new AxHelpPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const int type = AxRequirementsConfig::sharedManager().getAppType();
    page->setTitle(type == 3 ? QStringLiteral("帮助")
                             : AxRequirementsConfig::sharedManager()
                                   .desktopNameWithID(type == 2 ? QStringLiteral("2-7") : QStringLiteral("1-19"))
                                   .value_or(QStringLiteral("帮助")));
    return page;
}

AxHelpPage::AxHelpPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(uiColor("#ececec"));
    const qreal W = int(axp::Screen::main().bounds().width()), H = int(axp::Screen::main().bounds().height());
    titles_ = {QStringLiteral("客服中心"), QStringLiteral("免责声明")};
    if (AxRequirementsConfig::sharedManager().getAppType() != 3) titles_ << QStringLiteral("快捷键");

    // Customer service: the introduction (at most 150 high) and one button per number.
    auto* service = new axp::View(axp::Rect(0, 50, W, H - 100));
    auto* intro = new axp::ScrollView(axp::Rect(0, 0, W, 0), service);
    QString help = configText("serveices_help").trimmed();
    if (help.isEmpty())
        help = QStringLiteral("电话式主动客服\n欢迎拨打客服，选择以下客服热线我们将帮您拨打至客服中心。若拨打无法成功，请您手动拨打该热线，感谢您的合作！");
    const qreal introHeight = helptext::stackLines(intro, helptext::lines(help), 10, W - 15, 0);
    intro->setContentSize(axp::Size(W, introHeight));
    intro->setHeight(std::min<qreal>(introHeight + 10, 150));
    int i = 0;
    for (const QString& number : configText("sercices_telephone").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, intro->height() + 40 * i++, W - 15, 30), service);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("telphonebg.png")), axp::ControlStateNormal);
        b->setBackgroundColor(Qt::white);
        b->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
        b->setTitle(number, axp::ControlStateNormal);
        b->setTitleColor(Qt::black, axp::ControlStateNormal);
        b->setTitleColor(Qt::white, axp::ControlStateHighlighted);
        b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { onClickTel(b); }, this);
        phones_.append(b);
    }
    // Disclaimer.
    auto* statement = new axp::ScrollView(axp::Rect(0, 50, W, H - 100));
    QString disclaimer = configText("disclaimer");
    if (disclaimer.isEmpty()) disclaimer = QStringLiteral("配置文件里没有数据！");
    statement->setContentSize(axp::Size(W, helptext::stackLines(statement, helptext::lines(disclaimer), 10, W - 15, 0) + 130));
    // Shortcuts.
    auto* shortcut = new axp::ScrollView(axp::Rect(0, 50, W, H - 100));
    shortcut->setContentSize(axp::Size(W, helptext::stackLines(shortcut, helptext::shortcutLines(configText("help_shortcut")), 10, W - 15, 0)));
    panes_ = {service, statement, shortcut};
    // All three belong to the page; only the chosen one is visible.
    for (axp::View* p : panes_) {
        p->setHidden(true);
        addSubview(p);
    }

    // The segment bar.
    const qreal sw = W / titles_.size();
    for (int s = 0; s < titles_.size(); ++s) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(sw * s, 0, sw, 30), this);
        b->setBackgroundColor(Qt::lightGray);
        b->setTitle(titles_[s], axp::ControlStateNormal);
        b->setTitleColor(Qt::black, axp::ControlStateNormal);
        b->setTitleColor(uiColor("#c23640"), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, s](axp::Control*) { showPane(s); }, this);
        segments_.append(b);
    }
    showPane(0);
}

void AxHelpPage::showPane(int index)
{
    if (index < 0 || index >= titles_.size() || index == shown_) return;
    if (shown_ >= 0) panes_[shown_]->setHidden(true);
    shown_ = index;
    panes_[index]->setHidden(false);
    for (int s = 0; s < segments_.size(); ++s) segments_[s]->setSelected(s == index);
}

QString AxHelpPage::onClickTel(axp::Button* button)
{
    const QString link = helptext::telLink(button->titleForState(axp::ControlStateNormal));
    // The numbers come from the configuration: only a phone number is dialled.
    if (!isOpenableServerAddress(link, true)) return {};
    axp::Application::sharedApplication().openURL(link);
    return link;
}

// --- about page ------------------------------------------------------------------------

QObject* AxViewHelpAbout::createAboutPage(const QVariant&)
{
    auto* page = new AxViewHelpAbout(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("关于"));
    return page;
}

AxViewHelpAbout::AxViewHelpAbout(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#F3F3F4"));
    const qreal W = axp::Screen::main().bounds().width();
    auto* head = new axp::Label(axp::Rect(10, 5, W - 15, 20), this);
    head->setFont(axp::Font::systemFont(15));
    head->setBackgroundColor(Qt::transparent);
    head->setText(QStringLiteral("      服务器内部版本号："));
    head->setWidth(std::min(W - 15, head->sizeThatFits(axp::Size(W - 15, 50)).width()));
    qurnVersionlabel_ = new axp::Label(axp::Rect(head->width() + 10, 5, 100, head->height()), this);
    qurnVersionlabel_->setFont(axp::Font::systemFont(15));
    qurnVersionlabel_->setBackgroundColor(Qt::transparent);
    QString channel = configText("download_type");
    if (channel.isEmpty()) channel = QStringLiteral("App Store下载");
    const QString version = configText("sys_clientver").isEmpty() ? AxConfigration::clientVersion() : configText("sys_clientver");
    lines_ = {QStringLiteral("客户端版本号：%1").arg(version), QStringLiteral("产品版本号：%1").arg(version),
              QStringLiteral("客户下载渠道：%1").arg(channel), QString(), QString()};
    if (!configText("about").isEmpty()) lines_ << configText("about");
    QString rights = configText("about_rights_holder");
    if (rights.isEmpty()) rights = configText("CFBundleDisplayName");
    lines_ << QString() << QString() << QStringLiteral("版权所有：%1").arg(rights);
    auto* scroll = new axp::ScrollView(axp::Rect(0, head->height() + 10, frame.width(), frame.height()), this);
    scroll->setBackgroundColor(Qt::transparent);
    scroll->setContentSize(axp::Size(frame.width(), helptext::stackLines(scroll, lines_, 20, 280, 5)));
}

void AxViewHelpAbout::componentDidDisplay()
{
    AxNetEvent event(std::make_shared<AxQurnQueryVersionPacket>());
    AxNetworkController::sendRequest(event, this);
}

bool AxViewHelpAbout::onNetResponse(AxNetEvent& event)
{
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !event.getMessageBody()) return true;
    auto answer = AxQurnQueryVersionPacket::initWithStream(*event.getMessageBody());
    if (!answer || answer->getErrorNO() != 0 || answer->isBrokenAnswer()) return true;
    qurnVersionlabel_->setText(answer->getQurnVersion().value_or(QString()));
    return true;
}

} // namespace ax
