#pragma once
// The questions and choices of the risk questionnaires, built from the counter's rows
// (one row per choice, the rows of one question adjacent), and the answer texts the
// counter scores. The level list offers the levels of the one level-name table.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace ax {

class AxTablePacket;

// One choice of a question; in the level list `score` holds the level code.
struct AxTradeChoice {
    QString text;
    bool checked = false;
    QString score;
    QString choiceID;
};

struct AxTradeQuestion {
    QString questionNO;
    QString text;
    QString remark; // the fund questionnaire's remark, part of its answer text
    bool multiChecked = false;
    QList<AxTradeChoice> answers;

    bool answered() const;
    // A tap on choice `index`: several choices toggle; one choice is ticked and the others
    // cleared (a ticked single choice stays ticked). The rows whose tick changed.
    QList<int> choose(int index);
};

// The edition questionnaire and the fund questionnaire have questions and choices of the
// same fields (every question of theirs single-choice). The choice is not named
// AxTradeAnswer here: that name is the one judge of the counters' answers.
using AxTradeQuestionForDUNM = AxTradeQuestion;
using AxTradeAnswerForDUNM = AxTradeChoice;
using AxFundTradeQuestion = AxTradeQuestion;
using AxFundTradeAnswer = AxTradeChoice;

// The column names of a questionnaire answer: question number, text, remark, kind, choice id,
// choice text, choice score.
struct AxQuestionColumns {
    const char* number;
    const char* text;
    const char* remark;
    const char* kind; // null: every question takes one choice
    const char* choice;
    const char* choiceText;
    const char* score;
};

class AxSuitableQuestions {
public:
    static const AxQuestionColumns kRiskColumns; // 28339
    static const AxQuestionColumns kFundColumns; // 28308

    // The questions of an answer in row order. The risk questionnaire numbers its headers
    // "n.text(remark)", the fund one "text(remark)".
    static QList<AxTradeQuestion> fromAnswer(AxTablePacket& answer, const AxQuestionColumns& columns, bool numbered);
    // "no,choice,score[choice,score...];..." without the final ";" (28340); nullopt while a
    // question has no tick.
    static std::optional<QString> riskAnswerText(const QList<AxTradeQuestion>& questions);
    // "no,text,choice,choice text,score,remark;..." with the final ";" (28307). The counter
    // splits the record at "," and ";": those characters inside a text go as "，" and "；".
    static std::optional<QString> fundAnswerText(const QList<AxTradeQuestion>& questions);
    static QString escapeSeparators(const QString& text);
    // The level list the customer picks from after "否": one single-choice question
    // "   风险等级" over every level the counter knows. With the setting counter_type "2"
    // those are the entries of the level-name table (by code as a number); with any other
    // counter its five levels 保守型 1, 稳健型 2, 积极型 3, 进取型 5 and 激进型 6. With
    // `only` set, that level alone, named by the level-name table (the pledge-financing
    // questionnaire keeps the level its counter assessed).
    static AxTradeQuestion levelList(const std::optional<QString>& only = std::nullopt);
};

} // namespace ax
