#include "trade/login/AxLoginFormParts.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace ax {

axp::Label* AxLoginFormParts::caption(const axp::Rect& frame, const QString& text, qreal fontSize, axp::View* parent)
{
    auto* l = new axp::Label(frame, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(fontSize));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

axp::TextField* AxLoginFormParts::pickerField(const axp::Rect& frame, int tag, axp::TextFieldDelegate* delegate,
                                              axp::View* parent, std::function<void()> open, QObject* context)
{
    auto* f = new axp::TextField(frame, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setFont(axp::Font::systemFont(16));
    f->setTag(tag);
    f->setDelegate(delegate);
    addDropButton(f, std::move(open), context);
    return f;
}

void AxLoginFormParts::addDropButton(axp::TextField* field, std::function<void()> open, QObject* context)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 28, 28));
    const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn"));
    if (!img.isNull())
        b->setBackgroundImage(img);
    else
        b->setTitle(QStringLiteral("▼")), b->setTitleColor(Qt::darkGray);
    b->addTarget(axp::ControlEventTouchUpInside, [open = std::move(open)](axp::Control*) { open(); }, context);
    // The mode first: a view set while the mode hides it is laid out at zero size.
    field->setRightViewMode(axp::TextFieldViewMode::Always);
    field->setRightView(b);
}

axp::Button* AxLoginFormParts::button(const axp::Rect& frame, const QString& title, const char* colour, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, frame, parent);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->titleLabel()->setFont(axp::Font::systemFont(16));
    b->setBackgroundColor(uiColor(colour));
    b->setCornerRadius(4);
    return b;
}

QString AxLoginFormParts::drawValidateCode()
{
    QString code;
    while (code.size() < 4) {
        const QChar d = QChar(u'0' + char16_t(QRandomGenerator::system()->bounded(10)));
        if (!code.contains(d))
            code += d;
    }
    return code;
}

bool AxLoginFormParts::accountTextAllowed(const QString& replacement)
{
    static const QRegularExpression first(QStringLiteral("^[a-zA-Z0-9]"));
    return replacement.isEmpty() || first.match(replacement).hasMatch();
}

AxPickerViewSheet* AxLoginFormParts::showPicker(int tag, const QStringList& rows, int selectedRow, const QString& title,
                                                AxPickerViewSheetDelegate* delegate)
{
    auto* picker = new AxPickerView(1);
    picker->setTag(tag);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    picker->selectRow(std::max(0, selectedRow), 0, false);
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(title);
    sheet->setSheetDelegate(delegate);
    sheet->show();
    return sheet;
}

} // namespace ax
