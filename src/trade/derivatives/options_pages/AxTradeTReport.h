#pragma once
// The T-quote of an underlying: one tab per expiry date, one row per exercise price with
// the call on the left, the price in the middle and the put on the right. The order page
// fills the model from its contract list; the view asks the quote server for the prices
// of the model's two-sided rows in one field request, then follows the pushes of the
// focused tab's contracts. A tap on a side hands that contract's code to the delegate.
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QMap>
#include <memory>

namespace ax {

// One exercise price of one expiry: its call and put.
struct TReportItem {
    AxCodeInfo cCodeInfo;
    QString cName;
    QString cPrice;
    QString exeName;
    QString exePrice;
    AxCodeInfo pCodeInfo;
    QString pName;
    QString pPrice;
    QString codeInfo;
    QString expDate;
    std::int64_t numDate = 0;
    bool hasCall() const { return !cCodeInfo.getCode().isEmpty(); }
    bool hasPut() const { return !pCodeInfo.getCode().isEmpty(); }
};
using TReportItems = QList<std::shared_ptr<TReportItem>>;

class TReportModel {
public:
    // Files one contract under its expiry date and exercise price (a row per price, in
    // the order the prices first came); type "C" fills the call side, "P" the put.
    void putDate(const QString& date, const QString& exePrice, const QString& type, const QString& name,
                 const AxCodeInfo& code);
    // The dates present (in no particular order).
    QStringList getTabs() const { return reports_.keys(); }
    // That date's rows, or null.
    const TReportItems* getReport(const QString& date) const;
    TReportItems* getReport(const QString& date);

private:
    QMap<QString, TReportItems> reports_;
};

class AxTReportTableViewDelegate : public axp::Observed {
public:
    virtual void onReport(const QString& contractCode) = 0;
};

class AxTReportTableViewCell : public axp::TableViewCell {
    Q_OBJECT
public:
    static QString identifier() { return QStringLiteral("AxTReportTableViewCell"); }
    AxTReportTableViewCell(double width);
    void setData(std::shared_ptr<TReportItem> item) { data_ = std::move(item); }
    const std::shared_ptr<TReportItem>& data() const { return data_; }
    void setDelegate(AxTReportTableViewDelegate* d) { delegate_ = d; }
    void refresh();
    // The buttons by side (0 call, 1 put) and line (0 name, 1 code, 2 price).
    axp::Button* sideButton(int side, int line) const { return buttons_[side * 3 + line]; }
    axp::Label* exePriceLabel() const { return exePriceLabel_; }

private:
    void onClick(bool call);
    axp::Button* buttons_[6] = {};
    axp::Label* exePriceLabel_ = nullptr;
    std::shared_ptr<TReportItem> data_;
    axp::WeakRef<AxTReportTableViewDelegate> delegate_;
};

class AxTradeTReportTableView : public axp::View,
                                public axp::TableViewDataSource,
                                public axp::TableViewDelegate,
                                public AxSimpleSegmentDelegate,
                                public AxNetworkListener,
                                public AxAutoPushDelegate {
    Q_OBJECT
public:
    static constexpr int kPriceSender = 100;
    static constexpr double kSegmentHeight = 36;
    explicit AxTradeTReportTableView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxTradeTReportTableView() override;

    // Shows `model` (null: none); the same model again changes nothing.
    void setTReportModel(std::shared_ptr<TReportModel> model);
    const std::shared_ptr<TReportModel>& model() const { return model_; }
    void setDelegate(AxTReportTableViewDelegate* d) { delegate_ = d; }
    // One field request (lot size, new price) for every two-sided row of the model.
    void sendPriceRequest();
    // Days from now to the end of the expiry day "yyyyMMdd" (0 for the day itself and
    // for a text that is no date).
    static std::int64_t getOptionNSDate(const QString& date);
    static QString getSegmentTitleForDate(const QString& title);
    // The dates of the tabs in order, and the focused one ("" without a model).
    const QStringList& dates() const { return dates_; }
    QString focusedDate() const;
    AxSimpleSegmentView* segmentView() const { return headerSegmentView_; }
    axp::TableView* tableView() const { return contentTableView_; }
    // Pushes that reached the focused tab's cells (for the benchmark and the tests).
    std::int64_t repaintedCells() const { return repainted_; }

    bool onNetResponse(AxNetEvent& event) override;
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 80; }

    // A price in quote units as shown: four decimals of the code type's unit.
    static QString priceText(std::int64_t units, std::int16_t codeType);
    // Applies pushed new prices to the focused tab (code, code type, new price); the
    // cells that changed are repainted. Returns how many sides took a price.
    int applyPrices(const QList<std::pair<AxCodeInfo, std::int64_t>>& prices);

private:
    const TReportItems* focusedItems() const;
    axp::Label* header(const axp::Rect& frame, const QString& text, const QColor& color);
    AxSimpleSegmentView* headerSegmentView_;
    axp::TableView* contentTableView_;
    std::shared_ptr<TReportModel> model_;
    QStringList dates_;
    axp::WeakRef<AxTReportTableViewDelegate> delegate_;
    int priceEvent_ = 0;
    std::int64_t repainted_ = 0;
};

} // namespace ax
