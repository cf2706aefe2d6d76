// Keeps the pages' registrations in the link when the services are named.
namespace ax {
extern const bool kAxSelfStockPagesRegistered = true;
}
