// The single-stock pages register with the component factory from their own object
// files; the application keeps them by naming the symbol below to the linker.
namespace ax {
extern const bool kAxNewCompositePageRegistered;
} // namespace ax

extern "C" {
extern const bool ax_quote_stock_installed;
const bool ax_quote_stock_installed = ax::kAxNewCompositePageRegistered;
}
