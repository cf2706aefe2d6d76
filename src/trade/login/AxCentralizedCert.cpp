#include "trade/login/AxCentralizedCert.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxFunctionItem.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxCentralizedCertPage, "createCentralizedCertList:", &AxCentralizedCertPage::createCentralizedCertList);
AX_REGISTER_FACTORY(AxCentralizedCertFeedback, "createCentralizedCertComponent:",
                    &AxCentralizedCertFeedback::createCentralizedCertComponent);
AX_REGISTER_FACTORY(AxCentralizedCertPreserveInfo, "createCentralizedCertComponent:",
                    &AxCentralizedCertPreserveInfo::createCentralizedCertComponent);
AX_REGISTER_FACTORY(AxCentralizedCertDynamicPwdSync, "createCentralizedCertComponent:",
                    &AxCentralizedCertDynamicPwdSync::createCentralizedCertComponent);

namespace {
using S = AxTradeConfigration;

const AxUserTradeInfoModels* record() { return S::sharedManager().usermodels(); }

void errorAlert(const QString& text)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, nullptr, QStringLiteral("确定"));
    alert->show();
}

// Wider than the value label on one line: the value moves below its caption.
bool tooWide(const QString& text, const QFont& font)
{
    return AxSysConfig::sizeForString(text, font, 999, axp::LineBreakMode::CharWrap).width() > 170;
}
} // namespace

// --- shared rows ----------------------------------------------------------------------

AxCentralizedCertBase::AxCentralizedCertBase(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setBackgroundColor(QColor(0xef, 0xef, 0xf4));
}

axp::Label* AxCentralizedCertBase::captionAt(qreal y, const QString& text, qreal width)
{
    auto* l = new axp::Label(axp::Rect(10, y - 10, width, 21), this);
    l->setFont(axp::Font::systemFont(14));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setBackgroundColor(Qt::transparent);
    l->setTag(2);
    l->setText(text);
    return l;
}

axp::Label* AxCentralizedCertBase::valueAt(qreal y, const QString& text, qreal x, qreal width)
{
    auto* l = new axp::Label(axp::Rect(x, y - 14, width, 28), this);
    l->setFont(axp::Font::systemFont(14));
    l->setTextAlignment(axp::TextAlignment::Left);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(Qt::red);
    l->setText(text);
    return l;
}

axp::TextField* AxCentralizedCertBase::fieldAt(qreal y, const QString& placeholder, qreal x, qreal width)
{
    auto* f = new axp::TextField(axp::Rect(x, y - 14, width, 28), this);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setPlaceholder(placeholder);
    f->setDelegate(this);
    return f;
}

axp::Button* AxCentralizedCertBase::buttonAt(qreal y, int tag, const QString& title)
{
    auto* b = new axp::Button(axp::ButtonType::System, axp::Rect(tag == 998 ? 53 : 186, y - 14, 80, 28), this);
    b->setTag(tag);
    b->setTitle(title);
    b->setCornerRadius(10);
    b->setBorderWidth(1);
    b->setBorderColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
    return b;
}

void AxCentralizedCertBase::endEditing()
{
    for (axp::TextField* f : subviewsOfType<axp::TextField>())
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

bool AxCentralizedCertBase::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

// --- list -----------------------------------------------------------------------------

QObject* AxCentralizedCertPage::createCentralizedCertList(const QVariant&)
{
    auto* page = new AxCentralizedCertPage(axp::Rect());
    const std::optional<QString> name = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-20"));
    page->setTitle(name.value_or(QString()));
    return page;
}

AxCentralizedCertPage::AxCentralizedCertPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(0);
    listView_ = new AxFuncitonListView(axp::Rect(axp::Point(0, 0), frame.size()), this);
    const auto content = listContent();
    listView_->setObjectArray(content.isEmpty() ? QList<AxFuncObject::Ptr>() : content.first());
    listView_->reloadData();
}

void AxCentralizedCertPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (listView_)
        listView_->setFrame(axp::Rect(axp::Point(0, 0), frame.size()));
}

