#pragma once
// The one configurable menu page of the businesses: the configured items of one menu id
// (under its main function, "general" unless the row names another)
// as a function list, split into tabs by its groups, each function opening its page (the
// function list's own tap). A business's menu is a row of data (AxTradeMenuSpec), not a
// class: its component name, menu id, title and bottom-menu selection.
//
// The tab rule (axTradeMenuTabs), one for every menu page:
// - a group item (an item with items of its own) whose items resolve to at least one
//   function is one tab, titled by the group's caption, and is marked enabled; a group
//   that resolves nothing is marked disabled and gives no tab and no title;
// - the plain items form one more list: the last tab, "其他", when groups gave tabs;
//   otherwise the only list, shown without tabs;
// - only the first four tabs switch.
//
// A business registers its menus from its own folder:
//
//   const AxTradeMenuSpec kMenu{"SZLOFListPage", "1-21-51", "上证LOF基金", AxTradeMenuTitle::RequirementName};
//   AX_REGISTER_FACTORY(AxSZLOFListPage, "createPage:", [](const QVariant&) -> QObject* {
//       return AxTradeMenuPage::create(kMenu); });
#include "MainFrame/AxFuncObject.h"
#include "config/AxFunctionItem.h"
#include "trade/home/AxTradeFunctionListPage.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace ax {

// The title of the last tab, that of the plain items, when the groups gave tabs.
extern const char* const kAxTradeMenuPlainTabTitle;

struct AxTradeMenuTabs {
    QStringList titles;                     // one per list; empty: one list, no tabs
    QList<QList<AxFuncObject::Ptr>> lists;  // in menu order, the plain items' list last
};

using AxTradeMenuResolver = std::function<AxFuncObject::Ptr(const AxFunctionItem&)>;
// The tabs and lists of `items` by the tab rule; sets each group's enable flag. Items are
// resolved by `resolve`, the trade function registry's menu lookup when none is given.
AxTradeMenuTabs axTradeMenuTabs(const QList<AxFunctionItem::Ptr>& items, const AxTradeMenuResolver& resolve = {});

enum class AxTradeMenuTitle {
    RequirementName, // the requirement configuration's added name of the menu id, else the built-in title
    FunctionCaption, // the function configuration's caption of the menu id, else the built-in title
};

struct AxTradeMenuSpec {
    const char* component;      // the page's own component name (its target name)
    const char* menuId;         // the configured menu under the main function "general"
    const char* title;          // the built-in title
    AxTradeMenuTitle titleFrom = AxTradeMenuTitle::RequirementName;
    int menuSelection = 0;      // the stock trade menu list with this item selected; 0: none
    const char* editionTitle = ""; // "edition:title": the title in that edition (custumer_type_flag)
    const char* mainName = "general"; // the main function the menu is configured under
    bool marginMenu = false;          // the selection is of the margin trade menu list
    // The shared trade sub-title bar shows above the tabs (30 high), which move down under
    // it; otherwise the bar is placed hidden and the tabs stand at the top.
    bool subTitleShown = false;
};

class AxTradeMenuPage : public AxTradeFunctionListPage {
public:
    AxTradeMenuPage(const axp::Rect& frame, const AxTradeMenuSpec& spec, bool withMenuSource = true);
    // The page of `spec`, as wide as the page area and above the bottom menu.
    static QObject* create(const AxTradeMenuSpec& spec, bool withMenuSource = true);
    // The title `spec` gives the page now.
    static QString titleOf(const AxTradeMenuSpec& spec);

    const QString& targetName() const { return targetName_; }
    void setTargetName(const QString& name) { targetName_ = name; }
    bool subTitleShown() const { return subTitleShown_; }

    void componentWillDisplay() override;

private:
    QString targetName_;
    bool subTitleShown_ = false;
};

} // namespace ax
