#include "peer/registration/RegistrationServer.h"

#include "config/AxCryptionWidget.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace axpeer {

namespace {
bool isPhone(const QString& t)
{
    if (t.size() != 11)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

Answer table(const QStringList& columns, const QStringList& row)
{
    Answer a;
    a.columns = columns;
    a.rows = {row};
    return a;
}

Answer result(int errorNo, const QString& info, const QStringList& extraColumns = {}, const QStringList& extra = {})
{
    QStringList cols{QStringLiteral("error_no"), QStringLiteral("error_info")};
    QStringList row{QString::number(errorNo), info};
    cols += extraColumns;
    row += extra;
    return table(cols, row);
}

Answer json(const QJsonObject& o)
{
    return table({QStringLiteral("json_result")},
                 {QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))});
}

// A refusal of the OPWA user service: the detail under the field it concerns.
QJsonObject jsonError(int no, const QString& detail, const QString& field = QStringLiteral("mobile_tel"))
{
    return QJsonObject{{QStringLiteral("error_no"), no},
                       {QStringLiteral("error_info"), detail},
                       {QStringLiteral("errors"), QJsonObject{{field, detail}}}};
}
} // namespace

RegistrationServer::RegistrationServer(Peer& peer) : peer_(peer)
{
    peer_.addHandler(104, 210, [this](const Request& r) { return regOrActive(r); });
    peer_.addHandler(101, 51207, [this](const Request& r) { return phoneValidation(r); });
    peer_.addHandler(101, 51206, [](const Request&) { return std::optional<Answer>(result(0, QString())); });
    for (int fn : kOpwaFunctions)
        peer_.addHandler(14, fn, [this](const Request& r) { return opwaAnswer(r); });
}

RegistrationServer::~RegistrationServer()
{
    peer_.removeHandler(104, 210);
    peer_.removeHandler(101, 51207);
    peer_.removeHandler(101, 51206);
    for (int fn : kOpwaFunctions)
        peer_.removeHandler(14, fn);
}

QString RegistrationServer::newCode(const QString& phone)
{
    // Deterministic, different for every request.
    ++issued_;
    const QString code = QString::number(100000 + (issued_ * 7919 + phone.right(4).toInt()) % 900000);
    return code;
}

QString RegistrationServer::issueCertificate(const QString& phone)
{
    const QString cert = QStringLiteral("cert-%1-%2").arg(phone).arg(++issued_);
    certificates_[phone] = cert;
    return cert;
}

QString RegistrationServer::codeFor(const QString& phone) const
{
    auto it = codes_.find(phone);
    if (it != codes_.end())
        return it->second;
    auto o = opwaCodes_.find(phone);
    return o != opwaCodes_.end() ? o->second : QString();
}

void RegistrationServer::receiveSms(const QString& phone, const QString& body)
{
    smsFrom_[phone] = body;
    const QStringList words = body.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() >= 2)
        devices_[words.last()] = phone;
}

QString RegistrationServer::certificateFor(const QString& phone) const
{
    auto it = certificates_.find(phone);
    return it != certificates_.end() ? it->second : QString();
}

std::optional<QString> RegistrationServer::opwaPassword(const QString& phone) const
{
    auto it = opwaUsers_.find(phone);
    if (it == opwaUsers_.end())
        return std::nullopt;
    return it->second;
}

std::optional<Answer> RegistrationServer::regOrActive(const Request& r)
{
    auto wt = r.reserved.find(QStringLiteral("wt"));
    const bool encrypted = wt != r.reserved.end() && wt->second == QLatin1String("true");
    auto plain = [&](const QString& t) { return encrypted ? ax::AxCryptionWidget::tripleDES(t, ax::AxCryptionWidget::Decrypt) : t; };
    auto wire = [&](const QString& t) { return encrypted ? ax::AxCryptionWidget::tripleDES(t, ax::AxCryptionWidget::Encrypt) : t; };
    const QString phone = plain(r.value(QStringLiteral("vc_mobile_tel")));
    const int action = r.value(QStringLiteral("l_action_in")).toInt();
    const QStringList certCols{QStringLiteral("vc_certificate"), QStringLiteral("vc_mobile_tel")};

    switch (action) {
    case 1:
        if (!isPhone(phone))
            return result(kErrPhone, QStringLiteral("请输入正确的手机号"));
        codes_[phone] = newCode(phone);
        return result(0, QString());
    case 2: {
        if (!isPhone(phone))
            return result(kErrPhone, QStringLiteral("请输入正确的手机号"));
        const QString code = r.value(QStringLiteral("vc_pwd"));
        if (!code.isEmpty()) {
            auto it = codes_.find(phone);
            if (it == codes_.end() || it->second != code)
                return result(kErrCode, wrongCodeText());
            codes_.erase(it);
        } else if (!smsFrom_.count(phone)) {
            return result(kErrNoSms, noSmsText());
        }
        return result(0, QString(), certCols, {issueCertificate(phone), wire(phone)});
    }
    case 4: {
        auto it = devices_.find(r.value(QStringLiteral("vc_imei")));
        if (it == devices_.end())
            return result(kErrNoSms, noSmsText());
        const QString owner = it->second;
        return result(0, QString(), certCols, {issueCertificate(owner), wire(owner)});
    }
    default: {
        // The start-up activation check: the certificate must be the one issued.
        const QString cert = r.value(QStringLiteral("vc_certificate"));
        if (cert.isEmpty() || certificateFor(phone) != cert)
            return result(kErrCertUnknown, QStringLiteral("证书未知"));
        return result(0, QString(), certCols, {cert, wire(phone)});
    }
    }
}

