#include "peer/info/InfoServer.h"

#include <algorithm>

namespace axpeer {

namespace {

Answer table(const QStringList& columns, const QList<QStringList>& rows)
{
    Answer a;
    a.columns = columns;
    a.rows = rows;
    return a;
}

Answer ok(const QStringList& extraColumns = {}, const QStringList& extra = {})
{
    return table(QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")} + extraColumns,
                 {QStringList{QStringLiteral("0"), QString()} + extra});
}

Answer error(int no, const QString& info)
{
    Answer a = table({QStringLiteral("error_no"), QStringLiteral("error_info")}, {{QString::number(no), info}});
    a.errorNo = no;
    a.errorInfo = info;
    return a;
}

int number(const QString& text, int fallback)
{
    bool good = false;
    const int v = text.trimmed().toInt(&good);
    return good ? v : fallback;
}

} // namespace

InfoServer::InfoServer(Peer& peer) : peer_(peer)
{
    for (int fn : {20018, 20526, 20527, 20524, 730011, 730010, 730012, 731001, 731002, 730003, 731004, 731009})
        serve(100, fn, [this](const Request& r) { return handle(r); });
    serve(100, 710106, [this](const Request& r) { return club(r); });
    for (int fn : {710107, 710116, 710117})
        serve(100, fn, [this](const Request& r) { return clubCheck(r); });
    for (int fn : {211, 212, 213})
        peer_.addHandler(115, fn, [this](const Request& r) { return tactic(r); });
    // The customer-management server's item content (news-style lists): by serial number.
    peer_.addHandler(101, 52811, [this](const Request& r) {
        const QString serial = r.value(QStringLiteral("l_serial_no"));
        for (const auto& [no, list] : titles_)
            for (const Title& t : list)
                if (t.serialNo == serial)
                    return std::optional<Answer>(table({QStringLiteral("vc_content")}, {{t.content}}));
        return std::optional<Answer>(table({QStringLiteral("vc_content")}, {}));
    });
    for (int fn : {501, 502})
        serve(104, fn, [this](const Request& r) { return f10(r); });
    // Stock news contents by serial number (the self-stock part of the peer program
    // serves its own news and answers this function there).
    peer_.addHandler(104, 208, [this](const Request& r) {
        const Title* t = findTitle(r.value(QStringLiteral("l_serial_no")));
        return std::optional<Answer>(table({QStringLiteral("l_serial_no"), QStringLiteral("vc_content")},
                                           t ? QList<QStringList>{{t->serialNo, t->content}} : QList<QStringList>{}));
    });
    for (int fn : {730010, 730015})
        serve(115, fn, [this](const Request& r) { return product(r); });
    peer_.addHandler(104, 201, [this](const Request& r) {
        QList<QStringList> rows;
        for (const auto& [type, id, name] : companies_)
            if (type == r.value(QStringLiteral("type")))
                rows.append({id, name});
        return std::optional<Answer>(table({QStringLiteral("company_id"), QStringLiteral("name")}, rows));
    });
}

InfoServer::~InfoServer()
{
    for (int fn : {20018, 20526, 20527, 20524, 730011, 730010, 730012, 731001, 731002, 730003, 731004, 731009, 710106, 710107, 710116, 710117})
        peer_.removeHandler(100, fn);
    for (int fn : {211, 212, 213})
        peer_.removeHandler(115, fn);
    peer_.removeHandler(104, 201);
    peer_.removeHandler(101, 52811);
    for (int fn : {501, 502, 208})
        peer_.removeHandler(104, fn);
    for (int fn : {730010, 730015})
        peer_.removeHandler(115, fn);
}

void InfoServer::addColumn(const QString& site, const QString& serviceNo, const QString& name)
{
    columns_.push_back({site, serviceNo, name});
}

void InfoServer::addF10File(const QString& path, const QString& text) { f10Files_[path] = text; }

void InfoServer::addF10Chapter(const QString& code, const Chapter& chapter) { f10Chapters_[code].push_back(chapter); }

const InfoServer::Title* InfoServer::findTitle(const QString& serial) const
{
    for (const auto& [no, list] : titles_)
        for (const Title& t : list)
            if (t.serialNo == serial)
                return &t;
    return nullptr;
}

std::optional<Answer> InfoServer::f10(const Request& r) const
{
    const QString code = r.value(QStringLiteral("vc_code"));
    if (r.function == 501) {
        auto it = f10Chapters_.find(code);
        if (it == f10Chapters_.end())
            it = f10Chapters_.find(QStringLiteral("*"));
        QList<QStringList> rows;
        if (it != f10Chapters_.end())
            for (std::size_t i = 0; i < it->second.size(); ++i) {
                const Chapter& c = it->second[i];
                rows.append({QString::number(i + 1), c.title, c.filePath, QString::number(c.offset),
                             QString::number(c.length), QStringLiteral("2026-12-01 09:00:00"), QStringLiteral("资讯中心"),
                             QStringLiteral("F10")});
            }
        return table({QStringLiteral("l_index_no"), QStringLiteral("vc_title"), QStringLiteral("vc_filepath"),
                      QStringLiteral("l_offset"), QStringLiteral("l_length"), QStringLiteral("vc_datetime"),
                      QStringLiteral("vc_author"), QStringLiteral("vc_info_type")},
                     rows);
    }
    const auto file = f10Files_.find(r.value(QStringLiteral("vc_filepath")));
    if (file == f10Files_.end())
        return error(-5, QStringLiteral("文件不存在"));
    const qint64 offset = std::max<qint64>(0, r.value(QStringLiteral("l_offset")).toLongLong());
    const qint64 length = std::clamp<qint64>(r.value(QStringLiteral("l_length")).toLongLong(), 0, file->second.size());
    return table({QStringLiteral("vc_content")}, {{file->second.mid(offset, length)}});
}

std::optional<Answer> InfoServer::product(const Request& r) const
{
    if (r.function == 730015) {
        const Title* t = findTitle(r.value(QStringLiteral("index_no")));
        return table({QStringLiteral("content")}, t ? QList<QStringList>{{t->content}} : QList<QStringList>{});
    }
    // The product information list: "start" counts from 1.
    const auto it = titles_.find(r.value(QStringLiteral("service_no")));
    const int from = std::max(0, number(r.value(QStringLiteral("start")), 1) - 1);
    const int count = std::clamp(number(r.value(QStringLiteral("limit")), 20), 1, 1000);
    QList<QStringList> rows;
    if (it != titles_.end())
        for (int i = from; i < int(it->second.size()) && i < from + count; ++i) {
            const Title& t = it->second[std::size_t(i)];
            rows.append({t.serialNo, t.title, t.date, t.time, t.author, t.source, it->first, QStringLiteral("0")});
        }
    return table({QStringLiteral("index_no"), QStringLiteral("title"), QStringLiteral("send_date"),
                  QStringLiteral("send_time"), QStringLiteral("author"), QStringLiteral("source"),
                  QStringLiteral("service_no"), QStringLiteral("atattch_num")},
                 rows);
}

void InfoServer::addTitle(const QString& serviceNo, const Title& title) { titles_[serviceNo].push_back(title); }

void InfoServer::addMessage(const QString& pushUser, const Message& message) { messages_[pushUser].push_back(message); }

QVariantMap InfoServer::pushMessage(const QString& pushUser, const Message& message)
{
    Message m = message;
    if (m.id.isEmpty())
        m.id = QString::number(nextPushed_++);
    m.status = QStringLiteral("0");
    messages_[pushUser].push_back(m);
    return QVariantMap{{QStringLiteral("msg_id"), m.id},
                       {QStringLiteral("msg"), m.digest},
                       {QStringLiteral("ctime"), m.date + QLatin1Char(' ') + m.time},
                       {QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), m.title}}}};
}

