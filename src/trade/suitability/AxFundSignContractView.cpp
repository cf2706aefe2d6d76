#include "trade/suitability/AxFundSignContractView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

#include <QUrl>
#include <algorithm>

namespace ax {

namespace {
constexpr int kCashProduct = 109;

axp::Button* panelButton(const QString& title, int tag, const axp::Rect& frame, axp::View* parent)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitle(title);
    b->setTag(tag);
    b->setTitleColor(QColor(0x1e, 0x6e, 0xd8));
    b->setTitleColor(Qt::gray, axp::ControlStateDisabled);
    b->setBackgroundColor(Qt::white);
    return b;
}
} // namespace

AxFundSignContractViewBase::AxFundSignContractViewBase(const axp::Rect& panel)
    : axp::View(axp::Screen::main().bounds()), contentFrame_(panel)
{
    setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 0.7));
    const qreal x = panel.x(), y = panel.y() + 20, w = panel.width(), h = panel.height();
    auto* top = new axp::ImageView(axp::Rect(x, y, w, 44), this);
    top->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_top.png")));
    // The content runs from under the title down to the bottom image.
    contentView_ = new axp::View(axp::Rect(x, y, w, h - 48), this);
    titleLabel_ = new axp::Label(axp::Rect(x, y, w, 44), this);
    titleLabel_->setTextAlignment(axp::TextAlignment::Center);
    titleLabel_->setBackgroundColor(Qt::transparent);
    auto* bottom = new axp::ImageView(axp::Rect(x, y + h - 48, w, 48), this);
    bottom->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_bottom.png")));
}

void AxFundSignContractViewBase::addButtonOKCancel(bool onlyOne)
{
    delete buttonOK_;
    delete buttonCancel_;
    buttonCancel_ = nullptr;
    const qreal x = contentFrame_.x(), y = contentFrame_.y() + 20, w = contentFrame_.width(), h = contentFrame_.height();
    buttonOK_ = panelButton(QStringLiteral("同意"), kAgree,
                            onlyOne ? axp::Rect(x + (w - 100) / 2, y + h - 43, 100, 37) : axp::Rect(x + 10, y + h - 43, 100, 37), this);
    buttonOK_->setObjectName(QStringLiteral("contractAgree"));
    if (!onlyOne) {
        buttonCancel_ = panelButton(QStringLiteral("取消"), kCancel, axp::Rect(x + w - 110, y + h - 43, 100, 37), this);
        buttonCancel_->setObjectName(QStringLiteral("contractCancel"));
    }
    for (axp::Button* b : {buttonOK_, buttonCancel_})
        if (b)
            b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { onPanelButtonClicked(int(c->tag())); }, this);
}

void AxFundSignContractViewBase::showInFront()
{
    axp::Window* w = axp::Window::keyWindow();
    if (!w)
        return;
    w->addSubview(this);
    didShowInFront();
}

void AxFundSignContractViewBase::dispose()
{
    removeFromSuperview();
    deleteLater();
}

void AxFundSignContractViewBase::onPanelButtonClicked(int tag)
{
    if (AxFundSignContractProtocol* d = delegate())
        d->SignContract(this, tag);
}

AxFundSignContractView::AxFundSignContractView(const axp::Rect& panel) : AxFundSignContractViewBase(panel)
{
    titleLabel()->setText(QStringLiteral("电子合同相关介绍"));
    addButtonOKCancel(false);
    buttonOK()->setEnabled(false);
    // White from under the title down to the bottom image, with no gap above the buttons.
    const qreal w = panel.width(), h = panel.height();
    scrollView_ = new axp::ScrollView(axp::Rect(0, 44, w, h - 48 - 44), contentView());
    scrollView_->setBackgroundColor(Qt::white);
}

QStringList AxFundSignContractView::documentsOf(const QString& list)
{
    QStringList out;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() == 2)
            out << parts[0] << parts[1];
    }
    return out;
}

QStringList AxFundSignContractView::fileAssociateContract() const
{
    if (eContractType_ == 1)
        return {QStringLiteral("产品合同书"), contentURL_};
    if (eContractType_ != 0)
        return {};
    if (eContractShowType_ == 1)
        return documentsOf(contentURL_);
    if (eContractShowType_ != 0)
        return {};
    return documentsOf(configText(fundType_ == kCashProduct ? "trade_cash_financial_contract" : "trade_electronic_contract"));
}

