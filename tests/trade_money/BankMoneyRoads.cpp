// The bank transfer business: bank to securities and back (500, on the option counter for
// an option account) and the transfers between bank fund accounts (9603). Their pages
// come with the bank transfer pages; until then the rows wait here with that reason.
#include "MoneyRoad.h"

namespace {

const axtest::MoneyRoadRegistration kBankTransfer{"bank.transfer", "page in a later issue"};
const axtest::MoneyRoadRegistration kOptionBankTransfer{"bank.optionTransfer", "page in a later issue"};
const axtest::MoneyRoadRegistration kMultiBankTransfer{"multibank.transfer", "page in a later issue"};

} // namespace
