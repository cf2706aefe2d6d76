#pragma once
// What the regular investment plan pages (the plans' home, the plan editor and the plan's
// detail) share, and only they: their component names and the counter's plan functions,
// their bars and background, small readers of settings, the account, the exchange's day
// and a page's parameters, the push of a page, the words of a refused answer, and the grey
// layer with a white panel that the editor's risk and agreement steps and the detail's
// cancel ask in.
#include "network/AxTradeAnswer.h"
#include "platform/ui/Geometry.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace axp {
class View;
} // namespace axp

namespace ax {

class AxUserTradeInfoModels;
class AxViewPage;

namespace fundfixed {

inline const QString kHome = QStringLiteral("fundFixedInvestPage");
inline const QString kEditor = QStringLiteral("fundFixedAddViewPage");
// The plan functions of the securities counter: add, modify, list, cancel.
constexpr int kAddSender = 7432, kModifySender = 7433, kPlanSender = 7431, kCancelSender = 7434;

QColor color(const char* c);
QString setting(const char* key);
// A document of the settings with its "\\n" as line breaks.
QString paragraphs(QString t);
AxUserTradeInfoModels* account();
// The risk steps of the fund business are configured (function "1-21-5-13").
bool riskSteps();
// A page's frame: the screen's page size without the navigation bar.
axp::Rect pageFrame();
QString param(const QVariantMap& m, const char* key);
// A plan page's bars and background: no navigation bar of its own, the trade menu, the
// page background of the theme.
void dressPage(AxViewPage* page);
// Pushes `page` on top of the root (nothing when there is none).
void push(QObject* page);
void showError(const AxTradeAnswerVerdict& v);
// The exchange's day in `format`.
QString today(const char* format);

// A grey layer over the upper two thirds and a white panel at the bottom of the page:
// title, text, one full-width button and a close button.
struct Panel {
    axp::View* layer;
    axp::View* panel;
};
Panel makePanel(axp::View* page, double W, double H, const QString& title, const QString& text, const QString& button,
                const QString& closeImage, const std::function<void()>& action, const std::function<void()>& close);
// Takes a panel and its layer off the page (hidden now, deleted later); both become null.
void dropPanel(QPointer<axp::View>& layer, QPointer<axp::View>& panel);

} // namespace fundfixed

// After two seconds: a fresh regular investment home on top.
void axOpenFundFixedHomeLater(QObject* context);

} // namespace ax
