// The configuration files the client downloads, as their readers take them: a file of the
// Documents folder (enciphered or plain, as the first byte says) is read through the file
// coder and the XML reader (set aside when it does not read, the package's copy read
// instead), then walked by the club file's reader and the desktop's, and torn down. Any
// bytes: no crash, no tree deeper than the reader takes, and a download that does not
// read never stays where the next read would find it.
#include "config/AxDesktopItem.h"
#include "config/AxFileCoder.h"
#include "config/AxLorvaneConfig.h"
#include "config/AxURLUtil.h"
#include "config/AxXmlDomPaser.h"
#include "config/AxXmlNode.h"
#include "platform/Sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

const QByteArray kKey = "fuzz-coder-key";
const QString kName = QStringLiteral("trade_function_config.xml.encode");

struct Sandbox {
    Sandbox()
    {
        static int argc = 1;
        static char name[] = "fuzz_config_files";
        static char* argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
        QDir().mkpath(package.path());
        QFile key(package.path() + QLatin1Char('/') + ax::AxURLUtil::fileCoderKeyName());
        if (key.open(QIODevice::WriteOnly)) key.write(kKey);
        key.close();
        QFile shipped(package.path() + QLatin1Char('/') + kName);
        if (shipped.open(QIODevice::WriteOnly)) shipped.write(ax::AxFileCoder::encode("<functions><main name=\"general\"/></functions>", kKey));
        shipped.close();
        axp::Sandbox::setup(package.path(), data.path());
    }
    QCoreApplication* app;
    QTemporaryDir package, data;
};

int depthOf(ax::AxXmlNode* root)
{
    int deepest = 0;
    std::vector<std::pair<ax::AxXmlNode*, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        for (ax::AxXmlNode* child : node->getALLElements()) pending.push_back({child, depth + 1});
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Sandbox sandbox;
    if (size < 1) return 0;
    const bool enciphered = data[0] & 1;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString downloaded = axp::Sandbox::documentsDir() + QLatin1Char('/') + kName;
    QFile::remove(downloaded + ax::AxURLUtil::setAsideSuffix());
    {
        QFile f(downloaded);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(enciphered ? ax::AxFileCoder::encode(body, kKey) : body);
    }
    // The reader's own judgement: the club file's reader finds one of its sections.
    bool judged = false, usable = false;
    std::unique_ptr<ax::AxXmlNode> root = ax::AxXmlNode::rootNodeWithEncodeFilePath(kName, [&](ax::AxXmlNode& r) {
        judged = true;
        usable = !ax::AxLorvaneConfig::fromRoot(&r)->isEmpty();
        return usable;
    });
    if (!root) __builtin_trap(); // the package's copy serves
    if (depthOf(root.get()) > ax::AxXmlDomPaser::kMaxDepth) __builtin_trap();
    // Kept only when it read and its reader took it; set aside otherwise.
    if (QFile::exists(downloaded) != (judged && usable)) __builtin_trap();
    for (ax::AxXmlNode* item : root->getALLElements()) (void)ax::AxDesktopItem::desktopItemFromNode(item);
    (void)ax::AxLorvaneConfig::fromRoot(root.get());
    root.reset(); // the teardown
    QFile::remove(downloaded);
    return 0;
}
