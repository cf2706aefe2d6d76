#pragma once
// The news lists of stocks: the news of one stock from the mobile access server
// (104/207) and the news of every self stock from the information server (100/50891,
// the self-stock codes joined by "," in one request). Both page by `beginPosition` and
// `requestNum` on the list-model base; the self-stock list asks for one item more than
// a page, so that a further item tells that a next page exists, and reloads from the
// same position when the self-stock list changes (store events 4001 to 4003).
//
// A time-out or a broken answer is no empty list: the transport's error is shown and
// the items of the last good page stay; only a good answer without items shows "无记录".
//
// Main thread only.
#include "info/messages/AxInfoListModel.h"

#include <QString>
#include <functional>
#include <memory>

namespace ax {

class AxMessage;
class AxTablePacket;

class AxStockInfoListModel : public AxInfoListModel {
    Q_OBJECT
public:
    static constexpr int kStockNewsSender = 160;
    static constexpr int kSelfStocksNewsSender = 161;

    // `code`: the stock whose news are listed; an empty code asks for nothing.
    explicit AxStockInfoListModel(const QString& code = QString(), QObject* parent = nullptr);
    ~AxStockInfoListModel() override;

    const QString& stockCode() const { return code_; }
    // The last date ("yyyyMMdd") the stock news go up to; empty for none.
    const QString& endDate() const { return endDate_; }
    void setEndDate(const QString& date) { endDate_ = date; }

    void requestList() override;
    void viewDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    QString cellClass() const override { return QStringLiteral("AxStockInfoTitleCellEx"); }

    // "yyyymmdd" to "yyyy/mm/dd"; other lengths unchanged.
    static QString dateString(const QString& date);
    // One news item of an answer row (the cursor of `answer` on that row); the serial
    // number comes from `serialColumn` ("l_serial_no" of 207, "l_index_no" of 50891).
    static AxInfoItem infoItemWithPacket(AxTablePacket& answer, const QString& serialColumn);
    // Where banners go (the root controller's by default).
    static void setBannerForTesting(std::function<void(const QString&)> banner);

protected:
    virtual void sendStockInfoRequest();
    static void banner(const QString& text);
    void endWait();

private:
    QString code_;
    QString endDate_;
};

// The news of every self stock.
class AxSelfStocksInfoListModel : public AxStockInfoListModel {
    Q_OBJECT
public:
    explicit AxSelfStocksInfoListModel(QObject* parent = nullptr);
    ~AxSelfStocksInfoListModel() override;

    bool hasNextPage() const { return requestNum < postionIndex; }
    bool handleMessage(AxMessage& message);

protected:
    void sendStockInfoRequest() override;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace ax
