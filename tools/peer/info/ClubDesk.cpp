#include "peer/info/ClubDesk.h"

#include "peer/info/InfoServer.h"

#include <QDate>

namespace axpeer {

namespace {

Answer clubTable(const QStringList& columns, const QList<QStringList>& rows)
{
    Answer a;
    a.columns = columns;
    a.rows = rows;
    return a;
}

Answer clubOk(const QStringList& extraColumns = {}, const QStringList& extra = {})
{
    return clubTable(QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")} + extraColumns,
                     {QStringList{QStringLiteral("0"), QString()} + extra});
}

Answer clubRefusal(int no, const QString& info)
{
    Answer a = clubTable({QStringLiteral("error_no"), QStringLiteral("error_info")}, {{QString::number(no), info}});
    a.errorNo = no;
    a.errorInfo = info;
    return a;
}

// The level a package stands for: "P03" is the third.
QString levelOfProduct(const QString& productId)
{
    bool ok = false;
    const int n = QString(productId).remove(QLatin1Char('P')).toInt(&ok);
    return ok ? QString::number(n) : productId;
}

QString clubDay(int daysFromToday) { return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("yyyyMMdd")); }

} // namespace

ClubDesk::ClubDesk(Peer& peer, InfoServer& info) : peer_(peer), info_(info)
{
    peer_.addHandler(100, 710108, [this](const Request& r) { return clientInfo(r); });
    peer_.addHandler(100, 710109, [this](const Request& r) { return order(r); });
    peer_.addHandler(100, 710114, [this](const Request& r) { return myClub(r); });
    peer_.addHandler(100, 710111, [this](const Request& r) { return apply(r); });
    peer_.addHandler(100, 710112, [this](const Request& r) { return apply(r); });
    peer_.addHandler(100, 710113, [this](const Request& r) { return activate(r); });
    peer_.addHandler(100, 710115, [this](const Request&) -> std::optional<Answer> {
        QList<QStringList> rows;
        for (const auto& [id, rate] : rates_)
            rows.append({id, rate});
        return clubTable({QStringLiteral("pdt_id"), QStringLiteral("rate")}, rows);
    });
    peer_.addHandler(115, 710002, [](const Request& r) -> std::optional<Answer> {
        const QString mobile = r.value(QStringLiteral("mobiletelephone"));
        if (mobile.size() != 11 || r.value(QStringLiteral("business_type")) != QLatin1String("2"))
            return clubRefusal(-710002, QStringLiteral("手机号码有误"));
        return clubOk({QStringLiteral("auth_check_code")}, {checkCodeFor(mobile)});
    });
    peer_.addHandler(101, 20027, [this](const Request& r) { return branchList(r); });
    peer_.addHandler(101, 50203, [this](const Request&) -> std::optional<Answer> {
        QList<QStringList> rows;
        for (const City& c : cities_)
            rows.append({QString::number(c.id), QString::number(c.province), c.regionNo, c.name});
        return clubTable({QStringLiteral("l_city_id"), QStringLiteral("l_province_id"), QStringLiteral("vc_region_no"),
                          QStringLiteral("vc_city_name")},
                         rows);
    });
    peer_.addHandler(101, 50202, [this](const Request&) -> std::optional<Answer> {
        QList<QStringList> rows;
        if (provincesAnswered_)
            for (const Province& p : provinces_)
                rows.append({p.name, QString::number(p.id)});
        return clubTable({QStringLiteral("vc_province_name"), QStringLiteral("l_province_id")}, rows);
    });
}

ClubDesk::~ClubDesk()
{
    for (int fn : {710108, 710109, 710111, 710112, 710113, 710114, 710115})
        peer_.removeHandler(100, fn);
    peer_.removeHandler(115, 710002);
    for (int fn : {20027, 50203, 50202})
        peer_.removeHandler(101, fn);
}

