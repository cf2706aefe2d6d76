#include "trade/etf_hk_vote/AxHuGangTongReportPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/etf_hk_vote/AxHKPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxHuGangTongReportPage, "createPage:", &AxHuGangTongReportPage::createPage);

namespace {

const char* const kHKKinds[][2] = {
    {"0H63", "公司收购申报业务"},   {"1H63", "公司收购撤销申报"},       {"2H63", "公司收购查询申报"},
    {"0H64", "公开招股申报业务"},   {"1H64", "公开招股撤销申报"},       {"2H64", "公开招股查询申报"},
    {"0H65", "供股行权申报业务"},   {"1H65", "供股行权撤销申报"},       {"2H65", "供股行权查询业务"},
    {"0H66", "红利现金选择权申报"}, {"1H66", "红利现金选择权撤销申报"}, {"2H66", "红利现金选择权查询申报"},
};

const char* const kHKLabels[] = {"证券代码", "公告编号", "议案编号", "赞成数量", "反对数量",
                                 "弃权数量", "公司行为代码", "业务类型", "申报数量"};

} // namespace

QList<AxHKDeclarationKind> AxHuGangTongReportPage::generateKindArray(bool dunmere)
{
    QList<AxHKDeclarationKind> out;
    for (const auto& k : kHKKinds) {
        const QString key = QString::fromLatin1(k[0]);
        if (dunmere && key.startsWith(QLatin1Char('1')))
            continue;
        out << AxHKDeclarationKind{key, QString::fromUtf8(k[1])};
    }
    return out;
}

QString AxHuGangTongReportPage::reportTypeOf(const QString& key)
{
    if (key.startsWith(QLatin1Char('0')))
        return QStringLiteral("HSB");
    if (key.startsWith(QLatin1Char('1')))
        return QStringLiteral("HCD");
    if (key.startsWith(QLatin1Char('2')))
        return QStringLiteral("HCX");
    return QString();
}

QObject* AxHuGangTongReportPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    int type = int(axp::leadingInteger(params.toMap().value(QStringLiteral("pageType")).toString()));
    if (type > 1 || type < 0)
        type = 0;
    return new AxHuGangTongReportPage(axp::Rect(0, 0, s.width(), s.height() - 44), type);
}

AxHuGangTongReportPage::AxHuGangTongReportPage(const axp::Rect& frame, int type)
    : AxViewPage(frame), type_(type), whole_(AxTypingRule::of(AxTypingKind::WholeAmount))
{
    setTitle(type_ == 1 ? QStringLiteral("公司行为申报") : QStringLiteral("投票申报"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor("#f3f3f4"));
    for (int i = 0; i < kFieldCount; ++i) {
        auto* l = new axp::Label(axp::Rect(), this);
        l->setText(QString::fromUtf8(kHKLabels[i]));
        l->setFont(axp::Font::systemFont(16));
        l->setTextColor(uiColor("#373737"));
        l->setBackgroundColor(Qt::transparent);
        l->setAdjustsFontSizeToFitWidth(true);
        labels_[i] = l;
        auto* f = new axp::TextField(axp::Rect(), this);
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(Qt::white);
        f->setFont(axp::Font::systemFont(16));
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        f->setClearsOnBeginEditing(false);
        f->setKeyboardType(4);
        if (i != kKind)
            f->setDelegate(this);
        fields_[i] = f;
    }
    fields_[kCode]->setObjectName(QStringLiteral("hkReportCodeField"));
    fields_[kCode]->setPlaceholder(QStringLiteral("请输入证券代码"));
    fields_[kCorpCode]->setPlaceholder(QStringLiteral("请输入公司行为代码"));
    fields_[kAmount]->setPlaceholder(QStringLiteral("请输入申报数量"));
    kinds_ = new AxFormPicker<AxHKDeclarationKind>(fields_[kKind], QStringLiteral("请选择业务类型"),
                                                    [](const AxHKDeclarationKind& k) { return k.title; });
    kinds_->setItems(generateKindArray(AxSysConfig::isCustomer(QStringLiteral("dunmere"))));
    kinds_->setOnChosen([this](int i) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        if (const AxHKDeclarationKind* k = kinds_->items().size() > i && i >= 0 ? &kinds_->items()[i] : nullptr)
            fields_[kKind]->setText(k->title);
    });
    if (kinds_->chosen())
        fields_[kKind]->setText(kinds_->chosen()->title);
    confirm_ = new axp::Button(axp::Rect(), this);
    confirm_->setTitle(type_ == 1 ? QStringLiteral("申报") : QStringLiteral("投票"));
    confirm_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    const std::optional<QString> font = AxConfigrationHelpers::valueOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
    confirm_->setTitleColor(font && !font->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*font) : QColor(Qt::white));
    confirm_->titleLabel()->setFont(axp::Font::boldSystemFont(20));
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    list_ = new AxStockPositionView(axp::Rect(), this);
    list_->setFuctionID(7766);
    list_->setDelegate(this);
    layoutItems();
}

