#pragma once
// Upload (104/226) and download (104/227) of the self-stock list: the requests built
// from the store, and the answers read. Upload replaces the server's list with the
// local one; a successful download replaces the local list (store event 4003).
//
// The server keeps one list per customer number, so an empty number is never sent:
// every user without one would share a single list. Each reader below answers nothing
// when it knows no number.
#include "MainFrame/packets/AxQurnPackets.h"
#include "quote/protocol/frame/AxCodeInfo.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace ax {

class AxNetEvent;
class AxNetworkListener;

class AxSelfStockSync {
public:
    // The self-stock table's: "user_telephone" when it is exactly 11 characters, else
    // the device id ("deviceId" of the user defaults).
    static std::optional<QString> tableCustomerNumber();
    // The self-stock page's: the telephone of the logged-in trade session, else the
    // device id.
    static std::optional<QString> pageCustomerNumber();
    // The edit page's: the registered telephone "user_telephone", else as the page.
    static std::optional<QString> editCustomerNumber();

    // Every self stock in list order, "type-code" pairs.
    static std::shared_ptr<AxOptionalStockUpload> makeUpload(const QString& customer);
    static std::shared_ptr<AxOptionalStockDown> makeDownload(const QString& customer);

    // The server took the list (judged by the one answer rule: a textual "error_no"
    // such as "E001" is a refusal).
    static bool isUploadSuccess(const AxNetEvent& event);
    // The server's list in its order (rows without a code left out), or nothing when
    // the answer is a refusal or a failure.
    static std::optional<QList<AxCodeInfo>> readDownload(const AxNetEvent& event);
    // A screen's customer number, or nothing after the hint "交易未登录，请先登录交易"
    // (the page's and the edit page's; the table asks without a word).
    static std::optional<QString> numberOrLoginHint(const std::optional<QString>& number);
};

// One screen's upload and download of the list: the request of each in flight (a new
// one replaces it), sent for the screen's own customer number (`number`, read at each
// send), and which of them an answer is. Each screen tells the outcome in its own words.
class AxSelfStockSyncFlight {
public:
    enum class Kind { None, Upload, Download };
    using NumberSource = std::optional<QString> (*)();
    explicit AxSelfStockSyncFlight(NumberSource number) : number_(number) {}
    // Sends the upload or the download to `listener`; nothing without a customer number.
    void send(Kind kind, AxNetworkListener* listener);
    // Sends what the confirmation alert asked ("上传" or "下载"); nothing for its "取消"
    // (button 1).
    void sendChosen(const QString& alertMessage, int buttonIndex, AxNetworkListener* listener);
    // Whether `event` answers the upload or the download in flight.
    bool isOwn(const AxNetEvent& event) const;
    // Which of them `event` answers (forgotten then), or None.
    Kind take(const AxNetEvent& event);

private:
    NumberSource number_;
    int uploadEventID_ = -1, downloadEventID_ = -1;
};

} // namespace ax
