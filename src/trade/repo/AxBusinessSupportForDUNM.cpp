#include "trade/repo/AxBusinessSupportForDUNM.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/FileUtil.h"
#include "trade/fund/AxFundCompanyPages.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

namespace ax {

namespace {

constexpr std::uint64_t kDunmSwitchAccount = 5205;
constexpr std::uint64_t kDunmLoggedOut = 5208;
const QString kFundListFile = QStringLiteral("tolBekFund.xml");

// The fund company list of the edition's web home puts the bank's fund file, as held
// here, in its first row.
[[maybe_unused]] const bool kBankProductsInstalled = [] {
    axSetFundCompanyBankProducts({[] { return AxBusinessSupportForDUNM::sharedManager().xmlDic(); },
                                  [] { AxBusinessSupportForDUNM::sharedManager().downloadTolbekXML(); },
                                  &AxBusinessSupportForDUNM::isForDUNMXibanying});
    return true;
}();

struct DunmFile {
    const char* name;
    const char* setting;
    int sender;
};
constexpr DunmFile kDunmFiles[] = {
    {"agency_protocol", "url_agency_protocol", AxBusinessSupportForDUNM::kProtocolSender},
    {"agency_risk", "url_agency_risk", AxBusinessSupportForDUNM::kRiskSender},
    {"agency_business_protocol", "url_agency_business_protocol", AxBusinessSupportForDUNM::kBusinessProtocolSender},
};

std::shared_ptr<AxTradePacket> dunmStamped(int function)
{
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    if (!account)
        return nullptr;
    auto p = std::make_shared<AxTradePacket>(function);
    p->setSubSystemNo(103);
    p->appendRow();
    account->setLoginInfoToPacket(*p);
    return p;
}

std::unique_ptr<AxMoneyRequest> dunmRequest(std::shared_ptr<AxTradePacket> p)
{
    if (!p)
        return nullptr;
    AxMoneyContext ctx;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    return std::make_unique<AxMoneyRequest>(std::move(p), std::move(ctx));
}

bool dunmSend(const std::shared_ptr<AxTradePacket>& p, int sender, AxNetworkListener* delegate, AxFormAnswers& answers)
{
    if (!p)
        return false;
    AxNetEvent e(p);
    e.setSenderId(sender);
    answers.asked(e, sender);
    return AxNetworkController::sendRequest(e, delegate);
}

} // namespace

AxBusinessSupportForDUNM& AxBusinessSupportForDUNM::sharedManager()
{
    static AxBusinessSupportForDUNM* support = new AxBusinessSupportForDUNM(); // lives for the process
    return *support;
}

AxBusinessSupportForDUNM::AxBusinessSupportForDUNM()
{
    loadFundList();
    listenForCustomerChanges();
}

void AxBusinessSupportForDUNM::listenForCustomerChanges()
{
    AxMessageCenter::registerListener(this, kDunmSwitchAccount);
    AxMessageCenter::registerListener(this, kDunmLoggedOut);
}

bool AxBusinessSupportForDUNM::isForDUNMXibanying()
{
    return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-52"));
}

bool AxBusinessSupportForDUNM::sendUserInfoRequest(AxNetworkListener* delegate, AxFormAnswers& answers)
{
    return dunmSend(dunmStamped(415), kUserInfoSender, delegate, answers);
}

bool AxBusinessSupportForDUNM::sendStockUserInfoRequest(AxNetworkListener* delegate, AxFormAnswers& answers)
{
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    if (!account)
        return false;
    auto p = std::make_shared<AxTradePacket>(407);
    p->setSubSystemNo(103);
    p->appendRow();
    p->insertValue(QStringLiteral("1"), QStringLiteral("exchange_type"));
    account->setLoginInfoToPacket(*p);
    return dunmSend(p, kStockUserSender, delegate, answers);
}

std::unique_ptr<AxMoneyRequest> AxBusinessSupportForDUNM::kPrivilegeRequest() const
{
    auto p = dunmStamped(251);
    if (p) {
        p->insertValue(QStringLiteral("001"), QStringLiteral("cbpacct_type"));
        p->insertValue(QStringLiteral("1"), QStringLiteral("exchange_type"));
        p->insertValue(stockAccount, QStringLiteral("stock_account"));
    }
    return dunmRequest(std::move(p));
}

std::unique_ptr<AxMoneyRequest> AxBusinessSupportForDUNM::privilegeRequest(const QString& letter)
{
    auto p = dunmStamped(225);
    if (p)
        p->insertValue(letter, QStringLiteral("account_data_char"));
    return dunmRequest(std::move(p));
}

std::unique_ptr<AxMoneyRequest> AxBusinessSupportForDUNM::cancelPrivilegeRequest(const QString& letter)
{
    auto p = dunmStamped(226);
    if (p)
        p->insertValue(letter, QStringLiteral("account_data_char"));
    return dunmRequest(std::move(p));
}

std::optional<QString> AxBusinessSupportForDUNM::soundText(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxFileBytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

std::optional<QVariantMap> AxBusinessSupportForDUNM::parseFundList(const QByteArray& xml)
{
    if (!soundText(xml))
        return std::nullopt;
    QXmlStreamReader r(xml);
    QVariantMap out;
    QVariantList funds;
    int depth = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return std::nullopt; // no document types, no entities: nothing is fetched or expanded
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QXmlStreamAttributes a = r.attributes();
            if (depth == 1) {
                out.insert(QStringLiteral("company_name"), a.value(QLatin1String("company_name")).toString());
                out.insert(QStringLiteral("company_code"), a.value(QLatin1String("company_code")).toString());
            } else if (depth == 2) {
                QVariantMap f;
                for (const char* k : {"fund_name", "fund_code", "status_name", "nav", "fund_fisklevel", "und_risklevel_name"})
                    f.insert(QString::fromLatin1(k), a.value(QLatin1String(k)).toString());
                funds << f;
            }
            break;
        }
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    if (r.hasError())
        return std::nullopt;
    out.insert(QStringLiteral("subnodes"), funds);
    return out;
}

void AxBusinessSupportForDUNM::loadFundList()
{
    xmlDic_ = {{QStringLiteral("company_name"), QString()}, {QStringLiteral("company_code"), QString()},
               {QStringLiteral("subnodes"), QVariantList()}};
    for (const QString& path : {AxURLUtil::dataFilePathWithFileName(kFundListFile, AxURLUtil::DocumentDirectory),
                                AxURLUtil::appPathWithFileName(kFundListFile)}) {
        if (const std::optional<QByteArray> bytes = axp::readFile(path))
            if (std::optional<QVariantMap> list = parseFundList(*bytes)) {
                xmlDic_ = *list;
                return;
            }
    }
}

QString AxBusinessSupportForDUNM::readFile(const QString& name, const QString& suffix)
{
    sharedManager().downloadProtocolFilesWithName(name);
    const QString file = name + QLatin1Char('.') + suffix;
    for (const QString& path : {AxURLUtil::dataFilePathWithFileName(file, AxURLUtil::DocumentDirectory),
                                AxURLUtil::appPathWithFileName(file)})
        if (const std::optional<QByteArray> bytes = axp::readFile(path))
            if (std::optional<QString> text = soundText(*bytes))
                return *text;
    return QString();
}

void AxBusinessSupportForDUNM::download(const char* setting, const QString& file, int sender)
{
    const QString name = configText(setting);
    if (name.isEmpty())
        return;
    auto p = std::make_shared<AxQurnFileDownPacket>();
    p->setFileName(name);
    AxNetEvent e(p);
    e.setSenderId(sender);
    (void)file;
    if (!files_.declared(sender))
        files_.declare(sender, [setting] { return AxFormKey{{AxFormKey::Code, configText(setting)}}; });
    files_.asked(e, sender);
    AxNetworkController::sendRequest(e, this);
}

void AxBusinessSupportForDUNM::downloadProtocolFilesWithName(const QString& name)
{
    for (const DunmFile& f : kDunmFiles)
        if (name == QLatin1String(f.name))
            download(f.setting, name + QStringLiteral(".txt"), f.sender);
}

void AxBusinessSupportForDUNM::downloadTolbekXML() { download("url_xbsh_tolbek_fund", kFundListFile, kFundListSender); }

void AxBusinessSupportForDUNM::removeNetworkListener() { AxNetworkController::removeNetworkListener(this); }

void AxBusinessSupportForDUNM::save(AxNetEvent& event, const QString& file, const char* setting, bool xml)
{
    const AxByteData* body = event.getMessageBody();
    auto answer = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    if (!answer || answer->getErrorNO() != 0)
        return; // the setting stays: the next use asks again
    QByteArray bytes = answer->getFileContent().value_or(QByteArray());
    if (const int zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    // A file that is too large, not UTF-8, or no sound list never replaces the package's.
    if (xml ? !parseFundList(bytes) : !soundText(bytes))
        return;
    if (axp::writeFileAtomically(AxURLUtil::dataFilePathWithFileName(file, AxURLUtil::DocumentDirectory), bytes)) {
        AxConfigration::writeConfigWithKey(QString::fromLatin1(setting), QVariant());
        if (xml)
            loadFundList(); // the newer list is the one shown from now on
    }
}

bool AxBusinessSupportForDUNM::onNetResponse(AxNetEvent& event)
{
    // Only a file's latest download, while the setting still names that file.
    if (!files_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const int sender = int(event.getSenderId());
    if (!v.success) {
        if (!v.errorInfo.isEmpty())
            AxConfigrationHelpers::MessageBox(v.errorInfo, QStringLiteral("提示"));
        return true;
    }
    for (const DunmFile& f : kDunmFiles)
        if (sender == f.sender)
            save(event, QString::fromLatin1(f.name) + QStringLiteral(".txt"), f.setting, false);
    if (sender == kFundListSender)
        save(event, kFundListFile, "url_xbsh_tolbek_fund", true);
    return true;
}

void AxBusinessSupportForDUNM::directToXiBanyingApply(const QString& pageName)
{
    QVariantMap params;
    if (isXicailianPage(pageName) || isXizilianPage(pageName))
        params = {{QStringLiteral("isFromXBSH"), QStringLiteral("YES")}, {QStringLiteral("pageName"), pageName}};
    const QString id = QStringLiteral("bjhgXibanyingApply");
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, params, id))
        AxMessageCenter::sendMessage(2003, &sharedManager(), nullptr,
                                     QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxBusinessSupportForDUNM::directToXiBanying(const QString& pageName)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(pageName, QVariant(), pageName))
        AxMessageCenter::sendMessage(2003, &sharedManager(), nullptr,
                                     QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxBusinessSupportForDUNM::resetPrivileges()
{
    accData.clear();
    isStockUserHask = false;
    isUserHasO = false;
    stockAccount.clear();
}

bool AxBusinessSupportForDUNM::handleMessage(AxMessage& message)
{
    if (message.number() == kDunmSwitchAccount || message.number() == kDunmLoggedOut)
        resetPrivileges();
    return false;
}

void AxBusinessSupportForDUNM::resetForTesting()
{
    removeNetworkListener();
    resetPrivileges();
    loadFundList();
    // The support lives for the process; a test's bus may have let its listeners go.
    listenForCustomerChanges();
}

} // namespace ax
