#pragma once
// The load-balancing address pages. "serveraddrsettingpage" ("服务器设置") chooses one
// trade and one quote address from the lists ("site_ssl_list" + "site_trade",
// "site_tcp_list" + "site_market") and, with "优化使用以下配置", whether the
// connections use exactly these two ("site_is_use_set"). "serveraddreditpage"
// ("增删服务器地址") adds and deletes addresses of both lists; its changes are written
// back when it goes away. Address entry: "address:port:name".
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/popmenu/AxNewPickerView.h"

#include <QPointer>

namespace ax {

namespace serveraddr {
// A list setting: split at ";" without empty pieces.
QStringList readList(const QString& key);
void writeList(const QString& key, const QStringList& entries);
// The name (third field) of an entry; empty when it has none.
QString nameOf(const QString& entry);
} // namespace serveraddr

class AxServerAddrSettingPage : public AxViewPage, public AxNewPickerViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxServerAddrSettingPage(const axp::Rect& frame);

    bool respondsTo(AxSel sel) const override { return sel == AxSel::ComponentDidDisplay; }
    void componentDidDisplay() override { loadDataFromConfig(); }
    void loadDataFromConfig();
    void showPickerViewWithTag(int tag);
    void userSelectedRow(qint64 row) override;
    void checkBoxBtnPressUp();
    // Writes what changed and saves; true when the start-up sequence was restarted.
    bool confirmBtnPressUp();

    const QStringList& tradeList() const { return tradeList_; }
    const QStringList& quoteList() const { return quoteList_; }
    int tradeIndex() const { return tradeIndex_; }
    int quoteIndex() const { return quoteIndex_; }
    QString tradeText() const { return tradeField_->currentTitle(); }
    QString quoteText() const { return quoteField_->currentTitle(); }
    bool isChecked() const { return checkBox_->isSelected(); }
    AxNewPickerView* picker() const { return picker_; }

private:
    void take(QStringList& list, int& index, const QString& chosen, axp::Button* field);
    axp::Button* checkBox_;
    axp::Button* tradeField_;
    axp::Button* quoteField_;
    QStringList tradeList_, quoteList_;
    int tradeIndex_ = -1, quoteIndex_ = -1;
    QPointer<AxNewPickerView> picker_;
};

class AxServerAddrEditPage : public AxViewPage, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxServerAddrEditPage(const axp::Rect& frame);
    ~AxServerAddrEditPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentWillDisappear;
    }
    void componentDidDisplay() override { loadDataFromConfig(); }
    void componentWillDisappear() override { saveDataToConfig(); }
    void loadDataFromConfig();
    void saveDataToConfig();
    // Section 0 quote, 1 trade. false (with the message) when a field is empty or
    // holds ":" or ";".
    bool addAddress(int section, const QString& name, const QString& ip, const QString& port);
    void deleteRow(int section, int row);
    QStringList entries(int section) const;
    const QStringList& serverMarketList() const { return quotePresets_; }
    const QStringList& serverTradeList() const { return tradePresets_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return 2; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override { return int(entries(section).size()) + 1; }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 45; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 50; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;

    // "添加" of the entry row (or its port field's return key): the address typed there.
    bool addAddressFromRow(int section, axp::View* rowContent);
    static constexpr int kNameTag = 100, kIpTag = 101, kPortTag = 102, kActionTag = 103;

private:
    // The fields' delegate: return moves to the next field, in the port field it adds.
    class FieldLink : public axp::TextFieldDelegate {
    public:
        explicit FieldLink(AxServerAddrEditPage* page) : page_(page) {}
        bool textFieldShouldReturn(axp::TextField* field) override;

    private:
        QPointer<AxServerAddrEditPage> page_;
    };
    QStringList quotePresets_, tradePresets_, quoteAdded_, tradeAdded_;
    axp::TableView* table_;
    std::unique_ptr<FieldLink> fieldLink_;
};

} // namespace ax
