#include "trade/suitability/AxSuitableQuestions.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxTablePacket.h"

#include <algorithm>
#include <utility>

namespace ax {

const AxQuestionColumns AxSuitableQuestions::kRiskColumns{"question_no", "question_text", "question_remark", "question_kind",
                                                          "question_choice", "choice_text", "choice_score"};
const AxQuestionColumns AxSuitableQuestions::kFundColumns{"qu_code", "qu_text", "remark", nullptr,
                                                          "qu_choice", "choice_text", "choice_score"};

bool AxTradeQuestion::answered() const
{
    return std::any_of(answers.begin(), answers.end(), [](const AxTradeChoice& c) { return c.checked; });
}

QList<int> AxTradeQuestion::choose(int index)
{
    if (index < 0 || index >= answers.size())
        return {};
    if (multiChecked) {
        answers[index].checked = !answers[index].checked;
        return {index};
    }
    if (answers[index].checked)
        return {};
    QList<int> changed{index};
    for (int i = 0; i < answers.size(); ++i)
        if (i != index && answers[i].checked) {
            answers[i].checked = false;
            changed << i;
        }
    answers[index].checked = true;
    return changed;
}

QList<AxTradeQuestion> AxSuitableQuestions::fromAnswer(AxTablePacket& answer, const AxQuestionColumns& c, bool numbered)
{
    const auto text = [&](const char* column) {
        return column ? answer.getStringValue(QString::fromLatin1(column)).value_or(QString()) : QString();
    };
    QList<AxTradeQuestion> out;
    std::optional<QString> lastQuestion, lastChoice;
    for (int r = 1; r < answer.getRowCount(); ++r) {
        answer.locateRow(r);
        const QString no = text(c.number);
        if (!lastQuestion || *lastQuestion != no) {
            AxTradeQuestion q;
            q.questionNO = no;
            q.remark = text(c.remark);
            q.multiChecked = c.kind && text(c.kind) == QLatin1String("1");
            const QString body = q.remark.isEmpty() ? text(c.text) : QStringLiteral("%1(%2)").arg(text(c.text), q.remark);
            q.text = numbered ? QStringLiteral("%1.%2").arg(QString::number(out.size() + 1), body) : body;
            out << q;
            lastQuestion = no;
            lastChoice.reset();
        }
        const QString choice = text(c.choice);
        if (lastChoice && *lastChoice == choice)
            continue;
        out.last().answers << AxTradeChoice{text(c.choiceText), false, text(c.score), choice};
        lastChoice = choice;
    }
    return out;
}

QString AxSuitableQuestions::escapeSeparators(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QStringLiteral("，")).replace(QLatin1Char(';'), QStringLiteral("；"));
    return t;
}

std::optional<QString> AxSuitableQuestions::riskAnswerText(const QList<AxTradeQuestion>& questions)
{
    QString text;
    for (const AxTradeQuestion& q : questions) {
        if (!q.answered())
            return std::nullopt;
        text += q.questionNO + QLatin1Char(',');
        for (const AxTradeChoice& a : q.answers)
            if (a.checked)
                text += a.choiceID + QLatin1Char(',') + a.score;
        text += QLatin1Char(';');
    }
    text.chop(1);
    return text;
}

std::optional<QString> AxSuitableQuestions::fundAnswerText(const QList<AxTradeQuestion>& questions)
{
    QString text;
    for (const AxTradeQuestion& q : questions) {
        const auto ticked = std::find_if(q.answers.begin(), q.answers.end(), [](const AxTradeChoice& a) { return a.checked; });
        if (ticked == q.answers.end())
            return std::nullopt;
        text += QStringList{escapeSeparators(q.questionNO), escapeSeparators(q.text), escapeSeparators(ticked->choiceID),
                            escapeSeparators(ticked->text), escapeSeparators(ticked->score), escapeSeparators(q.remark)}
                    .join(QLatin1Char(','));
        text += QLatin1Char(';');
    }
    return text;
}

AxTradeQuestion AxSuitableQuestions::levelList(const std::optional<QString>& only)
{
    AxTradeQuestion q;
    q.text = QStringLiteral("   风险等级");
    if (only) {
        q.answers << AxTradeChoice{AxConfigrationHelpers::getClientRiskNameWithLevel(*only), false, *only, QString()};
        return q;
    }
    if (configText("counter_type") == QLatin1String("2")) {
        const QMap<QString, QString> table = AxConfigrationHelpers::getClientRiskLevelNameDic();
        QStringList codes = table.keys();
        std::stable_sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        for (const QString& code : codes)
            q.answers << AxTradeChoice{table.value(code), false, code, QString()};
        return q;
    }
    // The levels of the other counters: their codes leave out 4.
    for (const auto& [name, code] : {std::pair{"保守型", "1"}, std::pair{"稳健型", "2"}, std::pair{"积极型", "3"},
                                     std::pair{"进取型", "5"}, std::pair{"激进型", "6"}})
        q.answers << AxTradeChoice{QString::fromUtf8(name), false, QString::fromLatin1(code), QString()};
    return q;
}

} // namespace ax