QString AxFundSignContractView::addressWithCode(const QString& address, const QString& fundCode)
{
    QString a = address;
    return a.replace(QStringLiteral("xxxx"), QString::fromLatin1(QUrl::toPercentEncoding(fundCode)));
}

void AxFundSignContractView::didShowInFront() { addFileBlockToView(scrollView_); }

void AxFundSignContractView::addFileBlockToView(axp::ScrollView* scroll)
{
    for (AxCheckBoxWidgets* b : arrayChecks_)
        delete b;
    arrayChecks_.clear();
    readButtons_.clear();
    for (axp::View* v : scroll->findChildren<axp::View*>(QStringLiteral("contractRow")))
        delete v;
    const QStringList docs = fileAssociateContract();
    const qreal W = scroll->width();
    const int n = docs.size() < 2 ? 0 : int(docs.size() / 2);
    reads_.reset(n);
    for (int i = 0; i < n; ++i) {
        const qreal y = 10 + 50 * i;
        auto* row = new axp::View(axp::Rect(0, y, W, 40), scroll);
        row->setObjectName(QStringLiteral("contractRow"));
        auto* title = new axp::Label(axp::Rect(10, 0, W - 70, 20), row);
        title->setFont(axp::Font::systemFont(16));
        title->setText(docs[2 * i]);
        auto* read = new axp::Button(axp::Rect(W - 50, 0, 40, 20), row);
        read->setTitle(QStringLiteral("阅读"));
        read->setTitleColor(Qt::white);
        read->titleLabel()->setFont(axp::Font::systemFont(16));
        read->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_button1")));
        read->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_button2")), axp::ControlStateHighlighted);
        read->setTag(2 * i);
        readButtons_ << read;
        auto* box = new AxCheckBoxWidgets(axp::Rect(10, 20, 20, 20), true, row);
        box->setDeletegate(this);
        arrayChecks_ << box;
        auto* consent = new axp::Button(axp::Rect(35, 20, W - 55, 20), row);
        consent->setTag(2 * i + 1);
        auto* consentText = new axp::Label(axp::Rect(0, 0, W - 55, 20), consent);
        consentText->setFont(axp::Font::systemFont(14));
        consentText->setText(QStringLiteral("已阅读同意上述内容"));
        consentText->setUserInteractionEnabled(false);
        for (axp::Button* b : {read, consent})
            b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { onButtonClicked(int(c->tag())); }, this);
    }
    scroll->setContentSize(axp::Size(W, 10 + 50 * n));
    readsChanged();
}

void AxFundSignContractView::onButtonClicked(int tag)
{
    const int document = tag / 2;
    if (tag % 2 == 1) {
        // "已阅读同意上述内容" of a document not read says nothing of it.
        AxCheckBoxWidgets* box = arrayChecks_.value(document);
        if (box && reads_.isRead(document)) {
            box->setIsChecked(!box->isChecked());
            updateOK();
        }
        return;
    }
    if (fundCode_.isEmpty())
        return;
    const QStringList docs = fileAssociateContract();
    QString address = docs.value(tag + 1);
    if (eContractShowType_ == 0)
        address = addressWithCode(address, fundCode_);
    else if (eContractShowType_ != 1)
        return;
    opened_ = address;
    // Read in the client: the box waits for the text to load (a refused address or a
    // failed load leaves the document unread).
    reader_ = reads_.open(document, docs.value(tag), address, this, [this] { readsChanged(); });
}

void AxFundSignContractView::onCheckBoxClick(AxCheckBoxWidgets*) { updateOK(); }

void AxFundSignContractView::readsChanged()
{
    for (int i = 0; i < arrayChecks_.size(); ++i) {
        AxCheckBoxWidgets* box = arrayChecks_[i];
        const bool read = reads_.isRead(i);
        if (!read)
            box->setIsChecked(false);
        box->setUserInteractionEnabled(read);
    }
    updateOK();
}

void AxFundSignContractView::updateOK()
{
    const bool all = !arrayChecks_.isEmpty() && reads_.allRead() &&
                     std::all_of(arrayChecks_.begin(), arrayChecks_.end(), [](AxCheckBoxWidgets* b) { return b->isChecked(); });
    buttonOK()->setEnabled(all);
}

void AxFundSignContractView::onPanelButtonClicked(int tag)
{
    if (tag == kAgree && !buttonOK()->isEnabled())
        return;
    // "同意" or "取消": the delegate knows either way (an order waiting for the contract
    // stops on "取消").
    AxFundSignContractViewBase::onPanelButtonClicked(tag);
    dispose();
}

} // namespace ax
