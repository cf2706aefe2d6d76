#pragma once
// The password flags of a depository bank: the flag string of a bank row (452 or 9601)
// says, at fixed positions, which of the bank and fund passwords a transfer in, a
// transfer out or a balance request needs. Every bank transfer page reads them here, so
// that the rows it shows and the columns it sends agree.
#include <QString>

namespace ax {

class AxBankPasswordFlags {
public:
    // The page types of a bank transfer form.
    enum PageType { kBankToStock = 0, kStockToBank = 1, kBalance = 2 };
    // What a bank row without a flag string asks for: the bank password into securities
    // and for a balance, the fund password out to the bank.
    static const QString kDefault; // "1|0|0|1|1|0|0"

    // Whether `flags` holds "1" at `index`; a string of 12 characters or fewer asks for
    // no password at all.
    static bool shouldDisplay(const QString& flags, int index);
    // The flag string of a bank row: "bank_password_require", else "showpassword" (the
    // single-bank list reads the second column; the multi-bank list passes it empty),
    // else the default.
    static QString flagsOf(const QString& passwordRequire, const QString& showPassword = QString());

    struct Rows {
        bool bankPassword = false, fundPassword = false;
        bool operator==(const Rows&) const = default;
    };
    // The password rows a form of `pageType` shows for `flags` (empty: the default).
    static Rows rowsFor(const QString& flags, int pageType);

    // Writes the passwords the rows ask for, and only those, into a request of the bank
    // families (any packet with setBankPassword and setFundPassword).
    template <class P>
    static void applyPasswords(P& request, const Rows& rows, const QString& bankPassword, const QString& fundPassword)
    {
        if (rows.bankPassword)
            request.setBankPassword(bankPassword);
        if (rows.fundPassword)
            request.setFundPassword(fundPassword);
    }
};

} // namespace ax
