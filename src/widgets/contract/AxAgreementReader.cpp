#include "widgets/contract/AxAgreementReader.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

namespace ax {

namespace {
QPointer<AxAgreementReader> gCurrent;
} // namespace

AxAgreementReader* AxAgreementReader::open(const QString& title, const QString& address, Loaded loaded)
{
    axp::Window* w = axp::Window::keyWindow();
    if (!w)
        return nullptr;
    if (gCurrent)
        gCurrent->deleteLater(); // one reader on screen
    auto* reader = new AxAgreementReader(title, address, std::move(loaded));
    w->addSubview(reader);
    gCurrent = reader;
    // Loaded after it is on screen: a refused address reports at once, to a reader in place.
    reader->web_->loadAddress(address);
    return reader;
}

AxAgreementReader* AxAgreementReader::current() { return gCurrent.data(); }

AxAgreementReader::AxAgreementReader(const QString& title, const QString& address, Loaded loaded)
    : axp::View(axp::Screen::main().bounds()), address_(address), done_(std::move(loaded))
{
    // Over the whole screen as a page stands: the status strip, which stays in sight over
    // every page, lies on a band of the navigation bar's colour above a bar of that colour
    // (not on whatever the reader was opened over, a pop-up's dimming among them).
    setBackgroundColor(Qt::white);
    const qreal W = width(), top = axp::Screen::main().statusBarHeight(), H = height() - top;
    const QColor bar = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc"));
    auto* head = new axp::View(axp::Rect(0, 0, W, top + 44), this);
    head->setBackgroundColor(bar);
    back_ = new axp::Button(axp::Rect(0, top, 60, 44), this);
    back_->setTitle(QStringLiteral("返回"));
    back_->setTitleColor(Qt::white);
    back_->setObjectName(QStringLiteral("agreementReaderBack"));
    back_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        removeFromSuperview();
        deleteLater();
    }, this);
    title_ = new axp::Label(axp::Rect(60, top, W - 120, 44), this);
    title_->setTextAlignment(axp::TextAlignment::Center);
    title_->setFont(axp::Font::boldSystemFont(17));
    title_->setTextColor(Qt::white);
    // A long document title is drawn smaller rather than cut.
    title_->setAdjustsFontSizeToFitWidth(true);
    title_->setMinimumScaleFactor(0.6);
    title_->setText(title);
    web_ = new axp::WebView(axp::Rect(0, top + 44, W, H - 44), this);
    web_->setDelegate(this);
}

void AxAgreementReader::webViewDidFinishLoad(axp::WebView* web)
{
    if (web != web_)
        return;
    loaded_ = true;
    if (done_)
        done_(true);
}

void AxAgreementReader::webViewDidFailLoad(axp::WebView* web)
{
    if (web != web_)
        return;
    loaded_ = false;
    if (done_)
        done_(false);
}

AxAgreementReader* AxAgreementReads::open(int index, const QString& title, const QString& address, QObject* owner,
                                          std::function<void()> changed)
{
    QPointer<QObject> alive(owner);
    return AxAgreementReader::open(title, address, [this, alive, index, changed = std::move(changed)](bool loaded) {
        if (!alive)
            return;
        if (loaded)
            read_.insert(index);
        else
            read_.remove(index);
        if (changed)
            changed();
    });
}

} // namespace ax
