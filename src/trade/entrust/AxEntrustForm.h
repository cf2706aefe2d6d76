#pragma once
// Pieces every order form of this folder builds the same way: its text fields and the
// grey label inside a field's right end, the exchange of a code type, its alerts, the
// volume rule and the account a positions row names.
#include "network/AxAutoPushManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace ax {
class AxBaseRealtimeData;
class AxEntrustConfirmPacket;
class AxStockAccountModel;
class AxUserTradeInfoModels;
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
// The same for a security code: it types on the stock keyboard of the custom keyboards.
axp::TextField* codeField(axp::View* parent, const axp::Rect& frame, const QString& placeholder);
// The places of a price of `security`: 3 where its market quotes three decimals, else 2.
int pricePlaces(const AxStockBasicInfo* security);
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
// The keys of the session's stockholder accounts (none without a session), and in
// `selected` the row of `current` (0 when it is not among them).
QStringList accountKeys(const QString& current, int& selected);
// Whether the session knows a stockholder account of this key.
bool knownStockAccount(const QString& key);
// The stockholder account a positions row names, taken as the form's (`key` and the
// field's `label`) when the session knows it; whether it was taken.
bool takeKnownAccount(const std::optional<QString>& account, QString& key, axp::Label* label);

// The order of the session for `code` on the stockholder `account` (its stockholder
// account and exchange), to the margin counter when asked; none when the account names
// no exchange or no stockholder account, and the form tells the customer noAccountText().
std::shared_ptr<AxEntrustConfirmPacket> orderOnAccount(const AxUserTradeInfoModels& session,
                                                       const AxStockAccountModel* account, const QString& code,
                                                       bool margin = false);
QString noAccountText();

// The volume the rules expect for a typed `v`: whole hands for a buy, and never above
// what is available.
long long expectedVolume(long long v, bool buy, long long hand, double available);

// An alert of a form, not shown yet: the counter's texts break their lines with "\r",
// which show one per line; a confirmation's lines are set out as every confirmation's.
axp::AlertView* formAlert(const QString& title, const QString& message, axp::AlertViewDelegate* delegate, int tag,
                          const QStringList& others, bool confirmation);
// Shows the alert; without a window to show it in it is deleted.
void present(axp::AlertView* alert);

} // namespace ax::entrustform
