#include "home/AxAdvertisementWidgets.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "info/requests/AxInfoPacket.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "home/AxHomeSettings.h"
#include "platform/ui/ImageView.h"
#include "widgets/cell/AxScrollViews.h"


#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <deque>

namespace ax {

namespace {
// One value for every carousel of the process: the previous transition draw.
int gPreviousDraw = 0;
std::function<int()> gRandom;
int draw()
{
    return gRandom ? gRandom() : int(QRandomGenerator::global()->bounded(1 << 30));
}
} // namespace

void AxAdvertisementWidgets::setRandomSourceForTesting(std::function<int()> source)
{
    gRandom = std::move(source);
    gPreviousDraw = 0;
}

AxAdvertisementWidgets::AxAdvertisementWidgets(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setUserInteractionEnabled(true);
    area_ = new AxScrollViewEx(axp::Rect(0, 0, frame.width(), frame.height()), this);
    area_->setPagingEnabled(true);
    area_->setShowsHorizontalScrollIndicator(false);
    area_->setDelegate(this);
}

AxAdvertisementWidgets::~AxAdvertisementWidgets()
{
    AxNetworkController::removeNetworkListener(this);
    timer_.invalidate();
    area_->setDelegate(nullptr);
}

void AxAdvertisementWidgets::setShowIamges(const QList<axp::Image>& images)
{
    images_ = images;
    for (axp::View* v : area_->subviewsOfType<axp::ImageView>()) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    for (int i = 0; i < images_.size(); ++i) {
        auto* iv = new axp::ImageView(axp::Rect(width() * i, 0, width(), height()), area_);
        iv->setImage(images_[i]);
        iv->setContentMode(axp::ContentMode::ScaleToFill);
        iv->setUserInteractionEnabled(false);
    }
    area_->setContentSize(axp::Size(width() * images_.size(), height()));
    if (pageControl_) {
        pageControl_->setNumberOfPages(getItemCount());
        pageControl_->setCurrentPage(index_);
    }
}

void AxAdvertisementWidgets::setIsShowPageControl(bool on)
{
    showPageControl_ = on;
    if (on) {
        setClipsToBounds(true);
        if (!pageControl_) {
            pageControl_ = new AxPageControl(axp::Rect(0, height() - 27, width(), 37));
            pageControl_->setBackgroundColor(Qt::transparent);
            pageControl_->addTarget(axp::ControlEventValueChanged, [this](axp::Control*) { pageControlValueChanged(); }, this);
        }
        pageControl_->setNumberOfPages(getItemCount());
        pageControl_->setCurrentPage(index_);
        addSubview(pageControl_);
        bringSubviewToFront(pageControl_);
    } else if (pageControl_) {
        pageControl_->removeFromSuperview();
        pageControl_->deleteLater();
        pageControl_ = nullptr;
    }
}

void AxAdvertisementWidgets::willMoveToWindow(axp::Window* window)
{
    if (window) {
        if (!timer_.isValid() && interval_ > 0)
            timer_.start(axp::Millis(interval_ * 1000), true, [this] { handleImageTransition(); }, this);
    } else {
        timer_.invalidate();
    }
}

void AxAdvertisementWidgets::handleImageTransition()
{
    const int count = getItemCount();
    if (count == 0 || index_ < 0 || index_ >= count) return;
    if (skip_) {
        skip_ = false;
        return;
    }
    // Move-in, push, reveal or fade at random, never the same draw twice running.
    int kind = draw() % 4;
    if (kind == gPreviousDraw) kind = (kind + 1) % 4;
    gPreviousDraw = kind;
    lastTransition_ = kind;
    index_ = (index_ + 1) % count;
    resetUI();
    if (pageControl_) pageControl_->setCurrentPage(index_);
}

void AxAdvertisementWidgets::pageControlValueChanged()
{
    skip_ = true;
    if (!pageControl_) return;
    const int page = pageControl_->currentPage();
    if (page < getItemCount()) {
        index_ = page;
        resetUI();
    }
}

void AxAdvertisementWidgets::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate)
{
    skip_ = true;
    if (!decelerate) pageChangedWithScrollView(s);
}