std::vector<InfoServer::Message> InfoServer::messages(const QString& pushUser) const
{
    const auto it = messages_.find(pushUser);
    return it == messages_.end() ? std::vector<Message>() : it->second;
}

std::optional<InfoServer::Message> InfoServer::message(const QString& pushUser, const QString& id) const
{
    for (const Message& m : messages(pushUser))
        if (m.id == id)
            return m;
    return std::nullopt;
}

int InfoServer::unreadCount(const QString& pushUser) const
{
    int n = 0;
    for (const Message& m : messages(pushUser))
        n += m.status == QLatin1String("0");
    return n;
}

std::optional<QString> InfoServer::boundToken(const QString& pushUser) const
{
    const auto it = bindings_.find(pushUser);
    return it == bindings_.end() ? std::nullopt : std::optional<QString>(it->second);
}

void InfoServer::failNext(int function, int errorNo, const QString& errorInfo)
{
    failNext_[function] = {errorNo, errorInfo};
}

void InfoServer::serve(int system, int function, std::function<std::optional<Answer>(const Request&)> handler)
{
    handlers_[{system, function}] = handler;
    peer_.addHandler(system, function, [this, system, function](const Request& r) -> std::optional<Answer> {
        for (auto hold = holds_.begin(); hold != holds_.end(); ++hold) {
            if (hold->system != system || hold->function != function || (hold->which && !hold->which(r)))
                continue;
            holds_.erase(hold);
            heldOnce_.push_back(r);
            return std::nullopt;
        }
        if (const auto f = failNext_.find(r.function); f != failNext_.end()) {
            const Answer a = error(f->second.first, f->second.second);
            failNext_.erase(f);
            return a;
        }
        return handlers_[{system, function}](r);
    });
}

