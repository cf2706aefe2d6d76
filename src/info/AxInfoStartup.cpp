// The message centre becomes the shell's message centre before the application
// delegate first asks for it. The application keeps this object by naming the symbol
// below to the linker; naming the pages' registrations here keeps theirs.
#include "info/messages/AxNotifyInfoCenter.h"
#include "info/requests/AxClubPackets.h"
#include "trade/session/AxTradeLoginService.h"

namespace ax {
extern const bool kAxNotifyInfoCenterPageRegistered;
extern const bool kAxMessageDetailPageRegistered;
extern const bool kAxAPNsSettingPageRegistered;
extern const bool kAxAfficheSettingPageRegistered;
extern const bool kAxInformationDetailPageExRegistered;
extern const bool kAxStockInfoListPageRegistered;
extern const bool kAxStockInformationDetailPageExRegistered;
extern const bool kAxInformationPageRegistered;
extern const bool kAxInformationListPageRegistered;
extern const bool kAxInformationDetailPageRegistered;
extern const bool kAxInformationF10PageRegistered;
extern const bool kAxInfoTitleListViewRegistered;
extern const bool kAxInfoScrollPageRegistered;
extern const bool kAxInformationScrollDetailPageRegistered;
extern const bool kAxQELVInformationListsRegistered;

namespace {
// The trade login's club verification by client id (the session cannot name the packet).
std::shared_ptr<AxTablePacket> clubVerify(const QString& appClientId)
{
    auto p = std::make_shared<AxInfoUserVerifyPacket>();
    p->setAppClientId(appClientId);
    return p;
}
bool installClubVerify()
{
    AxTradeLoginService::setClubVerifyBuilder(&clubVerify);
    return true;
}
} // namespace
} // namespace ax

extern "C" {
extern const bool ax_info_notify_centre_installed;
const bool ax_info_notify_centre_installed = (ax::AxNotifyInfoCenter::install(), ax::installClubVerify(),
                                              ax::kAxNotifyInfoCenterPageRegistered &&
                                                  ax::kAxMessageDetailPageRegistered &&
                                                  ax::kAxAPNsSettingPageRegistered &&
                                                  ax::kAxAfficheSettingPageRegistered &&
                                                  ax::kAxInformationDetailPageExRegistered &&
                                                  ax::kAxStockInfoListPageRegistered &&
                                                  ax::kAxStockInformationDetailPageExRegistered &&
                                                  ax::kAxInformationPageRegistered &&
                                                  ax::kAxInformationListPageRegistered &&
                                                  ax::kAxInformationDetailPageRegistered &&
                                                  ax::kAxInformationF10PageRegistered &&
                                                  ax::kAxInfoTitleListViewRegistered && ax::kAxInfoScrollPageRegistered &&
                                                  ax::kAxInformationScrollDetailPageRegistered &&
                                                  ax::kAxQELVInformationListsRegistered);
}
