#include "config/AxConfigration.h"
#include "hybrid/account_opening/MainViewController.h"

// The account-opening container's position of the device: the location service asked,
// the position geocoded by the configured geocoder, and both told to the page.

#include "hybrid/account_opening/MainViewControllerSupport.h"
#include "platform/Http.h"

#include <QUrlQuery>

namespace ax {

using namespace sjkhcontainer;

void MainViewController::setUpLocation()
{
    if (!axp::LocationSource::servicesEnabled()) {
        showAlert(Notice, kNotice, QStringLiteral("您的设备不支持定位功能或定位功能关闭，将不能为您推荐最近的营业部。"),
                  QStringLiteral("确定"), {});
        return;
    }
    locationManager_ = new axp::LocationSource(this);
    locationManager_->setDistanceFilter(1000);
    connect(locationManager_, &axp::LocationSource::didUpdateLocation, this, [this](double lat, double lon) {
        latitudeValue_ = lat;
        longitudeValue_ = lon;
        locationInfo();
    });
    connect(locationManager_, &axp::LocationSource::didFailWithError, this, [this](int code) {
        locationManager_->stopUpdatingLocation();
        const QString text = code == 0   ? QStringLiteral("无法获取当前的位置")
                             : code == 1 ? QStringLiteral("请您在设置->隐私->定位服务选项中打开该应用的定位权限")
                                         : QStringLiteral("未知错误的发生");
        showAlert(Notice, kNotice, text, QStringLiteral("确定"), {});
    });
    locationManager_->startUpdatingLocation();
}

void MainViewController::locationInfo()
{
    // The position goes only to an https geocoder.
    QUrl u(configText("sjkh_geocoder_url"));
    if (!u.isValid() || u.scheme().toLower() != QLatin1String("https"))
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ak"), configText("sjkh_map_key"));
    query.addQueryItem(QStringLiteral("location"), f6(latitudeValue_) + QLatin1Char(',') + f6(longitudeValue_));
    query.addQueryItem(QStringLiteral("output"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("pois"), QStringLiteral("0"));
    u.setQuery(query);
    QPointer<MainViewController> self(this);
    axp::Http::get(u, [self](const axp::HttpResponse& r) {
        if (!self)
            return;
        if (!r.ok || r.body.isEmpty()) {
            self->showAlert(Geocoder, kNotice, QStringLiteral("网络异常，无法定位您可以选择重新连接来定位"), QString(),
                            {QStringLiteral("确定"), QStringLiteral("取消")});
            return;
        }
        if (auto place = sjkh::parseGeocoderAnswer(r.body)) {
            self->province_ = place->first;
            self->city_ = place->second;
        }
    }, this, 10000, roots_);
}

} // namespace ax
