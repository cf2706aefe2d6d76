#include "trade/login/AxTradeSubTitleWidgets.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

namespace {
using S = AxTradeConfigration;

axp::Label* barLabel(const axp::Rect& r, const QString& text, axp::View* parent, bool white)
{
    auto* l = new axp::Label(r, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(10));
    l->setTextColor(white ? Qt::white : Qt::black);
    l->setText(text);
    return l;
}

QPointer<AxTradeSubTitleWidgets>& sharedBar()
{
    static QPointer<AxTradeSubTitleWidgets> bar;
    return bar;
}
} // namespace

AxTradeSubTitleWidgets* AxTradeSubTitleWidgets::tradeSubTitle()
{
    QPointer<AxTradeSubTitleWidgets>& bar = sharedBar();
    if (!bar) {
        bar = new AxTradeSubTitleWidgets(axp::Rect(0, 0, axp::Screen::main().width(), 30));
        const AxUserTradeInfoModels* r = S::sharedManager().usermodels();
        if (r)
            bar->setLoginAccountInfo(r->account, QString());
    }
    return bar;
}

bool AxTradeSubTitleWidgets::offersAccountSwitch()
{
    return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-10"));
}

QString AxTradeSubTitleWidgets::maskedAccount(const QString& account)
{
    if (account.size() < 5)
        return account;
    return QString(account.size() - 4, QLatin1Char('*')) + account.right(4);
}

AxTradeSubTitleWidgets::AxTradeSubTitleWidgets(const axp::Rect& frame, bool mini) : axp::View(frame), mini_(mini)
{
    const qreal h = frame.height();
    if (!mini) {
        const axp::Image bg = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_title.png"));
        if (!bg.isNull()) {
            auto* iv = new axp::ImageView(bg, this);
            iv->setFrame(axp::Rect(0, 0, frame.width(), h));
        } else {
            setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
        }
        barLabel(axp::Rect(5, 0, 30, h), QStringLiteral("账号:"), this, false);
    }
    accountlabel_ = barLabel(axp::Rect(35, 0, 80, h), QString(), this, mini);
    timeNamelabel_ = barLabel(axp::Rect(100, 0, 50, h), QStringLiteral("上次登入:"), this, mini);
    timelabel_ = barLabel(axp::Rect(150, 0, 100, h), QString(), this, mini);
    if (mini)
        for (axp::Label* l : {accountlabel_, timeNamelabel_, timelabel_})
            l->setHidden(true);
    if (offersAccountSwitch()) {
        auto* b = new axp::Button(axp::ButtonType::Custom, mini ? axp::Rect(0, 0, frame.width(), h) : axp::Rect(255, 0, 60, 30), this);
        b->setTitle(QStringLiteral("切换账号"));
        if (mini) {
            b->setTitleColor(Qt::white);
            b->setTitleColor(Qt::gray, axp::ControlStateHighlighted);
            b->titleLabel()->setFont(axp::Font::systemFont(14));
        } else {
            const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_changedaccount"));
            if (!img.isNull())
                b->setBackgroundImage(img);
            b->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#e30412")));
            b->titleLabel()->setFont(axp::Font::systemFont(12));
        }
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onMultiAccountClick(); }, this);
    }
}

AxTradeSubTitleWidgets::~AxTradeSubTitleWidgets()
{
    if (sheet_)
        sheet_->disMissView();
}

void AxTradeSubTitleWidgets::setLoginAccountInfo(const QString& account, const QString& lastLogin)
{
    if (account.isEmpty())
        return;
    accountlabel_->setText(maskedAccount(account));
    timeNamelabel_->setText(lastLogin.isEmpty() ? QString() : QStringLiteral("上次登入:"));
    timelabel_->setText(lastLogin);
}

void AxTradeSubTitleWidgets::resetStatus()
{
    accountlabel_->setText(QString());
    timelabel_->setText(QString());
}

QStringList AxTradeSubTitleWidgets::accountArray() const
{
    return mini_ ? QStringList() : S::sharedManager().accountArray();
}

void AxTradeSubTitleWidgets::initPickerViewData()
{
    const S& s = S::sharedManager();
    entries_.clear();
    for (const QString& key : accountArray())
        entries_ << (key != S::kAddAccount && s.accountLoginStatus(key) ? key + QLatin1Char('*') : key);
    if (picker_)
        picker_->setDataSourceOne(entries_);
}

void AxTradeSubTitleWidgets::changePickerView()
{
    initPickerViewData();
    if (picker_)
        picker_->reloadComponent(0);
}

void AxTradeSubTitleWidgets::onMultiAccountClick()
{
    if (sheet_)
        return;
    auto* picker = new AxPickerView(1);
    picker_ = picker;
    initPickerViewData();
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择账号"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    const std::optional<QString> current = S::sharedManager().currentAccount();
    const int row = current ? int(entries_.indexOf(*current + QLatin1Char('*'))) : -1;
    picker->selectRow(std::max(0, row), 0, false);
}

bool AxTradeSubTitleWidgets::onSheetDidDone()
{
    if (!picker_ || entries_.isEmpty())
        return true;
    const QString entry = entries_.value(int(picker_->currentrow()));
    S& s = S::sharedManager();
    if (entry == S::kAddAccount) {
        s.newLoginToHomePage();
        return true;
    }
    if (s.currentAccount() && entry == *s.currentAccount())
        return true;
    const QStringList parts = entry.split(QLatin1Char('-'));
    if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        return true;
    const QString key = QString(entry).remove(QLatin1Char('*'));
    const int type = S::tradeType(parts[0].trimmed());
    const QString target = type == S::kStock    ? QStringLiteral("tradestocklistpage")
                           : type == S::kMargin ? QStringLiteral("marginhome")
                           : type == S::kOption ? QStringLiteral("optionhome")
                                                : QString();
    if (target.isEmpty())
        return true;
    s.setAppointTypeForLogin(type);
    QObject* page = AxComponentFactory::createAndRegComponent(target, QVariant(), QStringLiteral("tradehome"));
    AxMessage m(S::kMsgSwitchAccount);
    m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}, {QStringLiteral("tradeaccount"), key}});
    s.distributeTradeMessage(m);
    return true;
}

} // namespace ax
