#include "trade/fund/AxFundFixedPageKit.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ExchangeTime.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace fundfixed {

QColor color(const char* c) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(c)); }
QString setting(const char* key) { return configText(key).trimmed(); }
QString paragraphs(QString t) { return t.replace(QStringLiteral("\\n"), QStringLiteral("\n")); }
AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }
bool riskSteps() { return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")); }
axp::Rect pageFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}
QString param(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
void dressPage(AxViewPage* page)
{
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
}
void push(QObject* page)
{
    if (page)
        AxViewController::sharedManager().addPageToTop(page, 1);
}
void showError(const AxTradeAnswerVerdict& v)
{
    AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("请求失败") : v.errorInfo, QStringLiteral("提示"));
}
QString today(const char* format) { return axp::exchangeToday().toString(QString::fromLatin1(format)); }

Panel makePanel(axp::View* page, double W, double H, const QString& title, const QString& text, const QString& button,
                const QString& closeImage, const std::function<void()>& action, const std::function<void()>& close)
{
    const double screenH = axp::Screen::main().bounds().height();
    auto* layer = new axp::View(axp::Rect(0, 0, W, screenH * 2 / 3), page);
    layer->setBackgroundColor(QColor(0, 0, 0, 128));
    auto* panel = new axp::View(axp::Rect(0, H - 250, W, 250), page);
    panel->setBackgroundColor(Qt::white);
    auto* t = new axp::Label(axp::Rect(0, 20, W, 24), panel);
    t->setText(title);
    t->setTextColor(color("#F24957"));
    t->setFont(axp::Font::systemFont(18));
    t->setTextAlignment(axp::TextAlignment::Center);
    auto* m = new axp::Label(axp::Rect(W / 5, 60, W * 2 / 3, 90), panel);
    m->setText(text);
    m->setNumberOfLines(0);
    m->setTextColor(Qt::gray);
    m->setFont(axp::Font::systemFont(14));
    m->setTextAlignment(axp::TextAlignment::Center);
    auto* b = new axp::Button(axp::Rect(0, 250 - 44, W, 44), panel);
    b->setObjectName(QStringLiteral("panelButton"));
    b->setTitle(button);
    b->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, panel);
    auto* x = new axp::Button(axp::Rect(W - 40, 0, 40, 40), panel);
    x->setObjectName(QStringLiteral("panelClose"));
    x->setImage(AxConfigrationHelpers::getImgFile(closeImage));
    x->addTarget(axp::ControlEventTouchUpInside, [close](axp::Control*) { close(); }, panel);
    return {layer, panel};
}

void dropPanel(QPointer<axp::View>& layer, QPointer<axp::View>& panel)
{
    if (panel)
        panel->deleteLater(), panel->setHidden(true);
    if (layer)
        layer->deleteLater(), layer->setHidden(true);
    panel = nullptr;
    layer = nullptr;
}

} // namespace fundfixed

void axOpenFundFixedHomeLater(QObject* context)
{
    axp::after(2000, context, [] { fundfixed::push(AxComponentFactory::createAndRegComponent(fundfixed::kHome, QVariant(), fundfixed::kHome)); });
}

} // namespace ax
