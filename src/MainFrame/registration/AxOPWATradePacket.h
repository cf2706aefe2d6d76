#pragma once
// Least form of the OTC product channel's packet base (system 14), as far as the
// application-user registration needs it: a trade packet readdressed to system 14 whose
// answer is one JSON object in the text column "json_result" of the first row. The
// product-channel library owns the full family; these classes give way to it.
#include "network/AxTradePacket.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace ax {

class AxOPWATradePacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = 14;
    AxOPWATradePacket(int subSysNo, int funId) : AxTradePacket(subSysNo, funId) {}
    AxOPWATradePacket(AxFromStream tag, const AxByteData& body) : AxTradePacket(tag, body) {}

    // The answer's JSON object; empty when the column is missing, too long or not an
    // object.
    QJsonObject jsonResult();
    // "error_no" as an integer (a number or a numeric text), 0 when missing.
    int getErrorNO();
    // "error_info", nothing when missing or empty.
    std::optional<QString> getErrorInfo();
    // The first message of "errors" (a text, or an object's "message"/"error_info").
    std::optional<QString> getErrorInfoDetail();
    // Any other entry as text (numbers in decimal), nothing when missing.
    std::optional<QString> getJsonString(const QString& key);

    static constexpr int kMaxJsonLength = 1 << 20;

private:
    bool parsed_ = false;
    QJsonObject json_;
};

} // namespace ax
