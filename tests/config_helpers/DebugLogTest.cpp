// The debug log writes in debug builds only; the switch is what release builds rely on.
#include "config/AxDebugLog.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(DebugLog, WritesExactlyWhenCompiledIn) {
    QStringList lines;
    ax::setAxDebugLogSink([&](const QString& line) { lines << line; });
    ax::AxDebugLog("connect %s:%d failed", "10.0.0.1", 8080);
    ax::setAxDebugLogSink({});
#ifdef NDEBUG
    EXPECT_FALSE(ax::AxDebugLogCompiledIn());
#else
    EXPECT_TRUE(ax::AxDebugLogCompiledIn());
#endif
    if (ax::AxDebugLogCompiledIn())
        EXPECT_EQ(lines, QStringList({"connect 10.0.0.1:8080 failed"}));
    else
        EXPECT_TRUE(lines.isEmpty());
}