QList<QList<AxFuncObject::Ptr>> AxCentralizedCertPage::listContent()
{
    const AxUserTradeInfoModels* r = record();
    auto functionOf = [r](const AxFunctionItem& item) -> AxFuncObject::Ptr {
        QString target, image;
        if (item._itemName == QStringLiteral("1-21-20-1"))
            target = QStringLiteral("centralizedCertFeedback"), image = QStringLiteral("trade_xuyuetiaozheng");
        else if (item._itemName == QStringLiteral("1-21-20-2"))
            target = QStringLiteral("centralizedCertPreserveInfo"), image = QStringLiteral("zrt_shangcihuixianxinxi");
        else if (item._itemName == QStringLiteral("1-21-20-3") && r && r->safetyType == 6)
            target = QStringLiteral("centralizedCertDynPwdSync"), image = QStringLiteral("zrt_dongtaimimatongbu");
        if (target.isEmpty())
            return nullptr;
        return std::make_shared<AxFuncObject>(item._itemCaption, target, QString(), QVariantMap(), image);
    };
    QList<QList<AxFuncObject::Ptr>> content;
    QList<AxFuncObject::Ptr> flat;
    const auto items = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-20"));
    for (const AxFunctionConfig::Item& item : items.value_or(QList<AxFunctionConfig::Item>())) {
        if (!item)
            continue;
        if (!item->_functionsArray.isEmpty()) {
            QList<AxFuncObject::Ptr> group;
            for (const AxFunctionConfig::Item& sub : item->_functionsArray)
                if (sub)
                    if (AxFuncObject::Ptr f = functionOf(*sub))
                        group << f;
            item->_bEnable = !group.isEmpty();
            if (!group.isEmpty())
                content << group;
        } else if (AxFuncObject::Ptr f = functionOf(*item)) {
            flat << f;
        }
    }
    if (!flat.isEmpty())
        content << flat;
    return content;
}

// --- last login -------------------------------------------------------------------------

