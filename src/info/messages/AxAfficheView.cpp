#include "info/messages/AxAfficheView.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <QCryptographicHash>

#include <algorithm>

namespace ax {

namespace {
const QString kShowAffiche = QStringLiteral("sys-showAffiche");
const QString kNoNotice = QStringLiteral("sys-noNoticeIndexArray");
// The forced announcements already put on screen, by identity: each shows once.
const QString kForcedShown = QStringLiteral("sys-forcedAfficheShown");
QPointer<AxAfficheView>& shown()
{
    static QPointer<AxAfficheView> view;
    return view;
}
bool userWantsAffiche() { return AxConfigration::readConfigWithKey(kShowAffiche).toBool(); }
QStringList noNoticeList() { return AxConfigration::readConfigWithKey(kNoNotice).toStringList(); }
void save(const QString& key, const QVariant& value)
{
    AxConfigration::writeConfigWithKey(key, value);
    AxConfigration::sharedManager().saveFileDic();
}
} // namespace

// --- the announcement --------------------------------------------------------------------

QString AxAfficheParam::stringToday() { return axp::exchangeToday().toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<QString> AxAfficheParam::getFormatDate(const QString& date)
{
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return std::nullopt;
    auto two = [](const QString& p) { return p.size() == 1 ? QLatin1Char('0') + p : p; };
    return parts[0] + QLatin1Char('-') + two(parts[1]) + QLatin1Char('-') + two(parts[2]);
}

bool AxAfficheParam::forceFlag(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    return (c >= QLatin1Char('1') && c <= QLatin1Char('9')) || QStringLiteral("YyTt").contains(c);
}

std::optional<QStringList> AxAfficheParam::afficheInfo(const QString& setting)
{
    QString s = setting;
    const int first = s.indexOf(QLatin1Char(','));
    if (first >= 0 && first <= 9) {
        const auto day = getFormatDate(s.left(first));
        if (!day)
            return std::nullopt;
        s = *day + s.mid(first);
    }
    if (s.size() < 14 || s.at(10) != QLatin1Char(',') || s.at(12) != QLatin1Char(','))
        return std::nullopt;
    const int third = s.indexOf(QLatin1Char(','), 13);
    if (third < 0)
        return std::nullopt;
    return QStringList{s.left(10), s.mid(11, 1), s.mid(13, third - 13), s.mid(third + 1)};
}

std::optional<QStringList> AxAfficheParam::afficheInfoEx(const QString& setting)
{
    QStringList entries = setting.split(QLatin1Char('|'));
    QString e = entries.value(0);
    QStringList fields = e.split(QLatin1Char(','));
    if (fields.size() > 2) {
        for (int i = 0; i < 2; ++i)
            if (fields[i].size() <= 9) {
                const auto d = getFormatDate(fields[i]);
                if (!d)
                    return std::nullopt;
                fields[i] = *d;
            }
        e = fields.join(QLatin1Char(','));
        entries[0] = e;
    }
    const QString whole = entries.join(QLatin1Char('|'));
    if (whole.size() <= 31 || e.size() <= 31 || e.at(10) != QLatin1Char(',') || e.at(21) != QLatin1Char(',') ||
        e.at(23) != QLatin1Char(','))
        return std::nullopt;
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys-noticeExArray"), entries);
    return QStringList{e.left(10), e.mid(11, 10), e.mid(22, 1), e.mid(24)};
}

AxAfficheParam AxAfficheParam::afficheParam()
{
    AxAfficheParam p;
    if (const auto ex = afficheInfoEx(configText("homeaffiche_ex"))) {
        p.iMode = 2;
        p.sDate = (*ex)[0];
        p.sDate2 = (*ex)[1];
        p.bForce = forceFlag((*ex)[2]);
        p.url = (*ex)[3].trimmed();
        p.affixIdx = QStringLiteral("0");
    } else if (const auto day = afficheInfo(configText("homeaffiche"))) {
        p.iMode = 1;
        p.sDate = (*day)[0];
        p.bForce = forceFlag((*day)[1]);
        p.affixIdx = (*day)[2].trimmed();
        p.url = (*day)[3].trimmed();
    }
    return p;
}

namespace {
QStringList identityParts(const AxAfficheParam& p)
{
    return QStringList{QString::number(p.iMode), p.sDate, p.sDate2, p.affixIdx, p.url};
}
// Earlier builds kept the parts joined by U+001F, which the settings file cannot hold and
// stores as U+FFFD: such a mark names this announcement in either form.
bool isEarlierMark(const QString& mark, const AxAfficheParam& p)
{
    const QStringList parts = identityParts(p);
    return mark == parts.join(QChar(0x1F)) || mark == parts.join(QChar(0xFFFD));
}
} // namespace

QString AxAfficheParam::identity() const
{
    // The separator never reaches the file: only the digest does.
    const QByteArray whole = identityParts(*this).join(QChar(0x1F)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Sha256).toHex());
}

bool AxAfficheParam::forcedShown() const
{
    const QString mark = identity();
    for (const QString& m : AxConfigration::readConfigWithKey(kForcedShown).toStringList())
        if (m == mark || isEarlierMark(m, *this))
            return true;
    return false;
}

bool AxAfficheParam::ifAfficheNeedShow() const
{
    const QString today = stringToday();
    if (iMode == 2 && (today < sDate || today > sDate2))
        return false;
    if (iMode == 1 && today != sDate)
        return false;
    if (iMode != 1 && iMode != 2)
        return false;
    // A forced announcement shows once whatever the switch says; after that it is one
    // like the others.
    if (bForce && !forcedShown())
        return true;
    if (!userWantsAffiche())
        return false;
    if (iMode == 2)
        return true;
    const QStringList choices = noNoticeList();
    if (choices.size() <= 1 || choices.first() != sDate)
        return true;
    return !choices.mid(1).contains(affixIdx);
}

// --- the pop-up --------------------------------------------------------------------------------

AxAfficheView* AxAfficheView::current() { return shown(); }

AxAfficheView* AxAfficheView::showAffiche()
{
    if (shown())
        return nullptr;
    const AxAfficheParam p = AxAfficheParam::afficheParam();
    if (!p.ifAfficheNeedShow())
        return nullptr;
    axp::View* root = AxViewController::sharedManager().view();
    const double W = root ? root->width() : 320;
    auto* view = new AxAfficheView(axp::Rect(5, 76, W - 10, 328), p);
    shown() = view;
    if (!p.bShowWeb())
        view->putOnScreen();
    return view;
}

void AxAfficheView::putOnScreen()
{
    if (superview())
        return;
    axp::View* root = AxViewController::sharedManager().view();
    if (!root)
        return;
    root->addSubview(this);
    if (param_.bForce) {
        // One mark per announcement: an earlier build's marks of this one give way to it.
        const QStringList before = AxConfigration::readConfigWithKey(kForcedShown).toStringList();
        QStringList forced;
        for (const QString& m : before)
            if (m != param_.identity() && !isEarlierMark(m, param_) && !forced.contains(m))
                forced.append(m);
        forced.append(param_.identity());
        // The last few are enough: an old announcement's dates are past.
        forced = forced.mid(std::max<qsizetype>(0, forced.size() - 20));
        if (forced != before)
            save(kForcedShown, forced);
    }
}

AxAfficheView::AxAfficheView(const axp::Rect& frame, const AxAfficheParam& param) : axp::View(frame), param_(param)
{
    const double W = frame.width(), H = frame.height();
    setBackgroundColor(Qt::transparent);
    auto* top = new axp::ImageView(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_top")), this);
    top->setFrame(axp::Rect(0, 0, W, 44));
    auto* title = new axp::Label(axp::Rect(0, 0, W, 44), top);
    title->setText(QStringLiteral("首页公告"));
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setTextColor(Qt::white);
    title->setFont(AxConfigrationHelpers::systemFontOfSize(17));
    title->setBackgroundColor(Qt::transparent);
    auto* bottom = new axp::ImageView(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_bottom")), this);
    bottom->setFrame(axp::Rect(0, H - 48, W, 48));
    const axp::Rect content(1, 44, W - 2, H - 92);
    if (param_.bShowWeb()) {
        webView_ = new axp::WebView(content, this);
        webView_->setScalesPageToFit(true);
        webView_->setDelegate(this);
        webView_->loadAddress(param_.url);
    } else {
        auto* scroll = new axp::ScrollView(content, this);
        scroll->setBackgroundColor(Qt::white);
        auto* text = new axp::Label(axp::Rect(), scroll);
        text->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        text->setNumberOfLines(0);
        // Broken by the line rules (no "。" alone at a line's start), inside a margin.
        text->setLineBreakMode(axp::LineBreakMode::WordWrap);
        text->setText(param_.url);
        constexpr double kMargin = 10;
        const double w = content.width() - 2 * kMargin;
        const axp::Size need = axp::sizeOfText(param_.url, text->font(), w, axp::LineBreakMode::WordWrap, 999);
        text->setFrame(axp::Rect(kMargin, kMargin, w, need.height()));
        scroll->setContentSize(axp::Size(content.width(), need.height() + 2 * kMargin));
    }
    close_ = new axp::Button(axp::Rect(), this);
    close_->setTitle(QStringLiteral("关闭"));
    close_->setTitleColor(uiColor("#373737"));
    close_->setBackgroundColor(Qt::white);
    close_->setCornerRadius(10);
    close_->setBorderWidth(1);
    close_->setBorderColor(uiColor("#373737"));
    close_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onButtonCloseClicked(); }, this);
    if (param_.bForce) {
        close_->setFrame(axp::Rect((W - 100) / 2, H - 43, 100, 37));
        return;
    }
    close_->setFrame(axp::Rect(W - 110, H - 43, 100, 37));
    checkBox_ = new AxCheckBoxWidgets(axp::Rect(10, H - 48, 20, 47), this);
    checkBox_->setTag(kTagCheckBox);
    checkBox_->setDeletegate(this);
    checkBox_->setIsChecked(param_.iMode == 2 && userWantsAffiche());
    auto* label = new axp::Button(axp::Rect(30, H - 48, 160, 47), this);
    label->setTitle(param_.iMode == 1 ? QStringLiteral("此公告下次不显示") : QStringLiteral("显示首页公告"));
    label->setTitleColor(Qt::white);
    label->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    label->titleLabel()->setTextAlignment(axp::TextAlignment::Left);
    label->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onLabelClicked(); }, this);
}

