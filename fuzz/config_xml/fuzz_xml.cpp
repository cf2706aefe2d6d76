// XML tree building from untrusted bytes (downloaded configuration files), then
// the walks the configuration readers make, a serialise/re-read round trip, and the
// tree's teardown. No tree is deeper than the reader takes (a deeper document gives
// none), and the teardown of any tree runs in a bounded stack.
#include "config/AxXmlDomPaser.h"
#include "config/AxXmlNode.h"
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto root = ax::AxXmlNode::rootNodeWithData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!root) return 0;
    // Every element, level by level, with its depth: none below the limit.
    std::vector<std::pair<ax::AxXmlNode*, int>> pending{{root.get(), 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > ax::AxXmlDomPaser::kMaxDepth) __builtin_trap();
        for (ax::AxXmlNode* child : node->getALLNodes()) {
            (void)node->getAllNodeWithName(child->tagName(), 0);
            (void)node->childKey(child);
            if (child->nodeType() == ax::AxXmlNodeTypeElement) {
                (void)child->getAttributeValueWithName(QStringLiteral("name"));
                pending.push_back({child, depth + 1});
            }
        }
    }
    auto again = ax::AxXmlNode::rootNodeWithString(root->fullXmlString());
    if (!again) __builtin_trap(); // escaped output must always read back
    (void)root->removeALLNodeWithName(root->getALLNodes().empty() ? QStringLiteral("x") : root->getALLNodes()[0]->tagName());
    root.reset(); // the teardown
    again.reset();
    return 0;
}
