// The key-definition file of the custom keyboards is read from the package: any
// bytes must give a keyboard (perhaps without keys) or nothing, and a keyboard
// built from whatever entry the bytes hold must stay inside sane bounds.
#include "platform/Sandbox.h"
#include "widgets/keyboards/AxDefineKeyboardView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The font libraries and Qt's font engines keep what they looked up for new text
// for the life of the process (past the application's end): caches, not leaks of
// the keyboard code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libharfbuzz.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the fuzzer ends with exit(), and tearing the application down in
    // the exit handlers crashes in Qt's thread-storage clean-up of the GL context.
    new QApplication(*argc, *argv);
    static QTemporaryDir root;
    axp::Sandbox::setup(root.path(), root.path()); // no pictures: every lookup misses
    // Font and style caches are made once, on the first titled key: make them here
    // so that they are not taken for leaks of an input.
    const auto warm = ax::axKeysDefineEntry(R"({"k": {"keys": [{"type": "normal", "caption": "1"}]}})", "k");
    ax::AxDefineKeyboardView kb(axp::Rect(0, 0, 320, 216), nullptr, QStringLiteral("k"), warm);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* entry : {"stockv2", "system", "number"}) {
        const auto e = ax::axKeysDefineEntry(text, QString::fromLatin1(entry));
        if (!e) continue;
        ax::AxDefineKeyboardView kb(axp::Rect(0, 0, 320, 216), nullptr, QString::fromLatin1(entry), e);
        // Every key comes from a key object of the bytes read.
        if (kb.keys().size() > qsizetype(size)) std::abort();
    }
    return 0;
}