AxAfficheView::~AxAfficheView()
{
    if (webView_)
        webView_->setDelegate(nullptr);
}

void AxAfficheView::onLabelClicked()
{
    if (!checkBox_)
        return;
    checkBox_->setIsChecked(!checkBox_->isChecked());
    onCheckBoxClick(checkBox_);
}

void AxAfficheView::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (param_.iMode == 2) {
        save(kShowAffiche, box->isChecked());
        return;
    }
    QStringList stored = noNoticeList();
    const QString today = AxAfficheParam::stringToday();
    if (box->isChecked()) {
        QStringList list = !stored.isEmpty() && stored.first() == today ? stored : QStringList{today};
        if (!list.mid(1).contains(param_.affixIdx))
            list.append(param_.affixIdx);
        save(kNoNotice, list);
    } else if (!stored.isEmpty()) {
        QStringList list{stored.first()};
        for (const QString& i : stored.mid(1))
            if (i != param_.affixIdx)
                list.append(i);
        save(kNoNotice, list);
    }
}

void AxAfficheView::onButtonCloseClicked()
{
    removeFromSuperview();
    deleteLater();
}

bool AxAfficheView::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType type)
{
    if (type == axp::WebViewNavigationType::Other)
        return true;
    // A followed link opens in the plain web page, and only as a web address.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        const QString name = QStringLiteral("webpage");
        if (QObject* page = AxComponentFactory::createAndRegComponent(name, QVariantMap{{QStringLiteral("webUrl"), url.toString()}}, name)) {
            if (auto* p = dynamic_cast<AxPage*>(page))
                p->setTitle(QStringLiteral("浏览"));
            AxViewController::sharedManager().addPageToTop(page);
        }
    }
    onButtonCloseClicked();
    return false;
}

void AxAfficheView::webViewDidFinishLoad(axp::WebView*) { putOnScreen(); }

void AxAfficheView::webViewDidFailLoad(axp::WebView*) { onButtonCloseClicked(); }

} // namespace ax