void ClubDesk::loadDefaultFixture()
{
    addClient({QStringLiteral("1001"), QStringLiteral("C1001"), QStringLiteral("张三"), QStringLiteral("13800001001"),
               QStringLiteral("021-50001001"), QStringLiteral("310101198001011234"), QStringLiteral("3101"),
               QStringLiteral("上海世纪大道营业部"), QStringLiteral("金卡")});
    setRates({{QStringLiteral("P01"), QStringLiteral("0.30‰")},
              {QStringLiteral("P02"), QStringLiteral("0.50‰")},
              {QStringLiteral("P03"), QStringLiteral("0.80‰")},
              {QStringLiteral("P04"), QStringLiteral("1.00‰")}});
    // The information server's fixture card (88001234, "123456"), granted and activated:
    // its holder is named on the member's page.
    Card card;
    card.number = QStringLiteral("88001234");
    card.password = QStringLiteral("123456");
    card.name = QStringLiteral("李明");
    card.mobile = QStringLiteral("13900001234");
    card.productId = QStringLiteral("P01");
    card.branchId = QStringLiteral("3101");
    card.active = true;
    cards_.push_back(card);
    addProvince({31, QStringLiteral("上海市")});
    addProvince({44, QStringLiteral("广东省")});
    addCity({3100, 31, QStringLiteral("上海"), QStringLiteral(" 021 ")});
    addCity({4403, 44, QStringLiteral("深圳"), QStringLiteral("0755")});
    addCity({4404, 44, QStringLiteral("珠海"), QString()});
    addBranch({3101, QStringLiteral("上海世纪大道营业部"), QStringLiteral(" 021 "), QStringLiteral(" 021-50001000 "),
               QStringLiteral("上海市浦东新区世纪大道100号"), QStringLiteral("31.2354|121.5058")});
    addBranch({3102, QStringLiteral("上海南京西路营业部"), QStringLiteral("021"), QStringLiteral("021-62001000"),
               QStringLiteral("上海市静安区南京西路1266号"), QStringLiteral("31.2297|121.4520")});
    // An address with "," and "=" in it (read back whole from the stored branch).
    addBranch({7551, QStringLiteral("深圳福华一路营业部"), QStringLiteral("0755"), QStringLiteral("0755-82001000"),
               QStringLiteral("深圳市福田区福华一路1号,大厦3楼(门牌=B3)"), QStringLiteral("22.5405|114.0579")});
}

const ClubDesk::Client* ClubDesk::clientById(const QString& clientId) const
{
    for (const auto& [account, c] : clients_)
        if (c.clientId == clientId)
            return &c;
    return nullptr;
}

std::optional<Answer> ClubDesk::clientInfo(const Request& r) const
{
    const auto it = clients_.find(r.value(QStringLiteral("fund_account")));
    if (it == clients_.end())
        return clubRefusal(-710108, QStringLiteral("客户信息不存在"));
    const Client& c = it->second;
    return clubOk({QStringLiteral("client_name"), QStringLiteral("mobile_tel"), QStringLiteral("telephone"),
                   QStringLiteral("id_no"), QStringLiteral("fund_account"), QStringLiteral("branch_id"),
                   QStringLiteral("branch_name"), QStringLiteral("asset_level")},
                  {c.name, c.mobile, c.telephone, c.idNo, c.fundAccount, c.branchId, c.branchName, c.assetLevel});
}

std::optional<Answer> ClubDesk::order(const Request& r)
{
    QString clientId = r.value(QStringLiteral("app_client_id"));
    const Client* c = clientById(clientId);
    if (!c)
        return clubRefusal(-710109, QStringLiteral("客户不存在"));
    const QString product = r.value(QStringLiteral("pdt_id"));
    bool known = false;
    for (const auto& [id, rate] : rates_)
        known = known || id == product;
    if (!known)
        return clubRefusal(-710109, QStringLiteral("套餐不存在"));
    // The branch is the counter's branch number, never its name.
    if (r.value(QStringLiteral("branch_id")) != c->branchId)
        return clubRefusal(-710109, QStringLiteral("营业部编号有误"));
    Order o;
    o.orderId = QStringLiteral("O%1").arg(nextOrder_++, 5, 10, QLatin1Char('0'));
    o.clientId = clientId;
    o.productId = product;
    o.commission = r.value(QStringLiteral("after_commision"));
    o.recommender = r.value(QStringLiteral("pdt_recommender"));
    o.branchId = r.value(QStringLiteral("branch_id"));
    o.mobile = r.value(QStringLiteral("mobile_tel"));
    o.telephone = r.value(QStringLiteral("telephone"));
    orders_.push_back(o);
    return clubOk({QStringLiteral("order_id")}, {o.orderId});
}

