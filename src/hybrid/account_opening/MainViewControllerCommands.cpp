#include "hybrid/account_opening/MainViewController.h"

// The account-opening container's commands: one "objc:" command of the page (its parts
// read by SjkhCommands.def) run and answered by a script of the page.

#include "hybrid/account_opening/CaHandle.h"
#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/MainViewControllerSupport.h"
#include "hybrid/account_opening/VideoChatController.h"
#include "platform/Device.h"
#include "platform/ui/Application.h"

#include <QRegularExpression>

namespace ax {

using namespace sjkhcontainer;

void MainViewController::runCommand(const sjkh::ParsedCommand& c)
{
    using sjkh::Command;
    const QStringList& p = c.parts;
    const QString fallback = QString::fromLatin1(sjkh::spec(c.command).script);
    auto cb = [&](int i) { return sjkh::callbackName(part(p, i), fallback); };
    auto q = [](const QString& t) { return sjkh::quoted(t); };
    switch (c.command) {
    case Command::StartVideo: {
        const std::optional<int> own = integer(part(p, 1)), agent = integer(part(p, 2));
        if (own && agent) {
            iCurrentChatUserId_ = *own;
            iRemoteUserId_ = *agent;
        }
        // The witness connects to the deployment's video server only: the room password
        // is the deployment's, and a server the page names is none of it.
        const std::optional<int> port = integer(part(p, 4));
        if ((!part(p, 3).isEmpty() && part(p, 3).compare(server_.videoServerIp, Qt::CaseInsensitive) != 0) ||
            (port && *port != server_.videoServerPort)) {
            qCWarning(lcOpen, "a video server named by the page was refused");
            answer(QStringLiteral("APP_video.finishVideo(4)"));
            return;
        }
        videoRoomId_ = integer(part(p, 5)).value_or(iCurrentChatUserId_);
        initAnychatSDK();
        return;
    }
    case Command::CertPass: {
        const QString callback = cb(2);
        QPointer<MainViewController> self(this);
        caHandle_->setPassWord(p.at(1), [self, callback](const QString& request) {
            if (!self)
                return;
            QString text = request;
            text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
            self->answer(text.isEmpty() ? QStringLiteral("%1(1,'')").arg(callback)
                                        : QStringLiteral("%1(0,'%2')").arg(callback, sjkh::quoted(text)));
        });
        return;
    }
    case Command::SaveCert:
        answer(QStringLiteral("%1(%2)").arg(cb(3), caHandle_->saveCert(p.at(1), p.at(2)) ? QStringLiteral("0") : QStringLiteral("1")));
        return;
    case Command::CheckLocalSn:
        answer(QStringLiteral("%1('%2')").arg(cb(2), CertFileUtil::readSnPassFile(p.at(1))));
        return;
    case Command::Sign: {
        const QString callback = cb(3);
        std::optional<QString> sig = caHandle_->sign(p.at(1), p.at(2).toUtf8());
        if (!sig)
            answer(QStringLiteral("%1('-3','本地没有证书私钥','')").arg(callback));
        else
            answer(QStringLiteral("%1('0','','%2')").arg(callback, q(*sig)));
        return;
    }
    case Command::Quit:
        quitViewController();
        return;
    case Command::ClearCookie:
        clearCookieCache();
        return;
    case Command::UpdateApp:
    case Command::Download: {
        // Only a web address leaves the application.
        const QUrl u(p.at(1));
        const QString s = u.scheme().toLower();
        if (u.isValid() && (s == QLatin1String("https") || s == QLatin1String("http")))
            axp::Application::sharedApplication().openURL(u.toString());
        return;
    }
    case Command::SaveBranchInfo:
        LogUtilWQMB::writeBranchInfo(p.at(1), p.at(2));
        return;
    case Command::UploadLog:
        return;
    case Command::QuickDial: {
        static const QRegularExpression phone(QStringLiteral("^\\+?[0-9-]{3,20}$"));
        if (phone.match(p.at(1)).hasMatch())
            axp::Application::sharedApplication().openURL(QStringLiteral("tel:%1").arg(p.at(1)));
        return;
    }
    case Command::GetRegistMobileNo: {
        const bool known = !mobileNo.isEmpty() && mobileNo != QLatin1String("unknown");
        answer(QStringLiteral("getRegistMobileNoCallback('%1','%2','%3')")
                   .arg(known ? QStringLiteral("0") : QStringLiteral("-1"), q(mobileNo), q(channel)));
        return;
    }
    case Command::NearbyBranch: {
        if (p.size() < 2 || p.at(1).isEmpty()) {
            answer(QStringLiteral("selectNearby('%1,%2','%3','%4')").arg(f6(latitudeValue_), f6(longitudeValue_), q(province_), q(city_)));
            return;
        }
        const auto [no, name] = sjkh::branchFromText(LogUtilWQMB::readBranchInfo());
        answer(QStringLiteral("%1('%2,%3','%4','%5','%6','%7')")
                   .arg(cb(1), f6(latitudeValue_), f6(longitudeValue_), q(province_), q(city_), q(no), q(name)));
        return;
    }
    case Command::StartUpdatingLocation:
        if (locationManager_)
            locationManager_->startUpdatingLocation();
        return;
    case Command::StopUpdatingLocation:
        if (locationManager_)
            locationManager_->stopUpdatingLocation();
        return;
    case Command::GetVersionCode:
        if (p.size() < 2 || p.at(1).isEmpty())
            answer(QStringLiteral("checkVersion('2','%1')").arg(q(server_.currVersion)));
        else
            answer(QStringLiteral("%1('2','%2')").arg(cb(1), q(server_.currVersion)));
        return;
    case Command::GetUser:
        // The trade password never reaches a page: the account only.
        answer(QStringLiteral("%1('%2','')").arg(sjkh::callbackName(part(p, 1), QString()), q(username)));
        return;
    case Command::SaveUser:
        username = p.at(1);
        return;
    case Command::GetAccountInfo:
        answer(QStringLiteral("%1('%2','','%3')").arg(sjkh::callbackName(part(p, 1), QString()), q(username), q(accountType)));
        return;
    case Command::GetAdId:
        answer(QStringLiteral("getMacAddrCallBack('100000000000')"));
        return;
    case Command::StartSVideo:
        if (!allowedUpload(p.at(5)))
            return;
        server_.cookieDomain = p.at(3);
        mCookieStr_ = p.at(4);
        uploadVideoUrl_ = p.at(5);
        videoMsg_ = QString::fromUtf8(QByteArray::fromPercentEncoding(p.at(6).toUtf8())).split(QLatin1Char(','));
        mPicType_ = QStringLiteral("video");
        bizStr_.clear();
        startCamera(true);
        return;
    case Command::TakePictures4sdk: {
        if (!allowedUpload(p.at(5)))
            return;
        mPicType_ = p.at(1);
        QString cookies = p.at(2).trimmed();
        cookies.remove(QLatin1Char('\n'));
        mCookieStr_ = cookies;
        server_.cookieDomain = p.at(3);
        server_.cookiePath = p.at(4);
        server_.uploadPicUrl = p.at(5);
        bizStr_.clear();
        takePictures();
        return;
    }
    case Command::TakePictures:
        mPicType_ = p.at(1);
        mCookieStr_ = p.at(2);
        bizStr_ = part(p, 3);
        takePictures();
        return;
    case Command::PushUploadAddr:
        if (!allowedUpload(p.at(1)))
            return;
        server_.uploadPicUrl = p.at(1);
        server_.cookieDomain = p.at(2);
        server_.cookiePath = p.at(3);
        return;
    case Command::GetProd: {
        const QString code = prodCode;
        prodCode.clear();
        if (!code.isEmpty())
            answer(QStringLiteral("%1('%2')").arg(sjkh::callbackName(p.at(1), QString()), q(code)));
        return;
    }
    }
}

} // namespace ax
