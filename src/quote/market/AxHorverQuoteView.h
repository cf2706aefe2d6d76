#pragma once
// The horizontal quote table of the market pages: a name column and a row of column
// heads (setHeadStringArray), rows of texts (setContentDataArray, or block rows through
// setBlockIndexBusinessArray), a tapped row reported to the quote delegate
// (selectRowIndex), and paging: a pull past the top or the bottom of a multi-page
// table asks the scroll delegate for the previous or next page. A page of fewer than
// 20 rows is the last. Columns narrower than the column width (setColumnWidth) do not
// all fit: a sideways drag then moves the value columns under the fixed name column.
//
// Delegates are held weakly (their QObject lifetime); main thread only.
#include "quote/market/AxBlockIndexBusinessData.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/TableView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace ax {

class AxHorverQuoteViewDelegate {
public:
    virtual ~AxHorverQuoteViewDelegate() = default;
    virtual void selectRowIndex(int row) = 0;
};

class HorverScrollDelegate {
public:
    virtual ~HorverScrollDelegate() = default;
    virtual void scrollToPrePage() = 0;
    virtual void scrollToNextPage() = 0;
};

// One row: the name column (name over code) and one text per head; a colour per value
// (invalid: the default text colour).
struct AxHorverQuoteRow {
    QString name;
    QString code;
    AxCodeInfo codeInfo;
    QStringList values;
    QList<QColor> colors;
};

class AxHorverQuoteView : public axp::View,
                          public axp::TableViewDataSource,
                          public axp::TableViewDelegate,
                          public axp::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static constexpr qreal kHeadHeight = 30;
    static constexpr qreal kRowHeight = 44;
    static constexpr int kPageRows = 20;
    // Page types of the table.
    static constexpr int kPageTypeBlockRows = 3;
    static constexpr int kPageTypeBlocks = 10;

    explicit AxHorverQuoteView(const axp::Rect& frame, axp::View* superview = nullptr);

    void setHeadStringArray(const QStringList& heads);
    // The narrowest a value column may be (0: the columns share the width whatever it is).
    void setColumnWidth(qreal width);
    // How far the value columns are moved sideways (0 at the first column).
    qreal columnOffset() const { return offset_; }
    void setColumnOffset(qreal offset);
    qreal maximumColumnOffset() const;
    const QStringList& headStringArray() const { return heads_; }
    void setPageType(int type) { pageType_ = type; }
    int pageType() const { return pageType_; }
    void setSortType(int type) { sortType_ = type; }
    int sortType() const { return sortType_; }
    void setMultiPage(bool on) { multiPage_ = on; }
    bool multiPage() const { return multiPage_; }
    void setContentDataArray(const QList<AxHorverQuoteRow>& rows);
    const QList<AxHorverQuoteRow>& contentDataArray() const { return rows_; }
    void setCodeInfoArray(const QList<AxCodeInfo>& codes) { codes_ = codes; }
    const QList<AxCodeInfo>& codeInfoArray() const { return codes_; }
    void setBlockIndexBusinessArray(const QList<AxBlockIndexBusinessData>& blocks) { blocks_ = blocks; }
    const QList<AxBlockIndexBusinessData>& blockIndexBusinessArray() const { return blocks_; }
    void setWrapper(QObject* wrapper) { wrapper_ = wrapper; }
    void setScrolldelegate(HorverScrollDelegate* d, QObject* lifetime);
    void setQuoteDelegate(AxHorverQuoteViewDelegate* d, QObject* lifetime);
    // Redraws the block rows; a count that is not a multiple of 20 marks the last page.
    void onBlockDataCome();
    bool isLastPage() const { return lastPage_; }

    // The paging the pull areas do, callable directly.
    void pullPrePage();
    void pullNextPage();

    axp::TableView* tableView() const { return table_; }
    // The texts shown in a row (name first), for tests and screen readers.
    QStringList rowTexts(int row) const;

    void setFrame(const axp::Rect& frame) override;

    // --- table
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(rows_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override;
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(axp::GestureRecognizer*,
                                                                            axp::GestureRecognizer*) override
    {
        return true;
    }

private:
    void layoutHead();
    qreal valueColumnWidth() const;
    void sideways(axp::GestureRecognizer* g);

    QStringList heads_;
    QList<AxHorverQuoteRow> rows_;
    QList<AxCodeInfo> codes_;
    QList<AxBlockIndexBusinessData> blocks_;
    int pageType_ = 0, sortType_ = 0;
    bool multiPage_ = false, lastPage_ = false;
    QPointer<QObject> wrapper_;
    HorverScrollDelegate* scrollDelegate_ = nullptr;
    QPointer<QObject> scrollLife_;
    AxHorverQuoteViewDelegate* quoteDelegate_ = nullptr;
    QPointer<QObject> quoteLife_;
    qreal minColumn_ = 0, offset_ = 0, dragStart_ = 0;
    axp::PanGestureRecognizer* pan_ = nullptr;
    axp::View* head_ = nullptr;
    axp::View* headValues_ = nullptr;
    axp::TableView* table_ = nullptr;
};

} // namespace ax
