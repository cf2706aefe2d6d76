// The home pages enter the component factory from their own object files; the
// application refers to this symbol so that the linker keeps them.
namespace ax {
extern const bool kAxHomePageForNARVRegistered;
}

extern "C" {
extern const bool ax_home_installed;
const bool ax_home_installed = ax::kAxHomePageForNARVRegistered;
}