void AxAdvertisementWidgets::scrollViewDidEndDecelerating(axp::ScrollView* s) { pageChangedWithScrollView(s); }

void AxAdvertisementWidgets::pageChangedWithScrollView(axp::ScrollView* s)
{
    skip_ = true;
    if (s->width() <= 0) return;
    const int page = int(s->contentOffset().x() / s->width());
    if (page >= 0 && page < getItemCount()) {
        index_ = page;
        if (pageControl_) pageControl_->setCurrentPage(page);
        resetUI();
    }
}

void AxAdvertisementWidgets::resetUI()
{
    if (index_ >= images_.size()) index_ = 0;
    if (index_ < images_.size()) area_->setContentOffset(axp::Point(width() * index_, 0), true);
    if (funds_ && index_ < funds_->size()) {
        const AxCarouselFund& f = funds_->at(index_);
        if (fundName_) fundName_->setText(QStringLiteral("%1/%2").arg(f.productName, f.fundCode));
        if (fundInfo_) fundInfo_->setText(QStringLiteral("%1元起购").arg(f.secondFigure));
    }
}

void AxAdvertisementWidgets::setFundForPAVT()
{
    const auto label = [this](const axp::Rect& r) {
        auto* l = new axp::Label(r, this);
        l->setBackgroundColor(Qt::transparent);
        l->setTextColor(Qt::white);
        l->setTextAlignment(axp::TextAlignment::Center);
        return l;
    };
    if (!fundName_) fundName_ = label(axp::Rect(0, height() / 2 - 30, width(), 20));
    if (!fundInfo_) fundInfo_ = label(axp::Rect(0, height() / 2, width(), 20));
}

void AxAdvertisementWidgets::sendQueryFunds()
{
    if (!funds_) funds_.emplace();
    auto packet = std::make_shared<AxProductPacket>(720001);
    if (packet->getRowCount() < 2) packet->appendRow();
    packet->insertValue(QStringLiteral("1"), QStringLiteral("start"));
    packet->insertValue(QStringLiteral("3"), QStringLiteral("limit"));
    AxNetEvent event(packet);
    event.setSenderId(kFundSenderId);
    AxNetworkController::sendRequest(event, this);
}

bool AxAdvertisementWidgets::onNetResponse(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return false;
    }
    if (event.getSenderId() != kFundSenderId || !event.getMessageBody()) return true;
    AxProductPacket answer(AxFromStream{}, *event.getMessageBody());
    const auto text = [&](const char* column) { return answer.getStringValue(QString::fromLatin1(column)).value_or(QString()); };
    const auto decimals4 = [&](const char* column) { return axp::fixedText(axp::leadingDouble(text(column)), 4); };
    if (!funds_) funds_.emplace();
    // Row 0 is the names.
    for (int row = 1; row < answer.getRowCount(); ++row) {
        answer.locateRow(row);
        AxCarouselFund f;
        f.fundCode = text("prod_code");
        f.kindPage = QStringLiteral("tz_jj");
        f.profitMode = text("prod_profit_mode");
        f.productName = text("prod_abbrname");
        f.risk = QString::number(axp::leadingInteger(text("prod_risk_level")));
        if (f.profitMode == QLatin1String("0")) {
            f.firstTitle = QStringLiteral("单位净值");
            f.secondTitle = QStringLiteral("累计净值");
            f.firstFigure = decimals4("prod_nav");
            f.secondFigure = decimals4("prod_nav_total");
        } else if (f.profitMode == QLatin1String("1")) {
            f.firstTitle = QStringLiteral("七日年化");
            f.secondTitle = QStringLiteral("万份收益");
            f.firstFigure = text("prod_year_yield_rate") + QStringLiteral("%");
            f.secondFigure = decimals4("gain");
        } else if (f.profitMode == QLatin1String("2")) {
            f.firstTitle = QStringLiteral("预期收益");
            f.secondTitle = QStringLiteral("起购金额");
            f.firstFigure = text("prod_year_yield_rate") + QStringLiteral("%");
            const QString start = text("prod_start_balance");
            f.secondFigure = start.isEmpty() ? QStringLiteral("-") : start;
        }
        funds_->append(f);
    }
    if (pageControl_) pageControl_->setNumberOfPages(getItemCount());
    resetUI();
    return true;
}

