#include "peer/trade/QuerySchemas.h"

#include <map>

namespace axpeer {

namespace {
const std::map<int, QuerySchema>& schemas()
{
    static const std::map<int, QuerySchema> all = {
        // Dictionary entries.
        {101, schemaOf({"branch_no|营业部|", "dict_entry|字典条目|条目", "subentry|子项|子项", "dict_prompt|说明|说明"})},
        // Today's orders.
        {401, schemaOf({"entrust_date|委托日期|委托日期", "stock_name|证券名称|名称", "entrust_bs||",
                        "bs_name|买卖方向|买卖", "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量",
                        "status_name|委托状态|状态", "business_amount|成交数量|", "business_price|成交价格|",
                        "entrust_time|委托时间|", "stock_code|证券代码|", "entrust_no|委托编号|",
                        "stock_account|股东账号|", "entrust_prop_name|委托属性|", "entrust_way_name|委托方式|",
                        "cancel_info|撤单信息|", "report_no|申报编号|", "exchange_type||", "entrust_status||",
                        "cancel_flag||", "position_str||"})},
        // Today's deals.
        {402, schemaOf({"business_time|成交时间|时间", "stock_name|证券名称|名称", "entrust_bs||",
                        "bs_name|买卖方向|买卖", "business_price|成交价格|价格", "business_amount|成交数量|数量",
                        "business_balance|成交金额|金额", "stock_code|证券代码|", "entrust_no|委托编号|",
                        "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        // Positions.
        {403, schemaOf({"stock_name|证券名称|名称", "current_amount|当前数量|持仓", "enable_amount|可用数量|可用",
                        "last_price|最新价|现价", "keep_cost_price|成本价|成本", "market_value|市值|市值",
                        "income_balance|浮动盈亏|盈亏", "income_balance_ratio|盈亏比例|", "stock_code|证券代码|",
                        "stock_account|股东账号|", "seat_no|席位号|", "money_type||", "exchange_type||",
                        "position_str||"})},
        // Money flow.
        {404, schemaOf({"business_date|发生日期|日期", "business_name|业务名称|业务", "occur_balance|发生金额|金额",
                        "post_balance|资金余额|余额", "stock_name|证券名称|", "stock_code|证券代码|",
                        "business_amount|成交数量|", "business_price|成交价格|", "stock_account|股东账号|",
                        "serial_no|流水号|", "remark|备注|", "money_type||", "entrust_bs||", "business_flag||",
                        "position_str||"})},
        // Money.
        {405, schemaOf({"money_name|币种|币种", "current_balance|资金余额|余额", "enable_balance|可用资金|可用",
                        "fetch_balance|可取资金|可取", "market_value|证券市值|市值", "asset_balance|总资产|总资产",
                        "fund_balance|资金总额|", "interest|利息|", "pre_interest|预计利息|", "income_balance|盈亏|",
                        "fund_marketvalue|基金市值|", "money_type||", "fund_account||", "position_str||"})},
        // The counter's answers to the bank-side functions.
        {407, schemaOf({"exchange_name|交易市场|市场", "stock_account|股东账号|账号", "seat_no|席位号|",
                        "main_flag|主账号|", "holder_status|账户状态|", "account_name|户名|", "register|指定交易|",
                        "exchange_type||", "fund_account||", "position_str||"})},
        {411, schemaOf({"date|成交日期|日期", "stock_name|证券名称|名称", "bs_name|买卖方向|买卖",
                        "business_price|成交价格|价格", "occur_amount|成交数量|数量", "business_balance|成交金额|金额",
                        "stock_code|证券代码|", "entrust_no|委托编号|", "business_time|成交时间|",
                        "fare0|佣金|", "fare1|印花税|", "fare2|过户费|", "post_balance|资金余额|",
                        "stock_account|股东账号|", "exchange_name|交易市场|", "remark|备注|", "exchange_type||",
                        "entrust_bs||", "serial_no||", "position_str||"})},
        // The delivery list: the settled deals with their fees and the money they moved.
        {308, schemaOf({"date|成交日期|日期", "stock_name|证券名称|名称", "bs_name|买卖方向|买卖",
                        "business_price|成交价格|价格", "occur_amount|成交数量|数量", "occur_balance|清算金额|清算金额",
                        "business_balance|成交金额|", "fare0|佣金|", "fare1|印花税|", "fare2|过户费|",
                        "stock_code|证券代码|", "entrust_no|委托编号|", "business_time|成交时间|",
                        "stock_account|股东账号|", "exchange_type||", "entrust_bs||", "position_str||"})},
        // Numbers allotted to new-stock subscriptions.
        {406, schemaOf({"init_date|配号日期|日期", "stock_name|证券名称|名称", "stock_code|证券代码|代码",
                        "occur_amount|配号数量|数量", "begin_serial|起始配号|起始号", "stock_account|股东账号|",
                        "exchange_type||", "position_str||"})},
        // Bank transfers of the past days.
        {418, schemaOf({"date|转账日期|日期", "time|转账时间|时间", "trans_name|业务名称|业务",
                        "occur_balance|转账金额|金额", "bank_trans_status_name|处理状态|状态", "bank_name|银行|",
                        "money_type|币种|", "serial_no|流水号|", "position_str||"})},
        {412, schemaOf({"business_date|发生日期|日期", "business_name|业务名称|业务", "occur_balance|发生金额|金额",
                        "post_balance|资金余额|余额", "stock_name|证券名称|", "stock_code|证券代码|",
                        "occur_amount|发生数量|", "business_price|成交价格|", "stock_account|股东账号|",
                        "serial_no|流水号|", "remark|备注|", "money_type||", "exchange_type||", "entrust_bs||",
                        "business_flag||", "position_str||"})},
        {421, schemaOf({"entrust_date|委托日期|日期", "stock_name|证券名称|名称", "bs_name|买卖方向|买卖",
                        "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量", "status_name|委托状态|状态",
                        "entrust_time|委托时间|", "business_amount|成交数量|", "business_price|成交价格|",
                        "stock_code|证券代码|", "entrust_no|委托编号|", "stock_account|股东账号|",
                        "exchange_name|交易市场|", "entrust_way_name|委托方式|", "cancel_info|撤单信息|",
                        "exchange_type||", "entrust_bs||", "entrust_status||", "position_str||"})},
        {452, schemaOf({"bank_name|银行名称|银行", "bank_account|银行账号|账号", "money_type|币种|",
                        "bank_password_require|需银行密码|", "bkaccount_status|账户状态|", "bank_no||",
                        "fund_account||", "bkaccount_rights||", "bkaccount_regflag||", "position_str||"})},
        {500, schemaOf({"entrust_no|委托编号|编号", "serial_no|流水号|"})},
        {501, schemaOf({"date|转账日期|日期", "time|转账时间|时间", "trans_name|业务名称|业务",
                        "occur_balance|转账金额|金额", "bank_trans_status_name|处理状态|状态", "bank_name|银行|",
                        "money_type_name|币种|", "bank_error_info|银行说明|", "serial_no|流水号|",
                        "fund_serial_no||", "bank_no||", "bank_account||", "money_type||", "fund_account||",
                        "bank_trans_status||", "bank_error_no||", "source_flag||", "transfer_direction||",
                        "bank_bussiness_type||", "position_str||"})},
        {502, schemaOf({"bank_balance|银行余额|余额", "bk_directbalance|直接余额|", "remark|备注|", "branch_no||",
                        "serial_no||"})},
        // Hong Kong connect: trading limit, assets, exchange rates.
        {392, schemaOf({"exchange_type|交易市场|", "initial_quota|每日初始额度|", "remain_quota|剩余额度|",
                        "quota_status|额度状态|"})},
        {7760, schemaOf({"money_type|币种|", "buy_rate|买入参考汇率|", "sell_rate|卖出参考汇率|",
                         "settle_rate|结算汇率|", "init_date|日期|"})},
        {7767, schemaOf({"money_name|币种|币种", "enable_balance|可用资金|可用", "fetch_balance|可取资金|可取",
                         "market_value|证券市值|市值", "asset_balance|总资产|总资产", "money_type||"})},
        // The margin counter's credit asset detail.
        // The credit upper bound.
        {28325, schemaOf({"fin_max_quota|融资额度上限|", "slo_max_quota|融券额度上限|", "fin_enable_quota|融资可用额度|",
                          "slo_enable_quota|融券可用额度|", "money_type|币种|"})},
        {28324, schemaOf({"assure_asset|担保资产|", "total_debit|负债总额|", "per_assurescale_value|维持担保比例|",
                          "enable_bail_balance|可用保证金|"})},
        // Varieties.
        {606, schemaOf({"variety_name|品种名称|名称", "variety_code|品种代码|代码", "buy_unit|买入单位|单位",
                        "position_str||"})},
    };
    return all;
}
} // namespace

const QuerySchema& querySchema(int function)
{
    static const QuerySchema none;
    auto it = schemas().find(function);
    return it == schemas().end() ? none : it->second;
}

QList<int> querySchemaFunctions()
{
    QList<int> out;
    for (const auto& [f, s] : schemas())
        out << f;
    return out;
}

} // namespace axpeer
