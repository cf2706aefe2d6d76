#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/menu/AxMenuItemTable.h"
#include "MainFrame/framework/AxShellServices.h"

#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/AlertView.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace ax {

using namespace menutable;

namespace {

const std::vector<std::uint32_t> kStockList = {18, 17, 258, 259, 257, 515, 945, 320, 384, 260,
                                               261, 262, 263, 264, 265, 266, 22, 21, 19, 16};
const std::vector<std::uint32_t> kWJSList = {18, 258, 257, 515, 21, 19, 16};
const std::vector<std::uint32_t> kNaviList = {18, 258, 17, 259, 257, 945, 515, 320, 261, 260,
                                              384, 262, 263, 264, 265, 266, 22, 19, 16};
const std::vector<std::uint32_t> kStockTradeTail = {18, 258, 259, 257, 945, 320, 261, 260, 384,
                                                    262, 263, 264, 265, 266, 22, 21, 19, 16};
const std::vector<std::uint32_t> kMarginTradeTail = {18, 257, 258, 259, 320, 945, 384, 260, 21, 261, 19, 16};

// Bottom-menu parts of "bottom_menu_function"; "1-50" depends on the mall mode.
const QHash<QString, std::uint32_t>& bottomMenuIds() {
    static const QHash<QString, std::uint32_t> map = {
        {QStringLiteral("1-4"), 16},  {QStringLiteral("1-30"), 17},    {QStringLiteral("1-7"), 18},
        {QStringLiteral("1-21-31"), 23}, {QStringLiteral("1-21"), 515}, {QStringLiteral("1-40"), 944},
        {QStringLiteral("1-41"), 944}, {QStringLiteral("1-18"), 945},  {QStringLiteral("1-52"), 948},
    };
    return map;
}

struct TradeMapping {
    const char* requirement;
    std::uint64_t stock, futures, margin, option; // by trade type 0, 1, 2, 3
};
// Trade function -> menu id by the current trade type.
const TradeMapping kTradeMappings[] = {
    {"1-21-4", 576, 576, 576, 576},     {"1-21-21", 714, 714, 714, 714},   {"1-21-22-1", 715, 715, 715, 715},
    {"1-21-23", 717, 717, 717, 717},    {"1-21-5", 640, 640, 640, 640},    {"1-21-30", 689, 689, 689, 689},
    {"1-21-11", 699, 699, 699, 699},    {"1-21-6", 514, 0, 678, 955},      {"1-21-4-27", 518, 518, 518, 518},
    {"1-21-17", 652, 652, 652, 652},    {"1-21-7", 516, 516, 516, 516},    {"1-21-2", 513, 0, 677, 954},
    {"1-21-13", 708, 708, 708, 708},    {"1-21-20", 713, 713, 713, 713},   {"1-21-25", 589, 589, 589, 589},
    {"1-21-9", 653, 653, 653, 653},     {"1-21-22-2", 716, 716, 716, 716}, {"1-21-24", 687, 687, 687, 687},
    {"1-51", 718, 718, 718, 718},       {"1-21-39", 950, 950, 950, 950},   {"1-21-44", 951, 951, 951, 951},
    {"1-21-45", 952, 952, 952, 952},    {"1-21-46", 953, 953, 953, 953},   {"1-21-49", 956, 956, 956, 956},
    {"1-21-50", 957, 957, 957, 957},    {"1-21-51", 958, 958, 958, 958},
};
const std::pair<const char*, std::uint64_t> kMarginMappings[] = {
    {"1-21-9", 653}, {"1-21-6", 678}, {"1-21-20", 713}, {"1-21-2", 677}, {"1-21-3", 512}, {"1-21-22-2", 716},
};

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString highlightOf(const QString& image, const char* highlight) {
    const QString h = text(highlight);
    return h.startsWith(QLatin1Char('_')) ? image + h : h;
}

// The text after the last ":" of "products_mall_mode"; empty without a colon.
QString mallModeTitle() {
    const QString mode = configText("products_mall_mode");
    const int colon = mode.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : mode.mid(colon + 1);
}

bool conditionHolds(const Row& row) {
    switch (row.condition) {
    case Condition::None: return true;
    case Condition::Requirement:
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(text(row.condArg));
    case Condition::MessageCenter:
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(text(row.condArg)) &&
               configText("support_message_center") == QLatin1String("true") && AxShellServices::infoCenterType() != 2;
    case Condition::AppType3: return AxRequirementsConfig::sharedManager().getAppType() == AxRequirementsConfig::AppTypeCultural;
    }
    return false;
}

AxMenuItemList listOf(const std::vector<std::uint32_t>& ids, std::optional<std::uint64_t> selected) {
    AxMenuItemList out;
    bool marked = false;
    for (std::uint32_t id : ids) {
        auto entry = AxMenuItemInfo::systemMenuInfoWithID(id);
        if (!entry) continue;
        entry->setIsCached(true);
        if (selected && !marked && entry->menuID() == *selected) {
            entry->setSelected(true);
            marked = true;
        }
        out.append(entry);
    }
    return out;
}

void markFirstSelected(AxMenuItemList& list, std::uint64_t selected) {
    for (auto& e : list)
        if (e->menuID() == selected) {
            e->setSelected(true);
            return;
        }
}

void showConfigAlert() {
    auto* alert = new axp::AlertView(QStringLiteral("温馨提示"), QStringLiteral("您设置的配置项有问题"), nullptr,
                                     QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible()) delete alert; // no window to show it on
}

} // namespace

