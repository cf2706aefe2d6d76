#pragma once
// One entry of a bottom menu, and the class-level factories of the menu lists:
// the built-in table that turns a menu id into a titled entry with images (one
// data table, see AxMenuItemTable.cpp), the edition's main bottom menu from the
// setting "bottom_menu_function", the fixed lists of the stock and
// cultural-exchange editions, the navigation list and the trade pages' lists.
//
// Menu id families: 16-23 main areas (16 home, 18 self stocks, 23 market; with
// 515 trade and 944 information also the root's page stacks), 256-266 quote
// lists, 320 funds, 384-388 futures, 512-518 account functions, 576-593 stock
// trading, 640-652 fund trading, 653-687 margin, 688-718 other businesses,
// 944-958 edition entries, 4095 the "more" button, 4096 and up custom lists.
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace ax {

class AxMenuItemInfo;
using AxMenuItemList = QList<std::shared_ptr<AxMenuItemInfo>>;

class AxMenuItemInfo {
public:
    // Not hidden, empty inner list, no title or images.
    explicit AxMenuItemInfo(std::uint64_t menuID);
    AxMenuItemInfo(std::uint64_t menuID, const QString& title);

    std::uint64_t menuID() const { return _menuID; }
    void actuallyChangeMenuID(std::uint64_t menuID) { _menuID = menuID; }
    QString title() const { return _title; }
    void setTitle(const QString& t) { _title = t; }
    QString imagePath() const { return _imagePath; }
    void setImagePath(const QString& p) { _imagePath = p; }
    // For the highlighted and selected states.
    QString highlightImagePath() const { return _highlightImagePath; }
    void setHighlightImagePath(const QString& p) { _highlightImagePath = p; }
    bool hidden() const { return _hidden; }
    void setHidden(bool h) { _hidden = h; }
    bool selected() const { return _selected; }
    void setSelected(bool s) { _selected = s; }
    bool isCached() const { return isCached_; }
    void setIsCached(bool c) { isCached_ = c; }
    const AxMenuItemList& innerInfoItemList() const { return _innerInfoItemList; }
    void setInnerInfoItemList(const AxMenuItemList& l) { _innerInfoItemList = l; }

    // Title, image, highlight image and id in one text: the bar's button cache key.
    QString key() const;

    // --- class operations: every list and entry is new
    // The built-in entry of `menuID`, or nothing when its condition fails; an id
    // without a table row gives an entry carrying only its id.
    static std::shared_ptr<AxMenuItemInfo> systemMenuInfoWithID(std::uint32_t menuID);
    // The edition's main bottom menu from "bottom_menu_function"; with six or more
    // parts an alert "您设置的配置项有问题" and nothing.
    static std::optional<AxMenuItemList> menuListWithSelectedMenuIDForStockEx(std::uint64_t selected);
    // The cultural-exchange list for app type 3, else the stock list.
    static AxMenuItemList menuListWithSelectedMenuID(std::uint64_t selected);
    static AxMenuItemList menuListWithSelectedMenuIDForStock(std::uint64_t selected);
    static AxMenuItemList menuListWithSelectedMenuIDForWJS(std::uint64_t selected);
    // menuListWithSelectedMenuID(16) without its last (home) entry.
    static AxMenuItemList menuListForHomePage();
    // Nothing selected.
    static AxMenuItemList menuListForNavi();
    // The menu id of a trade function by the current trade type; 0 for none.
    static std::uint64_t menuIDFromRequireID(const QString& requirementId);
    static std::uint64_t menuIDFromMarginRequireID(const QString& requirementId);
    // The functions of main function "general" (resp. "margin") of the function
    // configuration, then the fixed tail; the stock list has "注销" fifth.
    static AxMenuItemList menuListForStockTradePageWithSelect(std::uint64_t selected);
    static AxMenuItemList menuListForMarginTradePageWithSelect(std::uint64_t selected);

private:
    std::uint64_t _menuID = 0;
    QString _title;
    QString _imagePath;
    QString _highlightImagePath;
    bool _hidden = false;
    bool _selected = false;
    bool isCached_ = false;
    AxMenuItemList _innerInfoItemList;
};

} // namespace ax
