#pragma once
// Small pieces the single-stock views share: fixed colours, labels, and the segment
// bar of the head chart and the information tabs.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QStringList>
#include <functional>

namespace ax::stockui {

inline QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }
inline const QColor kRise = QColor(0xf2, 0x49, 0x57);
inline const QColor kFall = QColor(0x07, 0xae, 0x4c);
inline const QColor kGrey = QColor(0x9b, 0x9b, 0x9c);
inline const QColor kValue = QColor(0x45, 0x45, 0x45);
inline const QColor kHint = QColor(0x67, 0x67, 0x69);
inline const QColor kBorder = QColor(0xd6, 0xd6, 0xd7);

axp::Label* makeLabel(axp::View* parent, const axp::Rect& frame, const QColor& color, double fontSize,
                      axp::TextAlignment align, bool bold = false);

// A row of titled segments: the selected one white with red text, the others light
// grey; a change reports the new index.
class AxStockSegmentBar final : public axp::View {
    Q_OBJECT
public:
    AxStockSegmentBar(const axp::Rect& frame, const QStringList& titles, axp::View* superview = nullptr);
    int selectedSegmentIndex() const { return selected_; }
    // Selects without reporting.
    void setSelectedSegmentIndex(int i);
    int numberOfSegments() const { return static_cast<int>(buttons_.size()); }
    QString titleAt(int i) const { return titles_.value(i); }
    axp::Button* segment(int i) const { return buttons_.value(i); }
    std::function<void(int)> onChange;

private:
    QStringList titles_;
    QList<axp::Button*> buttons_;
    int selected_ = 0;
};

} // namespace ax::stockui