AxHuGangTongReportPage::~AxHuGangTongReportPage() { AxNetworkController::removeNetworkListener(this); }

void AxHuGangTongReportPage::layoutItems()
{
    const qreal W = frame().width();
    const QList<int> vote{kCode, kNotice, kMotion, kAgree, kOppose, kAbstain};
    const QList<int> company{kCorpCode, kCode, kKind, kAmount};
    const QList<int>& shown = type_ == 1 ? company : vote;
    const qreal labelW = type_ == 1 ? 100 : 68;
    const qreal fieldW = 295.0 / 320.0 * W - labelW;
    for (int i = 0; i < kFieldCount; ++i) {
        labels_[i]->setHidden(!shown.contains(i));
        fields_[i]->setHidden(!shown.contains(i));
    }
    qreal y = 15;
    for (int i : shown) {
        labels_[i]->setFrame(axp::Rect(12, y, labelW, 28));
        fields_[i]->setFrame(axp::Rect(12 + labelW, y, fieldW, 28));
        y += 38;
    }
    const qreal bw = 295.0 / 320.0 * W;
    confirm_->setFrame(axp::Rect((W - bw) / 2, y + 3, bw, 36));
    const qreal top = y + 3 + 36 + 10;
    list_->setFrame(axp::Rect(0, top, W, std::max<qreal>(200, frame().height() - top)));
}

void AxHuGangTongReportPage::componentDidDisplay() { list_->sendRequest(); }

void AxHuGangTongReportPage::componentWillDisappear() { endEditing(true); }

void AxHuGangTongReportPage::componentDidDisappear()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    list_->pageWillDisappear();
}

void AxHuGangTongReportPage::userSelectedRowData(const AxPositionRowData& row)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    fields_[kCode]->setText(row.codeValue);
}

bool AxHuGangTongReportPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                      const QString& replacement)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (f == fields_[kAgree] || f == fields_[kOppose] || f == fields_[kAbstain] || f == fields_[kAmount])
        return whole_.shouldChange(f, range, replacement);
    if (f == fields_[kCode]) {
        if (!replacement.isEmpty() && !replacement.front().isDigit())
            return false;
        const QString text = f->text();
        const int from = std::clamp(range.location, 0, int(text.size()));
        const QString after = text.left(from) + replacement + text.mid(from + range.length);
        return after.size() <= 5;
    }
    return true;
}

bool AxHuGangTongReportPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return false;
}

std::optional<QString> AxHuGangTongReportPage::inputFieldValidate() const
{
    const auto empty = [this](int i) { return fields_[i]->text().trimmed().isEmpty(); };
    const auto missing = [this](int i) { return QStringLiteral("%1%2").arg(labels_[i]->text(), QStringLiteral("不能为空！")); };
    if (type_ == 1) {
        if (empty(kCorpCode))
            return missing(kCorpCode);
        if (empty(kCode))
            return missing(kCode);
        if (axp::leadingInteger(fields_[kAmount]->text()) <= 0)
            return QStringLiteral("申购数量应大于零！");
        return std::nullopt;
    }
    for (int i : {kCode, kNotice, kMotion})
        if (empty(i))
            return missing(i);
    if (axp::leadingInteger(fields_[kAgree]->text()) <= 0 && axp::leadingInteger(fields_[kOppose]->text()) <= 0 &&
        axp::leadingInteger(fields_[kAbstain]->text()) <= 0)
        return QStringLiteral("数量不能都为空或零！");
    return std::nullopt;
}