std::pair<QString, QString> AxAdvertisementWidgets::linkForCurrentIndex() const
{
    // The same setting the home page built the carousel from, the shipped default
    // included: a tap leads where the picture's own link says.
    const QStringList setting = homesettings::value(QStringLiteral("advertisement")).split(QLatin1Char(','));
    if (setting.size() < 3) return {};
    if (setting[0] == QLatin1String("2")) {
        QString link = index_ < tabUrls_.size() ? tabUrls_[index_] : setting[1];
        if (link.isEmpty()) return {};
        if (!link.contains(QLatin1String("://"))) link = QStringLiteral("http://%1").arg(link);
        return {link, setting[2]};
    }
    if (setting[0] == QLatin1String("0")) {
        const QStringList entries = setting.mid(1);
        if (entries.isEmpty()) return {};
        const QStringList fields = entries[index_ < entries.size() ? index_ : 0].split(QLatin1Char('|'));
        if (fields.size() < 4) return {};
        return {fields[2], fields[3]};
    }
    return {};
}

void AxAdvertisementWidgets::touchesEnded(const axp::TouchSet& touches)
{
    (void)touches;
    const auto [link, title] = linkForCurrentIndex();
    if (!homesettings::isWebAddress(QUrl(link))) return;
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("webpage"),
                                                              QVariantMap{{QStringLiteral("webUrl"), link}},
                                                              QStringLiteral("webpage"));
    if (!page) return;
    if (auto* p = dynamic_cast<AxPage*>(page)) p->setTitle(title);
    AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

// --- web source ------------------------------------------------------------------------

void AxAdImageDownload::stringFormDict(const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        // The keys of one object in the parsed object's order (arrays keep theirs,
        // so pictures and links pair up by position across objects).
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QJsonValue v = it.value();
            if (v.isObject() || v.isArray()) {
                stringFormDict(v);
            } else if (it.key() == QLatin1String("picture")) {
                pictures_ += v.toVariant().toString() + QLatin1Char(';');
            } else if (it.key() == QLatin1String("url")) {
                urls_.append(v.toVariant().toString());
            }
        }
    } else if (value.isArray()) {
        for (const QJsonValue& v : value.toArray()) stringFormDict(v);
    }
}

QStringList AxAdImageDownload::pictureAddresses() const
{
    QStringList out;
    for (const QString& p : pictures_.split(QLatin1Char(';')))
        if (!p.isEmpty()) out.append(p);
    return out;
}

void AxAdImageDownload::getTamselAdImages(const QUrl& document,
                                          std::function<void(int, const axp::Image&, const QString&)> picture,
                                          std::function<void(int)> finished)
{
    axp::Http::get(document, [this, picture, finished](const axp::HttpResponse& r) {
        if (!r.ok || r.status != 200 || r.body.isEmpty()) {
            if (finished) finished(0);
            return;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        if (doc.isObject()) stringFormDict(doc.object());
        const QStringList addresses = pictureAddresses();
        pending_ = int(addresses.size());
        arrived_ = 0;
        if (pending_ == 0) {
            if (finished) finished(0);
            return;
        }
        for (int i = 0; i < addresses.size(); ++i) {
            axp::Http::get(QUrl(addresses[i]), [this, i, picture, finished](const axp::HttpResponse& p) {
                if (p.ok && p.status == 200) {
                    QImage img;
                    if (img.loadFromData(p.body)) {
                        ++arrived_;
                        picture(i, axp::Image(img, 1), i < urls_.size() ? urls_[i] : QString());
                    }
                }
                if (--pending_ == 0 && finished) finished(arrived_);
            }, this);
        }
    }, this);
}

} // namespace ax
