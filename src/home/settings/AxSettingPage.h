#pragma once
// The system settings page ("settingpage"): a grouped table of named rows in four
// sections (system settings, traffic statistics, help, about). Which rows appear is
// fixed at creation from the edition's switches; how a row is drawn and what its
// tap does are looked up by the row's name in one row table. Reset restores the
// settings to the packaged defaults; the traffic rows show and reset the transport's
// byte count.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace ax {

class AxSettingPage : public AxViewPage,
                      public axp::TableViewDataSource,
                      public axp::TableViewDelegate {
    Q_OBJECT
public:
    static QObject* createSettingPage(const QVariant& param);
    explicit AxSettingPage(const axp::Rect& frame);
    ~AxSettingPage() override;

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void startPageScrollEvent() override { table_->setScrollEnabled(true); }
    void stopPageScrollEvent() override { table_->setScrollEnabled(false); }
    void adjustForContentSize(const axp::Size& size) override;
    QString targetName() const { return QStringLiteral("settingpage"); }

    // Row lists by section, as built at creation.
    const QList<QStringList>& sections() const { return sections_; }
    static QList<QStringList> sectionsFor(bool messageCentre, bool lockSwitch, bool cultural, bool recommend, bool feedback);
    // The title and detail a row shows.
    std::pair<QString, QString> rowTexts(const QString& name);
    // A row's tap.
    void tapRow(const QString& name);
    QString headerText(int section) const;
    std::uint64_t historyTraffic() const { return historyTraffic_; }
    // "确定" of the two alerts.
    void resetData();
    void resetTraffic();
    // The three lines of the traffic alert.
    QString trafficText() const;
    // The two alerts; each is made again once a shown one has gone with its dimming layer.
    axp::AlertView* resetAlert();
    axp::AlertView* trafficAlert();
    axp::TableView* table() const { return table_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return int(sections_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 50; }
    // Headers tall enough for their 16-point line (20 points cut it).
    static constexpr qreal kHeaderHeight = 30;
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int s) override { return s < 4 ? kHeaderHeight : 0; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    // The answer of either alert: "确定" (index 0) resets and saves.
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);

private:
    void open(const QString& component, const QVariant& params = QVariant());
    QList<QStringList> sections_;
    axp::TableView* table_;
    // The alerts' delegate (the page cannot be one: it already observes the table).
    class AlertLink : public axp::AlertViewDelegate {
    public:
        explicit AlertLink(AxSettingPage* page) : page_(page) {}
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page_->alertViewClickedButtonAtIndex(alert, index);
        }

    private:
        AxSettingPage* page_;
    };
    std::unique_ptr<AlertLink> alertLink_;
    // Not children of the page: a child widget would be drawn over the table before
    // it is ever shown. The page deletes an alert that is not on screen; a shown one
    // belongs to its dimming layer.
    QPointer<axp::AlertView> resetAlert_;
    QPointer<axp::AlertView> trafficAlert_;
    std::uint64_t historyTraffic_ = 0;
};

} // namespace ax
