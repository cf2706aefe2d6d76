#pragma once
// The row a customer chose in a list (a contract, an order, a quote, a holding), kept by
// the row's identity (entrust number, contract number, agreement number), never by its
// place: after the list is read again the choice is found where that row stands now, and
// a choice whose row is gone is cleared. Pickers keep theirs the same way (AxFormPicker).
//
//   choice_.choose(row.compactID);
//   ... the list answers again ...
//   const int at = choice_.reconcile(idsOf(contracts_)); // -1: the contract is gone
//   if (const AxMarginContractModel* c = choice_.in(contracts_, &AxMarginContractModel::compactID)) ...
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ax {

class AxRowChoice {
public:
    void choose(const QString& identity) { id_ = identity; }
    void clear() { id_.clear(); }
    bool isChosen() const { return !id_.isEmpty(); }
    const QString& identity() const { return id_; }
    // Where the chosen row stands in `identities` (the list's rows in order), or -1.
    int indexIn(const QStringList& identities) const { return id_.isEmpty() ? -1 : int(identities.indexOf(id_)); }
    // After the list changed: where the chosen row stands now; -1, and the choice cleared,
    // when it is gone.
    int reconcile(const QStringList& identities)
    {
        const int at = indexIn(identities);
        if (at < 0)
            id_.clear();
        return at;
    }
    // The chosen row of `rows` (its identity read by `identity`, a member or a function),
    // or null when nothing is chosen or the row is not there.
    template <class T, class F>
    const T* in(const QList<T>& rows, F identity) const
    {
        if (id_.isEmpty())
            return nullptr;
        for (const T& r : rows)
            if (std::invoke(identity, r) == id_)
                return &r;
        return nullptr;
    }

private:
    QString id_;
};

} // namespace ax
