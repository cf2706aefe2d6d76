#pragma once
// The product server on the test peer: the product list query (115/720011), the one
// server request the hybrid web pages may make, and the fund list (115/720001). The
// product request's columns select products (a "prod_type" or "prod_code" column
// filters by that value); the answer lists the matching products, one row each, in
// fixture order. The fund list answers "limit" funds from "start" (counted from 1), one
// of each profit mode (0 net value, 1 money fund, 2 fixed yield) and a fourth. The last
// requests are kept.
#include "peer/AxPeer.h"

#include <vector>

namespace axpeer {

class ProductListServer {
public:
    struct Product {
        QString code, name, type, riskLevel, rate;
    };

    struct Fund {
        QString code, name, profitMode, riskLevel, nav, navTotal, yearRate, gain, startBalance;
    };

    explicit ProductListServer(Peer& peer);
    ~ProductListServer();
    ProductListServer(const ProductListServer&) = delete;
    ProductListServer& operator=(const ProductListServer&) = delete;

    void setProducts(std::vector<Product> products) { products_ = std::move(products); }
    const std::vector<Fund>& funds() const { return funds_; }
    const std::optional<Request>& lastFundRequest() const { return lastFund_; }
    // The next request is answered with this error.
    void failNext(int errorNo, const QString& errorInfo);
    const std::optional<Request>& lastRequest() const { return last_; }
    int requestCount() const { return count_; }

private:
    Answer answer(const Request& r);
    Answer fundAnswer(const Request& r);
    // The injected refusal, once.
    std::optional<Answer> takeFailure();

    Peer& peer_;
    std::vector<Product> products_;
    std::vector<Fund> funds_;
    std::optional<Request> last_;
    std::optional<Request> lastFund_;
    int count_ = 0;
    int failErrorNo_ = 0;
    QString failInfo_;
};

} // namespace axpeer