QObject* AxCentralizedCertFeedback::createCentralizedCertComponent(const QVariant&)
{
    return new AxCentralizedCertFeedback(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxCentralizedCertFeedback::AxCentralizedCertFeedback(const axp::Rect& frame) : AxCentralizedCertBase(frame)
{
    const AxUserTradeInfoModels* r = record();
    const QString reserve = r ? r->userReserveMsg : QString();
    captionAt(40, QStringLiteral("您的预留信息是:"));
    axp::Label* value = valueAt(40, reserve.isEmpty() ? QStringLiteral("<无>") : reserve);
    value->setNumberOfLines(0);
    qreal b = 78;
    if (tooWide(reserve, value->font())) {
        value->setFrame(axp::Rect(10, 50, 300, 42));
        b = 116;
    }
    captionAt(b, QStringLiteral("上次登录时间:"));
    valueAt(b, r ? r->lastLoginTime : QString());
    captionAt(b + 38, QStringLiteral("IP地址或手机号码:"));
    valueAt(b + 38, r ? r->lastOpIP : QString());
    captionAt(b + 76, QStringLiteral("MAC地址:"));
    valueAt(b + 76, r ? r->lastMacAddr : QString());
    if (AxConfigration::readConfigWithKey(QStringLiteral("unified_ismiss_value")).toString() == QStringLiteral("0")) {
        captionAt(b + 114, QStringLiteral("地区(仅供参考):"));
        valueAt(b + 114, r ? r->lastLoginRegion : QString());
    }
}

// --- reserved message ----------------------------------------------------------------------

class AxCentralizedCertPreserveInfo::Answers final : public AxTradeCredentialDelegate {
public:
    explicit Answers(AxCentralizedCertPreserveInfo& page) : page_(page) {}
    void credentialFailed(const QString& text) override { errorAlert(text); }
    void credentialSucceeded(const QString&) override
    {
        page_.tfPrev_->setText(QString());
        page_.resetFrame();
        AxConfigrationHelpers::MessageBox(QStringLiteral("预留信息已修改!"));
    }

private:
    AxCentralizedCertPreserveInfo& page_;
};

QObject* AxCentralizedCertPreserveInfo::createCentralizedCertComponent(const QVariant&)
{
    return new AxCentralizedCertPreserveInfo(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxCentralizedCertPreserveInfo::AxCentralizedCertPreserveInfo(const axp::Rect& frame)
    : AxCentralizedCertBase(frame), answers_(std::make_unique<Answers>(*this)),
      service_(std::make_unique<AxCentralizedCertService>(answers_.get()))
{
    lb1_ = captionAt(20, QStringLiteral("当前预留信息:"));
    lbPrev_ = valueAt(20, QString());
    lbPrev_->setNumberOfLines(2);
    lbPrev_->setLineBreakMode(axp::LineBreakMode::CharWrap);
    lb2_ = captionAt(58, QStringLiteral("修改预留信息:"));
    tfPrev_ = fieldAt(58, QString());
    ok_ = buttonAt(116, 998, QStringLiteral("确认修改"));
    help_ = buttonAt(116, 999, QStringLiteral("提示说明"));
    for (axp::Button* b : {ok_, help_})
        b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { onButtonTouched(b->tag()); }, this);
    resetFrame();
}

AxCentralizedCertPreserveInfo::~AxCentralizedCertPreserveInfo() = default;

void AxCentralizedCertPreserveInfo::resetFrame()
{
    const AxUserTradeInfoModels* r = record();
    const QString current = r ? r->userReserveMsg : QString();
    lbPrev_->setText(current.isEmpty() ? QStringLiteral("<无>") : current);
    qreal q = 58;
    if (tooWide(current, lbPrev_->font())) {
        lbPrev_->setFrame(axp::Rect(10, 30, 300, 42));
        q = 96;
    } else {
        lbPrev_->setFrame(axp::Rect(132, 6, 170, 28));
    }
    lb2_->setFrame(axp::Rect(10, q - 10, 120, 21));
    tfPrev_->setFrame(axp::Rect(132, q - 14, 170, 28));
    ok_->setFrame(axp::Rect(53, q + 58 - 14, 80, 28));
    help_->setFrame(axp::Rect(186, q + 58 - 14, 80, 28));
}

void AxCentralizedCertPreserveInfo::onButtonTouched(int tag)
{
    endEditing();
    if (tag == 999) {
        auto* notice = new AxInstructionView();
        if (axp::Window* w = axp::Window::keyWindow())
            w->addSubview(notice);
        notice->displayContent();
        return;
    }
    if (tfPrev_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("预留信息不能为空!"));
        return;
    }
    sendChangePreserveInfo();
}

void AxCentralizedCertPreserveInfo::sendChangePreserveInfo() { service_->sendReservedMessage(tfPrev_->text()); }

// --- token synchronisation ------------------------------------------------------------------

class AxCentralizedCertDynamicPwdSync::Answers final : public AxTradeCredentialDelegate {
public:
    explicit Answers(AxCentralizedCertDynamicPwdSync& page) : page_(page) {}
    void credentialFailed(const QString& text) override
    {
        errorAlert(text);
        page_.resetInput();
    }
    void credentialSucceeded(const QString&) override { AxConfigrationHelpers::MessageBox(QStringLiteral("动态口令已同步!")); }

private:
    AxCentralizedCertDynamicPwdSync& page_;
};

QObject* AxCentralizedCertDynamicPwdSync::createCentralizedCertComponent(const QVariant&)
{
    return new AxCentralizedCertDynamicPwdSync(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxCentralizedCertDynamicPwdSync::AxCentralizedCertDynamicPwdSync(const axp::Rect& frame)
    : AxCentralizedCertBase(frame), answers_(std::make_unique<Answers>(*this)),
      service_(std::make_unique<AxCentralizedCertService>(answers_.get()))
{
    captionAt(40, QStringLiteral("令牌序列号:"), 80);
    tfTokenId_ = fieldAt(40, QStringLiteral("令牌背面的令牌序列号"), 92, 210);
    captionAt(78, QStringLiteral("动态密码1:"), 80);
    tfDynPwd1_ = fieldAt(78, QStringLiteral("当前的动态密码"), 92, 210);
    captionAt(116, QStringLiteral("动态密码2:"), 80);
    tfDynPwd2_ = fieldAt(116, QStringLiteral("下一分钟的动态密码"), 92, 210);
    for (axp::Button* b : {buttonAt(174, 998, QStringLiteral("同步")), buttonAt(174, 999, QStringLiteral("取消"))})
        b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { onButtonTouched(b->tag()); }, this);
}

AxCentralizedCertDynamicPwdSync::~AxCentralizedCertDynamicPwdSync() = default;

QString AxCentralizedCertDynamicPwdSync::checkInputValid() const
{
    if (tfTokenId_->text().isEmpty())
        return QStringLiteral("令牌序列号不能为空!");
    if (tfDynPwd1_->text().isEmpty())
        return QStringLiteral("动态密码1不能为空!");
    if (tfDynPwd2_->text().isEmpty())
        return QStringLiteral("动态密码2不能为空!");
    return QString();
}

void AxCentralizedCertDynamicPwdSync::resetInput()
{
    for (axp::TextField* f : {tfTokenId_, tfDynPwd1_, tfDynPwd2_})
        f->setText(QString());
}

void AxCentralizedCertDynamicPwdSync::onButtonTouched(int tag)
{
    endEditing();
    if (tag == 999) {
        S::sharedManager().navigator().back();
        return;
    }
    if (const QString problem = checkInputValid(); !problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem);
        return;
    }
    sendSyncDynamicPwd();
}

void AxCentralizedCertDynamicPwdSync::sendSyncDynamicPwd()
{
    service_->sendDynSynchronize(tfTokenId_->text(), tfDynPwd1_->text(), tfDynPwd2_->text());
}

// --- notice overlay -------------------------------------------------------------------------

AxInstructionView::AxInstructionView(const axp::Rect&)
    : axp::View(axp::Rect(0, 20, axp::Screen::main().width(), axp::Screen::main().height() - 20))
{
    const qreal w = axp::Screen::main().width();
    setBackgroundColor(Qt::white);
    auto* bar = new axp::View(axp::Rect(0, 0, w, 44), this);
    bar->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#C80D17")));
    auto* title = new axp::Label(axp::Rect((w - w / 320 * 160) / 2, 0, w / 320 * 160, 44), bar);
    title->setText(QStringLiteral("提示说明"));
    title->setTextColor(Qt::white);
    title->setFont(axp::Font::systemFont(20));
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setBackgroundColor(Qt::transparent);
    auto* back = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 6, 49, 31), bar);
    const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_back"));
    if (!img.isNull())
        back->setImage(img);
    else
        back->setTitle(QStringLiteral("返回"));
    back->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { backButtonPressed(); }, this);
    scrollView_ = new axp::ScrollView(axp::Rect(0, 44, w, height() - 44), this);
    scrollView_->setBackgroundColor(Qt::white);
}

