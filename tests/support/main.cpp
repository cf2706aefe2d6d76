// Test entry: a QApplication on the offscreen platform, so that timers, sockets
// and widgets work in every test executable; the credential store's key in a folder of
// the program's own, never the user's.
#include "platform/CredentialStore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir keyFolder;
    axp::CredentialStore::setKeyFolder(keyFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
