// Routing through the application's root controller and component factory.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxMessage.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {

class RootNavigator final : public AxTradeNavigator {
public:
    QObject* createPage(const QString& component, const QVariantMap& params) override
    {
        return AxComponentFactory::createAndRegComponent(component, params.isEmpty() ? QVariant() : QVariant(params));
    }
    void addPageToTop(QObject* page, int animation) override { root().addPageToTop(page, animation); }
    void insertPageToTop(QObject* page) override { root().insertPageToTop(page); }
    void back() override { root().back(); }
    void reloadMenuAtSelected(std::int64_t menuId) override { root().reloadMenuAtSelected(menuId); }
    std::int64_t currentMenuID() const override { return root().currentMenuID(); }
    bool currentStackEmpty() const override
    {
        const AxPageStack* s = root().currentPageStack();
        return !s || s->isEmpty();
    }
    QObject* bottomPageOfCurrentStack() const override { return root().bottomPageOfCurrentStack(); }
    void addPageToBottomTrade(QObject* page, int index) override { root().addPageToBottomTrade(page, index); }
    void removeTradePages() override
    {
        QList<QObject*> pages;
        if (const AxPageStack* s = root().stackForMenuID(AxTradeConfigration::kTradeMenu))
            for (const AxComponentRef& r : *s)
                if (QObject* o = r.get())
                    pages << o;
        root().removePagesWithArray(pages);
    }
    bool isTradeMenuShown() const override { return root().currentMenuID() == AxTradeConfigration::kTradeMenu; }
    bool isTradePageShown() const override
    {
        if (isTradeMenuShown())
            return true;
        // The trade pages another entry opened lie above the trade home it put on its stack.
        if (const AxPageStack* s = root().currentPageStack())
            for (const AxComponentRef& r : *s)
                if (const auto* page = dynamic_cast<const AxPage*>(r.get()))
                    if (page->pageCacheType().value_or(0) == AxPageCacheTradeStack)
                        return true;
        return false;
    }
    void displayNotification(const QString& text) override { root().displayNotification(text); }
    void backToEntryBeforeTrade() override { root().backToEntryBeforeTrade(); }
    QString componentIdOf(QObject* page) const override
    {
        const auto* c = dynamic_cast<const AxComponent*>(page);
        return c ? c->componentID() : QString();
    }

private:
    static AxViewController& root() { return AxViewController::sharedManager(); }
};

} // namespace

std::unique_ptr<AxTradeNavigator> makeDefaultTradeNavigator() { return std::make_unique<RootNavigator>(); }

} // namespace ax
