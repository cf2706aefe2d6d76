#include "MainFrame/splash/AxSplashPage.h"

// The start-up steps of the background thread, one after another, each waiting on the
// page's condition lock for the answer of its own ticket: the self stocks, the device id,
// the activation state, the quote init data, the changed configuration files and the web
// home package, the layers of the stock-transfer market, the server date and the access
// token; and the answers that complete them, on the page's thread.

#include "MainFrame/packets/AxManagementPackets.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/registration/AxOPWARegPackets.h"
#include "MainFrame/registration/AxRegPassword.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxCryptionWidget.h"
#include "config/AxDebugLog.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "config/AxURLUtil.h"
#include "config/AxWebPackage.h"
#include "config/DES3Util.h"
#include "network/AxNetEventController.h"
#include "network/AxNetworkConnectionSettings.h"
#include "network/AxQurnCommBiz.h"
#include "network/AxStartupQuoteHooks.h"
#include "network/AxTradeAnswer.h"
#include "platform/FileUtil.h"
#include "platform/Http.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/ui/FontEngines.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <vector>

namespace ax {
namespace {

constexpr int kErrCertificateUnknown = 20215008;

std::function<QStringList()>& myStocksReader()
{
    static std::function<QStringList()> reader;
    return reader;
}

std::vector<std::function<void()>>& splashLastWaitWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

void AxSplashPage::setMyStocksReader(std::function<QStringList()> reader) { myStocksReader() = std::move(reader); }

void AxSplashPage::addLastWaitWork(std::function<void()> work) { splashLastWaitWork().push_back(std::move(work)); }

// ====================================================================== background thread

void AxSplashPage::startBackgroundThread()
{
    if (finished_) return;
    stopBackgroundThread(); // one thread at a time: the thread object is reused
    threadRunning_ = true;
    const int run = run_;
    {
        std::lock_guard<std::mutex> lk(condition_.mutex());
        working_.emplace(axp::OffThreadWork::Holds::Steps);
    }
    thread_ = std::thread([this, run] {
        threadDuringConnection(run);
        std::lock_guard<std::mutex> lk(condition_.mutex());
        working_.reset();
    });
}

void AxSplashPage::postToPage(std::function<void()> fn) { axp::postToMain(std::move(fn), this); }

void AxSplashPage::postStatus(const QString& text)
{
    postToPage([this, text] { setStatusDesc(text); });
}

void AxSplashPage::send(std::shared_ptr<AxNetEvent> event)
{
    AxNetworkController::sendRequest(*event, this);
}

void AxSplashPage::sendOverTradeLink(std::shared_ptr<AxNetEvent> event, int attempts)
{
    // The controller sends a request with a password over the trade link only; at start-up
    // nothing has brought that link up yet. Brought up here, the request waits for it
    // (checked every kTradeLinkPollMs) and goes when it is up or the waiting is over (then
    // its refusal is the answer).
    if (AxNetworkController::isSSLNetWorkAvailableLocal() || attempts <= 0) {
        send(std::move(event));
        return;
    }
    if (attempts == kTradeLinkPolls)
        AxNetworkController::connectSSL();
    axp::after(kTradeLinkPollMs, this, [this, event, attempts] { sendOverTradeLink(event, attempts - 1); });
}

int AxSplashPage::beginStep(int senderId)
{
    const int t = ++nextTicket_;
    ticketOfSender_[senderId] = t;
    return t;
}

void AxSplashPage::completeStep(int senderId)
{
    std::lock_guard<std::mutex> lk(condition_.mutex());
    auto it = ticketOfSender_.find(senderId);
    if (it != ticketOfSender_.end()) {
        doneTickets_.insert(it->second);
        ticketOfSender_.erase(it);
    }
    wakeBackground();
}

bool AxSplashPage::waitStep(int ticket, axp::Millis ms)
{
    const axp::Millis deadline = axp::Clock::current().monotonicMs() + ms;
    // A timer at the deadline, so that a test clock moving to its next timer stops
    // there and not at some later one.
    condition_.unlock();
    postToPage([this, ms] {
        axp::after(ms, this, [this] {
            std::lock_guard<std::mutex> lk(condition_.mutex());
            wakeBackground();
        });
    });
    condition_.lock();
    for (;;) {
        if (doneTickets_.count(ticket)) {
            ++answeredWaits_;
            return true;
        }
        if (abort_ || axp::Clock::current().monotonicMs() >= deadline) return false;
        working_.reset();
        condition_.waitUntil(deadline);
        if (!working_) working_.emplace(axp::OffThreadWork::Holds::Steps);
    }
}

void AxSplashPage::wakeBackground()
{
    // Under condition_'s lock. The thread is at work from now until it waits again.
    if (threadRunning_ && !working_) working_.emplace(axp::OffThreadWork::Holds::Steps);
    condition_.broadcast();
}

void AxSplashPage::waitFor(axp::Millis ms)
{
    const axp::Millis start = axp::Clock::current().monotonicMs();
    waitStep(++nextTicket_, ms);
    axp::addFixedWait(axp::Clock::current().monotonicMs() - start);
}

void AxSplashPage::threadDuringConnection(int run)
{
    condition_.lock();
    doneTickets_.clear();
    ticketOfSender_.clear();
    _readMyStocks();
    _requireUUID();
    if (!abort_) _queryActivtionState();
    if (!abort_) _requireInitData();
    if (!abort_ && !configText("url_trade_function_config").isEmpty())
        _requestFileFromQurnWithName(configText("url_trade_function_config"), kSenderTradeConfig);
    if (!abort_ && !configText("url_quote_moreItem_config").isEmpty())
        _requestFileFromQurnWithName(configText("url_quote_moreItem_config"), kSenderQuoteMenuConfig);
    if (!abort_ && !configText("url_cpsc_home_file").isEmpty())
        _requireCpscWebHomeFilesWithPath(configText("url_cpsc_home_file"));
    if (!abort_) _requireInitStockTransferLayerInfo();
    if (!abort_) _requestOther();
    condition_.unlock();
    if (!abort_) postToPage([this, run] { afterBackground(run, false); });
    threadRunning_ = false;
}

void AxSplashPage::_readMyStocks()
{
    postStatus(QStringLiteral("读取自选股信息..."));
    if (myStocksReader()) (void)myStocksReader()();
}

void AxSplashPage::_requireUUID()
{
    const QString id = AxSysConfig::readDeviceUUID();
    condition_.unlock();
    postToPage([this, id] { newDeviceId_ = id; });
    condition_.lock();
}

bool AxSplashPage::_queryActivtionState()
{
    if (!AxSysConfig::isRegActive()) return false;
    const QString phone = configText("user_telephone");
    const QString tel = needEncryptForTel_ ? AxCryptionWidget::tripleDES(phone, AxCryptionWidget::Encrypt) : phone;
    const QString deviceId = AxSysConfig::readDeviceUUID();
    std::shared_ptr<AxNetEvent> ev;
    int sender = 0;
    if (configText("reg_mode") == QLatin1String("2")) {
        auto p = std::make_shared<AxCustomerPhoneValidationPacket>();
        p->setActionIn(3);
        p->setMobileTel(tel);
        p->setImei(deviceId);
        p->setClientVersion(QStringLiteral("Iph"));
        p->setVersion(configText("sys_clientver"));
        ev = std::make_shared<AxNetEvent>(p);
        sender = kSenderPhoneValidation;
    } else if (const std::optional<QString> password = AxRegPassword::read(); password && !password->isEmpty()) {
        auto p = std::make_shared<AxOPWALoginPacket>();
        const QString station = AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString();
        if (!station.isEmpty()) p->setOpStation(station);
        p->setInputContent(QStringLiteral("b"));
        p->setAccountContent(phone);
        p->setContentType(QStringLiteral("0"));
        p->setPassword(*password);
        p->setPasswordType(QStringLiteral("3"));
        p->setImageCode(AxRegPassword::imageCode());
        ev = std::make_shared<AxNetEvent>(p);
        sender = kSenderRegState;
    } else {
        auto p = std::make_shared<AxQurnRegOrActivePacket>();
        p->setActionIn(3);
        p->setMobileTel(tel);
        p->setImei(deviceId);
        p->setClientVersion(QStringLiteral("Iph"));
        p->setVersion(configText("sys_clientver"));
        p->setCertificate(configText("reg_certificate"));
        ev = std::make_shared<AxNetEvent>(p);
        sender = kSenderRegState;
    }
    const bool opwa = ev->getSubSystemNo() == AxOPWATradePacket::kSystemNo;
    if (needEncryptForTel_ && !opwa)
        ev->setResveredData(QStringLiteral("true"), QStringLiteral("wt"));
    ev->setSenderId(sender);
    const int t = beginStep(sender);
    condition_.unlock();
    postToPage([this, ev, opwa] { opwa ? sendOverTradeLink(ev, kTradeLinkPolls) : send(ev); });
    condition_.lock();
    waitStep(t, dataTimeOutMs_);
    return true;
}

void AxSplashPage::_requireInitData()
{
    postStatus(QStringLiteral("获取初始化数据..."));
    const AxStartupQuoteHooks quote = AxStartupQuoteHooks::current();
    if (!quote.makeInitPacket) return; // no quote subsystem: the init data stays not loaded
    auto ev = std::make_shared<AxNetEvent>(quote.makeInitPacket(AxRequirementsConfig::sharedManager().getAppType()));
    ev->setSenderId(kSenderInitData);
    const int t = beginStep(kSenderInitData);
    condition_.unlock();
    postToPage([this, ev] { send(ev); });
    condition_.lock();
    waitStep(t, dataTimeOutMs_);
}

void AxSplashPage::_requestFileFromQurnWithName(const QString& name, int senderId)
{
    auto p = std::make_shared<AxQurnFileDownPacket>();
    p->setFileName(name);
    auto ev = std::make_shared<AxNetEvent>(p);
    ev->setSenderId(senderId);
    const int t = beginStep(senderId);
    condition_.unlock();
    postToPage([this, ev] { send(ev); });
    condition_.lock();
    waitStep(t, dataTimeOutMs_);
}

void AxSplashPage::_requireCpscWebHomeFilesWithPath(const QString& name)
{
    _requestFileFromQurnWithName(name, kSenderWebHome);
}

void AxSplashPage::_requireInitStockTransferLayerInfo()
{
    auto p = std::make_shared<AxQurnCommBiz>(654);
    auto ev = std::make_shared<AxNetEvent>(p);
    ev->setSenderId(kSenderLayers);
    condition_.unlock();
    postToPage([this, ev] { send(ev); });
    condition_.lock();
}

void AxSplashPage::_requestOther()
{
    condition_.unlock();
    postToPage([this] {
        AxNetEventController::sharedInstance().sendRequestForQurnDate();
        requestAccessToken();
        // The home's fonts (and what the home pages add: their pictures) are made while
        // the start-up sits out its last wait, not after it on the way to the home's
        // first frame.
        axp::Font::makeEnginesAhead(10, 20);
        for (const auto& work : splashLastWaitWork()) work();
    });
    condition_.lock();
    waitFor(dataTimeOutMs_ / 4);
}

// ====================================================================== answers

bool AxSplashPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kSenderParams) {
        _updateServerParams(event);
        return true;
    }
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0) return false;
    switch (sender) {
    case kSenderInitData: _processInitData(event); return true;
    case kSenderPhoneValidation: _responseActiveValidation(event); return true;
    case kSenderRegState: _responseActiveCertificate(event); return true;
    case kSenderTradeConfig:
    case kSenderQuoteMenuConfig: _updateFileFromQurn(event); return true;
    case kSenderWebHome: _updateCpscWebHomeFiles(event); return true;
    case kSenderLayers: _responseInitStockTransferLayerInfo(event); return true;
    default: return true;
    }
}