bool InfoServer::releaseHeldRequest(int system, int function)
{
    for (auto it = heldOnce_.begin(); it != heldOnce_.end(); ++it) {
        if (it->system != system || it->function != function)
            continue;
        const Request r = *it;
        heldOnce_.erase(it);
        const std::optional<Answer> a = handlers_[{system, function}](r);
        return a && peer_.reply(r, *a);
    }
    return false;
}

bool InfoServer::releaseHeld(int index)
{
    if (index < 0 || index >= int(held_.size()))
        return false;
    const Request r = held_[std::size_t(index)];
    held_.erase(held_.begin() + index);
    return peer_.reply(r, list(r));
}

std::vector<InfoServer::Tactic> InfoServer::tactics(const QString& tel) const
{
    const auto it = tactics_.find(tel);
    return it == tactics_.end() ? std::vector<Tactic>() : it->second;
}

void InfoServer::addCompany(const QString& type, const QString& companyId, const QString& name)
{
    companies_.emplace_back(type, companyId, name);
}

std::vector<const InfoServer::Message*> InfoServer::sorted(const QString& user, bool unreadOnly) const
{
    std::vector<const Message*> out;
    const auto it = messages_.find(user);
    if (it == messages_.end())
        return out;
    for (const Message& m : it->second)
        if (!unreadOnly || m.status == QLatin1String("0"))
            out.push_back(&m);
    // Unread first, then newest first.
    std::stable_sort(out.begin(), out.end(), [](const Message* a, const Message* b) {
        const bool ua = a->status == QLatin1String("0"), ub = b->status == QLatin1String("0");
        if (ua != ub)
            return ua;
        return a->date + a->time > b->date + b->time;
    });
    return out;
}

Answer InfoServer::list(const Request& r) const
{
    const QString user = r.value(QStringLiteral("push_user_id"));
    const bool unreadOnly = r.value(QStringLiteral("push_receipt_status")) == QLatin1String("0");
    const int page = std::max(1, number(r.value(QStringLiteral("start")), 1)); // 1-based page
    const int limit = std::clamp(number(r.value(QStringLiteral("limit")), 20), 1, 1000);
    const std::vector<const Message*> all = sorted(user, unreadOnly);
    QList<QStringList> rows;
    const std::size_t from = std::size_t(page - 1) * std::size_t(limit);
    for (std::size_t i = from; i < all.size() && i < from + std::size_t(limit); ++i) {
        const Message& m = *all[i];
        rows.append({m.date, m.time, QString(), m.extend, m.digest, m.id, m.kind, m.title, m.status, m.type,
                     QString::number(all.size())});
    }
    return table({QStringLiteral("create_date"), QStringLiteral("create_time"), QStringLiteral("push_expire_time"),
                  QStringLiteral("push_extend"), QStringLiteral("push_msg_digest"), QStringLiteral("push_msg_id"),
                  QStringLiteral("push_msg_kind"), QStringLiteral("push_msg_title"),
                  QStringLiteral("push_receipt_status"), QStringLiteral("push_type"), QStringLiteral("l_total_count")},
                 rows);
}

