#include "trade/etf_hk_vote/AxShareholderVoteModel.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ax {

double AxShareholderVoteRules::value(const QString& motion)
{
    bool ok = false;
    const double v = motion.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

bool AxShareholderVoteRules::isGroupTitle(const QString& motion)
{
    const double v = value(motion);
    return v == std::trunc(v);
}

QStringList AxShareholderVoteRules::parts(const QString& motion) { return motion.trimmed().split(QLatin1Char('.')); }

QString AxShareholderVoteRules::mainNumber(const QString& motion) { return parts(motion).value(0); }

bool AxShareholderVoteRules::isMainMotion(const QString& motion)
{
    const QStringList p = parts(motion);
    return p.size() == 1 || (p.size() == 2 && axp::leadingInteger(p[1]) == 0);
}

void AxShareholderVoteRules::sortByMotion(QList<AxShareholderVoteModel>& motions)
{
    std::stable_sort(motions.begin(), motions.end(), [](const AxShareholderVoteModel& a, const AxShareholderVoteModel& b) {
        return value(a.voteMotion) < value(b.voteMotion);
    });
}

void AxShareholderVoteRules::choose(QList<AxShareholderVoteModel>& ordinary, int index, int status)
{
    if (index < 0 || index >= ordinary.size())
        return;
    const QString motion = ordinary[index].voteMotion;
    const QString group = mainNumber(motion);
    if (isMainMotion(motion)) {
        for (AxShareholderVoteModel& m : ordinary)
            if (mainNumber(m.voteMotion) == group)
                m.voteStatus = status;
        return;
    }
    for (AxShareholderVoteModel& m : ordinary)
        if (mainNumber(m.voteMotion) == group && isMainMotion(m.voteMotion))
            m.voteStatus = 0;
    ordinary[index].voteStatus = status;
}

void AxShareholderVoteRules::chooseAll(QList<AxShareholderVoteModel>& ordinary, int status)
{
    for (AxShareholderVoteModel& m : ordinary)
        m.voteStatus = status;
}

long long AxShareholderVoteRules::sum(const QList<AxShareholderVoteModel>& cumulative)
{
    long long total = 0;
    for (const AxShareholderVoteModel& m : cumulative)
        if (m.voteResult)
            total += axp::leadingInteger(*m.voteResult);
    return total;
}

AxVoteBatch AxShareholderVoteRules::batch(const QList<AxShareholderVoteModel>& ordinary,
                                          const QList<AxShareholderVoteModel>& cumulative)
{
    AxVoteBatch out;
    for (const AxShareholderVoteModel& m : ordinary) {
        if (m.voteStatus != 0) {
            out.batch += QStringLiteral("%1,%2;").arg(m.voteMotion).arg(m.voteStatus);
            continue;
        }
        const QStringList p = parts(m.voteMotion);
        if (p.size() == 2 && axp::leadingInteger(p[1]) != 0) {
            out.complete = false;
            continue;
        }
        // A main motion with sub-motions may stay without a choice: they carry the vote.
        const QString group = mainNumber(m.voteMotion);
        const auto inGroup = std::count_if(ordinary.begin(), ordinary.end(), [&](const AxShareholderVoteModel& o) {
            return mainNumber(o.voteMotion) == group;
        });
        if (inGroup == 1)
            out.complete = false;
    }
    for (const AxShareholderVoteModel& m : cumulative) {
        if (isGroupTitle(m.voteMotion))
            continue;
        const QString amount = m.voteResult.value_or(QString()).trimmed();
        if (amount.isEmpty())
            out.complete = false;
        out.batch += QStringLiteral("%1,%2;").arg(m.voteMotion, amount);
    }
    return out;
}

QStringList AxShareholderVoteRules::describe(const QString& batch, const QList<AxShareholderVoteModel>& cumulative)
{
    static const char* const choices[] = {"", "同意", "反对", "弃权"};
    QStringList lines;
    for (const QString& entry : batch.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString motion = entry.section(QLatin1Char(','), 0, 0), value = entry.section(QLatin1Char(','), 1);
        const bool amount = std::any_of(cumulative.begin(), cumulative.end(), [&](const AxShareholderVoteModel& m) {
            return m.voteMotion == motion;
        });
        const long long choice = axp::leadingInteger(value);
        lines << QStringLiteral("议案%1:%2").arg(motion, amount                       ? value + QStringLiteral("票")
                                                         : choice >= 1 && choice <= 3 ? QString::fromUtf8(choices[choice])
                                                                                      : value);
    }
    return lines;
}

} // namespace ax