void AxSplashPage::_processInitData(AxNetEvent& event)
{
    const AxStartupQuoteHooks quote = AxStartupQuoteHooks::current();
    if (const AxByteData* body = event.getMessageBody(); body && quote.loadInitData) quote.loadInitData(*body);
    completeStep(kSenderInitData);
    AxNetworkController::setNetworkStep(1);
    if (alertViewForNetworkErr_) alertViewForNetworkErr_->dismissWithClickedButtonIndex(-1, false);
    alertViewForNetworkErr_ = nullptr;
    initCompleted_ = true;
}

void AxSplashPage::_responseActiveValidation(AxNetEvent& event)
{
    if (const AxByteData* body = event.getMessageBody()) {
        auto p = AxCustomerPhoneValidationPacket::initWithStream(*body);
        if (p->getErrorNo() != 0) writeSetting(QStringLiteral("should_register_phone"), QStringLiteral("YES"));
    }
    completeStep(kSenderPhoneValidation);
}

void AxSplashPage::_responseActiveCertificate(AxNetEvent& event)
{
    if (event.getSubSystemNo() == AxOPWATradePacket::kSystemNo || event.getFunctionId() == AxOPWALoginPacket::kFunctionId) {
        // The one answer rule: a refusal and an answer without the channel's JSON object
        // (no body, a broken or empty text) are no login.
        const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
        if (!v.success) {
            writeSetting(QStringLiteral("should_register_phone"), QStringLiteral("YES"));
            if (!v.errorInfo.isEmpty()) AxConfigrationHelpers::MessageBox(v.errorInfo);
        }
    } else if (const AxByteData* body = event.getMessageBody()) {
        auto p = AxQurnRegOrActivePacket::initWithStream(*body);
        if (p->getErrorNo() == kErrCertificateUnknown) {
            writeSetting(QStringLiteral("reg_certificate"), QStringLiteral("unknown"));
            writeSetting(QStringLiteral("should_register_phone"), QStringLiteral("YES"));
            const QString info = p->getErrorInfo().value_or(QString());
            if (!info.isEmpty()) AxConfigrationHelpers::MessageBox(info);
        }
    }
    completeStep(kSenderRegState);
}

