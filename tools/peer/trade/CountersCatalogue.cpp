// The column catalogue of the counters' query functions: each column with its full title
// (detail views) and short title (lists); "" leaves a column out of that view.
#include "peer/trade/Counters.h"

namespace axpeer {

namespace {

struct Entry {
    int counter;
    int function;
    std::initializer_list<const char*> columns;
};

const Entry kCatalogue[] = {
    // --- futures (111) --------------------------------------------------------------
    {111, 1500, {"futures_account|交易编码|交易编码", "futu_exch_type|交易所|", "seat_no|席位号|", "main_flag|主账号|",
                 "futuaccount_status||", "futuaccount_status_name|状态|", "position_str||"}},
    {111, 1508, {"money_type|币种|", "rights_balance|客户权益|权益", "pre_rights_balance|上日权益|",
                 "current_balance|当前余额|", "enable_balance|可用资金|可用", "fetch_balance|可取资金|可取",
                 "bail_balance|保证金|保证金", "frozen_balance|冻结资金|", "hold_profit|持仓盈亏|盈亏",
                 "real_drop|平仓盈亏|", "client_risk|风险度|风险度"}},
    {111, 1529, {"fund_account|资金账号|", "begin_balance|期初余额|", "current_balance|当前余额|", "profit|盈亏|盈亏",
                 "total_fare|手续费|", "risk_rate|风险率|"}},
    {111, 1503, {"futures_account|交易编码|", "futu_exch_type|交易所|", "exchange_name|交易所|交易所",
                 "contract_code|合约代码|合约", "contract_name|合约名称|", "entrust_bs||", "entrust_bs_name|买卖|买卖", "hedge_type|投保|",
                 "real_amount|持仓量|持仓", "enable_amount|可用量|可用", "today_open_amount|今开仓|",
                 "futu_average_price|均价|均价", "futu_last_price|最新价|", "hold_profit|持仓盈亏|盈亏", "position_str||"}},
    // The list shows six values a row: the contract, its side and open or close, the
    // price, the lots and where the order stands (the time and the lots dealt are in the
    // detail).
    {111, 1504, {"entrust_no|委托号|", "entrust_time|委托时间|", "futures_account|交易编码|", "futu_exch_type|交易所|",
                 "contract_code|合约代码|合约", "entrust_bs||", "entrust_bs_name|买卖|买卖", "futures_direction||", "futures_direction_name|开平|开平",
                 "hedge_type|投保|", "futu_entrust_price|委托价|价格", "entrust_amount|委托量|数量",
                 "business_amount|成交量|", "entrust_status||", "status_name|状态|状态", "position_str||"}},
    {111, 1505, {"init_date|日期|日期", "entrust_no|委托号|", "contract_code|合约代码|合约", "entrust_bs||", "entrust_bs_name|买卖|买卖",
                 "futu_entrust_price|委托价|价格", "entrust_amount|委托量|数量", "status_name|状态|状态",
                 "position_str||"}},
    {111, 1506, {"serial_no|流水号|", "entrust_no|委托号|", "business_time|成交时间|时间", "contract_code|合约代码|合约",
                 "entrust_bs||", "entrust_bs_name|买卖|买卖", "futures_direction||", "futures_direction_name|开平|开平", "futu_business_price|成交价|价格",
                 "business_amount|成交量|数量", "position_str||"}},
    {111, 1507, {"init_date|日期|日期", "serial_no|流水号|", "contract_code|合约代码|合约", "entrust_bs||", "entrust_bs_name|买卖|买卖",
                 "business_amount|成交量|数量", "open_drop_price|价格|价格", "position_str||"}},
    {111, 1510, {"contract_code|合约代码|合约", "contract_name|合约名称|名称", "futu_exch_type|交易所|",
                 "exchange_name|交易所|交易所", "amount_per_hand|每手数量|", "futu_price_step|最小变动价位|",
                 "open_bail_ratio|开仓保证金率|保证金率", "drop_bail_ratio|平仓保证金率|", "stop_flag|停牌|",
                 "position_str||"}},
    {111, 1521, {"check_tab_data|结算单|"}},
    {111, 452, {"bank_no|银行代码|", "bank_name|银行|银行", "bank_account|银行账号|账号", "money_type|币种|",
                "bank_password_require|密码要求|", "main_flag|主银行|"}},
    {111, 1012, {"entrust_no|流水号|", "entrust_time|时间|时间", "bank_no|银行代码|", "bank_name|银行|银行",
                 "money_type|币种|", "occur_balance|发生金额|金额", "transfer_direction|方向|方向",
                 "bank_entrust_status||", "bank_entrust_status_name|状态|状态", "position_str||"}},
    // --- options (18) ---------------------------------------------------------------
    {18, 9101, {"exchange_type|市场|", "stock_code|标的代码|代码", "stock_name|标的名称|名称", "stock_type|类别|",
                "amount_per_hand|合约单位|", "underly_status|状态|", "position_str||"}},
    {18, 9100, {"option_code|合约代码|代码", "option_name|合约名称|名称", "exchange_type|市场|", "stock_code|标的代码|标的",
                "option_type|认购认沽|类型", "exercise_price|行权价|行权价", "exe_end_date|行权日|行权日",
                "amount_per_hand|合约单位|", "position_str||"}},
    {18, 395, {"option_code|合约代码|", "option_name|合约名称|", "last_price|最新价|", "buy_price1|买一价|",
               "buy_amount1|买一量|", "sale_price1|卖一价|", "sale_amount1|卖一量|"}},
    {18, 9122, {"money_type|币种|", "current_balance|当前余额|", "enable_balance|可用资金|可用",
                "enable_bail_balance|可用保证金|", "used_bail_balance|已用保证金|", "risk_degree|风险度|风险度"}},
    {18, 9123, {"exchange_type|市场|", "option_code|合约代码|代码", "option_name|合约名称|名称", "stock_code|标的代码|",
                "opthold_type||", "opthold_type_name|持仓类别|类别", "current_amount|持仓量|持仓", "enable_amount|可用量|可用",
                "cost_balance|成本|", "position_str||"}},
    // The contract is named by its name in the list (its code in the detail), so that the
    // covered mark and the state both show.
    {18, 9120, {"entrust_no|委托号|", "option_account|期权账户|", "entrust_time|委托时间|时间", "exchange_type|市场|", "option_code|合约代码|",
                "option_name|合约名称|名称", "entrust_bs|买卖|买卖", "entrust_oc|开平|开平", "covered_flag|备兑|备兑",
                "entrust_price|委托价|价格", "entrust_amount|委托量|数量", "entrust_status||",
                "entrust_status_name|状态|状态", "position_str||"}},
    {18, 9121, {"entrust_no|委托号|", "business_time|成交时间|时间", "option_code|合约代码|代码",
                "business_price|成交价|价格", "business_amount|成交量|数量", "position_str||"}},
    {18, 9124, {"exchange_type|市场|", "option_code|合约代码|代码", "option_name|合约名称|名称", "stock_code|标的|",
                "exercise_amount|行权数量|数量", "exercise_price|行权价|价格", "position_str||"}},
    {18, 9129, {"exchange_type|市场|", "stock_code|标的代码|代码", "covered_lock_amount|已锁定|锁定",
                "covered_short_amount|不足|", "position_str||"}},
    {18, 9130, {"exchange_type|市场|", "stock_code|标的代码|代码", "stock_name|标的名称|名称", "enable_amount|可锁定|可锁定",
                "locked_amount|已锁定|已锁定", "position_str||"}},
    {18, 9190, {"entrust_date|日期|日期", "entrust_no|委托号|", "option_code|合约代码|代码", "entrust_amount|数量|数量",
                "position_str||"}},
    {18, 9191, {"init_date|日期|日期", "entrust_no|委托号|", "option_code|合约代码|代码", "business_balance|金额|金额",
                "position_str||"}},
    // --- other market (118) ---------------------------------------------------------
    {118, 1500, {"futures_account|交易编码|交易编码", "futu_exch_type|交易所|", "seat_no|席位号|", "main_flag|主账号|",
                 "position_str||"}},
    {118, 1503, {"futures_account|交易编码|", "contract_code|合约代码|合约", "entrust_bs|买卖|买卖",
                 "enable_amount|可用量|可用", "holding_cost|持仓成本|"}},
    {118, 1508, {"money_type|币种|", "enable_balance|可用资金|可用", "holding_risk_rate|风险率|风险率"}},
    {118, 1510, {"contract_code|合约代码|合约", "contract_name|合约名称|", "futu_exch_type|交易所|",
                 "futu_price_step|最小变动价位|", "unit_name|单位|"}},
    // --- suitability (103) ----------------------------------------------------------
    {103, 28339, {"question_no||", "question_text||", "question_remark||", "question_kind||", "question_choice||",
                  "choice_text||", "choice_score||"}},
    {103, 28308, {"test_no||", "qu_code||", "qu_text||", "question_kind||", "qu_choice||", "choice_text||",
                  "choice_score||", "remark||"}},
    {103, 28385, {"prod_code|产品代码|代码", "prodta_no|TA编号|", "econtract_id|合同编号|", "econtract_status|状态|状态",
                  "econtract_date|日期|日期", "sub_risk_flag||", "position_str||"}},
    // --- funds (103) ----------------------------------------------------------------
    {103, 7417, {"fund_company|基金公司代码|代码", "company_name|基金公司|名称", "exchange_name|基金公司|",
                 "position_str||"}},
    {103, 7413, {"fund_code|基金代码|代码", "fund_name|基金名称|名称", "fund_company|基金公司|", "company_name|公司名称|",
                 "charge_type|收费方式|", "fund_risklevel||", "fund_risklevel_name|风险等级|风险",
                 "ofund_type|基金类别|", "nav|净值|净值", "status_name|状态|状态", "en_other_flag||",
                 "min_timer_balance|定投起点|", "person_invest||", "person_pace||", "end_date||", "exchange_name||",
                 "bonus_type||", "contract_type||", "position_str||"}},
    {103, 7414, {"fund_company|基金公司|公司", "stock_account|基金账号|账号", "trans_account|交易账号|",
                 "exchange_name|基金公司|名称", "holder_status|状态|", "position_str||"}},
    {103, 7411, {"fund_code|基金代码|代码", "fund_name|基金名称|名称", "fund_company|基金公司|", "charge_type|收费方式|",
                 "current_share|份额|份额", "enable_shares|可用份额|可用", "nav|净值|", "position_str||"}},
    {103, 7410, {"entrust_no|委托号|", "allotno|申请编号|", "allot_date|申请日期|日期", "fund_code|基金代码|代码",
                 "fund_name|基金名称|名称", "fund_company|基金公司代码|", "company_name|基金公司|", "business_flag||", "business_name|业务|业务",
                 "entrust_price|委托价|", "balance|金额|金额", "entrust_amount|份额|份额", "status_name|状态|状态",
                 "position_str||"}},
    {103, 7439, {"fund_code|基金代码|代码", "fund_company|基金公司|", "econtract_no|合同编号|", "status|状态|状态",
                 "init_date|签署日期|日期", "position_str||"}},
    {103, 7431, {"allotno|计划编号|编号", "fund_code|基金代码|代码", "fund_name|基金名称|名称", "fund_company|基金公司|",
                 "en_fund_date|扣款日|扣款日", "balance|每期金额|金额", "end_date|终止日期|",
                 "max_ration_balance|最大金额|", "max_ration_times|最大次数|", "position_str||"}},
    // --- new stocks (103, 112) ------------------------------------------------------
    {103, 107, {"stock_code|申购代码|代码", "stock_name|名称|名称", "exchange_type|市场|", "last_price|发行价|价格",
                "high_amount|申购上限|上限", "low_amount|申购下限|", "collect_date|申购日|", "stkcode_status|状态|状态",
                "buy_unit|申购单位|", "position_str||"}},
    {103, 28525, {"exchange_type|市场|", "stock_account|股东账号|股东账号", "enable_amount|申购额度|额度",
                  "accounting_date|计算日|"}},
    {103, 414, {"stock_code|代码|代码", "stock_name|名称|名称", "exchange_type|市场|", "issue_price|发行价|",
                "occur_amount|中签数量|数量", "lucky_balance|中签金额|金额", "init_date|日期|日期", "position_str||"}},
    // --- the cultural exchange (103): management costs of the products held --------
    {103, 416, {"stock_name|产品名称|名称", "current_amount|持有数量|数量", "fare_balance|管理费合计|管理费",
                "stock_code|产品代码|", "begin_date|起始日期|", "end_date|截止日期|", "exchange_type||",
                "position_str||"}},
    {103, 417, {"init_date|计费日期|日期", "stock_name|产品名称|名称", "fare_balance|管理费|管理费",
                "stock_code|产品代码|", "current_amount|持有数量|", "fare_rate|费率|", "exchange_type||",
                "position_str||"}},
};

} // namespace

QuerySchema Counters::schemaOf(int system, int function)
{
    const int counter = counterOf(system);
    for (const Entry& e : kCatalogue)
        if (e.counter == counter && e.function == function)
            return axpeer::schemaOf(e.columns);
    return {};
}

} // namespace axpeer
