#pragma once
// The home index setting ("homesettingpage", "首页设置"): which securities the
// index tiles of a home page show, and in which order. It edits the home page's own
// tiles in place (the strip handed over as "homeindexs") and the parallel code list
// ("homeindexCodeinfos"); the home page stores them when it is shown again.
#include "MainFrame/framework/AxViewPage.h"
#include "home/AxPageSwitchWidgets.h"
#include "platform/ui/TableView.h"

#include <QPointer>

namespace ax {

// A row of the page: the position picture at the left edge, the tile's name and its
// code (right-aligned), no selection highlight.
class AxHomeSettingCell final : public axp::TableViewCell {
    Q_OBJECT
public:
    explicit AxHomeSettingCell(const QString& reuseIdentifier);
    void setCellInfo(const QString& name, const QString& code);
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* codeLabel() const { return codeLabel_; }

private:
    axp::Label* nameLabel_;
    axp::Label* codeLabel_;
};

class AxHomeSettingPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    // No parameter dictionary: no page.
    static QObject* createAxHomeSettingPage(const QVariant& param);
    AxHomeSettingPage(const axp::Rect& frame, const QVariantMap& params);
    ~AxHomeSettingPage() override;

    QString targetName() const { return QStringLiteral("homesettingpage"); }
    QList<AxExponentScrollWidgets*> tiles() const;
    const QVariantList& codeInfos() const { return codeInfos_; }
    int currentRow() const { return currentRow_; }
    axp::TableView* tableView() const { return table_; }
    void setCurrentRow(int row) { currentRow_ = row; }

    // The search view's choice for the current row: refused with a message when a
    // tile already shows it.
    void userSelectedRowWithInfo(std::int32_t type, const QString& code, const QString& name);
    void moveRow(int from, int to);

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;

private:
    static QString keyOf(std::int32_t type, const QString& code) { return QStringLiteral("%1-%2").arg(type).arg(code); }
    QPointer<AxPageSwitchWidgets> strip_;
    QVariantList codeInfos_;
    bool hasCodeInfos_ = false;
    int currentRow_ = -1;
    axp::TableView* table_;
};

} // namespace ax
