#pragma once
// Base of every quote packet. A request packet collects its items into an ask and packs
// it once; an answer packet is built from the answer body (tag "8") and decodes it
// into its answer object. Which class reads an answer is decided by the page's sender
// id, never by the quote frame.
#include "network/AxCommonBizPacket.h"
#include "quote/protocol/frame/AxAnswerData.h"
#include "quote/protocol/frame/AxAskData.h"

#include <memory>

namespace ax {

class AxQuotePacket : public AxCommonBizPacket {
public:
    // initWithSubSysNo:funId:[type:]: UTF-8, a new ask whose head has type 0 (or the
    // low 16 bits of `type`).
    AxQuotePacket(int subSysNo, int funId);
    AxQuotePacket(int subSysNo, int funId, int type);
    // initWithStream: keeps the body; concrete classes decode it in their own
    // constructor by calling unpack().
    AxQuotePacket(AxFromStream, const AxByteData& body);
    ~AxQuotePacket() override;

    void setReqType(int type) { requestData_.getDataHead().setType(static_cast<std::uint16_t>(type)); }
    int getReqType() const { return requestData_.getDataHead().getType(); }
    void setReqInfo(std::optional<AxCodeInfo> code) { requestData_.getDataHead().setPrivateKey(std::move(code)); }
    const std::optional<AxCodeInfo>& getReqInfo() const { return requestData_.getDataHead().getPrivateKey(); }
    void addReqData(AxAskData::Item item) { requestData_.addRequestData(std::move(item)); }
    void addReqData(const AxCodeInfo& code) { requestData_.addRequestData(code); }
    void addReqField(int fieldId) { requestData_.addRequestField(fieldId); }

    AxAskData& toAskData() { return requestData_; }
    AxAskData& getAskObject() { return requestData_; }
    const AxAskData& getAskObject() const { return requestData_; }
    // The answer of the last unpack, or null.
    AxAnswerData* getAnsObject() const { return responseData_.get(); }
    int getAnsType() const { return responseData_ ? responseData_->getDataHead().getType() : 0; }
    std::optional<AxCodeInfo> getAnsInfo() const
    {
        return responseData_ ? responseData_->getDataHead().getPrivateKey() : std::nullopt;
    }
    // The answer's data head names a security other than `mine` (a head without a code
    // names none).
    bool answersForOther(const AxCodeInfo& mine) const
    {
        const std::optional<AxCodeInfo> key = getAnsInfo();
        return key && !key->getCode().isEmpty() && !key->isSameSecurity(mine);
    }
    // The answer body being read (owned by the packet), or null.
    const AxByteData* getAnsData() const { return answerBody_.get(); }

    // Adds the collected items (once), fixes the item count and returns the ask bytes.
    std::unique_ptr<AxByteData> pack() override;
    // Replaces the previous answer by one decoded from a copy of `data` (read from its
    // start); true when the answer object exists.
    bool unpack(const AxByteData& data) override;

protected:
    // Adds the packet's own items to the ask; run once, by the first pack().
    virtual void fillAsk() {}
    // Decodes the answer body (read position at its start). The base reads the head.
    virtual std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body);

    AxAskData requestData_;
    std::unique_ptr<AxAnswerData> responseData_;
    std::unique_ptr<AxByteData> answerBody_;

private:
    bool filled_ = false;
};

} // namespace ax
