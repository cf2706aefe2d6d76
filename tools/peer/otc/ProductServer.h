#pragma once
// The product server of the test peer (system 115) as the product mall asks it: the fund
// list 720001 and detail 720003, the wealth-management list 721001 and detail 721002,
// the multi-finance list 729001 (bank products "6" and service products "s", asked with
// the quoted kind "'6'", "'s'" or a list of them) and detail 729002, the product calendar
// 720018 (the wealth-management products, then the funds), the financing list 720016 and
// the description of any product 720017. (The hybrid pages' product request 720011 is
// ProductListServer's.)
//
// One product book: funds of the fund types 3 to 6 (23 of type "3"), wealth-management
// products and multi-finance products, with the profit modes 0 (net value), 1 (money
// fund) and 2 (expected yield), risk levels 1 to 5, the statuses "z", "0" to "6" and
// "9" and the kinds "1", "6" and "s". The first four funds are the fund book's
// (peer/FundBook.h), the home carousel's, named as the counter's fund desk names them.
//
// Lists are filtered by the columns the request names (prod_type, prod_kind,
// prod_risk_level, prod_status, advisor_id), sorted by "order_column" (a column the
// products carry, compared as numbers when both are numbers, an empty value first;
// "PROD_CODE" the code; any other name, "sort" among them, keeps the book's order) in
// "order_direction" ("desc" reverses; equal values keep the code order), and paged by
// "start" (the page, from 1) and "limit" (rows a page, 10 by default): a page past the
// end has no rows. Details answer the product of "prod_code" (of "prod_kind" too for
// 729002) or refuse "产品不存在". The server needs no session: a request is answered
// whatever account columns it carries.
#include "peer/AxPeer.h"
#include "peer/trade/TitledQuery.h"

namespace axpeer {

class ProductServer {
public:
    // Registers its handlers on `peer` (which must outlive the server).
    explicit ProductServer(Peer& peer);
    ~ProductServer();
    ProductServer(const ProductServer&) = delete;
    ProductServer& operator=(const ProductServer&) = delete;

    static QList<int> functions() { return {720001, 720003, 720016, 720017, 720018, 721001, 721002, 729001, 729002}; }

    // The book's products; column "category": "fund", "wealth", "multi" or "financing".
    QList<QueryRow>& products() { return products_; }
    // The products a list of `category` ("calendar": wealth products, then funds) answers
    // for these request columns, in its order, before paging.
    QList<QueryRow> listed(const QString& category, const Request& request) const;

private:
    std::optional<Answer> list(const Request& r, const QString& category);
    std::optional<Answer> detail(const Request& r, const QString& category);

    Peer& peer_;
    QList<QueryRow> products_;
};

} // namespace axpeer