AxMenuItemInfo::AxMenuItemInfo(std::uint64_t menuID) : _menuID(menuID) {}

AxMenuItemInfo::AxMenuItemInfo(std::uint64_t menuID, const QString& title) : _menuID(menuID), _title(title) {}

QString AxMenuItemInfo::key() const {
    return _title + _imagePath + _highlightImagePath + QString::number(_menuID);
}

std::shared_ptr<AxMenuItemInfo> AxMenuItemInfo::systemMenuInfoWithID(std::uint32_t menuID) {
    auto entry = std::make_shared<AxMenuItemInfo>(menuID);
    const Row* row = rowForID(menuID);
    if (!row) return entry;
    if (!conditionHolds(*row)) return nullptr;

    QString title = text(row->title);
    QString image = text(row->image);
    QString highlight = highlightOf(image, row->highlight);
    const QString arg = text(row->titleArg);
    auto& req = AxRequirementsConfig::sharedManager;
    switch (row->titleRule) {
    case Title::Fixed: break;
    case Title::DesktopNameOr:
        if (auto name = req().desktopNameWithID(arg)) title = *name;
        break;
    case Title::RequirementNameOr:
        if (auto name = req().functionAddedNameWithID(arg); name && !name->isEmpty()) title = *name;
        break;
    case Title::MallModeOr:
        if (const QString t = mallModeTitle(); !t.isEmpty()) title = t;
        break;
    case Title::AppType3Or:
        if (req().getAppType() == AxRequirementsConfig::AppTypeCultural) title = arg;
        break;
    case Title::Desktop118: {
        const auto item = req().getDesktopDic().value(arg);
        if (!item) return nullptr;
        title = item->itemName;
        const bool xiban = title == QStringLiteral("溪伴联");
        image = xiban ? QStringLiteral("mi_xiban") : QStringLiteral("mi_daizhouce");
        highlight = image + (xiban ? QStringLiteral("_highlighted") : QStringLiteral("_h"));
        break;
    }
    }
    entry->setTitle(title);
    entry->setImagePath(image);
    entry->setHighlightImagePath(highlight);
    if (menuID == 20) entry->setInnerInfoItemList(menuListForNavi());
    return entry;
}

std::optional<AxMenuItemList> AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(std::uint64_t selected) {
    const QStringList parts = configText("bottom_menu_function").split(QLatin1Char(','));
    if (parts.size() >= 6) {
        showConfigAlert();
        return std::nullopt;
    }
    AxMenuItemList out;
    for (const QString& part : parts) {
        std::uint32_t id = 0;
        if (part == QLatin1String("1-50")) {
            const QString mode = configText("products_mall_mode").section(QLatin1Char(':'), 0, 0);
            id = mode == QLatin1String("1") ? 946 : mode == QLatin1String("2") ? 947 : mode == QLatin1String("3") ? 949 : 0;
        } else {
            id = bottomMenuIds().value(part, 0);
        }
        if (!id) continue;
        auto entry = systemMenuInfoWithID(id);
        if (!entry) continue;
        entry->setIsCached(true);
        entry->setSelected(entry->menuID() == selected);
        out.append(entry);
    }
    return out;
}

