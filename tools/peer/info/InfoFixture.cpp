// The information centre the peer program serves: columns, titles with contents and
// the company profile, in the words a brokerage's news desk would use.
#include "peer/info/InfoServer.h"

#include <QDate>

namespace axpeer {

namespace {

struct ColumnSeed {
    const char* site;
    const char* serviceNo;
    const char* name;
};

// Nine columns under "HA" (two strip pages); "市场" carries two sub-columns.
const ColumnSeed kColumns[] = {
    {"HAA", "2001", "要闻"}, {"HAB", "2002", "公司"}, {"HAC", "2003", "行业"},
    {"HAD", "", "市场"},     {"HADA", "2041", "沪市动态"}, {"HADB", "2042", "深市动态"},
    {"HAE", "2005", "宏观"}, {"HAF", "2006", "基金"}, {"HAG", "2007", "债券"},
    {"HAH", "2008", "港股"}, {"HAI", "2009", "研报"},
};

const char* const kSubjects[] = {"沪深两市", "银行板块", "新能源汽车", "半导体行业", "央行", "消费电子", "券商板块",
                                 "光伏产业", "医药生物", "基建投资", "房地产", "人工智能"};
const char* const kEvents[] = {"早盘震荡走高，成交温和放大", "获北向资金持续净买入", "三季度业绩超出市场预期",
                               "政策利好频出，机构看好后市", "午后快速拉升，多股涨停", "迎来估值修复行情",
                               "开展公开市场操作，释放流动性", "召开投资者交流会，回应市场关切",
                               "订单饱满，产能利用率维持高位", "资金面趋于宽松，利率小幅回落"};
const char* const kSources[] = {"鹭汀证券报", "栖湖证券报", "远帆财经报", "本公司研究所", "财经日报"};

QString paragraphFor(const QString& subject, const QString& event, int n)
{
    return QStringLiteral("【%1】%2。\n\n据统计，截至发稿时相关个股平均涨幅%3%，"
                          "板块内%4只个股成交额超过十亿元。分析人士指出，随着稳增长政策持续发力，"
                          "市场风险偏好有望逐步回升，建议投资者关注业绩确定性较高的细分领域龙头，"
                          "同时注意控制仓位，理性投资。\n\n"
                          "本资讯仅供参考，不构成任何投资建议。投资有风险，入市需谨慎。")
        .arg(subject, event)
        .arg(1 + n % 5)
        .arg(3 + n % 7);
}

} // namespace

void InfoServer::loadDefaultFixture()
{
    for (const ColumnSeed& c : kColumns)
        addColumn(QString::fromLatin1(c.site), QString::fromLatin1(c.serviceNo), QString::fromUtf8(c.name));

    const QDate today = QDate::currentDate();
    int serial = 50001;
    for (const ColumnSeed& c : kColumns) {
        const QString no = QString::fromLatin1(c.serviceNo);
        if (no.isEmpty())
            continue;
        // The first column has enough titles for three pages of twenty.
        const int count = no == QLatin1String("2001") ? 45 : 12;
        for (int i = 0; i < count; ++i) {
            const int n = serial;
            const QString subject = QString::fromUtf8(kSubjects[n % 12]);
            const QString event = QString::fromUtf8(kEvents[(n / 3) % 10]);
            Title t;
            t.serialNo = QString::number(serial++);
            t.title = subject + event;
            t.date = today.addDays(-(i / 4)).toString(QStringLiteral("yyyyMMdd"));
            t.time = QStringLiteral("%1%200").arg(15 - i % 7, 2, 10, QLatin1Char('0')).arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
            t.source = QString::fromUtf8(kSources[n % 5]);
            t.author = t.source;
            t.content = paragraphFor(subject, event, n);
            addTitle(no, t);
        }
    }

    // The company profile: one file per chapter group, chapters as pieces of it.
    const std::pair<const char*, const char*> chapters[] = {
        {"公司概况", "公司全称：示例科技股份有限公司\n所属行业：计算机、通信和其他电子设备制造业\n注册地址：上海市浦东新区\n"
                     "上市日期：2010-06-18\n主营业务：集成电路设计、智能终端研发与销售。\n公司坚持自主创新，"
                     "拥有发明专利三百余项，产品覆盖国内外主要市场。"},
        {"股本结构", "总股本：12.56亿股\n流通A股：11.80亿股\n限售股份：0.76亿股\n\n最近一次股本变动：2025-07-10 限售股解禁上市。"},
        {"股东研究", "截至2026-09-30，股东户数15.3万户，较上期减少2.1%。\n\n十大流通股东合计持股比例41.25%，"
                     "其中鹭汀中央结算有限公司持股5.62%，较上期增持0.48个百分点。"},
        {"财务数据", "2026年三季报：营业收入86.42亿元，同比增长18.6%；归母净利润9.87亿元，同比增长22.3%；"
                     "基本每股收益0.79元；加权净资产收益率11.2%。\n经营活动现金流量净额12.05亿元。"},
        {"分红配送", "2025年度：每10股派现3.00元（含税），股权登记日2026-06-12，除权除息日2026-06-13。\n"
                     "2024年度：每10股派现2.50元（含税）。"},
        {"主营构成", "集成电路设计：占营收58.3%，毛利率42.1%\n智能终端：占营收35.6%，毛利率21.4%\n其他业务：占营收6.1%"},
    };
    QString file;
    std::vector<Chapter> made;
    for (const auto& [title, text] : chapters) {
        const QString body = QString::fromUtf8(text);
        made.push_back({QString::fromUtf8(title), QStringLiteral("/f10/profile.txt"), file.size(), body.size()});
        file += body;
    }
    addF10File(QStringLiteral("/f10/profile.txt"), file);
    for (const Chapter& c : made)
        addF10Chapter(QStringLiteral("*"), c);
}

} // namespace axpeer
