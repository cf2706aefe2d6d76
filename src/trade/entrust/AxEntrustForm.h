#pragma once
// Pieces every order form of this folder builds the same way: its text fields and the
// grey label inside a field's right end, and the exchange of a code type.
#include "network/AxAutoPushManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace ax {
class AxBaseRealtimeData;
class AxPickerViewSheet;
class AxPickerViewSheetDelegate;
class AxStockBasicInfo;
class AxStockPositionView;
class AxTradePaneView;
class AxTradeStockInfoView;
} // namespace ax

namespace ax::entrustform {

// The exchange type of a security's market when no search result named one.
QString exchangeTypeOfCodeType(std::int32_t type);
axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder);
axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame);
// The code a counter is sent: the text up to its first blank.
QString codePart(const QString& text);

// The push codes of a form's security (none without one).
std::optional<QList<AxPushCode>> pushCodesOf(const std::shared_ptr<AxStockBasicInfo>& security);
// The pushed realtime records of exactly that security (code and code type).
QList<std::shared_ptr<const AxBaseRealtimeData>> pushedRecordsOf(const AxPushRecords& records, const AxStockBasicInfo& security);
// A realtime record of the form's security: the pane, the header and the positions
// list's price follow it.
void showRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record, const AxStockBasicInfo& security,
                  const QString& exchangeType, AxTradePaneView* pane, AxTradeStockInfoView* header,
                  AxStockPositionView* positions);

// Shows a one-column picker sheet of titles on the selected row; the delegate hears done.
AxPickerViewSheet* showPicker(const QStringList& titles, int selected, const QString& sheetTitle,
                              AxPickerViewSheetDelegate* delegate);
// Whether the session knows a stockholder account of this key.
bool knownStockAccount(const QString& key);

} // namespace ax::entrustform
