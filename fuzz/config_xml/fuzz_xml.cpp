// XML tree building from untrusted bytes (downloaded configuration files), then
// the walks the configuration readers make and a serialise/re-read round trip.
#include "config/AxXmlNode.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto root = ax::AxXmlNode::rootNodeWithData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!root) return 0;
    for (ax::AxXmlNode* node : root->getALLNodes()) {
        (void)root->getAllNodeWithName(node->tagName(), 0);
        (void)root->childKey(node);
        if (node->nodeType() == ax::AxXmlNodeTypeElement) (void)node->getAttributeValueWithName(QStringLiteral("name"));
    }
    auto again = ax::AxXmlNode::rootNodeWithString(root->fullXmlString());
    if (!again) __builtin_trap(); // escaped output must always read back
    (void)root->removeALLNodeWithName(root->getALLNodes().empty() ? QStringLiteral("x") : root->getALLNodes()[0]->tagName());
    return 0;
}
