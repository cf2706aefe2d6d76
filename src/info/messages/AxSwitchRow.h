#pragma once
// The on/off row of the push and notice settings pages: a rounded button that reads
// 开 or 关 beside the row's text, and the one-row page both of them are.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <functional>

namespace ax {

// Shows `on` on the switch (title and colour); nothing when it has gone.
void showSwitchRow(axp::Button* sw, bool on);

// Dequeues or makes the row `cellId` of `t`, puts a fresh switch (tag `tag`) into it,
// kept in `sw`, showing `on`. A tap shows the other state at once and passes it to
// `changed`; `context` ends the tap's connection.
axp::TableViewCell* switchRowCell(axp::TableView* t, const QString& cellId, int tag, QPointer<axp::Button>& sw, bool on,
                                  const QString& text, QObject* context, std::function<void(bool)> changed);

// A settings page of one grouped row with its switch: the back button only, the table
// filling the page. A subclass gives the row's text and state and takes the changes,
// and calls loadRow() once it can answer them (the end of its constructor).
class AxSwitchRowPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 999;

    ~AxSwitchRowPage() override;
    void setFrame(const axp::Rect& frame) override;
    // The switch of the row (a two-state button), null before the row is built.
    axp::Button* switchControl() const { return switch_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return 1; }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

protected:
    AxSwitchRowPage(const axp::Rect& frame, const QString& cellId);
    void loadRow();
    void showSwitch(bool on);
    virtual bool switchOn() const = 0;
    virtual QString rowText() const = 0;
    // A tap: the switch already shows `on`.
    virtual void switchChanged(bool on) = 0;

private:
    QString cellId_;
    QPointer<axp::TableView> table_;
    QPointer<axp::Button> switch_;
};

} // namespace ax
