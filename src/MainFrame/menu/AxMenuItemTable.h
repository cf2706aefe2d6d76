#pragma once
// The built-in menu table as data: one row per menu id, read by
// AxMenuItemInfo::systemMenuInfoWithID.
#include <cstdint>

namespace ax::menutable {

// How a row's title is found.
enum class Title {
    Fixed,            // `title`
    DesktopNameOr,    // the name of desktop item `titleArg`, else `title`
    RequirementNameOr,// the name of requirement `titleArg` when not empty, else `title`
    MallModeOr,       // the text after the last ":" of "products_mall_mode", else `title`
    AppType3Or,       // `titleArg` in app type 3, else `title`
    Desktop118,       // the name of desktop item "1-18"; images by that name
};

// When a row gives an entry.
enum class Condition {
    None,
    Requirement,   // requirement `condArg` switched on
    MessageCenter, // "1-22", "support_message_center" = "true", message centre type not 2
    AppType3,
};

struct Row {
    std::uint32_t id;
    const char* title;
    const char* image;
    // A suffix ("_h", "_highlighted", "_high") added to the image, or a full name.
    const char* highlight;
    Condition condition = Condition::None;
    const char* condArg = nullptr;
    Title titleRule = Title::Fixed;
    const char* titleArg = nullptr;
};

// The row of `id`, or null.
const Row* rowForID(std::uint32_t id);
// Every row (for tests that walk the table).
const Row* rows(int* count);

} // namespace ax::menutable