std::optional<Answer> ClubDesk::myClub(const Request& r) const
{
    // The member's page names the client; the list asked again after an unknown order
    // carries the trade session's columns instead.
    QString clientId = r.value(QStringLiteral("app_client_id"));
    if (clientId.isEmpty())
        clientId = r.value(QStringLiteral("client_id"));
    const QString card = r.value(QStringLiteral("experience_no"));
    QList<QStringList> rows;
    const Client* c = clientId.isEmpty() ? nullptr : clientById(clientId);
    for (const Card& k : cards_) {
        const bool mine = (!card.isEmpty() && k.number == card && k.password == r.value(QStringLiteral("experience_pwd"))) ||
                          (c && k.mobile == c->mobile);
        if (mine)
            rows.append({QStringLiteral("0"), k.name, levelOfProduct(k.productId), clubDay(0), clubDay(30),
                         k.active ? QStringLiteral("已激活") : QStringLiteral("待激活"), QString()});
    }
    if (c)
        for (const Order& o : orders_)
            if (o.clientId == clientId)
                rows.append({QStringLiteral("1"), c->name, levelOfProduct(o.productId), clubDay(0), clubDay(365),
                             QStringLiteral("已生效"), o.commission});
    if (const auto it = extraRows_.find(clientId); it != extraRows_.end())
        rows += it->second;
    return clubTable({QStringLiteral("type"), QStringLiteral("client_name"), QStringLiteral("pdt_id"),
                      QStringLiteral("effect_begin_time"), QStringLiteral("effect_end_time"), QStringLiteral("status"),
                      QStringLiteral("after_commision")},
                     rows);
}

std::optional<Answer> ClubDesk::apply(const Request& r)
{
    Card k;
    k.productId = r.value(QStringLiteral("pdt_id"));
    if (r.function == 710111) {
        const auto it = clients_.find(r.value(QStringLiteral("customer_no")));
        if (it == clients_.end())
            return clubRefusal(-710111, QStringLiteral("客户不存在"));
        k.name = it->second.name;
        k.mobile = it->second.mobile;
        k.branchId = r.value(QStringLiteral("branch_no"));
    } else {
        k.name = r.value(QStringLiteral("client_name"));
        k.mobile = r.value(QStringLiteral("mobile_tel"));
        k.branchId = r.value(QStringLiteral("branch_id"));
        if (r.value(QStringLiteral("auth_check_code")) != checkCodeFor(k.mobile) || k.mobile.isEmpty())
            return clubRefusal(-710112, QStringLiteral("短信验证码错误"));
    }
    if (k.productId.isEmpty())
        return clubRefusal(-int(r.function), QStringLiteral("请选择体验卡套餐"));
    for (const Card& c : cards_)
        if (c.mobile == k.mobile)
            return clubRefusal(-int(r.function), QStringLiteral("该手机号已申请过体验卡"));
    k.number = QString::number(88600001 + granted_++);
    k.password = cardPassword();
    cards_.push_back(k);
    return clubOk();
}

std::optional<Answer> ClubDesk::activate(const Request& r)
{
    const QString number = r.value(QStringLiteral("trial_code"));
    for (Card& k : cards_) {
        if (k.number != number)
            continue;
        if (r.value(QStringLiteral("auth_check_code")) != checkCodeFor(r.value(QStringLiteral("mobile_tel"))))
            return clubRefusal(-710113, QStringLiteral("短信验证码错误"));
        if (k.active)
            return clubRefusal(-710113, QStringLiteral("体验卡已激活"));
        k.active = true;
        // An activated card opens the first column of the club and its strategies.
        info_.addExperienceCard(k.number, k.password, {QStringLiteral("9100"), QStringLiteral("9110")});
        return clubOk();
    }
    return clubRefusal(-710113, QStringLiteral("体验卡不存在"));
}

std::optional<Answer> ClubDesk::branchList(const Request& r) const
{
    const QString one = r.value(QStringLiteral("l_depart_no"));
    QList<QStringList> rows;
    for (const Branch& b : branches_)
        if (one.isEmpty() || QString::number(b.departNo) == one)
            rows.append({b.name, b.regionNo, b.tel, b.address, b.location, QString::number(b.departNo)});
    return clubTable({QStringLiteral("vc_depart_name"), QStringLiteral("vc_region_no"), QStringLiteral("vc_tel_no"),
                      QStringLiteral("vc_address"), QStringLiteral("vc_google_map"), QStringLiteral("l_depart_no")},
                     rows);
}

} // namespace axpeer
