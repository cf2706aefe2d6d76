#include "trade/derivatives/futures_pages/AxFutsPageKit.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/cell/AxTableCells.h"

#include <QPointer>

namespace ax {

namespace {

constexpr std::uint64_t kMsgOpenPage = 2003;

// The alert's delegate, owned by the alert (a child object) so that it goes with it.
class AlertRelay final : public QObject, public axp::AlertViewDelegate {
public:
    AlertRelay(axp::AlertView* alert, std::function<void(int)> pressed) : QObject(alert), pressed_(std::move(pressed)) {}
    void alertViewClickedButtonAtIndex(axp::AlertView*, int index) override
    {
        if (pressed_)
            pressed_(index);
    }

private:
    std::function<void(int)> pressed_;
};

// The package names the pressed pictures of the "menu_" family with "_high".
QString highlightedOf(const AxFutsMenuEntry& e)
{
    if (e.highlighted)
        return QString::fromLatin1(e.highlighted);
    const QString image = QString::fromLatin1(e.image);
    return image + (image.startsWith(QLatin1String("menu_")) ? QStringLiteral("_high") : QStringLiteral("_highlighted"));
}

} // namespace

AxMenuItemList AxFutsPageKit::menuItems(std::span<const AxFutsMenuEntry> entries, std::uint64_t firstId)
{
    AxMenuItemList items;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        auto item = std::make_shared<AxMenuItemInfo>(firstId + k, QString::fromUtf8(entries[k].title));
        item->setImagePath(QString::fromLatin1(entries[k].image));
        item->setHighlightImagePath(highlightedOf(entries[k]));
        items << item;
    }
    return items;
}

bool AxFutsPageKit::runMenu(std::span<const AxFutsMenuEntry> entries, std::uint64_t firstId, std::uint64_t menuId)
{
    if (menuId < firstId || menuId - firstId >= entries.size())
        return false;
    open(entries[menuId - firstId]);
    return true;
}

std::vector<AxFutsMenuEntry> AxFutsPageKit::homeMenu(const AxFutsMenuEntry& first, const AxFutsMenuEntry& second)
{
    using O = AxFutsOpen;
    return {first,
            second,
            {"注销", "mi_zhuiao", O::Logout},
            {"自选", "mi_ziuan", O::Top, "selfstockpage"},
            {"上海", "mi_shanghai", O::FuturesList, nullptr, "marketName", "上海期货"},
            {"大连", "mi_dalian", O::FuturesList, nullptr, "marketName", "大连期货"},
            {"郑州", "mi_zhengzhou", O::FuturesList, nullptr, "marketName", "郑州期货"},
            {"中金", "mi_duojin", O::FuturesList, nullptr, "marketName", "股指期货"},
            {"首页", "mi_shouye", O::Home}};
}

QList<axp::TableViewCell*> AxFutsPageKit::imageCells(std::span<const AxFutsImageRow> rows, double width)
{
    QList<axp::TableViewCell*> cells;
    int k = 0;
    for (const AxFutsImageRow& r : rows) {
        auto* cell = new AxImageTableCell(axp::TableViewCellStyle::Default, QString());
        cell->createImageViewByFrame(axp::Rect(5, 7, 30, 30), QString::fromLatin1(r.image), 2 * k + 1);
        cell->createTextLabelByFrame(axp::Rect(45, 7, width - 50, 30), QString::fromUtf8(r.title), 2 * k + 2);
        cells << cell;
        ++k;
    }
    return cells;
}

void AxFutsPageKit::open(const AxFutsMenuEntry& e)
{
    QVariantMap params;
    if (e.paramKey)
        params.insert(QString::fromLatin1(e.paramKey), QString::fromUtf8(e.paramValue));
    open(e.open, e.target ? QString::fromLatin1(e.target) : QString(), params);
}

void AxFutsPageKit::open(AxFutsOpen how, const QString& component, const QVariantMap& params)
{
    switch (how) {
    case AxFutsOpen::Home:
        AxViewController::sharedManager().home();
        return;
    case AxFutsOpen::Logout:
        alert(QStringLiteral("提示"), QStringLiteral("确认注销?"), {QStringLiteral("确定"), QStringLiteral("取消")},
              [](int index) {
                  if (index == 0)
                      AxTradeConfigration::sharedManager().logout();
              });
        return;
    case AxFutsOpen::FuturesList:
    case AxFutsOpen::Top: {
        const QString name = how == AxFutsOpen::FuturesList ? QStringLiteral("futurelistpage") : component;
        if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
            AxViewController::sharedManager().addPageToTop(page);
        return;
    }
    case AxFutsOpen::Trade:
    case AxFutsOpen::Bus: {
        QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
        if (!page)
            return;
        AxMessage m(kMsgOpenPage);
        m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
        if (how == AxFutsOpen::Trade)
            AxShellServices::distributeTradeMessage(m);
        else
            AxMessageCenter::sendMessage(m);
        return;
    }
    }
}

axp::AlertView* AxFutsPageKit::alert(const QString& title, const QString& message, const QStringList& buttons,
                                     std::function<void(int)> pressed, bool tradeConfirmation)
{
    // No cancel role: the buttons keep the indexes they are listed with.
    auto* a = new axp::AlertView(title, message, nullptr, QString(), buttons);
    a->setDelegate(new AlertRelay(a, std::move(pressed)));
    if (tradeConfirmation)
        AxAppDelegate::addTradeConfirmAlertView(a);
    a->show();
    if (!a->isVisible()) {
        delete a;
        return nullptr;
    }
    return a;
}

void AxFutsPageKit::message(const QString& text, const QString& title) { AxConfigrationHelpers::MessageBox(text, title); }

AxUserTradeInfoModels* AxFutsPageKit::futuresSession()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    if (s.currentTradeType() != AxTradeConfigration::kFutures || !s.currentAccountLoginstatus())
        return nullptr;
    return s.usermodels();
}

bool AxFutsPageKit::stamp(AxTablePacket& packet)
{
    const AxUserTradeInfoModels* record = futuresSession();
    if (!record)
        return false;
    record->setLoginInfoToPacket(packet);
    packet.insertValue(record->account, QStringLiteral("fund_account"));
    packet.insertValue(record->password, QStringLiteral("password"));
    return true;
}

int AxFutsPageKit::send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener,
                        AxAnswerGate* gate)
{
    AxNetEvent ev(packet);
    ev.setSenderId(senderId);
    // Through a gate, the kind the page declared is asked for its key.
    if (gate) {
        gate->send(ev, senderId, listener);
        return ev.getEventID();
    }
    AxNetworkController::sendRequest(ev, listener);
    return ev.getEventID();
}

} // namespace ax
