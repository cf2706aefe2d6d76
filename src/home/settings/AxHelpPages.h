#pragma once
// The help page ("helppage": customer service with dialling numbers, disclaimer,
// shortcuts, switched by a segment bar) and the about page ("aboutpage": version,
// download channel, the brokerage's about text and the rights line). Their texts
// come from the settings; lines are separated by the two characters "\" and "n".
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ax {

namespace helptext {
// The text split at backslash-n.
QStringList lines(const QString& text);
// The "text" attributes of the shortcut file's nodes in document order, empty ones
// left out; nothing for a missing or unreadable file.
QStringList shortcutLines(const QString& packagePath);
// "tel://<number>" without dashes; empty for an empty number.
QString telLink(const QString& number);
// Labels of `lines` stacked in `scroll` from the top (gap between them), wrapped to
// `width`; returns the bottom edge.
qreal stackLines(axp::ScrollView* scroll, const QStringList& lines, qreal x, qreal width, qreal gap);
} // namespace helptext

class AxHelpPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createHelpPage(const QVariant& param);
    explicit AxHelpPage(const axp::Rect& frame);
    QString targetName() const { return QStringLiteral("helppage"); }
    // Index 0 customer service, 1 disclaimer, 2 shortcuts.
    void showPane(int index);
    int paneShown() const { return shown_; }
    QStringList segmentTitles() const { return titles_; }
    axp::View* pane(int i) const { return panes_.value(i); }
    QList<axp::Button*> phoneButtons() const { return phones_; }
    // The dial of a phone button (the link handed to the system).
    QString onClickTel(axp::Button* button);

private:
    QStringList titles_;
    QList<axp::View*> panes_;
    QList<axp::Button*> segments_;
    QList<axp::Button*> phones_;
    int shown_ = -1;
};

// The about page asks the access server for its version (104/204) each time it is
// shown and puts the answer right of "服务器内部版本号："; a failed answer leaves it empty.
class AxViewHelpAbout : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createAboutPage(const QVariant& param);
    explicit AxViewHelpAbout(const axp::Rect& frame);
    QString targetName() const { return QStringLiteral("aboutpage"); }
    const QStringList& lines() const { return lines_; }
    axp::Label* qurnVersionlabel() const { return qurnVersionlabel_; }
    bool respondsTo(AxSel sel) const override { return sel == AxSel::ComponentDidDisplay || AxViewPage::respondsTo(sel); }
    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;

private:
    QStringList lines_;
    axp::Label* qurnVersionlabel_ = nullptr;
};

} // namespace ax
