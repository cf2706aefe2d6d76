#pragma once
// Current server addresses under load balancing. A reload asks the load-balance server
// (system 518, function 1008, over a link of its own) for the market (TCP), trade
// (TLS) and push address lists, stores them in the settings ("site_tcp_list",
// "site_ssl_list", "site_tcp_push_list") and chooses the first market and trade
// candidate, the stored lists followed by the configured "site_market" and
// "site_trade" entries. With "site_is_use_set" "1" the user's fixed sites
// ("site_tcp_set", "site_ssl_set") are used instead and the lists are only refreshed.
// The answer comes over a plain link: a server only it names is trusted under the
// deployment's CA alone (namedByPlainAnswer), a configured one as every other.
//
// Owned by the network controller; the delegate is held weakly. Main thread only.
#include "network/AxNetworkAddrData.h"
#include "network/AxNetworkListener.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

namespace ax {

class AxNetworkAddrManager;
class AxNetworkManager;

class AxNetworkAddrManagerDelegate : public AxLiveObject {
public:
    virtual void networkAddrManagerDidReloadFinish(AxNetworkAddrManager* manager, bool success)
    {
        (void)manager, (void)success;
    }
};

class AxNetworkAddrManager final : public AxNetworkListener {
public:
    static constexpr int kSenderAddressList = 1008;

    // Records the time and takes its load-balance link from the network controller.
    AxNetworkAddrManager();
    ~AxNetworkAddrManager() override;

    // Starts a reload; it ends with one delegate call (none when fixed sites are in
    // use: that call comes at once, before the request).
    void reloadData();
    const std::optional<AxNetworkAddrData>& addrForCurrTcp() const { return addrForCurrTcp_; }
    const std::optional<AxNetworkAddrData>& addrForCurrSsl() const { return addrForCurrSsl_; }
    const QList<AxNetworkAddrData>& addrArrayForTcp() const { return addrArrayForTcp_; }
    const QList<AxNetworkAddrData>& addrArrayForSsl() const { return addrArrayForSsl_; }
    // Moves to the next market candidate; false at the last one (no wrap-around) or
    // when fixed sites are in use.
    bool nextOffsetForCurrTcp();
    // More than `seconds` passed since the last reload.
    bool checkReloadDataDuration(double seconds) const;
    void setDelegate(AxNetworkAddrManagerDelegate* d);
    AxNetworkAddrManagerDelegate* delegate() const { return delegate_.get(); }
    AxNetworkManager* managerQurn() const { return managerQurn_.get(); }

    // Sender 1008: the address lists; anything else is ignored. Always true.
    bool onNetResponse(AxNetEvent& event) override;

    // Whether `entry` is a server only the load-balance server's answer names (it came over
    // a plain link): no configured entry ("site_market", "site_trade", the fixed
    // "site_tcp_set" and "site_ssl_set") names its host and port. Such a server is trusted
    // only under the deployment's CA file, never the system's roots.
    static bool namedByPlainAnswer(const AxNetworkAddrData& entry);

    // The candidate list: the entries of setting `key`, then those of `secondKey` that
    // are not textually equal to one of the first (empty pieces skipped).
    static QList<AxNetworkAddrData> readAddrListWithKey(const QString& key, const QString& secondKey);

private:
    void sendAddressListData();
    void responseAddressListData(AxNetEvent& event);
    void choiceSiteFromEqualizerList();
    void choiceSiteWithSetSite();
    static bool readIsUseSetAdrr();
    void reloadDataFinish(bool success);

    std::unique_ptr<AxNetworkManager> managerQurn_;
    std::optional<AxNetworkAddrData> addrForQurn_;
    std::optional<AxNetworkAddrData> addrForCurrTcp_;
    std::optional<AxNetworkAddrData> addrForCurrSsl_;
    QList<AxNetworkAddrData> addrArrayForTcp_;
    QList<AxNetworkAddrData> addrArrayForSsl_;
    std::int64_t addrIndexForCurrTcp_ = 0;
    std::int64_t addrIndexForCurrSsl_ = 0;
    double timeForReloadData_ = 0; // seconds since 1970
    AxWeakRef<AxNetworkAddrManagerDelegate> delegate_;
};

} // namespace ax
