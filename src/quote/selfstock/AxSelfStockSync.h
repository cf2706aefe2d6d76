#pragma once
// Upload (104/226) and download (104/227) of the self-stock list: the requests built
// from the store, and the answers read. Upload replaces the server's list with the
// local one; a successful download replaces the local list (store event 4003).
#include "MainFrame/packets/AxQurnPackets.h"
#include "quote/protocol/frame/AxCodeInfo.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace ax {

class AxNetEvent;

class AxSelfStockSync {
public:
    // The self-stock table's customer number: "user_telephone" when it is exactly 11
    // characters, else the device id ("deviceId" of the user defaults).
    static QString tableCustomerNumber();
    // The edit page's: "user_telephone".
    static QString registeredTelephone();
    // The self-stock page's: the session's telephone when a trade account is logged
    // in, else the device id; nothing when there is neither.
    static std::optional<QString> pageCustomerNumber(bool tradeLoggedIn, const QString& sessionTelephone);

    // Every self stock in list order, "type-code" pairs.
    static std::shared_ptr<AxOptionalStockUpload> makeUpload(const QString& customer);
    static std::shared_ptr<AxOptionalStockDown> makeDownload(const QString& customer);

    // Return code 0 and error number 0 in the answer.
    static bool isUploadSuccess(const AxNetEvent& event);
    // The server's list in its order, or nothing on failure.
    static std::optional<QList<AxCodeInfo>> readDownload(const AxNetEvent& event);
};

} // namespace ax