std::optional<Answer> InfoServer::handle(const Request& r)
{
    if (const auto f = failNext_.find(r.function); f != failNext_.end()) {
        const Answer a = error(f->second.first, f->second.second);
        failNext_.erase(f);
        return a;
    }
    switch (r.function) {
    case 20018: {
        QList<QStringList> rows;
        const QString site = r.value(QStringLiteral("vc_service_site"));
        for (const Column& c : columns_)
            if (c.site.size() > site.size() && c.site.startsWith(site))
                rows.append({c.serviceNo, c.site, c.name});
        return table({QStringLiteral("l_service_no"), QStringLiteral("vc_service_site"),
                      QStringLiteral("vc_service_name")},
                     rows);
    }
    case 20526:
    case 20527: {
        const QString no = r.value(QStringLiteral("l_service_no"));
        const std::vector<Title>& all = titles_[no];
        const int from = std::max(0, number(r.value(QStringLiteral("vc_position_str")), 0));
        const int count = std::clamp(number(r.value(QStringLiteral("l_request_num")), 20), 1, 1000);
        QList<QStringList> rows;
        for (int i = from; i < int(all.size()) && i < from + count; ++i) {
            const Title& t = all[std::size_t(i)];
            rows.append({t.serialNo, t.title, t.content, no, t.date, t.time, t.source, t.author,
                         QString::number(i + 1), QString::number(all.size()), t.httpUrl});
        }
        return table({QStringLiteral("l_serial_no"), QStringLiteral("vc_title"), QStringLiteral("vc_sub_content"),
                      QStringLiteral("l_service_no"), QStringLiteral("l_send_date"), QStringLiteral("l_send_time"),
                      QStringLiteral("vc_source"), QStringLiteral("vc_copname"), QStringLiteral("vc_position_str"),
                      QStringLiteral("l_total_count"), QStringLiteral("vc_http_url")},
                     rows);
    }
    case 20524: {
        const QString serial = r.value(QStringLiteral("l_serial_no"));
        for (const auto& [no, list] : titles_)
            for (const Title& t : list)
                if (t.serialNo == serial)
                    return table({QStringLiteral("l_serial_no"), QStringLiteral("vc_sub_content"),
                                  QStringLiteral("vc_title"), QStringLiteral("l_service_no")},
                                 {{serial, t.content, t.title, no}});
        return table({QStringLiteral("l_serial_no"), QStringLiteral("vc_sub_content")}, {});
    }
    case 730010:
    case 730011: {
        const QString no = r.value(QStringLiteral("service_no"));
        const std::vector<Title>& all = titles_[no];
        const int from = std::max(0, number(r.value(QStringLiteral("start")), 1) - 1);
        const int count = std::clamp(number(r.value(QStringLiteral("limit")), 20), 1, 1000);
        QList<QStringList> rows;
        for (int i = from; i < int(all.size()) && i < from + count; ++i) {
            const Title& t = all[std::size_t(i)];
            rows.append({t.serialNo, t.title, t.date, t.time, t.author, t.source, no, QString::number(t.attachNum),
                         t.summary});
        }
        return table({QStringLiteral("index_no"), QStringLiteral("title"), QStringLiteral("send_date"),
                      QStringLiteral("send_time"), QStringLiteral("author"), QStringLiteral("source"),
                      QStringLiteral("service_no"), QStringLiteral("atattch_num"), QStringLiteral("summary")},
                     rows);
    }
    case 730012: {
        const Title* t = findTitle(r.value(QStringLiteral("index_no")));
        QList<QStringList> rows;
        if (t && t->attachNum > 0)
            rows.append({t->serialNo, QStringLiteral("1"), t->attachPath, t->attachName, t->attachExt});
        return table({QStringLiteral("index_no"), QStringLiteral("atattch_no"), QStringLiteral("atattch_path"),
                      QStringLiteral("real_file_name"), QStringLiteral("atattch_ext")},
                     rows);
    }
    case 731001: {
        const QString user = r.value(QStringLiteral("push_user_id"));
        const QString token = r.value(QStringLiteral("device_token"));
        if (token.isEmpty())
            return error(-1, QStringLiteral("设备号为空"));
        bindings_[user] = token;
        return ok();
    }
    case 731002:
        bindings_.erase(r.value(QStringLiteral("push_user_id")));
        return ok();
    case 730003:
        if (holdLists_) {
            held_.push_back(r);
            return std::nullopt;
        }
        return list(r);
    case 731004: {
        const QString id = r.value(QStringLiteral("push_msg_id"));
        for (auto& [user, list] : messages_)
            for (const Message& m : list)
                if (m.id == id)
                    return table({QStringLiteral("push_msg_id"), QStringLiteral("msg_content")}, {{id, m.content}});
        return error(-2, QStringLiteral("消息不存在"));
    }
    case 731009: {
        const QString user = r.value(QStringLiteral("push_user_id"));
        const QString id = r.value(QStringLiteral("push_msg_id"));
        for (Message& m : messages_[user])
            if (m.id == id) {
                m.status = QStringLiteral("3");
                return ok({QStringLiteral("push_msg_id")}, {id});
            }
        return error(-2, QStringLiteral("消息不存在"));
    }
    default: return std::nullopt;
    }
}

