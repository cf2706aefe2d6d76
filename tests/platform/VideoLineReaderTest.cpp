// The video server's stream cut into lines whatever pieces it arrives in, and a line that
// never ends refused at the reader's bound.
#include "platform/VideoChatService.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

namespace {

QList<QByteArray> drain(axp::VideoLineReader& r)
{
    QList<QByteArray> out;
    while (std::optional<QByteArray> line = r.next())
        out.append(*line);
    return out;
}

TEST(VideoLineReader, LinesAreTheSameWhereverThePiecesAreCut)
{
    const QByteArray stream = "LOGIN 1024 0\r\nROOM 1024 0\n\nTEXT 2048 1024 verified\nLEAVE 20";
    const QList<QByteArray> whole{"LOGIN 1024 0\r", "ROOM 1024 0", "", "TEXT 2048 1024 verified"};
    for (qsizetype a = 0; a <= stream.size(); ++a) {
        for (qsizetype b = a; b <= stream.size(); b += 3) {
            SCOPED_TRACE(testing::Message() << a << ' ' << b);
            axp::VideoLineReader r;
            QList<QByteArray> got;
            for (const QByteArray& piece : {stream.left(a), stream.mid(a, b - a), stream.mid(b)}) {
                ASSERT_TRUE(r.append(piece));
                got += drain(r);
            }
            EXPECT_EQ(got, whole);
            EXPECT_EQ(r.buffered(), 8) << "the open line \"LEAVE 20\" stays";
        }
    }
}

TEST(VideoLineReader, ALineOpenPastTheBoundFailsTheReader)
{
    constexpr qsizetype max = axp::VideoLineReader::kMaxLine;
    {
        // A whole line of the bound's length, and the next line open up to the bound: fine.
        axp::VideoLineReader r;
        ASSERT_TRUE(r.append(QByteArray(max, 'x') + '\n' + QByteArray(max - 1, 'y')));
        ASSERT_TRUE(r.append("y"));
        EXPECT_EQ(drain(r), QList<QByteArray>{QByteArray(max, 'x')});
        ASSERT_TRUE(r.append("\n"));
        EXPECT_EQ(drain(r).value(0).size(), max);
    }
    {
        // One byte more, even in pieces and after whole lines were handed out: refused, and
        // nothing more is taken.
        axp::VideoLineReader r;
        ASSERT_TRUE(r.append("ENTER 2048\n" + QByteArray(max / 2, 'z')));
        EXPECT_EQ(drain(r), QList<QByteArray>{"ENTER 2048"});
        ASSERT_TRUE(r.append(QByteArray(max / 2, 'z')));
        EXPECT_FALSE(r.append("z"));
        EXPECT_FALSE(r.append("\nLEAVE 2048\n"));
        EXPECT_EQ(r.next(), std::nullopt);
    }
}

} // namespace
