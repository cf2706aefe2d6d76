#pragma once
// The margin session against the in-process peer: the margin login form of account 2001,
// and a logged-in session that sends a member through the client's network controller
// (stamped with the session first, as every sender does) and decodes the answer body
// into the same member.
#include "trade_session/TradeFixture.h"

#include "network/AxTradeAnswer.h"

namespace axtest {

inline ax::AxTradeLoginForm marginForm()
{
    ax::AxTradeLoginForm f = stockForm(QStringLiteral("2001"));
    f.tradeType = ax::AxTradeConfigration::kMargin;
    f.tradeTypeName = QStringLiteral("融资融券");
    return f;
}

// The body of an answer with one data row.
inline ax::AxByteData answerBody(int system, int function, const QStringList& columns, const QStringList& values)
{
    ax::AxTablePacket t(system, function);
    t.initTableColumn(columns);
    t.addRowData(values);
    const std::unique_ptr<ax::AxByteData> body = t.pack();
    return body ? *body : ax::AxByteData();
}

// Keeps the last answer: the verdict of the one rule and the dataset.
class AnswerPage : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        verdict = ax::AxTradeAnswer::judge(e);
        const ax::AxByteData* b = e.getMessageBody();
        body = b ? *b : ax::AxByteData();
        ++answers;
        return true;
    }
    ax::AxTradeAnswerVerdict verdict;
    ax::AxByteData body;
    int answers = 0;
};

class MarginSessionTest : public TradeSessionTest {
protected:
    void loginMargin()
    {
        connectBoth();
        login(marginForm());
    }
    // Sends member M stamped with the session and then filled by `fill`; the answer as M.
    template <class M, class F>
    std::unique_ptr<M> ask(F&& fill)
    {
        auto p = std::make_shared<M>();
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        fill(*p);
        ax::AxNetEvent ev(p);
        const int before = page.answers;
        C::sendRequest(ev, &page);
        EXPECT_TRUE(pump([&] { return page.answers > before; })) << M::kFunctionId;
        return M::initWithStream(page.body);
    }
    // The data rows of `answer`, each as column -> text.
    static QList<ax::AxStringMap> rowsOf(ax::AxTablePacket& answer)
    {
        QList<ax::AxStringMap> rows;
        const QStringList names = answer.getTableHeadNames();
        answer.beforeFirst();
        while (answer.nextRow()) {
            ax::AxStringMap row;
            for (const QString& n : names)
                row[n] = answer.getStringValue(n).value_or(QString());
            rows << row;
        }
        return rows;
    }
    AnswerPage page;
};

} // namespace axtest