std::optional<Answer> InfoServer::club(const Request& r) const
{
    QStringList open;
    const QString client = r.value(QStringLiteral("app_client_id"));
    const QString card = r.value(QStringLiteral("experience_no"));
    if (!card.isEmpty()) {
        const auto it = cards_.find(card);
        if (it == cards_.end() || it->second.first != r.value(QStringLiteral("experience_pwd")))
            return error(-710106, QStringLiteral("体验卡号或密码错误"));
        open = it->second.second;
    } else if (!client.isEmpty()) {
        const auto it = clientOpens_.find(client);
        if (it != clientOpens_.end())
            open = it->second;
    }
    const QString parent = r.value(QStringLiteral("parent_service_no"));
    QList<QStringList> rows;
    for (const ClubColumn& c : clubColumns_)
        if (c.parent == parent)
            rows.append({c.serviceNo, c.name, open.contains(c.serviceNo) ? QStringLiteral("1") : QStringLiteral("0"),
                         c.parent});
    return table({QStringLiteral("service_no"), QStringLiteral("service_name"), QStringLiteral("lock_flag"),
                  QStringLiteral("parent_service_no")},
                 rows);
}

std::optional<Answer> InfoServer::clubCheck(const Request& r) const
{
    const auto it = packages_.find(r.value(QStringLiteral("fund_account")));
    if (r.function == 710117) {
        if (it == packages_.end() || !it->second.trial)
            return error(-710117, QStringLiteral("您已申请过体验卡"));
        return ok();
    }
    const QStringList ids = it == packages_.end() ? QStringList()
                            : r.function == 710107 ? it->second.join
                                                   : it->second.upgrade;
    if (ids.isEmpty())
        return error(-int(r.function), r.function == 710107 ? QStringLiteral("您暂不符合加入条件") : QStringLiteral("您的资产暂不满足升级条件"));
    QList<QStringList> rows;
    for (const QString& id : ids)
        rows.append({QStringLiteral("0"), QString(), id});
    return table({QStringLiteral("error_no"), QStringLiteral("error_info"), QStringLiteral("pdt_id")}, rows);
}

void InfoServer::loadClubFixture()
{
    setClubPackages(QStringLiteral("1001"), {{QStringLiteral("P01"), QStringLiteral("P02")}, {QStringLiteral("P03")}, true});
    // Two columns of the club, each with sub-columns; "20031" is open to everybody.
    const QList<ClubColumn> columns = {
        {QStringLiteral("9100"), QStringLiteral("岱舟策资讯"), QString()},
        {QStringLiteral("9200"), QStringLiteral("营业部岱舟策"), QString()},
        {QStringLiteral("9110"), QStringLiteral("盘前策略"), QStringLiteral("9100")},
        {QStringLiteral("9120"), QStringLiteral("盘中快讯"), QStringLiteral("9100")},
        {QStringLiteral("20031"), QStringLiteral("公开资讯"), QStringLiteral("9100")},
        {QStringLiteral("9210"), QStringLiteral("营业部早报"), QStringLiteral("9200")},
    };
    for (const ClubColumn& c : columns)
        addClubColumn(c);
    int serial = 95001;
    auto add = [&](const QString& no, const char* title, const char* summary, int attachments) {
        Title t;
        t.serialNo = QString::number(serial++);
        t.title = QString::fromUtf8(title);
        t.summary = QString::fromUtf8(summary);
        t.date = QStringLiteral("20261218");
        t.time = QStringLiteral("083000");
        t.content = t.title + QStringLiteral("。") + QString::fromUtf8(summary) +
                    QStringLiteral("以上内容仅供参考，不构成投资建议。");
        t.attachNum = attachments;
        if (attachments > 0) {
            t.attachPath = QStringLiteral("club/") + t.serialNo;
            t.attachName = t.title;
            t.attachExt = QStringLiteral("pdf");
        }
        addTitle(no, t);
    };
    add(QStringLiteral("9110"), "今日开盘策略", "关注消费与科技板块的轮动机会", 0);
    add(QStringLiteral("9110"), "热点前瞻：新能源", "产业链价格企稳，龙头估值回落", 1);
    add(QStringLiteral("9120"), "午间快讯", "两市成交较昨日放量", 0);
    add(QStringLiteral("9120"), "板块异动：券商", "券商板块午后拉升", 0);
    add(QStringLiteral("20031"), "市场周报", "", 0);
    add(QStringLiteral("9210"), "营业部晨会纪要", "今日重点关注标的", 0);
    openClubServices(QStringLiteral("C1001"), {QStringLiteral("9100"), QStringLiteral("9110"), QStringLiteral("9120"),
                                               QStringLiteral("9200"), QStringLiteral("9210")});
    addExperienceCard(QStringLiteral("88001234"), QStringLiteral("123456"),
                      {QStringLiteral("9100"), QStringLiteral("9110")});
}

