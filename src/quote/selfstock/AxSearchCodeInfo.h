#pragma once
// The records of a code search: a security found (AxSearchCodeInfo) and a row of the
// hot-key table (AxHotKey). A result list holds either kind.
#include <QString>
#include <cstdint>
#include <variant>

namespace ax {

class AxSearchCodeInfo {
public:
    QString name;         // trimmed
    QString code;
    std::int32_t type = 0; // the 16-bit code type word
    QString pinyin;
    QString exchangeType; // set only by the trade pages' searches

    std::int32_t market() const { return type & 0xF000; }
    std::int32_t kind() const { return type & 0xFF; }
    bool isHkStock() const { return market() == 0x2000 && type != 0x2300; }
    bool isIndex() const
    {
        return (type & 0xF0FF) == 0x1000 || (type >= 0x5100 && type <= 0x52FF) || (market() == 0x3000 && kind() == 0);
    }
    bool stock() const { return (market() == 0x1000 || market() == 0x3000) && kind() != 0; }
    bool fund() const { return stock() && kind() == 4; }
    bool isFundStock() const { return type == 0x1104 || type == 0x1204; }
    bool isETFFund() const { return type == 0x1109 || type == 0x1209; }
};

class AxHotKey {
public:
    QString code;   // the key the user types
    QString name;   // the title shown beside it
    QString target; // a hot-key action name (AxHotKeyActions)
};

using AxSearchResult = std::variant<AxHotKey, AxSearchCodeInfo>;

} // namespace ax
