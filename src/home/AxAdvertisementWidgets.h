#pragma once
// The picture carousel at the top of the home pages: a paging strip of
// advertisement pictures that changes picture on the platform clock while it is in
// a window, shows page dots, and opens the advertised page when tapped (the link is
// read from the setting "advertisement", or from the web source's links).
//
// AxAdImageDownload is the web advertisement source: it fetches a JSON document over
// HTTP and then each picture it names, asynchronously; pictures are handed on as
// they arrive, in document order, so the home page shows them without waiting.
#include "network/AxNetworkListener.h"
#include "platform/Http.h"
#include "platform/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "widgets/tabbar/AxPageControl.h"

namespace axp {
class Label;
}

namespace ax {

// One fund product of the product server's fund list, as the carousel shows it.
struct AxCarouselFund {
    QString fundCode, kindPage, profitMode, productName, risk;
    // The two titles and figures of the product's profit mode.
    QString firstTitle, secondTitle, firstFigure, secondFigure;
};

class AxAdvertisementWidgets : public axp::View, public axp::ScrollViewDelegate, public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kFundSenderId = 720001;
    explicit AxAdvertisementWidgets(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxAdvertisementWidgets() override;

    const QList<axp::Image>& showIamges() const { return images_; }
    void setShowIamges(const QList<axp::Image>& images);
    const QStringList& showImageTabUrls() const { return tabUrls_; }
    void setShowImageTabUrls(const QStringList& urls) { tabUrls_ = urls; }

    // Stores the interval only: the timer runs while the carousel is in a window.
    void scheduledTimerWithTimeInterval(double seconds) { interval_ = seconds; }
    double interval() const { return interval_; }
    bool isTimerRunning() const { return timer_.isValid(); }
    void setIsShowPageControl(bool on);
    bool isShowPageControl() const { return showPageControl_; }
    AxPageControl* pageControl() const { return pageControl_; }

    int index() const { return index_; }
    // The fund records when the fund list exists, else the pictures.
    int getItemCount() const { return funds_ ? int(funds_->size()) : int(images_.size()); }
    // The product server's fund list (115/720001, the first three); each answer's rows are
    // appended to the fund list.
    void sendQueryFunds();
    bool onNetResponse(AxNetEvent& event) override;
    // The fund name and fund figure labels over the picture.
    void setFundForPAVT();
    const std::optional<QList<AxCarouselFund>>& funds() const { return funds_; }
    axp::Label* fundNameLabel() const { return fundName_; }
    axp::Label* fundInfoLabel() const { return fundInfo_; }
    void handleImageTransition();
    void pageControlValueChanged();
    void pageChangedWithScrollView(axp::ScrollView* s);
    void resetUI();
    // The transition type of the last automatic change: 0 move-in, 1 push, 2 reveal,
    // 3 fade (-1 before the first).
    int lastTransition() const { return lastTransition_; }
    // The link and title a tap on the picture on show opens (empty link: nothing).
    std::pair<QString, QString> linkForCurrentIndex() const;
    axp::ScrollView* pagingArea() const { return area_; }

    void willMoveToWindow(axp::Window* window) override;
    void touchesEnded(const axp::TouchSet& touches) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* s) override;

    // Test only: the next random draws of the transition (consumed in order).
    static void setRandomSourceForTesting(std::function<int()> source);

private:
    QList<axp::Image> images_;
    QStringList tabUrls_;
    axp::Timer timer_;
    double interval_ = 0;
    int index_ = 0;
    bool skip_ = false;
    bool showPageControl_ = false;
    int lastTransition_ = -1;
    axp::ScrollView* area_ = nullptr;
    QPointer<AxPageControl> pageControl_;
    std::optional<QList<AxCarouselFund>> funds_;
    axp::Label* fundName_ = nullptr;
    axp::Label* fundInfo_ = nullptr;
};

class AxAdImageDownload : public QObject {
    Q_OBJECT
public:
    // The path of the advertisement document on its server.
    static QString documentPath() { return QStringLiteral("/new/info/main/first/ad/phone.html"); }
    AxAdImageDownload() = default;

    // Fetches the document, then its pictures. `picture` is called on the main thread
    // for each picture that arrives and decodes, with its position in the document
    // and its link ("" when the document has fewer links); `finished` once after the
    // last fetch ended (also when the document could not be had).
    void getTamselAdImages(const QUrl& document, std::function<void(int, const axp::Image&, const QString&)> picture,
                           std::function<void(int count)> finished = {});
    // The links collected by the last fetch.
    QStringList getImageTagUrls() const { return urls_; }
    // Picture addresses and links of a parsed document, walked in document order.
    void stringFormDict(const QJsonValue& value);
    QStringList pictureAddresses() const;

private:
    QString pictures_;
    QStringList urls_;
    int pending_ = 0;
    int arrived_ = 0;
};

} // namespace ax
