#pragma once
// The inputs a figure of a form belongs to: the security and its market, the product, the
// code typed, the account, the term, the date, the amount, the generation of a list, the
// client, the contract, the form's mode (direction, way, road), the price. Two keys are
// equal when every part is; a part never set is empty, so {Security "600000"} equals
// {Security "600000", Account ""}.
//
//   const AxFormKey k{{AxFormKey::Security, code}, {AxFormKey::Market, exchangeType}};
//   k.value(AxFormKey::Security); // "600000"
#include <QString>
#include <initializer_list>
#include <map>
#include <utility>

namespace ax {

class AxFormKey {
public:
    enum Part { Security, Market, Product, Code, Account, Term, Date, Amount, List, Client, Contract, Mode, Price };

    AxFormKey() = default;
    AxFormKey(std::initializer_list<std::pair<Part, QString>> parts);

    // Sets `part` (an empty value removes it).
    AxFormKey& with(Part part, const QString& value);
    QString value(Part part) const;
    bool isEmpty() const { return parts_.empty(); }
    // Every part of `other` added (a part of both takes `other`'s value).
    AxFormKey joined(const AxFormKey& other) const;
    // "Security=600000;Market=1": for logs, tests and the request's context.
    QString text() const;

    bool operator==(const AxFormKey& other) const { return parts_ == other.parts_; }
    bool operator!=(const AxFormKey& other) const { return !(*this == other); }

private:
    std::map<Part, QString> parts_;
};

} // namespace ax
