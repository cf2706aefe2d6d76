#pragma once
// The packet-family engine: packet classes made from one declarative table per family.
//
// A family is a .def file with one entry per packet class:
//
//   AX_PACKET(AxQurnCodeQuery, AxQurnCommBiz, 104, 200, D)  // class, base, system, function, kind
//     AX_SET_DEF(setType, "type", L, 0)     // setter, wire column, type, default
//     AX_SET(setCode, "code", S)            // setter without a default
//     AX_GET(getStockName, "stock_name", S) // getter of an answer column
//     AX_ADDED("odd_flag", S)               // a request column without a setter (below)
//     AX_EXTRA(void addX(const QString&);)  // optional: further members, written by hand
//   AX_END
//
// Types: S text (QString), I 32-bit int, L 64-bit int, R raw bytes (answers only);
//        getters only: F a double (the text read locale-independently), E text that reads
//        the empty text (never nothing) for a column the answer lacks.
// Kinds: D declares every request column in the constructor (in table order, then the
//        request row, then the defaults) and always sends them;
//        S adds a column on the first call of its setter; only set columns are sent, in
//        the order of the first calls; a column with a default is set in the
//        constructor (in table order), so it comes first.
// Every class gets: the constructor (`init`: function id, request row, D columns and
// defaults), `initWithStream` (decodes an answer body), one setter per AX_SET and one
// getter per AX_GET (each first steps from the name row to row 1), and packetSpec(), the
// table entry it was made from. Setters and getters keep the names of the table.
// A request column that the class declares no setter for, but that its senders add with
// the table operations (insertValue), is an AX_ADDED entry: it belongs to the function's
// wire form (packetSpec().added) without becoming a member. Behaviour beyond columns
// (list building, a pack step of its own) goes into AX_EXTRA members, defined by hand in
// the family's .cpp.
// A getter named like an AxTablePacket operation (getValue) hides it: add
// `using AxTablePacket::getValue;` in AX_EXTRA to keep both.
//
// How to add a family:
//   1. Write Family.def with the entries (the base must offer the constructors
//      Base(int subSysNo, int funId) and Base(AxFromStream, const AxByteData&)).
//   2. Family.h:   #include the base's header, then
//                    #define AX_PACKET_FAMILY_DEF "folder/Family.def"
//                    #define AX_PACKET_FAMILY_NAME familyPacketSpecs
//                    #include "network/AxPacketFamilyDeclare.inc"
//   3. Family.cpp: #include "folder/Family.h", the same two defines, then
//                    #include "network/AxPacketFamilyDefine.inc"
//      and the definitions of any AX_EXTRA members.
//   4. familyPacketSpecs() lists every class of the family; the table-driven packet test
//      walks it (add the family to its list).
#include "network/AxTablePacket.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>

namespace ax {

// Value types of the cells a family can name.
struct AxCellS {
    static constexpr char type = AxBusinessTable::kTypeString;
    using Param = const QString&;
    using Result = std::optional<QString>;
    static QVariant toVariant(const QString& v) { return v; }
    static QString fromVariant(const QVariant& v) { return v.toString(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getStringValue(column); }
    static QVariant resultToVariant(const Result& r) { return r ? QVariant(*r) : QVariant(); }
};
struct AxCellI {
    static constexpr char type = AxBusinessTable::kTypeInt;
    using Param = int;
    using Result = int;
    static QVariant toVariant(int v) { return v; }
    static int fromVariant(const QVariant& v) { return v.toInt(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getIntValue(column); }
    static QVariant resultToVariant(Result r) { return r; }
};
struct AxCellL {
    static constexpr char type = AxBusinessTable::kTypeLong;
    using Param = std::int64_t;
    using Result = std::int64_t;
    static QVariant toVariant(std::int64_t v) { return QVariant::fromValue<qlonglong>(v); }
    static std::int64_t fromVariant(const QVariant& v) { return v.toLongLong(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getLongValue(column); }
    static QVariant resultToVariant(Result r) { return QVariant::fromValue<qlonglong>(r); }
};
// Text of an answer column whose getter reads a missing column as the empty text.
struct AxCellR {
    static constexpr char type = AxBusinessTable::kTypeRaw;
    using Param = const QByteArray&;
    using Result = std::optional<QByteArray>;
    static QVariant toVariant(const QByteArray& v) { return v; }
    static QByteArray fromVariant(const QVariant& v) { return v.toByteArray(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getRawValue(column); }
    static QVariant resultToVariant(const Result& r) { return r ? QVariant(*r) : QVariant(); }
};

struct AxCellF {
    static constexpr char type = AxBusinessTable::kTypeDouble;
    using Param = double;
    using Result = double;
    static QVariant toVariant(double v) { return v; }
    static double fromVariant(const QVariant& v) { return v.toDouble(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getDoubleValue(column); }
    static QVariant resultToVariant(Result r) { return r; }
};
struct AxCellE {
    // A text cell; its table entry says 'E' so that readers of the table know the rule.
    static constexpr char type = 'E';
    using Param = const QString&;
    using Result = QString;
    static QVariant toVariant(const QString& v) { return v; }
    static QString fromVariant(const QVariant& v) { return v.toString(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getStringValue(column).value_or(QString()); }
    static QVariant resultToVariant(const Result& r) { return r; }
};

// One column of a packet's table entry.
struct AxPacketColumnSpec {
    const char* accessor = nullptr;            // setter or getter name
    const char* column = nullptr;              // wire column name
    char type = 0;                             // 'S', 'I', 'L', 'R' or 'E'
    QVariant (*defaultValue)() = nullptr;      // D requests: the listed default, or null
    // The cell functions of the column's type, shared by every column of that type (one
    // function per column made the families slow to compile); null where the entry has
    // no setter or no getter.
    void (*setCell)(AxTablePacket&, const char*, const QVariant&) = nullptr;
    QVariant (*getCell)(AxTablePacket&, const char*) = nullptr;

    bool hasSetter() const { return setCell != nullptr; }
    bool hasGetter() const { return getCell != nullptr; }
    // Writes the column as its setter does.
    void set(AxTablePacket& packet, const QVariant& value) const { setCell(packet, column, value); }
    // Reads the column as its getter does (invalid = nothing).
    QVariant get(AxTablePacket& packet) const { return getCell(packet, column); }
};

// The table entry of one packet class.
struct AxPacketSpec {
    const char* className;
    const char* baseName;
    int subSystemNo;
    int functionId;
    char kind; // 'D' or 'S'
    std::span<const AxPacketColumnSpec> request;
    std::span<const AxPacketColumnSpec> answer;
    std::unique_ptr<AxTablePacket> (*make)();
    std::unique_ptr<AxTablePacket> (*decode)(const AxByteData&);
    // Request columns without a setter, which the senders add (accessor and set null).
    std::span<const AxPacketColumnSpec> added = {};

    // Whether the class has a setter for `column` (a page fills some columns only then).
    bool hasSetter(const QString& column) const;
    // Whether `column` belongs to the request's wire form: a setter's or an added one.
    bool declaresRequestColumn(const QString& column) const;
};

using AxPacketFamilySpecs = std::span<const AxPacketSpec* const>;

class AxPacketEngine {
public:
    // The constructor's work: for kind D the request columns in order, the request row
    // and the defaults; for kind S the request row only.
    static void initRequest(AxTablePacket& packet, const AxPacketSpec& spec);
};

} // namespace ax