std::optional<QByteArray> InfoServer::attachment(const QString& path) const
{
    for (const auto& [no, list] : titles_)
        for (const Title& t : list)
            if (t.attachNum > 0 && t.attachPath == path)
                return (QStringLiteral("%PDF-1.1\n% ") + t.attachName + QStringLiteral("\n%%EOF\n")).toUtf8();
    return std::nullopt;
}

QByteArray InfoServer::clubFileText()
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lorvane>\n"
               "<product><introduction>岱舟策（服务器版）：每日策略、盘中资讯与营业部专属资讯，按服务等级开放。</introduction>"
               "<apply>北汀客户登录交易后在首页签约；非北汀客户可申请体验卡。</apply>"
               "<use>签约或激活体验卡后，在“资讯产品”中查看已开放的栏目。</use><update>2026年12月更新</update></product>\n"
               "<card><introduction>体验卡供非北汀客户试用资讯服务。</introduction><feature>一卡一密，到期失效。</feature></card>\n"
               "<protocols><protocol id=\"1\" name=\"岱舟策服务协议\">资讯内容仅供参考，不构成投资建议。</protocol>"
               "<protocol id=\"2\" name=\"风险揭示书\">证券市场存在价格波动风险，投资者应审慎决策。</protocol></protocols>\n"
               "<services><service name=\"盘前策略\"><item level=\"1\" star=\"3\" title=\"每日晨报\">开盘前的市场要点。</item>"
               "</service></services>\n</lorvane>\n")
        .toUtf8();
}

std::optional<Answer> InfoServer::tactic(const Request& r)
{
    const QString tel = r.value(QStringLiteral("tel"));
    std::vector<Tactic>& mine = tactics_[tel];
    switch (r.function) {
    case 211: {
        QList<QStringList> rows;
        const QString code = r.value(QStringLiteral("stock_code"));
        for (const Tactic& t : mine)
            if (code.isEmpty() || t.stockCode == code)
                rows.append({QString::number(t.codeType), t.stockCode, QString::number(t.serialNo), t.showType,
                             t.values, t.zdType, t.tradeType, QStringLiteral("0")});
        return table({QStringLiteral("code_type"), QStringLiteral("stock_code"), QStringLiteral("tactic_serial_no"),
                      QStringLiteral("show_type"), QStringLiteral("show_value"), QStringLiteral("zd_type"),
                      QStringLiteral("trade_type"), QStringLiteral("price")},
                     rows);
    }
    case 212: {
        if (r.value(QStringLiteral("stock_code")).isEmpty())
            return error(-3, QStringLiteral("证券代码为空"));
        Tactic t;
        t.serialNo = nextTactic_++;
        t.codeType = r.value(QStringLiteral("code_type")).toLongLong();
        t.stockCode = r.value(QStringLiteral("stock_code"));
        t.showType = r.value(QStringLiteral("show_type"));
        t.values = r.value(QStringLiteral("values"));
        t.zdType = r.value(QStringLiteral("zd_type"));
        t.tradeType = r.value(QStringLiteral("trade_type"));
        t.period = r.value(QStringLiteral("period")).toLongLong();
        mine.push_back(t);
        return ok({QStringLiteral("tactic_serial_no")}, {QString::number(t.serialNo)});
    }
    case 213: {
        const qint64 serial = r.value(QStringLiteral("tactic_serial_no")).toLongLong();
        const auto it = std::find_if(mine.begin(), mine.end(), [&](const Tactic& t) { return t.serialNo == serial; });
        if (it == mine.end())
            return error(-4, QStringLiteral("策略不存在"));
        mine.erase(it);
        return ok();
    }
    default: return std::nullopt;
    }
}

} // namespace axpeer
