#pragma once
// The product server's product list query on the test peer (115/720011), the one
// server request the hybrid web pages may make. The request's columns select products
// (a "prod_type" or "prod_code" column filters by that value); the answer lists the
// matching products, one row each, in fixture order. The last request is kept.
#include "peer/AxPeer.h"

#include <vector>

namespace axpeer {

class ProductListServer {
public:
    struct Product {
        QString code, name, type, riskLevel, rate;
    };

    explicit ProductListServer(Peer& peer);
    ~ProductListServer();
    ProductListServer(const ProductListServer&) = delete;
    ProductListServer& operator=(const ProductListServer&) = delete;

    void setProducts(std::vector<Product> products) { products_ = std::move(products); }
    // The next request is answered with this error.
    void failNext(int errorNo, const QString& errorInfo);
    const std::optional<Request>& lastRequest() const { return last_; }
    int requestCount() const { return count_; }

private:
    Answer answer(const Request& r);

    Peer& peer_;
    std::vector<Product> products_;
    std::optional<Request> last_;
    int count_ = 0;
    int failErrorNo_ = 0;
    QString failInfo_;
};

} // namespace axpeer
