#pragma once
// Base of the securities-trading packets (system 103) and of the bases of the other
// trading counters, which readdress it with their own system number. An answer reports
// its error in the columns "error_no" and "error_info" of the first row.
#include "network/AxTablePacket.h"

namespace ax {

// The session columns every trade request may carry: setter, wire column.
#define AX_TRADE_BASE_COLUMNS(X)                 \
    X(setBaseStation, "op_station")              \
    X(setBaseOpStation, "op_station")            \
    X(setBaseMacaddr, "mac_addr")                \
    X(setBaseVersion, "version")                 \
    X(setBaseClientVer, "client_ver")            \
    X(setBaseOpEntrustWay, "op_entrust_way")     \
    X(setBaseEntrustSafety, "entrust_safety")    \
    X(setBaseInternalIp, "internal_ip")          \
    X(setBaseBranchNo, "branch_no")              \
    X(setBasePassword, "password")               \
    X(setBaseFundAccount, "fund_account")        \
    X(setBaseClientId, "client_id")              \
    X(setBaseUserCode, "UserCode")               \
    X(setBaseSessionNo, "SessionNo")             \
    X(setBaseUserParam1, "UserParam1")           \
    X(setBaseUserParam2, "UserParam2")           \
    X(setBaseUserParam3, "UserParam3")           \
    X(setBaseImeiCode, "imei_code")              \
    X(setBaseMobileUuid, "mobile_uuid")          \
    X(setTerminalOS, "terminal_os")              \
    X(setBaseDiskSerialId, "disk_serial_id")

class AxTradePacket : public AxTablePacket {
public:
    static constexpr int kSystemNo = 103;

    // initWithFunId: a request of function `funId` to system 103.
    explicit AxTradePacket(int funId);
    AxTradePacket(AxFromStream tag, const AxByteData& body);
    static std::unique_ptr<AxTradePacket> initWithStream(const AxByteData& body);

    // Readdresses this one packet to another counter (for example the option system 18).
    void setSubSystemNo(int subSystemNo) { subSystemNo_ = subSystemNo; }

    // "error_no" / "error_info" of the current (first) row; 0 / nothing when absent;
    // kErrBrokenData / its text for an answer that could not be decoded.
    int getErrorNO();
    std::optional<QString> getErrorInfo();
    // The "error_no" and "error_info" of every row, for subclasses that read multi-row
    // answers (filled by collectRowErrors).
    const QStringList& errorNo() const { return errorNo_; }
    const QStringList& errorInfo() const { return errorInfo_; }

    void setTradeDefault() {}

#define AX_TRADE_BASE_SETTER_DECL(setter, column) void setter(const QString& value);
    AX_TRADE_BASE_COLUMNS(AX_TRADE_BASE_SETTER_DECL)
#undef AX_TRADE_BASE_SETTER_DECL

protected:
    // For the bases of the other counters: a request to `subSysNo`.
    AxTradePacket(int subSysNo, int funId);
    // Fills errorNo() and errorInfo() from every data row that has the columns (a broken
    // answer gives its one error); the cursor is left on the first row.
    void collectRowErrors();

private:
    QStringList errorNo_;
    QStringList errorInfo_;
};

} // namespace ax
