#include "peer/otc/OtcColumns.h"

#include <map>
#include <vector>

namespace axpeer {

namespace {
// The answer columns of every function of the OTC counter, the OPWA back office and the
// product server, in the order their packet classes declare them.
const std::map<int, QStringList>& table()
{
    static const std::map<int, QStringList> all = {
        {10400, {"allot_limitshare", "allot_limitshare2", "assess_level", "invest_type", "prodpay_ctrlstr",
              "ipo_begin_date", "ipo_end_date", "issue_price", "max_allotratio", "max_pdshare", "max_subscribe_num",
              "min_share", "min_share2", "minsize", "money_type", "nav", "open_share", "org_append_balance",
              "org_append_balance2", "org_lowlimit_balance", "org_lowlimit_balance2", "par_value", "position_str",
              "prodalias_name", "prod_begin_date", "prod_code", "prodcompany_name", "prod_end_date", "prod_manager",
              "prod_max_bala", "prod_min_bala", "prod_name", "prodpre_ratio", "econtract_flag", "econtract_content",
              "prodrisk_level", "prodspell_code", "prod_sponsor", "prod_status", "prodsub_rate", "prodta_no",
              "prod_term", "prod_trustee", "prom_begin_date", "prom_end_date", "promfare_rate", "prom_scale",
              "redemption_unit", "trustee_bank", "prod_open_date", "ta_code"}},
        {10300, {"allot_limitshare", "allot_limitshare2", "assess_level", "invest_type", "ipo_begin_date",
              "ipo_end_date", "issue_price", "max_allotratio", "max_pdshare", "max_subscribe_num", "min_share",
              "min_share2", "minsize", "money_type", "nav", "open_share", "org_append_balance",
              "org_append_balance2", "org_lowlimit_balance", "org_lowlimit_balance2", "par_value", "position_str",
              "prodalias_name", "prod_begin_date", "prod_code", "prodcompany_name", "prod_end_date", "prod_manager",
              "prod_max_bala", "prod_min_bala", "prod_name", "prodpre_ratio", "econtract_flag", "econtract_content",
              "prodrisk_level", "prodspell_code", "prod_sponsor", "prod_status", "prodsub_rate", "prodta_no",
              "prod_term", "prod_trustee", "prom_begin_date", "prom_end_date", "promfare_rate", "prom_scale",
              "redemption_unit", "trustee_bank"}},
        {8100, {"assess_level", "invest_type", "ipo_begin_date", "ipo_end_date", "issue_price", "max_subscribe_num",
              "money_type", "nav", "par_value", "position_str", "prodalias_name", "prod_begin_date", "prod_code",
              "prodcompany_name", "prod_end_date", "prod_manager", "prod_max_bala", "prod_min_bala", "prod_name",
              "prodpre_ratio", "prodrisk_level", "prodspell_code", "prod_sponsor", "prod_status", "prodsub_rate",
              "prodta_no", "prod_term", "prod_trustee", "prom_begin_date", "prom_end_date", "promfare_rate",
              "prom_scale", "trustee_bank"}},
        {10411, {"allot_no", "init_date", "serial_no"}},
        {10412, {"allot_no", "init_date", "serial_no"}},
        {10413, {"allot_no", "init_date", "redeem_info", "serial_no"}},
        {10414, {"init_date", "serial_no"}},
        {10451, {"allot_no", "branch_no", "buy_date", "client_id", "cost_price", "current_amount", "enable_amount",
              "frozen_amount", "fund_account", "market_value", "money_type", "position_str", "prod_code",
              "prod_name", "prodta_no", "secum_account", "secum_market_value"}},
        {10311, {"allot_no", "init_date", "serial_no"}},
        {10312, {"allot_no", "init_date", "serial_no"}},
        {10313, {"allot_no", "init_date", "redeem_info", "serial_no"}},
        {10314, {"init_date", "serial_no"}},
        {10351, {"allot_no", "bankm_account", "branch_no", "buy_date", "client_id", "cost_price", "current_amount",
              "enable_amount", "frozen_amount", "fund_account", "money_type", "position_str", "prod_code",
              "prod_name", "prodta_no"}},
        {8111, {"init_date", "serial_no", "trust_fare"}},
        {8112, {"init_date", "serial_no"}},
        {10401, {"prod_code", "prodta_no", "position_str", "prod_name", "buy_unit", "store_unit", "price_step",
              "up_price", "down_price", "high_amount", "low_amount"}},
        {10070, {"allot_limitshare", "allot_limitshare2", "assess_level", "en_allow_busin", "invest_kind",
              "invest_type", "ipo_begin_date", "ipo_end_date", "issue_price", "match_code", "max_allotratio",
              "max_pdshare", "max_subscribe_num", "min_share", "min_share2", "minsize", "money_type", "nav",
              "open_share", "org_append_balance", "org_append_balance2", "org_lowlimit_balance",
              "org_lowlimit_balance2", "par_value", "position_str", "prodalias_name", "prod_begin_date",
              "prod_code", "prodcode_ctrlstr", "prodcode_type", "prodcompany_name", "prod_end_date",
              "prod_interest", "prod_internal_code", "prod_manager", "prod_max_bala", "prod_min_bala", "prod_name",
              "prodpre_ratio", "prod_put_price", "prodrisk_level", "prodspell_code", "prod_sponsor", "prod_status",
              "prodsub_rate", "prodta_no", "prod_term", "prod_trustee", "prod_type", "prod_type_ass",
              "prom_begin_date", "prom_end_date", "promfare_rate", "prom_scale", "redemption_unit",
              "seven_income_ratio", "straddle_type", "sub_unit", "trustee_bank"}},
        {10071, {"allot_no", "init_date", "serial_no"}},
        {10072, {"allot_no", "init_date", "serial_no"}},
        {10073, {"allot_no", "init_date", "redeem_info", "serial_no"}},
        {10075, {"init_date", "serial_no"}},
        {10076, {"agency_no", "allot_no", "branch_no", "business_flag", "client_id", "curr_date", "curr_time",
              "entrust_amount", "entrust_balance", "entrust_date", "entrust_price", "entrust_status",
              "entrust_time", "forzen_amount", "frozen_balance", "fund_account", "hope_date", "init_date",
              "money_type", "pay_kind", "position_str", "prod_account", "prod_code", "prod_name", "prodrisk_flag",
              "prodta_no", "prod_type", "switch_prod_code", "withdraw_flag"}},
        {10077, {"allot_no", "branch_no", "buy_date", "client_id", "cost_price", "current_amount", "enable_amount",
              "frozen_amount", "fund_account", "money_type", "position_str", "prod_account", "prod_code",
              "prod_name", "prodta_no", "prod_type"}},
        {10000, {"issue_price", "money_type", "position_str", "prodalias_name", "prod_code", "prodcompany_name",
              "prod_internal_code", "prod_name", "prodspell_code", "prod_status", "prodta_no", "prod_term",
              "econtract_content"}},
        {10010, {"batch_no", "init_date"}},
        {10011, {"buy_balance", "init_date", "serial_no"}},
        {10012, {"init_date", "serial_no"}},
        {10050, {"allot_no", "begin_date", "branch_no", "buy_balance", "client_id", "current_amount", "enable_amount",
              "end_date", "fund_account", "money_type", "pay_kind", "position_str", "prod_code", "prod_name",
              "prodta_no"}},
        {10051, {"allot_no", "batch_no", "begin_date", "branch_no", "business_flag", "client_id", "end_date",
              "entrust_balance", "entrust_date", "entrust_no", "entrust_status", "entrust_time", "fund_account",
              "init_date", "money_type", "original_appno", "pay_kind", "position_str", "prod_code", "prod_name"}},
        {10910, {"branch_no", "business_flag", "client_id", "entrust_balance", "entrust_date", "entrust_no",
              "entrust_status", "entrust_time", "fund_account", "money_type", "position_str", "prod_code",
              "prod_name"}},
        {10490, {"prod_code", "prodta_no", "secum_account", "branch_no", "fund_account", "prod_name", "money_type",
              "last_price", "up_price", "down_price", "cost_price", "high_amount", "low_amount", "hand_flag",
              "stock_interest", "transmit_amount", "enable_amount", "enable_balance", "error_no", "error_info"}},
        {10491, {"enable_amount", "store_unit", "enable_buy_amount", "high_amount"}},
        {10492, {"entrust_no", "init_date"}},
        {10493, {"entrust_no", "init_date"}},
        {10420, {"init_date", "serial_no"}},
        {8120, {"init_date", "serial_no"}},
        {10320, {"init_date", "serial_no"}},
        {10450, {"prodta_no", "secum_account", "branch_no", "fund_account", "client_id", "id_kind", "id_no",
              "prodholder_status", "open_date", "trade_account", "ta_code", "stock_account"}},
        {10350, {"bankm_account", "branch_no", "client_id", "fund_account", "id_kind", "id_no", "open_date",
              "prodholder_status", "prodta_no"}},
        {10601, {"agency_no", "econtract_content", "init_date", "prodta_no", "prod_type", "risk_note", "ta_ctrlstr",
              "ta_name", "ta_shortname", "ta_status"}},
        {720001, {"price_increase_month1", "price_increase_month3", "price_increase_month6", "price_increase_year",
              "prod_abbrname", "prod_code", "prod_grade_level", "prod_kind", "prod_nav", "prod_nav_total",
              "prod_risk_level", "prod_status", "total_count", "prod_year_yield_rate", "gain", "prod_profit_mode",
              "prod_start_balance"}},
        {720003, {"advisor_id", "advisor_name", "data_date", "gain", "ipo_begin_date", "ipo_end_date",
              "min_persub_amount", "min_subsvolbyindi", "money_type", "price_increase_day", "price_increase_month1",
              "price_increase_month3", "price_increase_month6", "price_increase_total", "price_increase_week",
              "price_increase_year", "prod_abbrname", "prod_asset_allocation", "prod_balance_note", "prod_code",
              "prod_desc", "prod_duration", "prod_expire_date", "prod_grade_level", "prod_id", "prod_income_date",
              "prod_income_end_date", "prod_invest_guide", "prod_invest_objective", "prod_invest_philosophy",
              "prod_invest_scope", "prod_invest_style", "prod_invest_type", "prod_kind", "prod_manager",
              "prod_name", "prod_nav", "prod_nav_total", "prod_profit_rate_max", "prod_profit_rate_min",
              "prod_profit_type", "prod_real_scale", "prod_risk_level", "prod_scale", "prod_setup_date",
              "prod_spell", "prod_sponsor", "prod_start_balance", "prod_status", "prod_ta_code", "prod_term",
              "prod_term_note", "prod_turnover_time", "prod_type", "prod_upper_date", "prod_year_yield_rate",
              "purchase_rates", "redeem_limitshare", "redemption_rates", "subscription_rates", "trustee_id",
              "trustee_name", "prod_profit_mode"}},
        {720011, {"gain", "prod_abbrname", "prod_code", "prod_id", "prod_kind", "prod_name", "prod_nav",
              "prod_nav_total", "prod_risk_level", "prod_type", "prod_year_yield_rate"}},
        {721001, {"gain", "prod_abbrname", "prod_balance_note", "prod_code", "prod_id", "prod_kind", "prod_nav",
              "prod_nav_total", "prod_profit_mode", "prod_profit_rate_max", "prod_profit_rate_min",
              "prod_risk_level", "prod_scale", "prod_setup_date", "prod_start_balance", "prod_status",
              "prod_ta_code", "prod_term", "prod_type", "prod_type2", "prod_year_yield_rate"}},
        {721002, {"advisor_id", "advisor_name", "data_date", "gain", "ipo_begin_date", "ipo_end_date", "money_type",
              "price_increase_day", "prod_abbrname", "prod_asset_allocation", "prod_balance_note", "prod_code",
              "prod_desc", "prod_duration", "prod_expire_date", "prod_extend_1", "prod_extend2", "prod_grade_level",
              "prod_id", "prod_income_date", "prod_invest_guide", "prod_invest_objective", "prod_invest_philosophy",
              "prod_invest_scope", "prod_invest_style", "prod_invest_type", "prod_kind", "prod_manager",
              "prod_name", "prod_nav", "prod_nav_total", "prod_profit_type", "prod_real_scale", "prod_risk_level",
              "prod_scale", "prod_setup_date", "prod_spell", "prod_sponsor", "prod_start_balance", "prod_status",
              "prod_ta_code", "prod_term", "prod_term_note", "prod_turnover_time", "prod_type", "prod_upper_date",
              "prod_year_yield_rate", "trustee_id", "trustee_name", "prod_profit_mode"}},
        {720016, {"prod_code", "prod_name", "prod_desc", "prod_profit_mode", "prod_nav", "prod_nav_total",
              "prod_year_yield_rate", "gain"}},
        {720017, {"prod_code", "prod_name", "prod_desc", "prod_extend_1"}},
        {720018, {"prod_id", "prod_code", "prod_abbrname", "prod_kind", "prod_risk_level", "prod_status",
              "prod_upper_date"}},
        // The mall also reads "prod_start_balance" and "prod_parvalue" by name.
        {729001, {"advisor_name", "prod_abbrname", "prod_balance_note", "prod_code", "prod_expire_date", "prod_id",
              "prod_kind", "prod_nav", "prod_nav_total", "prod_profit_rate_max", "prod_risk_level",
              "prod_setup_date", "prod_status", "prod_term", "prod_type", "prod_type2", "prod_start_balance",
              "prod_parvalue"}},
        {729002, {"advisor_id", "advisor_name", "data_date", "gain", "ipo_begin_date", "ipo_end_date", "money_type",
              "price_increase_day", "prod_abbrname", "prod_asset_allocation", "prod_balance_note", "prod_code",
              "prod_desc", "prod_duration", "prod_expire_date", "prod_extend_1", "prod_extend2", "prod_grade_level",
              "prod_id", "prod_income_date", "prod_invest_guide", "prod_invest_objective", "prod_invest_philosophy",
              "prod_invest_scope", "prod_invest_style", "prod_invest_type", "prod_kind", "prod_manager",
              "prod_name", "prod_nav", "prod_nav_total", "prod_profit_type", "prod_real_scale", "prod_risk_level",
              "prod_scale", "prod_setup_date", "prod_spell", "prod_sponsor", "prod_start_balance", "prod_status",
              "prod_ta_code", "prod_term", "prod_term_note", "prod_turnover_time", "prod_type", "prod_upper_date",
              "prod_year_yield_rate", "trustee_id", "trustee_name", "prod_parvalue"}},
        {834005, {"business_amount", "business_balance", "buy_amount1", "buy_amount2", "buy_amount3", "buy_amount4",
              "buy_amount5", "buy_price1", "buy_price2", "buy_price3", "buy_price4", "buy_price5", "close_price",
              "exchange_index", "high_price", "last_price", "low_price", "open_price", "prod_name", "prod_type",
              "sale_amount1", "sale_amount2", "sale_amount3", "sale_amount4", "sale_amount5", "sale_price1",
              "sale_price2", "sale_price3", "sale_price4", "sale_price5", "stock_interest"}},
        {834006, {"client_id", "client_name", "confer_no", "entrust_amount", "entrust_price", "phonecode", "prod_code",
              "prod_name", "prod_type", "record_status", "remark", "report_seqno", "report_time", "serial_no",
              "spare_flag", "trans_type", "unit_code"}},
        {834007, {"allot_limitshare", "allot_limitshare2", "assess_level", "charge_type", "date_count", "invest_kind",
              "invest_type", "ipo_begin_date", "ipo_end_date", "issue_price", "max_allotratio", "max_holder_num",
              "max_pdshare", "max_subscribe_num", "min_share", "min_share2", "minsize", "money_type", "nav",
              "open_date_note", "open_share", "org_append_balance", "org_append_balance2", "org_lowlimit_balance",
              "org_lowlimit_balance2", "par_value", "per_myriad_income", "position_str", "prodalias_name",
              "prod_begin_date", "prod_code", "prodcode_ctrlstr", "prodcode_type", "prodcompany_name",
              "prod_end_date", "prod_internal_code", "prod_manager", "prod_max_bala", "prod_min_bala", "prod_name",
              "prod_open_date", "prodpre_ratio", "prodrisk_level", "prodspell_code", "prod_sponsor", "prod_status",
              "prodsub_rate", "prodta_no", "prod_term", "prod_trustee", "prom_begin_date", "prom_end_date",
              "promfare_rate", "prom_scale", "redeem_limitshare", "redemption_unit", "sub_risk_url", "surplus_days",
              "trustee_bank"}},
        {834008, {"amount_per_hand", "appterm_day", "asset_flag", "base_price", "baseprice_type", "buy_client",
              "buy_holder", "buy_unit", "cancel_high_balance", "cancel_low_balance", "close_price", "default_price",
              "defaultprice_type", "down_price", "elig_risk_level", "en_branch_no", "en_entrust_way",
              "expire_year_rate", "fund_back_n", "fund_direction", "fund_frozen", "fund_real_back", "high_amount",
              "high_balance", "high_sell_amount", "high_sell_balance", "hold_amount", "incometrade_flag",
              "init_date", "issue_date", "last_price", "limitprice_type", "limit_value_low", "limit_value_up",
              "low_amount", "low_balance", "low_sell_amount", "low_sell_balance", "market_date", "match_code",
              "match_type", "min_orgfbuy_balance", "min_perfbuy_balance", "modify_date", "money_type", "net_value",
              "overdraw", "par_value", "position_str", "postpone_flag", "postpone_num", "preterm_year_rate",
              "price_grade", "price_step", "prod_code", "prodcode_status", "prodfrozen_code", "prod_name",
              "prodrelative_code", "prodspell_code", "prodta_no", "prod_term", "prod_type", "prod_type_ass",
              "report_direction", "report_unit", "sell_client", "sell_holder", "sell_unit", "stock_back_n",
              "stock_real_back", "store_unit", "straddle_type", "switchare_flag", "tn_type", "trustee", "up_price"}},
        {834009, {"client_id", "enable_amount", "enable_balance", "enable_quota", "fund_account", "money_type",
              "prod_code", "prod_name", "prodta_no"}},
        {834010, {"allot_no", "init_date", "serial_no"}},
        {834011, {"allot_no", "init_date", "serial_no"}},
        {834012, {"allot_no", "init_date", "redeem_info", "serial_no"}},
        {834013, {"init_date", "serial_no"}},
        {834014, {"init_date", "serial_no"}},
        {834015, {"entrust_no", "op_remark"}},
        {834016, {"entrust_no", "op_remark"}},
        {834017, {"init_date", "serial_no"}},
        {834018, {"allot_no", "asset_price", "branch_no", "buy_date", "client_id", "close_price", "confirm_amount",
              "cost_price", "current_amount", "dividend_way", "enable_amount", "frozen_amount", "fund_account",
              "income_balance", "invest_amount", "last_price", "market_value", "match_code", "money_type", "nav",
              "position_str", "prod_code", "prod_cost_price", "prod_name", "prodta_no", "prod_type_ass",
              "secum_account", "secum_market_value", "straddle_type", "sum_buy_amount", "sum_buy_balance",
              "sum_sell_amount", "sum_sell_balance", "svs_last_price", "trans_account", "unpaid_income"}},
        {834019, {"allot_no", "batch_no", "branch_no", "business_flag", "cancel_serialno", "client_id",
              "elig_check_str", "entrust_amount", "entrust_balance", "entrust_date", "entrust_no", "entrust_price",
              "entrust_status", "entrust_time", "fund_account", "money_type", "position_str", "prod_code",
              "prod_name", "prodrisk_flag", "prodta_no", "secum_account", "switch_prod_code", "withdraw_flag"}},
        {834020, {"batch_no", "business_amount", "business_price", "cancel_info", "elig_check_str", "entrust_amount",
              "entrust_date", "entrust_no", "entrust_price", "entrust_status", "entrust_time", "error_info",
              "fund_account", "init_date", "position_str", "prod_code", "prod_name", "prod_prop", "prodta_no",
              "report_no", "report_time", "seat_no", "secum_account", "withdraw_amount", "withdraw_flag"}},
        {834021, {"business_amount", "business_balance", "business_id", "business_price", "business_status",
              "business_time", "business_times", "entrust_no", "fund_account", "init_date", "position_str",
              "prod_code", "prod_name", "prod_prop", "prodta_no", "report_no", "secum_account", "serial_no"}},
        {834022, {"branch_no", "cost_price", "down_price", "enable_amount", "enable_balance", "error_info", "error_no",
              "fund_account", "hand_flag", "high_amount", "last_price", "low_amount", "money_type", "prod_code",
              "prod_name", "prodta_no", "secum_account", "stock_interest", "transmit_amount", "up_price"}},
        {834023, {"enable_amount", "enable_buy_amount", "high_amount", "store_unit"}},
        {834024, {"entrust_no", "init_date", "remark"}},
        {834025, {"entrust_no", "init_date"}},
        {834026, {"batch_no", "enable_balance", "entrust_no", "entrust_time", "op_remark", "remark"}},
        {834027, {"batch_no", "entrust_no", "op_remark", "prod_type"}},
        {834028, {"enable_amount", "trans_amount"}},
        {834029, {"begin_date", "end_date", "en_prodbusi_type", "prod_code", "prodta_no", "stage_kind"}},
        {834030, {"fare0_par", "fare0_ratio", "fare_amount", "occur_amount"}},
        {834031, {"allot_no", "branch_no", "business_flag", "client_id", "entrust_amount", "entrust_balance",
              "entrust_date", "entrust_price", "entrust_status", "entrust_time", "fund_account", "money_type",
              "position_str", "prod_code", "prod_name", "prodrisk_flag", "prodta_no", "secum_account"}},
        {834032, {"business_flag", "business_price", "business_time", "charge_type", "entrust_date", "entrust_no",
              "fare0", "fare1", "fare2", "fare3", "farex", "init_date", "interest", "interest_tax", "nav",
              "occur_amount", "occur_balance", "other_fare", "position_str", "post_amount", "prod_code",
              "prod_name", "prodta_no", "ratio_sx", "remark", "report_no", "sale_fare", "secum_account", "ta_fare"}},
        {834033, {"business_amount", "business_price", "entrust_amount", "entrust_date", "entrust_no", "entrust_price",
              "entrust_status", "entrust_time", "error_no", "position_str", "prod_code", "prod_name", "prod_prop",
              "prodta_no", "report_no", "report_time", "secum_account"}},
        {834034, {"business_balance", "business_price", "business_status", "business_time", "business_times",
              "entrust_no", "fare0", "fare1", "fare2", "fare3", "farex", "init_date", "occur_amount",
              "occur_balance", "position_str", "post_amount", "post_balance", "prod_code", "prod_name", "prod_prop",
              "prodta_no", "remark", "report_no", "secum_account", "serial_no"}},
        {830005, {}},
        {830007, {}},
        {830101, {}},
        {830102, {"regcust_id"}},
        {831000, {"client_id", "client_name", "last_ip_address", "last_login_date", "last_login_time", "placard_md5",
              "regcust_id"}},
        {831002, {}},
    };
    return all;
}
} // namespace

namespace {
// Full titles of the OTC lists' columns; the columns marked * are also in the list.
const std::map<QString, QString>& titles()
{
    static const std::map<QString, QString> all = {
        {"prod_name", "*产品名称"},      {"prod_code", "产品代码"},       {"prodta_no", "登记机构"},
        {"allot_no", "申请编号"},        {"entrust_no", "委托编号"},      {"entrust_date", "委托日期"},
        {"entrust_time", "委托时间"},    {"business_name", "*业务名称"},  {"entrust_balance", "*委托金额"},
        {"entrust_amount", "*委托份额"}, {"entrust_price", "委托价格"},   {"status_name", "*委托状态"},
        {"current_amount", "*当前份额"}, {"enable_amount", "*可用份额"},  {"frozen_amount", "冻结份额"},
        {"cost_price", "成本价"},        {"market_value", "市值"},        {"secum_account", "理财账号"},
        {"hope_date", "预约日期"},       {"nav", "净值"},                 {"prodrisk_level", "风险等级"},
        {"prod_status", "*产品状态"},    {"prod_prop_name", "*转让类型"}, {"business_amount", "成交份额"},
        {"business_price", "成交价格"},  {"begin_date", "开始日期"},      {"end_date", "结束日期"},
        {"buy_balance", "*购买金额"},    {"occur_balance", "*发生金额"},  {"init_date", "日期"},
    };
    return all;
}
} // namespace

namespace {
// The code columns the lists answer with their words beside them, as the counter's
// dictionary gives them: the code stays for the client's own use, unseen, and its words
// are what the list and the detail show.
struct CodeWords {
    const char* code;
    const char* words;
    std::map<QString, QString> names;
};
const std::vector<CodeWords>& codeWords()
{
    static const std::vector<CodeWords> all = {
        {"entrust_status", "status_name",
         {{"0", "未报"}, {"1", "待报"}, {"2", "已报"}, {"4", "废单"}, {"5", "部撤"}, {"6", "已撤"}, {"7", "部成"}, {"8", "已成"}}},
        {"business_flag", "business_name", {{"130", "认购"}, {"122", "申购"}, {"124", "赎回"}}},
        {"prod_prop", "prod_prop_name",
         {{"HB0", "意向买入"}, {"HS0", "意向卖出"}, {"1B0", "确定买入"}, {"1S0", "确定卖出"}, {"OB0", "定价买入"}, {"OS0", "定价卖出"}}},
    };
    return all;
}
} // namespace

QuerySchema otcListSchema(const QStringList& columns)
{
    QStringList all;
    for (const QString& c : columns) {
        all << c;
        for (const CodeWords& w : codeWords())
            if (c == QLatin1String(w.code))
                all << QString::fromLatin1(w.words);
    }
    const auto title = [](const QString& c) {
        auto it = titles().find(c);
        return it == titles().end() ? QString() : it->second;
    };
    // An order list names in its four listed columns what a customer tells orders apart
    // by: the product, the kind of order, how much, and where it stands. Any other list
    // lists its first four marked columns.
    QStringList listed;
    const QString kind = all.contains(QStringLiteral("business_name")) ? QStringLiteral("business_name") : QStringLiteral("prod_prop_name");
    if (all.contains(QStringLiteral("prod_name")) && all.contains(QStringLiteral("status_name")) && all.contains(kind)) {
        const QString amount = kind == QLatin1String("business_name") && all.contains(QStringLiteral("entrust_balance"))
                                   ? QStringLiteral("entrust_balance")
                                   : QStringLiteral("entrust_amount");
        listed = {QStringLiteral("prod_name"), kind};
        if (all.contains(amount))
            listed << amount;
        listed << QStringLiteral("status_name");
    } else {
        for (const QString& c : all)
            if (listed.size() < 4 && title(c).startsWith(QLatin1Char('*')))
                listed << c;
    }
    // The listed columns first, in their order (a leading "json_result" stays first).
    QStringList ordered;
    if (!all.isEmpty() && all.first() == QLatin1String("json_result"))
        ordered << all.takeFirst();
    ordered << listed;
    for (const QString& c : all)
        if (!listed.contains(c))
            ordered << c;
    QuerySchema s;
    for (const QString& c : ordered) {
        QString full = title(c);
        if (full.startsWith(QLatin1Char('*')))
            full = full.mid(1);
        s.append({c, full, listed.contains(c) ? full.left(4) : QString()});
    }
    return s;
}

QList<QueryRow> otcWithWords(QList<QueryRow> rows)
{
    for (QueryRow& r : rows)
        for (const CodeWords& w : codeWords()) {
            const auto code = r.find(QString::fromLatin1(w.code));
            if (code == r.end())
                continue;
            const auto name = w.names.find(code->second);
            r[QString::fromLatin1(w.words)] = name == w.names.end() ? code->second : name->second;
        }
    return rows;
}

const QStringList& otcAnswerColumns(int function)
{
    static const QStringList none;
    auto it = table().find(function);
    return it == table().end() ? none : it->second;
}

} // namespace axpeer
