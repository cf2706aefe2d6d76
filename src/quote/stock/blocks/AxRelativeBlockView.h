#pragma once
// The blocks (sectors) one security belongs to: each block's weighted change and its
// leading riser and faller, in pages of 20 from a custom-sort request, in a small
// horizontal table. The list refreshes every 10 s, but only while it is shown: the
// timer starts when the list is displayed and stops when it disappears or goes away,
// so a hidden pane or a closed page sends nothing.
//
// The related-blocks page shows the list full-screen under the security's title.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace ax {

// One block row.
struct AxRelativeBlockRow {
    QString blockName, blockCode;
    int marketType = 0;
    std::int64_t blockType = 0;
    QString riseNumber, fallNumber, chengjiaoliang, chengjiaoer, zhangfu;
    QString riseStockName, riseStockCode, riseRange;
    QString fallStockName, fallCode, fallRange;
};

// The least horizontal quote table the list needs: a head row over a scrolling table
// of one line per block. A tapped line is reported; a pull past the top asks for the
// first page again, past the bottom of a full page for the next one.
class AxRelativeBlockTable : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kHeadHeight = 30;
    static constexpr qreal kRowHeight = 36;
    // How far a pull goes past an end to turn the page.
    static constexpr qreal kPullDistance = 40;
    static QStringList columnHeads();
    explicit AxRelativeBlockTable(const axp::Rect& frame, axp::View* superview);
    void setRows(const std::vector<AxRelativeBlockRow>& rows);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The texts of row i: name, weighted change, riser, its change, faller, its change.
    QStringList rowTexts(int i) const;
    // A row that is a multiple of 20 from the start means more pages may follow.
    bool mayHaveMorePages() const { return !rows_.empty() && rows_.size() % 20 == 0; }
    axp::TableView* tableView() const { return table_; }
    void setFrame(const axp::Rect& frame) override;
    std::function<void(int)> onSelect;
    std::function<void()> onPrePage, onNextPage;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return rowCount(); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override;

private:
    std::vector<QStringList> rows_;
    axp::View* head_;
    axp::TableView* table_;
};

class AxRelativeBlockView : public axp::View, public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kSenderBlocks = 999;
    static constexpr int kFunction = 5012;
    static constexpr axp::Millis kRefreshMs = 10000;

    explicit AxRelativeBlockView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxRelativeBlockView() override;

    void setBasicCodeInfo(std::shared_ptr<AxStockBasicInfo> b) { basicCodeInfo_ = std::move(b); }
    const std::shared_ptr<AxStockBasicInfo>& basicCodeInfo() const { return basicCodeInfo_; }
    void sendRequest();
    // Shown: (re)starts the refresh. Hidden: drops pending answers, stops it.
    void viewDidDisplay();
    void viewDidDisappear();
    bool refreshing() const { return timer_.isValid(); }

    void selectRowIndex(int i);
    void scrollToPrePage();
    void scrollToNextPage();

    bool onNetResponse(AxNetEvent& event) override;

    const std::vector<AxRelativeBlockRow>& rows() const { return rows_; }
    const std::vector<AxCodeInfo>& codes() const { return codes_; }
    AxRelativeBlockTable* table() const { return table_; }
    std::int64_t beginPosition() const { return beginPosition_; }

private:
    void responseForBlocks(const AxByteData& body);

    std::shared_ptr<AxStockBasicInfo> basicCodeInfo_;
    AxRelativeBlockTable* table_;
    std::vector<AxRelativeBlockRow> rows_;
    std::vector<AxCodeInfo> codes_;
    std::int64_t beginPosition_ = 0;
    std::int64_t requestCount_ = 20;
    std::int64_t receiveCount_ = 0;
    // The first row of the page last asked: its answer replaces the rows from there.
    std::int64_t askedBegin_ = 0;
    bool waiting_ = false;
    axp::Timer timer_;
};

class AxRelativeBlockPage : public AxViewPage, public AxAutoPushDelegate {
    Q_OBJECT
public:
    static constexpr int kSenderField = 100000;
    explicit AxRelativeBlockPage(const axp::Rect& frame = axp::Rect());
    ~AxRelativeBlockPage() override;

    // The component's creator: the security under "codeInfo" (a map with "code" and
    // "codeType"); null without one.
    static AxRelativeBlockPage* createRelativeBlockPage(const QVariant& params);
    void setCodeList(const QVariantList& list, int index);
    void setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& b);
    void preCodePress();
    void nextCodePress();
    bool previousEnabled() const { return codeIndex_ > 0; }
    bool nextEnabled() const { return codeIndex_ + 1 < switchCodeList_.size(); }

    void sendRequest() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxRelativeBlockPage>(sel) || AxViewPage::respondsTo(sel); }
    int menuStatus() const override { return 2; }
    bool onNetResponse(AxNetEvent& event) override;
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;

    AxRelativeBlockView* relativeBlockView() const { return relativeBlockview_; }
    const AxStockStaticInfo& staticInfo() const { return staticInfo_; }

private:
    void codeChanged(const QVariant& entry);
    void sendFieldRequest();

    AxStockStaticInfo staticInfo_;
    AxRelativeBlockView* relativeBlockview_ = nullptr;
    QVariantList switchCodeList_;
    int codeIndex_ = 0;
};

// A security from a list entry: a code info, a map with "code" and "codeType" (or
// "type"), or a shared stock model; null for anything else.
std::shared_ptr<AxStockBasicInfo> axStockFromEntry(const QVariant& entry);

// The neighbour answer's rows as a switch list: the shown security keeps its own
// record and gives the index (-1 when the answer does not hold it).
struct AxNeighbourList {
    QVariantList list;
    int index = -1;
};
// The neighbours of `b` asked of the access server (ten of them).
void axSendNeighbourQuery(const AxStockBasicInfo& b, int senderId, AxNetworkListener* listener);
AxNeighbourList axNeighbourListOf(class AxTablePacket& table, const std::shared_ptr<AxStockBasicInfo>& shown);

} // namespace ax