void AxSplashPage::_updateFileFromQurn(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxQurnFileDownPacket> p = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    if (p && p->getErrorNO() == 0) {
        const bool quoteMenu = sender == kSenderQuoteMenuConfig;
        const QString path = AxURLUtil::dataFilePathWithFileName(
            quoteMenu ? QStringLiteral("quote_more_item_config.xml.encode") : QStringLiteral("trade_function_config.xml.encode"),
            AxURLUtil::DocumentDirectory);
        const std::optional<QByteArray> content = p->getFileContent();
        const bool written = content && axp::writeFileAtomically(path, *content);
        if (written)
            writeSetting(quoteMenu ? QStringLiteral("url_quote_moreItem_config") : QStringLiteral("url_trade_function_config"),
                         QVariant());
        AxDebugLog("start-up download %s: %s", qPrintable(path), written ? "文件保存成功" : "文件保存失败");
    }
    completeStep(sender);
}

void AxSplashPage::_updateCpscWebHomeFiles(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxQurnFileDownPacket> p = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    if (p && p->getErrorNO() == 0) {
        const bool lumkt = configText("business_type_flag") == QLatin1String("lumKT");
        const QString path = AxURLUtil::dataFilePathWithFileName(lumkt ? QStringLiteral("cpsc1.zip") : QStringLiteral("zortum.zip"),
                                                                 AxURLUtil::CachesDirectory);
        const std::optional<QByteArray> content = p->getFileContent();
        const bool written = content && axp::writeFileAtomically(path, *content);
        AxDebugLog("start-up web package %s: %s", qPrintable(path), written ? "web文件保存成功" : "web文件保存失败");
        if (written) {
            writeSetting(QStringLiteral("url_cpsc_home_file"), QVariant());
            unZipFilesToDocument(path);
        }
    }
    completeStep(kSenderWebHome);
}