QStringList AxInstructionView::preDealWithInfo(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QStringLiteral("\n\n\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    QStringList pieces;
    for (const QString& piece : t.split(QLatin1Char('\n'))) {
        qsizetype a = 0, b = piece.size();
        while (a < b && (piece[a] == u' ' || piece[a] == u'\t'))
            ++a;
        while (b > a && (piece[b - 1] == u' ' || piece[b - 1] == u'\t'))
            --b;
        pieces << piece.mid(a, b - a);
    }
    return pieces;
}

void AxInstructionView::displayContent()
{
    const QString text = AxConfigration::readConfigWithKey(QStringLiteral("trade_safe_info")).toString().trimmed();
    if (text.isEmpty())
        return;
    const qreal w = axp::Screen::main().width();
    qreal y = 0;
    int index = 0;
    for (const QString& piece : preDealWithInfo(text)) {
        auto* l = new axp::Label(axp::Rect(), scrollView_);
        l->setFont(axp::Font::systemFont(16));
        l->setNumberOfLines(0);
        l->setLineBreakMode(axp::LineBreakMode::CharWrap);
        l->setText(piece);
        const qreal h = AxSysConfig::sizeForString(piece, l->font(), w, axp::LineBreakMode::CharWrap).height();
        l->setFrame(axp::Rect(0, y, w, h));
        l->setBackgroundColor(index % 2 == 0 ? QColor(0xe5, 0xe5, 0xe5) : QColor(Qt::white));
        y += h;
        ++index;
    }
    scrollView_->setContentSize(axp::Size(w, y));
}

void AxInstructionView::backButtonPressed()
{
    removeFromSuperview();
    deleteLater();
}

} // namespace ax