std::optional<Answer> RegistrationServer::phoneValidation(const Request& r)
{
    const QString phone = r.value(QStringLiteral("vc_mobile_tel"));
    if (!isPhone(phone))
        return result(kErrPhone, QStringLiteral("请输入正确的手机号"));
    const int action = r.value(QStringLiteral("l_action_in")).toInt();
    const QStringList cols{QStringLiteral("c_oldcustomer")};
    if (action == 1) {
        codes_[phone] = newCode(phone);
        return result(0, QString(), cols, {QStringLiteral("0")});
    }
    const QString code = r.value(QStringLiteral("vc_pwd"));
    if (!code.isEmpty()) {
        auto it = codes_.find(phone);
        if (it == codes_.end() || it->second != code)
            return result(kErrCode, wrongCodeText());
        codes_.erase(it);
    } else if (!smsFrom_.count(phone)) {
        return result(kErrNoSms, noSmsText());
    }
    return result(0, QString(), cols, {QStringLiteral("0")});
}

std::optional<Answer> RegistrationServer::opwaAnswer(const Request& r)
{
    std::optional<Answer> a = opwa(r);
    auto broken = nextJsonText_.find(r.function);
    if (!a || broken == nextJsonText_.end())
        return a;
    // The object's text replaced as the test asked (malformed, an array, empty).
    const QString text = broken->second;
    nextJsonText_.erase(broken);
    if (const qsizetype c = a->columns.indexOf(QStringLiteral("json_result")); c >= 0 && !a->rows.isEmpty())
        a->rows.first()[c] = text;
    return a;
}

std::optional<Answer> RegistrationServer::opwa(const Request& r)
{
    const QString phone = r.function == 831000 ? r.value(QStringLiteral("account_content"))
                                               : r.value(QStringLiteral("mobile_tel"));
    switch (r.function) {
    case 830005:
        if (!isPhone(phone))
            return json(jsonError(-1, QStringLiteral("请输入正确的手机号")));
        opwaCodes_[phone] = newCode(phone);
        return json(QJsonObject{{QStringLiteral("error_no"), 0}});
    case 830007: {
        // The code is checked and kept: the registration still needs it.
        auto it = opwaCodes_.find(phone);
        if (it == opwaCodes_.end() || it->second != r.value(QStringLiteral("mobile_code")))
            return json(jsonError(-1, wrongCodeText(), QStringLiteral("mobile_code")));
        return json(QJsonObject{{QStringLiteral("error_no"), 0}});
    }
    case 830101:
        if (opwaUsers_.count(phone))
            return json(jsonError(-1, registeredText()));
        return json(QJsonObject{{QStringLiteral("error_no"), 0}});
    case 830102: {
        if (!isPhone(phone))
            return json(jsonError(-1, QStringLiteral("请输入正确的手机号")));
        if (opwaUsers_.count(phone))
            return json(jsonError(-1, registeredText()));
        opwaUsers_[phone] = r.value(QStringLiteral("password"));
        Answer a = json(QJsonObject{{QStringLiteral("error_no"), 0}});
        a.columns << QStringLiteral("regcust_id");
        a.rows.first() << regcustIdOf(phone);
        return a;
    }
    case 831002: {
        auto it = opwaCodes_.find(phone);
        if (it == opwaCodes_.end() || it->second != r.value(QStringLiteral("mobile_code")))
            return json(jsonError(-1, wrongCodeText(), QStringLiteral("mobile_code")));
        opwaCodes_.erase(it);
        opwaUsers_[phone] = r.value(QStringLiteral("password"));
        return json(QJsonObject{{QStringLiteral("error_no"), 0}});
    }
    case 831000: {
        auto it = opwaUsers_.find(phone);
        if (it == opwaUsers_.end() || it->second != r.value(QStringLiteral("password")))
            return json(QJsonObject{{QStringLiteral("error_no"), "-1"}, {QStringLiteral("error_info"), badLoginText()}});
        // The registered number only in the object; the user's record in the columns.
        Answer a = json(QJsonObject{{QStringLiteral("error_no"), 0}, {QStringLiteral("mobile_tel"), phone}});
        const QString regcust = regcustIdOf(phone);
        for (const auto& [column, value] :
             {std::pair{"client_id", QStringLiteral("U") + regcust}, {"client_name", QStringLiteral("注册用户")},
              {"last_ip_address", QStringLiteral("127.0.0.1")}, {"last_login_date", QStringLiteral("20261216")},
              {"last_login_time", QStringLiteral("093000")}, {"placard_md5", QStringLiteral("d41d8cd98f00b204")},
              {"regcust_id", regcust}}) {
            a.columns << QString::fromLatin1(column);
            a.rows.first() << value;
        }
        return a;
    }
    default:
        return std::nullopt;
    }
}

QString RegistrationServer::regcustIdOf(const QString& phone) const { return QStringLiteral("R") + phone.right(8); }

} // namespace axpeer