void AxSplashPage::unZipFilesToDocument(const QString& archivePath)
{
    // The package is unpacked only as the archive the configuration names by its digest.
    const QString digest = configText("url_cpsc_home_file_digest");
    if (AxWebPackage::unpackChecked(archivePath, digest, AxWebPackage::editionFolder()) == AxWebPackage::Result::Unpacked)
        writeSetting(QStringLiteral("url_cpsc_home_file_digest"), QVariant());
}

void AxSplashPage::_responseInitStockTransferLayerInfo(AxNetEvent& event)
{
    std::vector<AxStartupQuoteLayer> layers;
    if (const AxByteData* body = event.getMessageBody()) {
        auto p = AxQurnCommBiz::initWithStream(*body);
        for (int r = 1; r < p->getRowCount(); ++r) {
            p->locateRow(r);
            layers.push_back({p->getStringValue(QStringLiteral("marker")).value_or(QString()),
                              p->getStringValue(QStringLiteral("marker_name")).value_or(QString()),
                              p->getStringValue(QStringLiteral("code_num")).value_or(QString()),
                              p->getStringValue(QStringLiteral("markets")).value_or(QString())});
        }
    }
    if (const AxStartupQuoteHooks quote = AxStartupQuoteHooks::current(); quote.setTransferLayers)
        quote.setTransferLayers(std::move(layers));
}

// ====================================================================== access token

QString AxSplashPage::accessTokenArgument(const QString& plain, const QString& key)
{
    QString joined;
    for (int i = 0; i < plain.size(); i += 15) {
        const std::optional<QString> piece = DES3Util::encryptAES128(plain.mid(i, 15), key);
        if (!piece) return QString();
        joined += *piece;
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(joined, QByteArray(), "!*'();:@&=+$,/?%#[]"));
}

void AxSplashPage::requestAccessToken()
{
    const QString service = configText("new_stock_calendar_quote_url").split(QLatin1Char(',')).value(0).trimmed();
    const QString key = AxConfigration::readConfigWithKey(accessTokenKeySettingName()).toString();
    if (service.isEmpty() || key.isEmpty()) return;
    const QString plain = QStringLiteral("channel=wenk&prod=newstock&uid=%1&uidtype=openuuid&os=ios")
                              .arg(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    const QString arg = accessTokenArgument(plain, key);
    if (arg.isEmpty()) return;
    axp::Http::get(QUrl(service + QStringLiteral("&_jm=") + arg), [](const axp::HttpResponse& r) {
        if (!r.ok) return;
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString token = o.value(QStringLiteral("access_token")).toString();
        if (!token.isEmpty()) writeSetting(QStringLiteral("access_Token"), token);
    }, this, axp::Http::kDefaultTimeout, AxNetworkConnectionSettings::extraRoots()); // the CA the calendar trusts
}

} // namespace ax
