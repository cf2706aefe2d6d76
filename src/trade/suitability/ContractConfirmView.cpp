#include "trade/suitability/ContractConfirmView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/suitability/AxFundSignContractView.h"

#include <algorithm>

namespace ax {

ConfirmViewBase::ConfirmViewBase(const axp::Rect& panel)
    : axp::View(axp::Rect(0, 0, axp::Screen::main().pageSize().width(), 480)), contentFrame_(panel)
{
    setBackgroundColor(QColor::fromRgbF(0.2, 0.2, 0.2, 0.7));
    const qreal x = panel.x(), y = panel.y() + 20, w = panel.width(), h = panel.height();
    auto* top = new axp::ImageView(axp::Rect(x, y, w, 44), this);
    top->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_top.png")));
    // The content runs from under the title down to the bottom image: the rows' white
    // ground reaches the buttons, since a view here clips what it holds.
    contentView_ = new axp::View(axp::Rect(x, y, w, h - 48), this);
    titleLabel_ = new axp::Label(axp::Rect(x, y, w, 44), this);
    titleLabel_->setTextAlignment(axp::TextAlignment::Center);
    titleLabel_->setBackgroundColor(Qt::transparent);
    auto* bottom = new axp::ImageView(axp::Rect(x, y + h - 48, w, 48), this);
    bottom->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("Popup_message_bottom.png")));
}

void ConfirmViewBase::addButtonOKCancel(bool onlyOne)
{
    const qreal x = contentFrame_.x(), y = contentFrame_.y() + 20, w = contentFrame_.width(), h = contentFrame_.height();
    const auto make = [this](const QString& title, int tag, const axp::Rect& frame) {
        auto* b = new axp::Button(frame, this);
        b->setTitle(title);
        b->setTag(tag);
        b->setTitleColor(QColor(0x1e, 0x6e, 0xd8));
        b->setTitleColor(Qt::gray, axp::ControlStateDisabled);
        b->setBackgroundColor(Qt::white);
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { onPanelButtonClicked(int(c->tag())); }, this);
        return b;
    };
    buttonOK_ = make(QStringLiteral("同意"), kAgree,
                     axp::Rect(onlyOne ? x + (w - 100) / 2 : x + 10, y + h - 48 + 5, 100, 37));
    buttonOK_->setObjectName(QStringLiteral("contractAgree"));
    if (!onlyOne) {
        buttonCancel_ = make(QStringLiteral("取消"), kCancel, axp::Rect(x + w - 110, y + h - 48 + 5, 100, 37));
        buttonCancel_->setObjectName(QStringLiteral("contractCancel"));
    }
}

void ConfirmViewBase::showInFront()
{
    if (axp::Window* w = axp::Window::keyWindow())
        w->addSubview(this);
}

void ConfirmViewBase::dispose()
{
    removeFromSuperview();
    deleteLater();
}

void ConfirmViewBase::onPanelButtonClicked(int tag)
{
    if (ConfirmViewProtocol* d = delegate_.get())
        d->OnConfirmed(tag);
}

ContractConfirmView::ContractConfirmView(const axp::Rect& panel) : ConfirmViewBase(panel)
{
    titleLabel_->setText(QStringLiteral("电子合同相关介绍"));
    addButtonOKCancel(false);
    buttonOK_->setEnabled(false);
    auto* scroll = new axp::ScrollView(axp::Rect(0, 44, contentView_->width(), contentView_->height() - 44), contentView_);
    addFileBlockToView(scroll);
    scroll->setBackgroundColor(Qt::white);
}

QStringList ContractConfirmView::fileAssociateContract()
{
    return AxFundSignContractView::documentsOf(configText("trade_electronic_contract"));
}

void ContractConfirmView::addFileBlockToView(axp::ScrollView* scroll)
{
    arrayChecks_.clear();
    titleButtons_.clear();
    consentButtons_.clear();
    // The rows show the documents of the setting as it was when the pop-up was made.
    documents_ = fileAssociateContract();
    const qreal W = scroll->width();
    const int n = documents_.size() < 2 ? 0 : int(documents_.size() / 2);
    reads_.reset(n);
    for (int i = 0; i < n; ++i) {
        const qreal y = 10 + 50 * i;
        auto* title = new axp::Button(axp::Rect(10, y, W - 20, 20), scroll);
        title->setTitle(documents_[2 * i]);
        title->setTitleColor(Qt::black);
        title->titleLabel()->setFont(axp::Font::systemFont(16));
        title->titleLabel()->setTextAlignment(axp::TextAlignment::Left);
        title->setTag(2 * i);
        auto* box = new AxCheckBoxWidgets(axp::Rect(10, y + 20, 20, 20), true, scroll);
        box->setDeletegate(this);
        arrayChecks_ << box;
        auto* consent = new axp::Button(axp::Rect(35, y + 20, W - 55, 20), scroll);
        consent->setTag(2 * i + 1);
        auto* consentText = new axp::Label(axp::Rect(0, 0, W - 55, 20), consent);
        consentText->setFont(axp::Font::systemFont(14));
        consentText->setText(QStringLiteral("已阅读同意上述内容"));
        consentText->setUserInteractionEnabled(false);
        for (axp::Button* b : {title, consent})
            b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { onButtonClicked(int(c->tag())); }, this);
        titleButtons_ << title;
        consentButtons_ << consent;
    }
    scroll->setContentSize(axp::Size(W, 10 + 50 * n));
    readsChanged();
}

void ContractConfirmView::onButtonClicked(int tag)
{
    const int document = tag / 2;
    if (tag % 2 == 1) {
        AxCheckBoxWidgets* box = arrayChecks_.value(document);
        if (box && reads_.isRead(document)) {
            box->setIsChecked(!box->isChecked());
            updateOK();
        }
        return;
    }
    if (fundCode_.isEmpty())
        return;
    opened_ = AxFundSignContractView::addressWithCode(documents_.value(tag + 1), fundCode_);
    // Read in the client; its box waits for the text to load.
    reads_.open(document, documents_.value(tag), opened_, this, [this] { readsChanged(); });
}

void ContractConfirmView::readsChanged()
{
    for (int i = 0; i < arrayChecks_.size(); ++i) {
        const bool read = reads_.isRead(i);
        if (!read)
            arrayChecks_[i]->setIsChecked(false);
        arrayChecks_[i]->setUserInteractionEnabled(read);
    }
    updateOK();
}

void ContractConfirmView::onCheckBoxClick(AxCheckBoxWidgets*) { updateOK(); }

void ContractConfirmView::updateOK()
{
    const bool all = !arrayChecks_.isEmpty() && reads_.allRead() &&
                     std::all_of(arrayChecks_.begin(), arrayChecks_.end(), [](AxCheckBoxWidgets* b) { return b->isChecked(); });
    buttonOK_->setEnabled(all);
}

void ContractConfirmView::onPanelButtonClicked(int tag)
{
    if (tag == kAgree) {
        if (!buttonOK_->isEnabled())
            return;
        if (ConfirmViewProtocol* d = delegate_.get())
            d->OnConfirmed(kAgree);
    }
    dispose();
}

} // namespace ax
