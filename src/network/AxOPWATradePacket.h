#pragma once
// Base of the packets of the OPWA back office, system 14: the OTC product business and
// the user service of the application's users. Requests are plain datasets; an answer
// carries its result as one JSON object in the text column "json_result" of its first
// row (the first column when there is no such column), beside the business columns that
// the members' getters read by name.
//
// The object is parsed once, when the answer is built (initWithStream), and kept as
// pDataContent; the packet is read on one thread and has no locks. A titled answer of the
// generic query carries its two title rows first, whose "json_result" cells are empty:
// the object is the text of the first of the first three rows that holds one.
//
// An answer that carries no JSON object (no body, a dataset that could not be read, no
// column, an empty cell, a text that is malformed, an array or any other value, a text
// beyond kMaxJsonLength) is no answer of the channel at all: getErrorNO reads
// kErrNoJsonObject and getErrorInfo textNoJsonObject() (unless the dataset names an
// error of its own), so it is never taken for error number 0. The answer rule
// (network/AxTradeAnswer) judges the same way.
#include "network/AxTradePacket.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

namespace ax {

class AxOPWATradePacket : public AxTradePacket {
public:
    static constexpr int kSystemNo = 14;
    // A member's answer is of system 14 and of the member's function, as its request.
    static constexpr bool kAnswerNamesMember = true;
    // The error number of an answer without a JSON object (a protocol error).
    static constexpr int kErrNoJsonObject = -106;
    static QString textNoJsonObject();
    // Longer texts are not parsed (outside input; the channel's answers are small).
    static constexpr int kMaxJsonLength = 1 << 20;

    // initWithFunId: a request of `funId` to system 14, without columns or rows.
    explicit AxOPWATradePacket(int funId) : AxTradePacket(kSystemNo, funId) {}
    // For the members of the packet families (their system is 14).
    AxOPWATradePacket(int subSysNo, int funId) : AxTradePacket(subSysNo, funId) {}
    // initWithStream: the dataset of `body` and the JSON object of its first row.
    AxOPWATradePacket(AxFromStream tag, const AxByteData& body);
    static std::unique_ptr<AxOPWATradePacket> initWithStream(const AxByteData& body);

    // The JSON object of the answer; nothing on requests and on answers without one.
    const std::optional<QJsonObject>& pDataContent() const { return content_; }
    // Replaces the object (a copy is kept); the "errors" entries then count in the order
    // the object yields them.
    void setPDataContent(const std::optional<QJsonObject>& content);
    // The answer carries a JSON object.
    bool hasJsonObject() const { return content_.has_value(); }

    // "error_no" of the object: a whole number, a text by its leading digits with an
    // optional sign after blanks ("" or blanks: 0; any other text that is no number: -1, a
    // refusal); 0 when the key is missing. kErrBrokenData for a dataset that could not be
    // read, kErrNoJsonObject for an answer without an object and for one whose error
    // number is no whole number (-0.5, 0.9, "0abc", "0.5"): malformed, never success.
    int getErrorNO();
    // The dataset's "error_info" of the current row when the dataset has the column (an
    // empty text included), else the object's "error_info"; textBrokenData() /
    // textNoJsonObject() as for getErrorNO; nothing when neither names one.
    std::optional<QString> getErrorInfo();
    // The value of the first entry of the object "errors", in the order of the answer's
    // text; nothing when "errors" is missing, empty or not an object, or the value is no
    // text or number.
    std::optional<QString> getErrorInfoDetail() const;
    // Any entry of the object as text (numbers in decimal); nothing when missing or not
    // a text, number or truth value.
    std::optional<QString> getJsonString(const QString& key) const;

    // The column whose first row holds the object: "json_result", else the first column
    // (empty when the dataset has none).
    QString jsonColumn() const;
    // The first key of the object member `member` of the top-level object of `json`, in
    // document order (the last such member when the text names it twice, as the parser
    // keeps); nothing when there is none. `json` must be valid JSON.
    static std::optional<QString> firstKeyOfMember(const QByteArray& json, QLatin1String member);

private:
    void parseContent();

    std::optional<QJsonObject> content_;
    std::optional<QString> firstErrorKey_; // the first key of "errors" in the answer's text
};

} // namespace ax
