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
        // ETF: orders of the day and of the past, the exchange purchases with shares and
        // with cash, the code information.
        {7723, schemaOf({"entrust_date|委托日期|日期", "stock_name|证券名称|名称", "bs_name|业务名称|业务",
                         "entrust_amount|委托数量|数量", "entrust_balance|委托金额|", "status_name|委托状态|状态",
                         "stock_code|证券代码|", "entrust_no|委托编号|", "entrust_time|委托时间|",
                         "stock_account|股东账号|", "exchange_type||", "etfcode_type||", "cancel_flag||",
                         "position_str||"})},
        {7752, schemaOf({"entrust_date|委托日期|日期", "stock_name|证券名称|名称", "bs_name|业务名称|业务",
                         "entrust_amount|委托数量|数量", "status_name|委托状态|状态", "stock_code|证券代码|",
                         "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        {9838, schemaOf({"entrust_date|委托日期|日期", "stock_name|ETF名称|名称", "component_name|成份股名称|成份股",
                         "entrust_amount|申购数量|数量", "status_name|委托状态|状态", "stock_code|ETF代码|",
                         "component_code|成份股代码|", "entrust_no|委托编号|", "stock_account|股东账号|",
                         "exchange_type||", "etfcode_type||", "cancel_flag||", "position_str||"})},
        {9836, schemaOf({"entrust_date|委托日期|日期", "stock_name|ETF名称|名称", "entrust_amount|申购数量|数量",
                         "frozen_balance|冻结金额|冻结金额", "status_name|委托状态|状态", "stock_code|ETF代码|",
                         "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||", "etfcode_type||",
                         "cancel_flag||", "position_str||"})},
        {6304, schemaOf({"stock_code|ETF代码|代码", "stock_name|ETF名称|名称", "nav|基金净值|净值",
                         "report_unit|申赎单位|单位", "cash_max|现金替代上限|", "cash_min|现金替代下限|",
                         "status|状态|", "exchange_type||", "etfcode_type||", "position_str||"})},
        // Hong Kong connect: orders of the day, positions, deals, history orders.
        {7768, schemaOf({"entrust_time|委托时间|时间", "stock_name|证券名称|名称", "entrust_bs|买卖方向|买卖",
                         "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量", "business_amount|成交数量|",
                         "entrust_status|委托状态|", "stock_code|证券代码|", "entrust_no|委托编号|",
                         "stock_account|股东账号|", "exchange_type||", "withdraw_flag||", "position_str||"})},
        {7766, schemaOf({"stock_name|证券名称|名称", "current_amount|当前数量|持仓", "enable_amount|可用数量|可用",
                         "last_price|最新价|现价", "cost_price|成本价|成本", "market_value|市值|市值",
                         "income_balance|浮动盈亏|盈亏", "stock_code|证券代码|", "stock_account|股东账号|",
                         "exchange_type||", "position_str||"})},
        {7769, schemaOf({"business_time|成交时间|时间", "stock_name|证券名称|名称", "entrust_bs|买卖方向|买卖",
                         "business_price|成交价格|价格", "business_amount|成交数量|数量",
                         "business_balance|成交金额|金额", "stock_code|证券代码|", "entrust_no|委托编号|",
                         "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        {7759, schemaOf({"init_date|委托日期|日期", "stock_name|证券名称|名称", "entrust_bs|买卖方向|买卖",
                         "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量", "business_amount|成交数量|",
                         "entrust_status|委托状态|", "stock_code|证券代码|", "entrust_no|委托编号|",
                         "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        // Network vote: the vote records.
        {28559, schemaOf({"entrust_date|委托日期|日期", "stock_name|证券名称|名称", "meeting_name|股东大会|会议",
                          "vote_motion|议案编号|议案", "vote_info|表决意见|意见", "vote_type|表决类型|",
                          "entrust_status|委托状态|", "stock_code|证券代码|", "entrust_no|委托编号|",
                          "stock_account|股东账号|", "meeting_seq||", "exchange_type||", "position_str||"})},
        // Quoted repo: products, pledged bonds, orders of the day, contracts not expired,
        // deals, renewal plans, history orders, large early buy-back reservations and
        // their withdrawable ones, agency agreements, plan history.
        {7700, schemaOf({"stock_code|产品代码|代码", "stock_name|产品名称|名称", "expire_year_rate|到期年收益率(%)|年收益率(%)",
                         "preend_year_rate|提前购回年收益率|", "bond_term|期限(天)|期限", "buy_unit|购买单位|",
                         "low_balance|最低金额|", "enable_quota|可用额度|", "postpone_name|续约方式|", "remark|备注|",
                         "exchange_type||", "buy_flag||", "end_date_flag||", "appterm_date_flag||",
                         "code_postpone_flag||", "position_str||"})},
        {7707, schemaOf({"stock_name|证券名称|名称", "impawn_code|质押券代码|代码", "impawn_amount|质押数量|数量",
                         "pledge_status_name|质押状态|状态", "entrust_date|委托日期|", "stock_code|证券代码|",
                         "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        {7720, schemaOf({"entrust_date|委托日期|日期", "stock_name|产品名称|名称", "bs_name|买卖方向|方向",
                         "entrust_balance|委托金额|金额", "status_name|委托状态|状态", "stock_code|产品代码|",
                         "entrust_no|委托编号|", "entrust_time|委托时间|", "stock_account|股东账号|",
                         "postpone_name|续约方式|", "exchange_type||", "cancel_flag||", "can_postpone_flag||",
                         "entrust_type||", "position_str||"})},
        {7721, schemaOf({"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期",
                         "expire_year_rate|到期年收益率|年收益率", "preend_year_rate|提前购回年收益率|",
                         "stock_code|产品代码|", "serial_no|合同序号|", "entrust_date|委托日期|", "entrust_no|委托编号|",
                         "stock_account|股东账号|", "postpone_name|续约方式|", "prev_name|预约状态|", "exchange_type||",
                         "advance_buy_flag||", "appterm_flag||", "can_postpone_flag||", "prev_status||",
                         "position_str||"})},
        {7722, schemaOf({"init_date|成交日期|日期", "stock_name|产品名称|名称", "bs_name|买卖方向|方向",
                         "business_balance|成交金额|金额", "business_amount|成交数量|", "expire_year_rate|年收益率|",
                         "status_name|状态|", "stock_code|产品代码|", "entrust_no|委托编号|", "stock_account|股东账号|",
                         "exchange_type||", "serial_no||", "position_str||"})},
        {7727, schemaOf({"stock_name|产品名称|名称", "entrust_balance|金额|金额", "end_date|到期日期|到期",
                         "postpone_status_name|续约状态|状态", "start_date|起始日期|", "serial_no|合同序号|",
                         "entrust_date|委托日期|", "entrust_no|委托编号|", "stock_account|股东账号|",
                         "stock_code|产品代码|", "exchange_type||", "can_postpone_flag||", "position_str||"})},
        {7750, schemaOf({"entrust_date|委托日期|日期", "stock_name|产品名称|名称", "bs_name|买卖方向|方向",
                         "entrust_balance|委托金额|金额", "status_name|委托状态|状态", "stock_code|产品代码|",
                         "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        {28351, schemaOf({"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期",
                          "stock_code|产品代码|代码", "serial_no|合同序号|序号", "entrust_date|委托日期|日期",
                          "pre_date|预约日期|", "prev_name|预约状态|", "exchange_type||", "stock_account|股东账号|",
                          "position_str||"})},
        {28352, schemaOf({"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期",
                          "stock_code|产品代码|代码", "serial_no|合同序号|序号", "entrust_date|委托日期|日期",
                          "postpone_status_name|状态|", "exchange_type||", "stock_account|股东账号|", "position_str||"})},
        {258, schemaOf({"stock_name|产品名称|名称", "stock_code|产品代码|代码", "reserve_balance|保留金额|金额",
                        "cbpagentacct_status|协议状态|状态", "open_date|开通日期|", "stock_account|股东账号|"})},
        {9877, schemaOf({"init_date|日期|日期", "bank_name|银行|银行", "plan_type_name|计划类型|类型",
                         "reserve_balance|金额|金额", "trans_status_name|状态|状态", "position_str||"})},
        // The daily cash product: products and the agreement status.
        {28516, schemaOf({"stock_code|产品代码|代码", "stock_name|产品名称|名称", "expire_year_rate|到期年收益率(%)|年收益率(%)",
                          "bond_term|期限(天)|期限", "low_balance|最低金额|", "high_balance|最高金额|",
                          "buy_unit|购买单位|", "begin_date|起始日期|", "end_date|到期日期|", "component_code|成份代码|",
                          "exchange_type||", "buy_flag||"})},
        {28524, schemaOf({"stock_account|股东账号|账号", "account_status|签约状态|状态", "reserve_balance|保留金额|金额",
                          "right_open_date|开通日期|开通日期", "right_cancel_date|取消日期|", "stock_code|产品代码|",
                          "component_code|成份代码|", "init_date|日期|", "fund_account||", "position_str||"})},
        // Exchange money funds: orders, returns, history.
        {28529, schemaOf({"curr_date|日期|日期", "stock_name|基金名称|名称", "entrust_bs|买卖方向|",
                          "entrust_amount|委托数量|数量", "entrust_balance|委托金额|金额", "entrust_status|委托状态|状态",
                          "stock_code|基金代码|", "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||",
                          "cancel_flag||", "position_str||"})},
        {28530, schemaOf({"init_date|日期|日期", "stock_code|基金代码|代码", "business_amount|数量|数量",
                          "business_balance|金额|金额", "real_status|状态|", "entrust_no|委托编号|",
                          "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        {28531, schemaOf({"entrust_date|委托日期|日期", "stock_code|基金代码|代码", "entrust_amount|委托数量|数量",
                          "entrust_price|委托价格|", "entrust_status|委托状态|状态", "entrust_no|委托编号|",
                          "stock_account|股东账号|", "exchange_type||", "position_str||"})},
        // Cash management: the registration, the history profit, the retained amount.
        {7470, schemaOf({"fund_name|产品名称|名称", "fund_code|产品代码|代码", "company_name|基金公司|公司",
                         "ofcash_balance|保留金额|保留金额", "ofcash_status|状态|状态", "expiry_date|到期日期|",
                         "pause_expiry_date|暂停截止日期|", "open_date|登记日期|", "stock_account|股东账号|",
                         "fund_company||", "trans_account||", "entrust_no||"})},
        {28414, schemaOf({"init_date|日期|日期", "fund_code|产品代码|代码", "sum_income_balance|累计收益|收益",
                          "remark|备注|", "fund_company||", "stock_account|股东账号|"})},
        {28504, schemaOf({"client_id|客户编号|", "money_type|币种|币种", "ofcash_balance|预留资金|预留资金",
                          "modify_date|设置日期|日期", "modify_time|设置时间|"})},
        // Stock pledge: the financing products, the pledgeable stocks and the calendar.
        {7785, schemaOf({"srp_kind_name|产品名称|名称", "srp_kind_days|期限(天)|期限", "srp_interest_ratio|年利率(%)|利率",
                         "date_back|购回日期|购回日", "initial_balance|起始金额|", "report_unit|递增金额|",
                         "funder_name|资金方|", "srp_kind_code|产品代码|", "srp_kind||", "funder_no||",
                         "exchange_type||", "papercont_id||", "position_str||"})},
        {28537, schemaOf({"stock_name|证券名称|名称", "stock_code|证券代码|代码", "enable_amount|可质押数量|数量",
                          "enable_finance_quota|可融资金额|可融资", "exchange_type||", "stock_type||",
                          "position_str||"})},
        {28539, schemaOf({"date_back|日期|日期", "stock_name|证券名称|名称", "out_balance|预计支出|支出",
                          "reason|事由|事由", "contract_id|合约编号|", "join_contract_id||", "exchange_type||",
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

namespace {

// The conditions of the counters' functions by kind: (system, function) — function 0 for
// every function of the system — and its conditions, space-separated.
struct QueryConditionRow {
    QueryKind kind;
    int system;
    int function;
    const char* columns;
};

const QueryConditionRow kQueryConditionRows[] = {
    // The single-record pages: their currency; the credit debt changes their days and kind.
    {QueryKind::Detail, 112, 705, "money_type stock_code"},
    {QueryKind::Detail, 112, 28324, "money_type"},
    {QueryKind::Detail, 112, 28325, "money_type"},
    {QueryKind::Detail, 112, 728, "money_type en_business_flag start_date end_date begin_date"},
    {QueryKind::Detail, 112, 729, "money_type"},
    {QueryKind::Detail, 112, 28502, "money_type"},
    {QueryKind::Detail, 112, 407, "money_type"},
    {QueryKind::Detail, 103, 7767, "money_type"},
    {QueryKind::Detail, 103, 392, "money_type"},
    {QueryKind::Detail, 103, 7760, "money_type"},
    // Every counter's lists take these (a list's own columns as conditions, its kind and
    // range, its dates and its product): what the query pages, the query operation and the
    // lookups ask a list by.
#define AX_LIST_CONDITIONS                                                                               \
    "action_in query_type query_mode query_kind query_direction sort_direction market_flag "           \
    "money_type exchange_type stock_account stock_code stock_type entrust_bs entrust_type entrust_no " \
    "entrust_date serial_no trans_type deal_status deliver_type action_change_flag advance_buy_flag "  \
    "start_date end_date begin_date back_begin_date back_end_date collect_date en_business_flag "      \
    "fund_code fund_company ofund_type prod_type prod_code prodta_no en_prod_status agree_type "       \
    "agreement_type srp_kind srp_kind_days srp_kind_code funder_no corp_risk_level contract_code "     \
    "bank_no yhdm BusinessType"
    {QueryKind::List, 103, 0, AX_LIST_CONDITIONS},
    {QueryKind::List, 112, 0, AX_LIST_CONDITIONS},
    {QueryKind::List, 111, 0, AX_LIST_CONDITIONS},
    {QueryKind::List, 18, 0, AX_LIST_CONDITIONS},
    {QueryKind::List, 5003, 0, AX_LIST_CONDITIONS},
#undef AX_LIST_CONDITIONS
    // The regular investment plans, asked with the table stamp.
    {QueryKind::List, 103, 7431, "entrust_way"},
};

} // namespace

QStringList queryConditions(int system, int function, QueryKind kind)
{
    QStringList out;
    for (const QueryConditionRow& c : kQueryConditionRows)
        if (c.kind == kind && c.system == system && (c.function == 0 || c.function == function))
            out << QString::fromLatin1(c.columns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return out;
}

} // namespace axpeer
