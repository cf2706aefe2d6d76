#pragma once
// The motions of a shareholder meeting and the rules of voting on them.
//
// A motion's number is text ("1", "2.00", "3.01"). It is a group title when its value is
// whole (1, 2.00, 3.00 and an empty number); a main motion when it has one part, or two
// whose second is zero; any other is a sub-motion of the main motions with the same main
// number (the part before the point). Choosing on a main motion gives every ordinary
// motion of its group that choice; choosing on a sub-motion clears its main motions
// first. The vote of one vote code goes out as one batch ("1,1;2,2;3.01,1;"), and only
// when every motion that must be voted has a choice or an amount.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ax {

struct AxShareholderVoteModel {
    QString stockCode;   // the vote code ("en_refcode")
    QString meetingSeq;  // "meeting_seq"
    QString meetingName; // "meeting_name"
    QString voteMotion;  // the motion number as the counter sends it
    QString voteInfo;    // the motion's text
    QString voteType;    // "0": agree / against / abstain; any other: an amount (cumulative)
    int voteStatus = 0;  // 0 none, 1 同意, 2 反对, 3 弃权
    std::optional<QString> voteResult; // the amount typed for a cumulative motion

    bool isOrdinary() const { return voteType == QLatin1String("0"); }
};

struct AxVoteBatch {
    QString batch;
    bool complete = true;
};

class AxShareholderVoteRules {
public:
    // The value of a motion number (0 for an empty or unreadable one).
    static double value(const QString& motion);
    static bool isGroupTitle(const QString& motion);
    static QStringList parts(const QString& motion);
    static QString mainNumber(const QString& motion);
    static bool isMainMotion(const QString& motion);
    // Orders by the numbers' values, keeping the counter's order among equal ones.
    static void sortByMotion(QList<AxShareholderVoteModel>& motions);
    // The choice `status` on the ordinary motion at `index` of `ordinary`, with its cascade.
    static void choose(QList<AxShareholderVoteModel>& ordinary, int index, int status);
    // The choice of the all-motions row.
    static void chooseAll(QList<AxShareholderVoteModel>& ordinary, int status);
    // The sum of the typed amounts of the cumulative motions (absent ones count 0).
    static long long sum(const QList<AxShareholderVoteModel>& cumulative);
    // The batch of one vote code and whether it may be sent.
    static AxVoteBatch batch(const QList<AxShareholderVoteModel>& ordinary, const QList<AxShareholderVoteModel>& cumulative);
    // A batch in the customer's words, one motion a line ("议案1:同意", "议案3.01:100票"):
    // the motions of `cumulative` carry an amount, the others a choice.
    static QStringList describe(const QString& batch, const QList<AxShareholderVoteModel>& cumulative);
};

} // namespace ax