AxMenuItemList AxMenuItemInfo::menuListWithSelectedMenuID(std::uint64_t selected) {
    return AxRequirementsConfig::sharedManager().getAppType() == AxRequirementsConfig::AppTypeCultural
               ? menuListWithSelectedMenuIDForWJS(selected)
               : menuListWithSelectedMenuIDForStock(selected);
}

AxMenuItemList AxMenuItemInfo::menuListWithSelectedMenuIDForStock(std::uint64_t selected) {
    return listOf(kStockList, selected);
}

AxMenuItemList AxMenuItemInfo::menuListWithSelectedMenuIDForWJS(std::uint64_t selected) {
    return listOf(kWJSList, selected);
}

AxMenuItemList AxMenuItemInfo::menuListForHomePage() {
    AxMenuItemList list = menuListWithSelectedMenuID(16);
    if (!list.isEmpty()) list.removeLast();
    return list;
}

AxMenuItemList AxMenuItemInfo::menuListForNavi() { return listOf(kNaviList, std::nullopt); }

std::uint64_t AxMenuItemInfo::menuIDFromRequireID(const QString& requirementId) {
    const int t = AxShellServices::currentTradeType();
    for (const TradeMapping& m : kTradeMappings) {
        if (requirementId != QLatin1String(m.requirement)) continue;
        switch (t) {
        case 0: return m.stock;
        case 1: return m.futures;
        case 2: return m.margin;
        case 3: return m.option;
        default: return m.stock; // the trade session knows no other types
        }
    }
    return 0;
}

std::uint64_t AxMenuItemInfo::menuIDFromMarginRequireID(const QString& requirementId) {
    for (const auto& [req, id] : kMarginMappings)
        if (requirementId == QLatin1String(req)) return id;
    return 0;
}

namespace {
// Function names of the first main function called `mainName`; nothing without one.
std::optional<QStringList> mainFunctionNames(const QString& mainName) {
    for (const auto& main : AxFunctionConfig::sharedManager().mainFunctionItemArray()) {
        if (!main || main->_itemName != mainName) continue;
        QStringList names;
        for (const auto& f : main->_functionsArray)
            if (f) names << f->_itemName;
        return names;
    }
    return std::nullopt;
}

AxMenuItemList entriesOf(const std::vector<std::uint32_t>& ids) {
    AxMenuItemList out;
    for (std::uint32_t id : ids)
        if (auto e = AxMenuItemInfo::systemMenuInfoWithID(id)) {
            e->setIsCached(true);
            out.append(e);
        }
    return out;
}
} // namespace

AxMenuItemList AxMenuItemInfo::menuListForStockTradePageWithSelect(std::uint64_t selected) {
    std::vector<std::uint32_t> ids;
    if (auto names = mainFunctionNames(QStringLiteral("general"))) {
        for (const QString& n : *names)
            if (std::uint64_t id = menuIDFromRequireID(n)) ids.push_back(std::uint32_t(id));
        ids.insert(ids.end(), kStockTradeTail.begin(), kStockTradeTail.end());
    }
    AxMenuItemList list = entriesOf(ids);
    // Fifth, or last when the list is shorter (only without "general").
    if (auto logout = systemMenuInfoWithID(512)) list.insert(std::min<qsizetype>(4, list.size()), logout);
    markFirstSelected(list, selected);
    return list;
}

AxMenuItemList AxMenuItemInfo::menuListForMarginTradePageWithSelect(std::uint64_t selected) {
    std::vector<std::uint32_t> ids;
    if (auto names = mainFunctionNames(QStringLiteral("margin"))) {
        for (const QString& n : *names)
            if (std::uint64_t id = menuIDFromMarginRequireID(n)) ids.push_back(std::uint32_t(id));
        ids.insert(ids.end(), kMarginTradeTail.begin(), kMarginTradeTail.end());
    }
    AxMenuItemList list = entriesOf(ids);
    markFirstSelected(list, selected);
    return list;
}

} // namespace ax