void AxHuGangTongReportPage::confirmButtonPressed()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (const std::optional<QString> failure = inputFieldValidate()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const AxStockAccountModel* account = record->accountModelWithExchangeType(QStringLiteral("G"));
    std::shared_ptr<AxTablePacket> packet;
    if (type_ == 1) {
        auto p = std::make_shared<AxHKCompanyDeclarationPacket>();
        record->setLoginInfoToPacket(*p);
        if (account)
            p->setStockAccount(account->stockAccount);
        const QString key = kinds_->chosen() ? kinds_->chosen()->key : QString();
        const QString report = reportTypeOf(key);
        if (!report.isEmpty())
            p->insertValue(report, QStringLiteral("hkdc_report_type"));
        p->setHkdcBusinessType(key.mid(1));
        p->setStockCode(fields_[kCode]->text());
        p->setReportAmount(fields_[kAmount]->text());
        p->setHkdcCorpbehaviorCode(fields_[kCorpCode]->text());
        packet = p;
    } else {
        auto p = std::make_shared<AxHKVoteDeclarationPacket>();
        record->setLoginInfoToPacket(*p);
        if (account)
            p->setStockAccount(account->stockAccount);
        p->setStockCode(fields_[kCode]->text());
        p->setPlacardId(fields_[kNotice]->text());
        p->setMotionId(fields_[kMotion]->text());
        p->setApproveAmount(fields_[kAgree]->text());
        p->setOpposeAmount(fields_[kOppose]->text());
        p->setWaiveAmount(fields_[kAbstain]->text());
        packet = p;
    }
    AxMoneyContext context;
    context.security = fields_[kCode]->text();
    if (type_ == 1)
        context.shown.insert(QStringLiteral("hkdc_business_type"), fields_[kKind]->text());
    auto request = std::make_unique<AxMoneyRequest>(packet, context);
    // Every typed value the declaration carries, one a line.
    AxMoneyConfirmation c;
    c.message = title();
    if (type_ == 1)
        c.message += QStringLiteral("\r证券代码:%1\r业务类型:%2\r公司行为代码:%3\r申报数量:%4")
                         .arg(request->value(QStringLiteral("stock_code")), fields_[kKind]->text(),
                              request->value(QStringLiteral("hkdc_corpbehavior_code")), request->value(QStringLiteral("report_amount")));
    else {
        c.message += QStringLiteral("\r证券代码:%1\r公告编号:%2\r议案编号:%3")
                         .arg(request->value(QStringLiteral("stock_code")), request->value(QStringLiteral("placard_id")),
                              request->value(QStringLiteral("motion_id")));
        // The votes typed: a kind left empty declares nothing.
        for (const auto& [column, label] : {std::pair{"approve_amount", "赞成"}, std::pair{"oppose_amount", "反对"},
                                            std::pair{"waive_amount", "弃权"}})
            if (const QString v = request->value(QString::fromLatin1(column)); !v.isEmpty())
                c.message += QStringLiteral("\r%1:%2").arg(QString::fromUtf8(label), v);
    }
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

void AxHuGangTongReportPage::reset()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const QList<int> cleared = type_ == 1 ? QList<int>{kCorpCode, kCode, kAmount}
                                          : QList<int>{kCode, kNotice, kMotion, kAgree, kOppose, kAbstain};
    for (int i : cleared)
        fields_[i]->setText(QString());
    if (type_ == 1) {
        // Back to the first kind: an empty list drops the choice, the full one takes row 0.
        const QList<AxHKDeclarationKind> all = kinds_->items();
        kinds_->setItems({});
        kinds_->setItems(all);
        if (kinds_->chosen())
            fields_[kKind]->setText(kinds_->chosen()->title);
    }
}

bool AxHuGangTongReportPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (o.placed()) {
        reset();
    } else if (o.unknown()) {
        // No list tells a declaration: one that may have been taken leaves its amounts, so
        // that one more tap cannot declare them again unseen.
        for (int i : type_ == 1 ? QList<int>{kAmount} : QList<int>{kAgree, kOppose, kAbstain})
            fields_[i]->setText(QString());
    }
    if (isHidden() || !window())
        return false;
    QString text;
    if (o.placed() && !o.resolved) {
        const QString what = type_ == 1 ? QStringLiteral("公司行为申报成功") : QStringLiteral("投票申报成功");
        text = o.number.isEmpty() ? what : QStringLiteral("%1，请求号：%2").arg(what, o.number);
    }
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
